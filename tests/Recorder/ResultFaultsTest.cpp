// Result files that cannot be written stop the run with the file's name; step totals and
// histories count the steps actually written, in 64 bits; no scratch file of a fixed name.

#include "../Model/ModelTestSupport.h"
#include "AnalysisMethod/StaticResults.h"
#include "Element/Truss.h"
#include "Material/Elastic.h"
#include "Utility/EngineExit.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using static_results::Count;

namespace {

// Runs the engine on "<folder>/MODEL" with the size of every file it writes limited to
// limitBytes (a full disk as the process sees it); returns the exit status, with standard
// output and the error stream read back.
struct LimitedRun {
    int status = -1;
    std::string out, err;
};

LimitedRun RunWithFileSizeLimit(const fs::path& folder, rlim_t limitBytes)
{
    const fs::path outFile = folder / "stdout.txt";
    const fs::path errFile = folder / "stderr.txt";
    const std::string& engine = TestPaths::EngineProgram();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        const rlimit limit{limitBytes, limitBytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        std::string program = engine;
        std::string model = (folder / "MODEL").string();
        char* argv[] = {program.data(), model.data(), nullptr};
        execv(program.c_str(), argv);
        _exit(127);
    }
    LimitedRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFileText(outFile);
    run.err = ReadFileText(errFile);
    return run;
}

std::string WriteFailure(const std::string& file)
{
    return "Result File Error!\nCannot write the result file " + file +
           " (disk full or file too large)!\nExit execute!";
}

}  // namespace

// A time history on a disk that takes 64 kB per file: the run stops with status 1 and names the
// first file that could not take its data, instead of ending "succeeded" with files cut short.
TEST(ResultFaults, AFullDiskStopsATimeHistoryNamingTheFile)
{
    struct Case {
        const char* outFlag;
        const char* file;
    } cases[] = {
        {"Output OutFlag 1 1 0 2 2 1 1", ".showElem1"},  // binary step files only: the largest fills first
        {"Output OutFlag 1 1 0 0 0 1 1", nullptr},       // text tables as well: one of the model's files
    };
    const std::string example = ReadFileText(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
    const std::string record = ReadFileText(fs::path(TestPaths::Examples()) / "frame_timehistory_eq.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outFlag);
        const fs::path folder = MakeTemporaryFolder();
        std::string input = example;
        input.replace(input.find("Output OutFlag 1 1 0 2 2 1 1"), 28, c.outFlag);
        WriteFileText(folder / "MODEL.ipt", input);
        WriteFileText(folder / "frame_timehistory_eq.txt", record);
        const LimitedRun run = RunWithFileSizeLimit(folder, 64 * 1024);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.file != nullptr ? WriteFailure((folder / "MODEL").string() + c.file)
                                                 : "Result File Error!\nCannot write the result file " +
                                                       (folder / "MODEL").string() + "."),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.find("Dynamic Analysis has succeeded"), std::string::npos);
        EXPECT_EQ(fs::file_size(folder / "MODEL.BRINEL"), 0u);  // no step totals over a cut set
        // The same model without the limit completes.
        const LimitedRun free = RunWithFileSizeLimit(folder, RLIM_INFINITY);
        EXPECT_EQ(free.status, 0) << free.err;
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}

