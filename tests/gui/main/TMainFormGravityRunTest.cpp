// The two gravity runs through the main window: the engine reads their variant of the model in a
// folder of the run's own, the model file stays byte for byte what the user saved, whatever ends
// the run, the undo history stays, and the variant's results become those of the model the run was
// started for. The results are checked with the engine of this build against closed form; the ways
// a run can be stopped or outlived use a stand-in engine that waits until the test lets it finish,
// and the program killed during a run is this test program started again.
#include "main/TMainForm.h"

#include "dialogs/TSetShowDeformShapeForm.h"
#include "main/support/MainFormFixture.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The portal frame of the example "frame_portal" (h = 4 m, L = 6 m, E = 2.0e8 kN/m2, Ic = 2.0e-4,
// Ib = 3.0e-4 m4, members that neither shorten nor shear) with a truss brace T1 from the base
// node 1 to the top node 3 (A = 0.01 m2), the lateral load H = 42 kN at node 2 given as a gravity
// case, a displacement-control analysis the program keeps as text, and the history of the beam
// nodes in the named file "sway.txt".
//   frame alone:   k = 24 E Ic / h^3 (1 + 6r) / (4 + 6r) = 10500 kN/m (r = 1)
//   brace:         E A / l cos^2 = 2.0e6 / sqrt(52) x 36 / 52 kN/m
//   sway at node 2 u = H / k, without the brace 4.0E-03 m
const char* const BracedPortal = "KORVAL\n"
                                 "Braced portal frame\n"
                                 "kN\n"
                                 "m\n"
                                 "Node 1 0 0 0\n"
                                 "Node 2 0 4 0\n"
                                 "Node 3 6 4 0\n"
                                 "Node 4 6 0 0\n"
                                 "DOF 1 -1 -1 -1 -1 -1 -1\n"
                                 "DOF 4 -1 -1 -1 -1 -1 -1\n"
                                 "DOF 2  0  0 -1 -1 -1  0\n"
                                 "DOF 3  0  0 -1 -1 -1  0\n"
                                 "Material Elastic STEEL 2.0e8 0.3\n"
                                 "Section BCSection COLUMN STEEL 0 1000 2.0e-4 2.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
                                 "Section BCSection BEAM   STEEL 0 1000 3.0e-4 3.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
                                 "Element BeamColumn C1 1 2 COLUMN\n"
                                 "Element BeamColumn B1 2 3 BEAM\n"
                                 "Element BeamColumn C2 4 3 COLUMN\n"
                                 "Element Truss T1 1 3 STEEL 0.01\n"
                                 "LoadPattern NodalLoad WIND 2 42 0 0\n"
                                 "Analysis Gravity WIND 1.0\n"
                                 "Analysis GenDispControl WIND 1.0 0.001 2 2 UX\n"
                                 "Output OutFlag 1 1 0 0 0\n"
                                 "Output NodeFile sway.txt 2 3\n"
                                 "STOP\n";

const double FrameStiffness = 10500.0;
const double BraceStiffness = 2.0e6 / std::sqrt(52.0) * 36.0 / 52.0;
const double Lateral = 42.0;

// A stand-in for the engine program: it prints its argument and working folder and writes a first
// echo file at once; once the file "go" is in its working folder it writes a complete set (echo,
// a step file and the step totals of one step) and ends with status 0.
const char* const StandInEngine =
    "#!/bin/sh\n"
    "echo \"argument: $1\"\n"
    "echo \"folder: $(pwd)\"\n"
    "echo started > \"$1.Echo\"\n"
    "while [ ! -e go ]; do sleep 0.02; done\n"
    "echo finished > \"$1.Echo\"\n"
    "echo steps > \"$1.showNode1\"\n"
    "printf '\\001\\000\\000\\000\\001\\000\\000\\000\\000\\000\\000\\000\\000\\000\\000\\000'"
    " > \"$1.BRINEL\"\n";

enum class Variant { Gravity, WithoutBraces };

// The variable that makes this test program the program killed during a run (the test
// HoldsAGravityRunUntilKilled): the folder of the braced portal and the stand-in engine.
const char* const ChildFolderVariable = "KORVAL_GRAVITY_RUN_CHILD";

// Whether the process is gone: no such process, or a zombie its new parent has not reaped yet.
bool ProcessGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!stat || !std::getline(stat, text)) return true;
    const std::size_t name = text.rfind(')');
    return name == std::string::npos || name + 2 >= text.size() || text[name + 2] == 'Z' || text[name + 2] == 'X';
}

class TMainFormGravityRunTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TSetShowDeformShapeForm>();
        folder_ = fs::temp_directory_path() / ("korval-gravity-run-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteText(folder_ / "braced.ipt", BracedPortal);
        form_ = OpenWindowWithEngine();
    }
    void TearDown() override
    {
        StopEngineRun(*form_);
        ui.answers = {true};
        form_->CloseAllExecute(nullptr);
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        MainFormTest::TearDown();
    }

    std::string ModelPath(const std::string& name) const { return (folder_ / (name + ".ipt")).string(); }
    std::string BasePath(const std::string& name) const { return (folder_ / name).string(); }

    // File > Open; the message naming the lines kept as text is passed over.
    void Open(const std::string& path)
    {
        ui.fileNames.push_back(path);
        form_->DataReadExecute(nullptr);
        ASSERT_EQ(form_->InputFilePath, path);
        ui.messages.clear();
    }

    // Opens the braced portal and saves it with "Save": the file the user has.
    std::string OpenAndSaveBraced()
    {
        Open(ModelPath("braced"));
        form_->SpeedButton27Click(nullptr);
        return ReadText(ModelPath("braced"));
    }

    // Starts the run through its menu command, answering the "FilePath" box with OK.
    void Start(Variant run)
    {
        ui.answers = {true};
        if (run == Variant::Gravity)
            form_->RunGravityAnalysis1Click(nullptr);
        else
            form_->RunMRFGravityAnalysis1Click(nullptr);
        ASSERT_TRUE(form_->Engine.IsRunning());
    }

    // The engine program is the stand-in.
    void UseStandInEngine()
    {
        const fs::path engineFolder = folder_ / "engine";
        fs::create_directories(engineFolder);
        const fs::path program = engineFolder / EngineRunController::ProgramName;
        WriteText(program, StandInEngine);
        fs::permissions(program, fs::perms::owner_all);
        form_->EngineFolderOverride = engineFolder.string();
    }

    // The files in the folders of the runs (not the runs' owner files beside them), by their path
    // below the model's folder.
    std::vector<std::string> RunFiles() const
    {
        std::vector<std::string> files;
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder_ / ".korval-runs", error), end; !error && it != end;
             it.increment(error))
            if (it.depth() > 0 && it->is_regular_file()) files.push_back(fs::relative(it->path(), folder_).string());
        return files;
    }

    // The sway of node 2 that the deformed-shape display shows at the first output step.
    double ShownSway()
    {
        form_->SpeedButton11Click(nullptr);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        auto* deformed = dynamic_cast<TSetShowDeformShapeForm*>(form_->OpenDialog(TSetShowDeformShapeForm::ClassName));
        EXPECT_NE(deformed, nullptr);
        if (deformed == nullptr) return 0.0;
        deformed->LabeledEdit2->setText("1");
        deformed->LabeledEdit1->setText("1");
        deformed->BitBtn1Click();
        for (const Node* node : NodeDB::Instance()->primaryNodes)
            if (node->name == "2") return node->displayX - node->x;
        ADD_FAILURE() << "no node 2";
        return 0.0;
    }

    bool WaitForRunEnd() { return WaitForEngineRunEnd(*form_); }
    // Runs the event loop until done() or the time is up.
    static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        tick.start(20);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!done()) loop.exec();
        return done();
    }

    // The folders of the runs (not their owner files).
    std::vector<fs::path> RunFolders() const
    {
        std::vector<fs::path> folders;
        std::error_code error;
        for (fs::directory_iterator it(folder_ / ".korval-runs", error), end; !error && it != end; it.increment(error))
            if (it->is_directory()) folders.push_back(it->path());
        return folders;
    }

    // Another program holding a gravity run of the braced portal with the stand-in engine: this
    // test program started again on the test HoldsAGravityRunUntilKilled. Its engine's process id
    // and its run's folder are filled once the run goes.
    struct OtherProgram {
        std::unique_ptr<QProcess> process;
        pid_t engine = 0;
        fs::path runFolder;
    };
    void StartOtherProgram(OtherProgram& other)
    {
        const std::vector<fs::path> before = RunFolders();
        other.process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(ChildFolderVariable, QString::fromStdString(folder_.string()));
        // What the killed program makes in the temporary folder (its own test folders) lies in
        // this test's folder, which goes with this test: a kill runs no clean-up.
        const fs::path childTemp = folder_ / "killed-program-temp";
        fs::create_directories(childTemp);
        environment.insert("TMPDIR", QString::fromStdString(childTemp.string()));
        other.process->setProcessEnvironment(environment);
        other.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        other.process->start(QCoreApplication::applicationFilePath(),
                             {"--gtest_filter=TMainFormGravityRunTest.HoldsAGravityRunUntilKilled"});
        ASSERT_TRUE(other.process->waitForStarted(30000));
        std::string output;
        ASSERT_TRUE(WaitUntil(
            [&] {
                output += other.process->readAllStandardOutput().toStdString();
                return output.find("engine process: ") != std::string::npos &&
                       output.find('\n', output.find("engine process: ")) != std::string::npos;
            },
            120000))
            << output;
        other.engine = static_cast<pid_t>(std::stol(output.substr(output.find("engine process: ") + 16)));
        ASSERT_GT(other.engine, 0);
        for (const fs::path& folder : RunFolders())
            if (std::find(before.begin(), before.end(), folder) == before.end()) other.runFolder = folder;
        ASSERT_FALSE(other.runFolder.empty());
        EXPECT_TRUE(fs::is_regular_file(other.runFolder / "braced.ipt"));
        // The engine has started on the variant: its first echo is there.
        EXPECT_TRUE(WaitUntil([&] { return fs::is_regular_file(other.runFolder / "braced.Echo"); }));
    }
    // Kills the other program as a crash would end it: its engine ends with it, its run's folder
    // stays.
    void KillOtherProgram(OtherProgram& other)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(other.process->processId()), SIGKILL), 0);
        ASSERT_TRUE(other.process->waitForFinished(30000));
        const bool gone = WaitUntil([&] { return ProcessGone(other.engine); }, 30000);
        EXPECT_TRUE(gone) << "the engine " << other.engine << " outlived its program";
        if (!gone) ::kill(other.engine, SIGKILL);
        EXPECT_TRUE(fs::is_regular_file(other.runFolder / "braced.ipt"));
        EXPECT_TRUE(fs::is_regular_file(other.runFolder / "braced.Echo"));
    }

    fs::path folder_;
    std::unique_ptr<TMainForm> form_;
};

