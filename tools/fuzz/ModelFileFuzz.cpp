// Fuzz target of the model file's reader and writer: every input is written to a file and opened
// through ModelFile::Open into emptied stores, its area loads spread as the main window spreads
// them after an open. An input the open takes is saved ("Save As"), the saved file is opened again
// and saved again ("Save"): the second open must take the saved file and the second save must
// write the bytes of the first. (What the second open skips is left to the round-trip test of the
// test program, which names each such fault.) With the engine program named by
// KORVAL_FUZZ_ENGINE (run.sh sets it), the engine then runs the input and the first save, each in
// a folder of its own and for at most KORVAL_FUZZ_ENGINE_SECONDS (default 10) each: both must end
// alike (the same exit status and, where the engine stops, the same last line of the error
// stream) and give the same node results. Where the open named a line the engine refuses, the
// save must stop too, but may stop elsewhere: the engine reads by kind of line, and a record's
// own lines (a truss's section) may stand in an earlier step than the file's line that refers to
// the same missing name. A file holding records without their engine lines is one of the
// program's own gravity-run saves (every case's record, the engine lines of the gravity cases
// alone) or such a file edited: the open names each such record, the save writes the whole model
// with its lines, and the runs compare nothing. A run cut off by the limit compares nothing. A breach
// stops the process with its reason, which libFuzzer keeps as a crash file.
// Built by tools/fuzz/CMakeLists.txt with libFuzzer and the sanitizers; see run.sh.
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "model/AreaLoadDistribution.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Answers every question with Cancel and keeps nothing.
class SilentUi : public PlatformUi {
public:
    void ShowMessage(const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return false; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
};

std::string TemporaryPath(const char* suffix)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/korval_model_fuzz_" + std::to_string(::getpid()) +
           suffix;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void Breach(const std::string& what, const std::string& detail)
{
    std::fprintf(stderr, "ModelFileFuzz: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

// One engine run of a model text, in a fresh folder as "MODEL.ipt".
struct EngineEnd {
    bool cutOff = false;
    int status = 0;
    std::string lastErrorLine;
    std::string nodeSteps;
    std::string nodeEnvelope;
};

EngineEnd RunEngine(const std::string& engine, unsigned seconds, const std::string& text, const char* name)
{
    namespace fs = std::filesystem;
    EngineEnd end;
    const fs::path folder = TemporaryPath(name);
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    {
        std::ofstream out(folder / "MODEL.ipt", std::ios::binary);
        out << text;
    }
    const std::string errFile = (folder / ".stderr").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // The timer outlives exec: the run is cut off after the limit.
        alarm(seconds);
        std::string program = engine;
        std::string model = "MODEL";
        char* argv[] = {program.data(), model.data(), nullptr};
        execv(program.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        end.cutOff = true;
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        end.cutOff = true;
    } else {
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::string err = ReadBytes(errFile);
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        const std::size_t newline = err.rfind('\n');
        end.lastErrorLine = err.substr(newline == std::string::npos ? 0 : newline + 1);
        const std::string place = folder.string();
        for (std::size_t at; (at = end.lastErrorLine.find(place)) != std::string::npos;)
            end.lastErrorLine.erase(at, place.size());
        end.nodeSteps = ReadBytes((folder / "MODEL.showNode1").string());
        end.nodeEnvelope = ReadBytes((folder / "MODEL.NodeEnvelope").string());
    }
    fs::remove_all(folder, error);
    return end;
}

// The engine runs the input and its save alike; a breach otherwise.
void CompareEngineRuns(const std::string& input, const std::string& save, bool refusalNamed)
{
    static const char* engine = std::getenv("KORVAL_FUZZ_ENGINE");
    if (engine == nullptr || *engine == '\0') return;
    static const unsigned seconds = [] {
        const char* text = std::getenv("KORVAL_FUZZ_ENGINE_SECONDS");
        const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 10;
        return static_cast<unsigned>(value > 0 ? value : 10);
    }();
    const EngineEnd file = RunEngine(engine, seconds, input, "_engine_file");
    if (file.cutOff) return;
    const EngineEnd saved = RunEngine(engine, seconds, save, "_engine_save");
    if (saved.cutOff) return;
    const std::string both = input + "\n--- save ---\n" + save;
    if (saved.status != file.status)
        Breach("the engine ends the save with " + std::to_string(saved.status) + ", the file with " +
                   std::to_string(file.status) + " (" + saved.lastErrorLine + " / " + file.lastErrorLine + ")",
               both);
    // A run that ends well may warn of a line the open named and the save no longer writes.
    if (file.status != 0 && !refusalNamed && saved.lastErrorLine != file.lastErrorLine)
        Breach("the engine stops the save otherwise: " + saved.lastErrorLine + " / " + file.lastErrorLine, both);
    if (saved.nodeSteps != file.nodeSteps || saved.nodeEnvelope != file.nodeEnvelope)
        Breach("the engine gives the save other node results", both);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentUi ui;
    static const std::string input = TemporaryPath(".ipt");
    static const std::string saved = TemporaryPath("_saved.ipt");
    PlatformUi::Install(&ui);

    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    ModelFileSession session;
    ModelFile::ClearModel(session);
    UnitControlCenter::Instance()->Reset();
    const ModelFile::OpenResult opened = ModelFile::Open(session, input);
    // With KORVAL_FUZZ_NOTES set, the open's notes (or its refusal), to tell what a breach is.
    static const bool showNotes = std::getenv("KORVAL_FUZZ_NOTES") != nullptr;
    if (showNotes) {
        if (!opened.read.completed) std::fprintf(stderr, "ModelFileFuzz refused: %s\n", opened.read.message.c_str());
        for (const std::string& note : opened.read.notes)
            std::fprintf(stderr, "ModelFileFuzz note: %s\n", note.c_str());
    }
    // The main window spreads the area loads after every open, by the model's mode.
    if (opened.read.completed) AreaLoadDistribution::OfModel().DistributeAreaLoads();
    if (opened.read.completed && ModelFile::SaveAs(session, saved) == ModelFile::SaveStatus::Saved) {
        const std::string first = ReadBytes(saved);
        const ModelFile::OpenResult again = ModelFile::Open(session, saved);
        if (!again.read.completed) Breach("the saved file is refused: " + again.read.message, first);
        AreaLoadDistribution::OfModel().DistributeAreaLoads();
        if (ModelFile::Save(session) != ModelFile::SaveStatus::Saved) Breach("the second save fails", first);
        const std::string second = ReadBytes(saved);
        if (second != first) Breach("the second save differs from the first", first + "\n---\n" + second);
        const auto named = [&opened](const char* text) {
            return std::any_of(opened.read.notes.begin(), opened.read.notes.end(),
                               [text](const std::string& note) { return note.find(text) != std::string::npos; });
        };
        if (!named("so the analysis program did not run it; a save writes"))
            CompareEngineRuns(std::string(reinterpret_cast<const char*>(data), size), first, named("refuses"));
    }
    ModelFile::ClearModel(session);
    // Nothing of the run stays in the temporary folder (an input that stops the process is kept by
    // libFuzzer as its crash file).
    std::remove(input.c_str());
    std::remove(saved.c_str());
    return 0;
}