// Every kind of result file: data written into a full device end the run with the file's name,
// at the latest when the run closes its files before the step totals.
TEST(ResultFaults, EveryResultFileWriteIsChecked)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* file;  // suffix of the model path, or a user-named file in the folder
        std::function<void(Recorder&, ::Model&)> write;
    };
    auto node = [](Recorder& r, ::Model& m) { r.RecordNodeResponse(m, 1, 1); };
    const Case cases[] = {
        {".Energy", [](Recorder& r, ::Model& m) { r.RecordEnergy(m, 1, 1); }},
        {".SectionY", [](Recorder& r, ::Model& m) { r.RecordGroupForce(m, 1, 1); }},
        {".NodeEnvelope", [](Recorder& r, ::Model& m) { r.RecordNodeEnvelope(m, 1, 1); }},
        {".ElemEnvelope", [](Recorder& r, ::Model& m) { r.RecordElementEnvelope(m, 1, 1); }},
        {".Element", [](Recorder& r, ::Model& m) { r.RecordElementResponse(m, 1, 1); }},
        {".NodeAbsDisp", node},
        {"dof.txt", node},
        {".showNode1",
         [](Recorder& r, ::Model& m) {
             r.RecordNodeResponse(m, 1, 1);
             r.WriteNodeHistories(m, 1);  // the records reach the file before they are read back
         }},
        {".showElem1", [](Recorder& r, ::Model& m) { r.RecordElementResponse(m, 1, 1); }},
        {".showEngy", [](Recorder& r, ::Model& m) { r.RecordEnergy(m, 1, 1); }},
        {".BRINEL", [](Recorder&, ::Model&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ModelFixture fx;
        std::string name = "m";
        Elastic material(name, 100.0, 0.0);
        fx.AddNode("N1", 0, 0, 0);
        fx.AddNode("N2", 1, 0, 0);
        fx.model.nodes[1]->SetOutput();
        fx.model.numAbsOutNodes = 1;
        fx.model.nodeFileMode = 0;
        fx.model.elemFileMode = 0;
        fx.model.AddElement(new Truss("T1", fx.model.nodes[0], fx.model.nodes[1], &material, 1.0, 0, 1, nullptr, 0.0,
                                      "0", "0", fx.cap.recorder.get()));
        const std::string file = c.file[0] == '.' ? fx.cap.path + c.file : (fx.cap.folder / c.file).string();
        if (std::string(c.file) == "dof.txt") fx.cap.recorder->AddNodeDofFile(file, "N2", "UX");
        fs::create_symlink("/dev/full", file);
        EXPECT_THROW(
            {
                fx.cap.recorder->OpenStaticFiles(fx.model, 1, 1);
                c.write(*fx.cap.recorder, fx.model);
                fx.cap.recorder->WriteResultHeader(1, 1, 1, 1);
            },
            EngineExit);
        EXPECT_NE(fx.cap.err.str().find(WriteFailure(file)), std::string::npos) << fx.cap.err.str();
        EXPECT_NE(fx.cap.Echo().find(WriteFailure(file)), std::string::npos);
    }
}

// A pushover announces no output steps before it runs; the step totals and the history tables
// still take its steps, and a following analysis's steps come after them.
TEST(ResultFaults, PushoverStepsCountInTotalsAndHistories)
{
    const EngineRun run = EngineRun::Run(static_results::InputFile(
        {"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
         "Material Elastic E 2.0e8", "Element Truss T1 1 2 E 0.001", "LoadPattern NodalLoad P 2 100 0",
         "Analysis Pushover P 1 0.002 20 2 UX", "Analysis LoadControl P 1 3", "Output NodeFile push.txt 2",
         "Output ElementFile bar.txt T1"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Format::StepTotals totals = static_results::StepTotals(run);
    EXPECT_EQ(totals.node, 5);  // steps 1 and 20 of the pushover, 1 to 3 of the load control
    EXPECT_EQ(totals.element, 5);
    EXPECT_EQ(totals.energy, 5);
    EXPECT_EQ(totals.forceGroup, 5);
    // The node history: pushover steps 1 and 20 (0.0001 and 0.002 m), then the load control's
    // three steps of 100/3 kN each on k = EA/L = 1e5 kN/m from 0.002 m.
    const std::string history = ReadFileText(run.folder / "push.txt");
    char line[128];
    const std::pair<double, double> rows[] = {
        {1, 0.0001}, {20, 0.002}, {1, 0.002 + 1e-3 / 3}, {2, 0.002 + 2e-3 / 3}, {3, 0.003}};
    std::string expected =
        "  Tag   Time/Step    UX_Disp.     UY_Disp.     UZ_Disp.     RX_Disp.     RY_Disp.     RZ_Disp.\n";
    for (const auto& [step, ux] : rows) {
        std::snprintf(line, sizeof line, "  %-5s%9.3f %13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n", "2", step, ux, 0.0, 0.0,
                      0.0, 0.0, 0.0);
        expected += line;
    }
    EXPECT_EQ(history, expected + "\n");
    EXPECT_EQ(Count(ReadFileText(run.folder / "bar.txt"), ".000    0  "), 5);  // five history lines
}

// Output-step totals past the 32-bit range are refused before any analysis runs, with the
// exact count (summed in 64 bits: 2147483647 + 3 steps).
TEST(ResultFaults, TotalsBeyondThirtyTwoBitsAreRefused)
{
    struct Case {
        const char* outFlag;
        const char* message;
    } cases[] = {
        {"Output OutFlag 1 1 0 0 0 100000 100000",
         "2147483650 node output steps need 911 files \".showNode\"; at most 50"},
        {"Output OutFlag 100000 100000 0 0 0 1 100000",
         "2147483650 energy output steps do not fit in the step totals of \".BRINEL\" (at most 2147483647)!"},
        {"Output OutFlag 100000 100000 0 0 0 100000 1",
         "2147483650 force-group output steps do not fit in the step totals of \".BRINEL\" (at most 2147483647)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outFlag);
        const EngineRun run = EngineRun::Run(static_results::InputFile(
            {"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
             "Material Elastic E 2.0e8", "Element Truss T1 1 2 E 0.001", "LoadPattern NodalLoad P 2 100 0",
             "Analysis LoadControl P 1 2147483647", "Analysis LoadControl P 1 3", c.outFlag}));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Starting Load Control Analysis"), std::string::npos);
    }
}

// The pseudo-test dumps leave a file named "temp01" of another run in the same folder alone.
TEST(ResultFaults, PseudoDataLeavesAForeignTemp01Alone)
{
    ModelFixture fx;
    std::string name = "m";
    Elastic material(name, 100.0, 0.0);
    fx.AddNode("N1", 0, 0, 0);
    fx.AddNode("N2", 1, 0, 0);
    fx.model.AddElement(new Truss("T1", fx.model.nodes[0], fx.model.nodes[1], &material, 1.0, 0, 1, nullptr, 0.0, "0",
                                  "0", fx.cap.recorder.get()));
    WriteFileText(fx.cap.folder / "temp01", "another run's scratch");
    const fs::path before = fs::current_path();
    fs::current_path(fx.cap.folder);
    fx.cap.recorder->RecordPseudoData(fx.model, 0.5f, {1.0});
    fs::current_path(before);
    EXPECT_EQ(ReadFileText(fx.cap.folder / "temp01"), "another run's scratch");
}

// The tables stay open through the run; a later analysis that stops the run still leaves the
// earlier output steps in them, whole.
TEST(ResultFaults, TablesHoldTheStepsWrittenBeforeAFatalError)
{
    const EngineRun run = EngineRun::Run(static_results::InputFile(
        {"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
         "Material Elastic E 2.0e8", "Element Truss T1 1 2 E 0.001", "LoadPattern NodalLoad P 2 100 0",
         "Analysis LoadControl P 1 2", "Analysis AbsDispControl P 1 0.1 10 2 UY", "Output OutFlag 1 1 0 0 0 1 1",
         "Output NodeAbs 2", "Output NodeDofFile d.txt 2 UX"}));
    ASSERT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("The controlled DOF is fixed!"), std::string::npos) << run.err;
    // 50 kN per step on k = EA/L = 1e5 kN/m.
    EXPECT_EQ(ReadFileText(run.folder / "d.txt"), " Time/Step         2_UX_Dis.     2_UX_Vel.     2_UX_Acc.\n"
                                                  "    1.000         5.000E-04     0.000E+00     0.000E+00\n"
                                                  "    2.000         1.000E-03     0.000E+00     0.000E+00\n");
    const std::string disp = run.ReadText(".NodeAbsDisp");
    EXPECT_EQ(Count(disp, "Nodal Absolute Displacement at Step:"), 2);
    EXPECT_NE(disp.find("\n  2        1.000E-03    0.000E+00"), std::string::npos) << disp;
    EXPECT_EQ(Count(run.ReadText(".Energy"), "\n         2        0.00%"), 1);
}