// Each run reads its variant beside the model file, never the model file, which stays what the
// user saved during and after the run and reopens as the braced model with its kept analysis; the
// displays then show the variant's sway (braced, or the frame's alone without the brace), and no
// result of before is left beside the variant's (an ".Eigen" of an earlier run, an ".ECHO" of
// another case than the engine's ".Echo").
TEST_F(TMainFormGravityRunTest, EachRunReadsItsVariantAndTheModelFileStaysAsSaved)
{
    const struct {
        Variant run;
        double sway;
        const char* trussLine;  // the brace as the variant gives it to the engine
    } cases[] = {
        {Variant::Gravity, Lateral / (FrameStiffness + BraceStiffness), "Element  Truss   T1 1 3 STEEL 0.01  "},
        {Variant::WithoutBraces, Lateral / FrameStiffness, "Element  Truss   T1 1 3 STEEL 0  "},
    };
    const std::string saved = OpenAndSaveBraced();
    ASSERT_NE(saved.find("Analysis GenDispControl WIND 1.0 0.001 2 2 UX"), std::string::npos) << saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trussLine);
        WriteText(folder_ / "braced.Eigen", "of an earlier run\n");
        WriteText(folder_ / "braced.ECHO", "of an earlier run\n");
        fs::remove(folder_ / "sway.txt");

        Start(c.run);
        EXPECT_EQ(ReadText(ModelPath("braced")), saved);
        // The engine runs from here on and may already have written results beside the variant:
        // the run folder's one model file is the variant.
        std::vector<std::string> files;
        for (const std::string& file : RunFiles())
            if (fs::path(file).extension() == ".ipt") files.push_back(file);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(fs::path(files[0]).filename(), "braced.ipt");
        const std::string variant = ReadText(folder_ / files[0]);
        EXPECT_NE(variant.find(c.trussLine), std::string::npos) << variant;
        EXPECT_EQ(variant.find("Analysis GenDispControl"), std::string::npos) << variant;

        ASSERT_TRUE(WaitForRunEnd());
        ASSERT_EQ(form_->LastEngineRunEnd->exitCode, 0) << form_->LastEngineRunEnd->output;
        EXPECT_EQ(ReadText(ModelPath("braced")), saved);
        EXPECT_TRUE(RunFiles().empty());
        EXPECT_FALSE(fs::exists(folder_ / ".korval-runs"));
        EXPECT_FALSE(fs::exists(folder_ / "braced.Eigen"));
        EXPECT_FALSE(fs::exists(folder_ / "braced.ECHO"));
        EXPECT_TRUE(fs::is_regular_file(folder_ / "braced.BRINEL"));
        // The named output file of the model's lines lands in the model's folder.
        EXPECT_TRUE(fs::is_regular_file(folder_ / "sway.txt"));

        const double sway = ShownSway();
        EXPECT_NEAR(sway, c.sway, c.sway * 1e-4);
        form_->ECHO1Click(nullptr);
        ASSERT_FALSE(ui.shownFiles.empty());
        EXPECT_EQ(ui.shownFiles.back(), BasePath("braced") + ".Echo");
    }

    // Reopen reads the model the user saved: the brace with its area, the kept analysis.
    ui.answers = {true};
    form_->ReopenClick(nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("2 lines of " + ModelPath("braced") + " are kept as text", 0), 0u) << ui.messages[0];
    form_->SpeedButton27Click(nullptr);
    EXPECT_EQ(ReadText(ModelPath("braced")), saved);
}

// However a run is stopped (its progress window's Cancel, the engine killed, Close All, the Open
// of another model, Reopen), the model file stays what the user saved, the run's results are
// not taken, nothing of the run is left, and another model opened is not touched.
TEST_F(TMainFormGravityRunTest, AStoppedRunLeavesTheModelFileAndTakesNoResults)
{
    UseStandInEngine();
    WriteText(folder_ / "other.ipt", ReadText(fs::path(TestPaths::Examples()) / "frame_portal.ipt"));
    const std::string other = ReadText(ModelPath("other"));
    enum class Stop { Cancel, Kill, CloseAll, OpenAnother, Reopen };
    for (Variant run : {Variant::Gravity, Variant::WithoutBraces}) {
        for (Stop stop : {Stop::Cancel, Stop::Kill, Stop::CloseAll, Stop::OpenAnother, Stop::Reopen}) {
            SCOPED_TRACE(static_cast<int>(run) * 10 + static_cast<int>(stop));
            const std::string saved = OpenAndSaveBraced();
            Start(run);
            ASSERT_TRUE(WaitUntil([this] { return form_->Engine.Output().find("folder: ") != std::string::npos; }));
            EXPECT_EQ(ReadText(ModelPath("braced")), saved);
            switch (stop) {
            case Stop::Cancel:
                QTest::mouseClick(form_->EngineProgressForm->CancelButton, Qt::LeftButton);
                ASSERT_TRUE(WaitForRunEnd());
                break;
            case Stop::Kill:
                ASSERT_EQ(::kill(static_cast<pid_t>(form_->Engine.ProcessId()), SIGKILL), 0);
                ASSERT_TRUE(WaitForRunEnd());
                EXPECT_EQ(form_->LastEngineRunEnd->outcome, EngineRunController::Outcome::Crashed);
                break;
            case Stop::CloseAll:
                ui.answers = {true};
                form_->CloseAllExecute(nullptr);
                break;
            case Stop::OpenAnother: Open(ModelPath("other")); break;
            case Stop::Reopen: form_->ReopenClick(nullptr); break;
            }
            EXPECT_FALSE(form_->Engine.IsRunning());
            EXPECT_EQ(ReadText(ModelPath("braced")), saved);
            EXPECT_FALSE(fs::exists(folder_ / "braced.Echo"));
            EXPECT_TRUE(RunFiles().empty());
            EXPECT_FALSE(fs::exists(folder_ / ".korval-runs"));
            EXPECT_EQ(ReadText(ModelPath("other")), other);
            EXPECT_FALSE(fs::exists(folder_ / "other.Echo"));
            ui.answers = {true};
            form_->CloseAllExecute(nullptr);
        }
    }
}

// A run that goes on while another model is opened (the first one's views were closed, so the
// open closes nothing) ends with its results beside the model it was started for; the model
// open at the end gets none, and neither model file is written.
TEST_F(TMainFormGravityRunTest, ARunOutlivingTheOpenOfAnotherModelGivesItsResultsToItsOwnModel)
{
    UseStandInEngine();
    WriteText(folder_ / "other.ipt", ReadText(fs::path(TestPaths::Examples()) / "frame_portal.ipt"));
    const std::string other = ReadText(ModelPath("other"));
    const std::string saved = OpenAndSaveBraced();
    Start(Variant::WithoutBraces);
    form_->MdiArea->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form_->PlaneView, nullptr);
    Open(ModelPath("other"));
    ASSERT_TRUE(form_->Engine.IsRunning());
    EXPECT_EQ(form_->ModelBasePath, BasePath("other"));

    WriteText(folder_ / "go", "");
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_EQ(form_->LastEngineRunEnd->exitCode, 0) << form_->LastEngineRunEnd->output;
    // The engine read the variant in the run's folder and worked in the model's folder.
    const std::string& output = form_->LastEngineRunEnd->output;
    EXPECT_NE(output.find("argument: " + (folder_ / ".korval-runs").string() + "/"), std::string::npos) << output;
    EXPECT_NE(output.find("/braced\n"), std::string::npos) << output;
    EXPECT_NE(output.find("folder: " + fs::canonical(folder_).string() + "\n"), std::string::npos) << output;

    EXPECT_EQ(ReadText(folder_ / "braced.Echo"), "finished\n");
    EXPECT_EQ(ReadText(folder_ / "braced.showNode1"), "steps\n");
    EXPECT_EQ(fs::file_size(folder_ / "braced.BRINEL"), 16u);
    EXPECT_EQ(ReadText(ModelPath("braced")), saved);
    EXPECT_EQ(ReadText(ModelPath("other")), other);
    for (const char* suffix : {".Echo", ".showNode1", ".BRINEL"}) EXPECT_FALSE(fs::exists(BasePath("other") + suffix));
    EXPECT_TRUE(RunFiles().empty());
}

// A gravity run is no save: the undo history stays, and undo takes the model back as it was.
TEST_F(TMainFormGravityRunTest, ARunKeepsTheUndoHistory)
{
    UseStandInEngine();
    const std::string saved = OpenAndSaveBraced();
    const int elements = ElementDB::Instance()->GetElementCount();
    form_->StartElementsAll();
    form_->DeleteAction->trigger();
    ASSERT_EQ(ElementDB::Instance()->GetElementCount(), 0);
    ASSERT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
    for (Variant run : {Variant::Gravity, Variant::WithoutBraces}) {
        SCOPED_TRACE(run == Variant::Gravity ? "Gravity" : "W/O Braces");
        WriteText(folder_ / "go", "");
        Start(run);
        ASSERT_TRUE(WaitForRunEnd());
        EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
        EXPECT_TRUE(form_->UndoAction->isEnabled());
        EXPECT_TRUE(form_->windowTitle().startsWith('*'));
    }
    form_->UndoAction->trigger();
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elements);
    EXPECT_EQ(ReadText(ModelPath("braced")), saved);
}

// A program killed during a gravity run (a crash): its engine ends with it, and its run's folder,
// left behind, goes at the next open of a model in that folder or the next run beside it, never
// while the program that owns it is alive.
TEST_F(TMainFormGravityRunTest, AKilledProgramsEngineEndsWithItAndItsRunFolderGoesAtTheNextOpenOrRun)
{
    UseStandInEngine();
    OtherProgram first;
    StartOtherProgram(first);
    if (HasFatalFailure()) return;
    // The open clears what crashes left, not a live program's run.
    Open(ModelPath("braced"));
    EXPECT_TRUE(fs::is_directory(first.runFolder));
    KillOtherProgram(first);
    // This window's run clears it as it starts.
    Start(Variant::Gravity);
    EXPECT_FALSE(fs::exists(first.runFolder));
    EXPECT_FALSE(fs::exists(first.runFolder.string() + ".owner"));
    ASSERT_EQ(RunFolders().size(), 1U);
    WriteText(folder_ / "go", "");
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(fs::exists(folder_ / ".korval-runs"));
    fs::remove(folder_ / "go");

    OtherProgram second;
    StartOtherProgram(second);
    if (HasFatalFailure()) return;
    KillOtherProgram(second);
    // Reopen clears it.
    form_->ReopenClick(nullptr);
    EXPECT_EQ(form_->InputFilePath, ModelPath("braced"));
    EXPECT_FALSE(fs::exists(folder_ / ".korval-runs"));
}

// The other program of the test above: it opens the braced portal of the folder it is given, starts
// a gravity run with the stand-in engine there, says its engine's process id and waits to be
// killed.
TEST_F(TMainFormGravityRunTest, HoldsAGravityRunUntilKilled)
{
    const QByteArray folder = qgetenv(ChildFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "the program that AKilledProgramsEngineEnds... starts and kills";
    const fs::path shared(folder.toStdString());
    form_->EngineFolderOverride = (shared / "engine").string();
    ui.fileNames.push_back((shared / "braced.ipt").string());
    form_->DataReadExecute(nullptr);
    ASSERT_EQ(form_->InputFilePath, (shared / "braced.ipt").string());
    Start(Variant::Gravity);
    std::printf("engine process: %lld\n", static_cast<long long>(form_->Engine.ProcessId()));
    std::fflush(stdout);
    WaitUntil([] { return false; }, 120000);
}

}  // namespace
