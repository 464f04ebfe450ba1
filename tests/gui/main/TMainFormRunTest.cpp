// Opening models, saving them, running the engine on them and viewing its text results, through
// the main window's handlers, with the engine of this build and the platform layer answered by
// the test.
#include "main/TMainForm.h"

#include "files/ReadKORVAL.h"
#include "main/TEngineProgressForm.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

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

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool ProcessExists(std::int64_t pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// The two periods of the example's frame, as the engine writes them into ".Eigen".
const char* const FirstPeriod = "Period of Mode 1  = 3.0384E-01";
const char* const SecondPeriod = "Period of Mode 2  = 1.1606E-01";

class TMainFormRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("korval-mainform-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        example_ = ReadText(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
        WriteText(folder_ / "frame_timehistory.ipt", example_);
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_timehistory_eq.txt",
                      folder_ / "frame_timehistory_eq.txt");

        form_ = std::make_unique<TMainForm>();
        form_->ClearModel();
        form_->EngineFolderOverride = TestPaths::EngineFolder();
        form_->show();
    }
    void TearDown() override
    {
        form_->StopEngine();
        if (form_->EngineProgressForm) form_->EngineProgressForm->close();
        // Close All takes the views down before the window goes.
        ui_.answers = {true};
        form_->CloseAllExecute(nullptr);
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The window keeps the analysis queue in its own records beside the engine's lines (the
    // engine passes them over): the example gets the record of its mode-shape analysis.
    std::string WithModeShapeRecord()
    {
        example_ = Replaced(example_, "Analysis ModeShape 2 1 2 0.05 0.05\n",
                            "Analysis ModeShape 2 1 2 0.05 0.05\n"
                            "GUI_ANALYSIS ModeShape MODES 2 1 2 0.05 0.05 ON\n");
        const std::string path = ModelPath("frame_timehistory");
        WriteText(path, example_);
        return path;
    }

    std::string ModelPath(const std::string& name) const { return (folder_ / (name + ".ipt")).string(); }

    // Opens the example (or a copy of it): an engine file whose analyses become the program's
    // cases, so the open says nothing.
    void OpenExample(const std::string& path)
    {
        Open(path);
        EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
        ui_.messages.clear();
    }
    std::string BasePath(const std::string& name) const { return (folder_ / name).string(); }

    // Opens the model file through File > Open.
    void Open(const std::string& path)
    {
        ui_.fileNames.push_back(path);
        form_->DataReadExecute(nullptr);
    }

    // Runs the event loop until done() or the time is up; counts the ticks of a 20 ms timer,
    // which fire only while nothing blocks the loop.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int* ticks = nullptr)
    {
        QEventLoop loop;
        QTimer tick;
        int count = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++count;
            if (done()) loop.quit();
        });
        tick.start(20);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (!done()) loop.exec();
        if (ticks != nullptr) *ticks = count;
        return done();
    }
    bool WaitForRunEnd(int timeoutMs = 60000, int* ticks = nullptr)
    {
        return WaitUntil([this] { return !form_->Engine.IsRunning(); }, timeoutMs, ticks);
    }

    static int counter_;
    RecordingUi ui_;
    fs::path folder_;
    std::string example_;
    std::unique_ptr<TMainForm> form_;
};

int TMainFormRunTest::counter_ = 0;

TEST_F(TMainFormRunTest, OpenKeepsACopyReadsTheModelAndTimesTheReadInTheCaption)
{
    const std::string path = ModelPath("frame_timehistory");
    WriteText(path + "_COPY", "the first copy\n");
    OpenExample(path);

    EXPECT_EQ(form_->InputFilePath, path);
    EXPECT_EQ(form_->ModelBasePath, BasePath("frame_timehistory"));
    EXPECT_EQ(form_->AnalysisTitle, "Two-storey steel frame under a short ground-acceleration record");
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
    EXPECT_NE(form_->PlaneView, nullptr);
    EXPECT_NE(form_->View3D, nullptr);
    EXPECT_EQ(form_->ViewsMayClose, 0);
    // An earlier copy is not overwritten.
    EXPECT_EQ(ReadText(path + "_COPY"), "the first copy\n");

    const std::string caption = form_->windowTitle().toStdString();
    const std::string head = "KORVAL - SE-" + path + "  [";
    EXPECT_EQ(caption.rfind(head, 0), 0u) << caption;
    EXPECT_GE(caption.size(), head.size() + 6);
    EXPECT_EQ(caption.substr(caption.size() - 6), " sec.]") << caption;

    // A model is open: a second Open asks for the file first; Cancel there asks nothing, shows
    // no message and keeps the model, its views and its caption.
    const std::size_t dialogs = ui_.fileDialogs.size();
    const PlaneViewWindow* view = form_->PlaneView;
    ui_.questions.clear();
    form_->DataReadExecute(nullptr);
    EXPECT_EQ(ui_.fileDialogs.size(), dialogs + 1);
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(ui_.saveQuestions.empty());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(form_->PlaneView, view);
    EXPECT_EQ(form_->windowTitle().toStdString(), caption);
    EXPECT_EQ(form_->InputFilePath, path);
}

TEST_F(TMainFormRunTest, TheExtensionChoosesTheReaderWhateverItsCase)
{
    // frame.IPT is an input file and gets its copy frame.IPT_COPY.
    const std::string upper = (folder_ / "frame.IPT").string();
    WriteText(upper, example_);
    OpenExample(upper);
    EXPECT_EQ(form_->InputFilePath, upper);
    EXPECT_EQ(form_->ModelBasePath, (folder_ / "frame").string());
    EXPECT_EQ(ReadText(upper + "_COPY"), example_);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
}

TEST_F(TMainFormRunTest, AFileOfAnotherKindIsCopiedAndRefusedAndTheModelStays)
{
    const std::string text = (folder_ / "frame.txt").string();
    WriteText(text, example_);
    Open(text);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], "It is not Input File of KORVAL");
    EXPECT_TRUE(fs::exists(text + "_COPY"));
    EXPECT_EQ(form_->InputFilePath, "");
    EXPECT_EQ(form_->PlaneView, nullptr);
}

TEST_F(TMainFormRunTest, AFailedReadLeavesTheWindowIdleWithoutAModelFile)
{
    // A folder of a model file's name cannot be read.
    const std::string folderModel = ModelPath("folder");
    fs::create_directory(folderModel);
    Open(folderModel);
    EXPECT_FALSE(ui_.messages.empty());
    EXPECT_EQ(form_->InputFilePath, "");
    EXPECT_EQ(form_->ModelBasePath, "");
    EXPECT_EQ(form_->PlaneView, nullptr);
    EXPECT_EQ(form_->View3D, nullptr);
    EXPECT_EQ(form_->windowTitle(), QString("KORVAL"));
    // Nothing to run: Run All offers the direct run instead of a save.
    ui_.answers.push_back(false);
    form_->RunAnalysisExecute(nullptr);
    ASSERT_FALSE(ui_.questions.empty());
    EXPECT_EQ(ui_.questions.back().text, "Select an input file to run analysis directly?");
}

TEST_F(TMainFormRunTest, ReopenReadsTheModelFileAgainWithOrWithoutItsViews)
{
    const std::string path = ModelPath("frame_timehistory");
    // Nothing to reopen yet.
    form_->ReopenClick(nullptr);
    EXPECT_EQ(form_->PlaneView, nullptr);

    OpenExample(path);
    ASSERT_NE(form_->PlaneView, nullptr);
    for (const bool views : {true, false}) {
        SCOPED_TRACE(views ? "with its views" : "its views closed while the path was kept");
        if (!views) {
            form_->MdiArea->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(form_->PlaneView, nullptr);
        }
        const PlaneViewWindow* view = form_->PlaneView;
        fs::remove(path + "_COPY");
        ui_.questions.clear();
        form_->ReopenClick(nullptr);
        // An unchanged model is read again into fresh views without a question.
        EXPECT_TRUE(ui_.questions.empty()) << ui_.questions.front().text;
        EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
        EXPECT_TRUE(fs::exists(path + "_COPY"));
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
        EXPECT_NE(form_->PlaneView, nullptr);
        EXPECT_NE(form_->PlaneView, view);
        const std::string caption = form_->windowTitle().toStdString();
        EXPECT_EQ(caption.rfind("KORVAL - " + path + "  [", 0), 0u) << caption;
    }
}

TEST_F(TMainFormRunTest, AGridWithoutNodesOffersTheQuickModelAndCancelKeepsTheGridInBothViews)
{
    const std::string path = ModelPath("grid");
    WriteText(path, "KORVAL\nGrid only\nkN\nm\n"
                    "GUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0\nGUI_GRID  ZDIR  0  10\nSTOP\n");
    ui_.answers = {false};
    Open(path);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text, "Quickly Initialize Model?");
    EXPECT_EQ(ui_.questions[0].caption, "Please note!");
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 0);
    EXPECT_NE(form_->PlaneView, nullptr);
    EXPECT_NE(form_->View3D, nullptr);
    EXPECT_EQ(form_->UnitComboBox->currentText(), QString("kN-m"));
}

TEST_F(TMainFormRunTest, AForeignModelIsReadByTheInstalledReaderAndSavedBesideItsFile)
{
    const std::string foreign = (folder_ / "frame.s2k").string();
    WriteText(foreign, example_);
    // Without a reader the model stays as it was.
    form_->ForeignReaderFactory = nullptr;
    Open(foreign);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], "No reader of SAP7XX models is installed: " + foreign + " cannot be read");
    EXPECT_EQ(form_->PlaneView, nullptr);

    // A stand-in that reads the file as a model file: the model takes the reader's title.
    form_->ForeignReaderFactory = [] { return std::unique_ptr<AbsReader>(new ReadKORVAL()); };
    ui_.messages.clear();
    Open(foreign);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(form_->InputFilePath, foreign);
    EXPECT_EQ(form_->ModelBasePath, (folder_ / "frame").string());
    const std::string title = "Two-storey steel frame under a short ground-acceleration record";
    EXPECT_EQ(form_->AnalysisTitle, title);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
    EXPECT_EQ(form_->windowTitle().toStdString().rfind("KORVAL - SE-" + foreign + "  [", 0), 0u);

    form_->SpeedButton27Click(nullptr);
    EXPECT_EQ(ReadText(foreign), example_);
    EXPECT_EQ(ReadText(folder_ / "frame.ipt").rfind("KORVAL\n" + title + "\n", 0), 0u);
}

TEST_F(TMainFormRunTest, RunAllRunsTheFileAsItIsOnCancelAndTheSavedFileOnOkBothGivingTheExamplesPeriods)
{
    const std::string path = WithModeShapeRecord();
    Open(path);
    ASSERT_EQ(form_->InputFilePath, path);
    // No record stands behind the example's time history: the open makes it a case of its own
    // and says so.
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].rfind(path + ": Analysis line ", 0), 0u) << ui_.messages[0];
    EXPECT_NE(ui_.messages[0].find("it becomes the case Dynamic2"), std::string::npos) << ui_.messages[0];
    ui_.messages.clear();

    // Cancel on the update: the file as it is.
    ui_.answers = {false, true};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_EQ(ui_.questions.size(), 2u);
    EXPECT_EQ(ui_.questions[0].text, "Update this *.ipt file");
    EXPECT_EQ(ui_.questions[0].caption, "Please note!");
    EXPECT_EQ(ui_.questions[1].text, BasePath("frame_timehistory"));
    EXPECT_EQ(ui_.questions[1].caption, "FilePath");
    EXPECT_EQ(ReadText(path), example_);
    ASSERT_TRUE(form_->Engine.IsRunning());
    ASSERT_NE(form_->EngineProgressForm, nullptr);
    int ticks = 0;
    ASSERT_TRUE(WaitForRunEnd(60000, &ticks));
    EXPECT_TRUE(ui_.messages.empty());
    ASSERT_TRUE(form_->LastEngineRunEnd.has_value());
    EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 0);
    EXPECT_EQ(form_->EngineProgressForm->StatusText(), QString("The analysis ended with status 0."));
    EXPECT_TRUE(form_->EngineProgressForm->ConsoleText().contains("Starting Input Phase..."));
    EXPECT_TRUE(form_->EngineProgressForm->ConsoleText().contains("Dynamic Analysis has succeeded!"));
    std::string eigen = ReadText(folder_ / "frame_timehistory.Eigen");
    EXPECT_NE(eigen.find(FirstPeriod), std::string::npos) << eigen;
    EXPECT_NE(eigen.find(SecondPeriod), std::string::npos) << eigen;
    fs::remove(folder_ / "frame_timehistory.Eigen");

    // OK on the update: the file is saved by the window first, then run.
    ui_.questions.clear();
    ui_.answers = {true, true};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], "The *.ipt has been updated.");
    EXPECT_NE(ReadText(path), example_);
    EXPECT_EQ(ReadText(path).rfind("KORVAL\nTwo-storey steel frame under a short ground-acceleration record\n", 0), 0u);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 0) << form_->LastEngineRunEnd->output;
    // The saved file runs the time history it kept, as the file did.
    EXPECT_TRUE(form_->EngineProgressForm->ConsoleText().contains("Dynamic Analysis has succeeded!"));
    eigen = ReadText(folder_ / "frame_timehistory.Eigen");
    EXPECT_NE(eigen.find(FirstPeriod), std::string::npos) << eigen;
    EXPECT_NE(eigen.find(SecondPeriod), std::string::npos) << eigen;

    // "Open the *.ECHO file" finds the engine's ".Echo".
    form_->ECHO1Click(nullptr);
    ASSERT_EQ(ui_.shownFiles.size(), 1u);
    EXPECT_EQ(ui_.shownFiles[0], BasePath("frame_timehistory") + ".Echo");
    form_->Eigen1Click(nullptr);
    ASSERT_EQ(ui_.shownFiles.size(), 2u);
    EXPECT_EQ(ui_.shownFiles[1], BasePath("frame_timehistory") + ".Eigen");
}

TEST_F(TMainFormRunTest, TheWindowStaysResponsiveWhileTheEngineRuns)
{
    WriteText(folder_ / "long.ipt", Replaced(example_, "0.01 200 1.49635", "0.01 2000000 1.49635"));
    OpenExample(ModelPath("long"));
    ui_.answers = {false, true};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_TRUE(form_->Engine.IsRunning());
    const std::int64_t pid = form_->Engine.ProcessId();

    // A second second of a running engine: the timer keeps firing and the text comes in.
    int ticks = 0;
    WaitUntil([] { return false; }, 1000, &ticks);
    EXPECT_GE(ticks, 25);
    ASSERT_TRUE(form_->Engine.IsRunning());
    // The text comes in while the window goes on (a loaded machine may take more than a second
    // to start the engine).
    EXPECT_TRUE(WaitUntil(
        [this] { return form_->EngineProgressForm->ConsoleText().contains("Starting Dynamic Analysis..."); }, 30000));
    ASSERT_TRUE(form_->Engine.IsRunning());

    // A second run is refused while this one runs; nothing is asked or saved.
    ui_.questions.clear();
    form_->RunAnalysisExecute(nullptr);
    EXPECT_TRUE(ui_.questions.empty());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], EngineRunController::BusyMessage);

    // Cancel in the progress window stops it within seconds, leaving no process.
    QTest::mouseClick(form_->EngineProgressForm->CancelButton, Qt::LeftButton);
    ASSERT_TRUE(WaitForRunEnd(5000));
    EXPECT_EQ(form_->LastEngineRunEnd->outcome, EngineRunController::Outcome::Cancelled);
    EXPECT_EQ(form_->EngineProgressForm->StatusText(), QString("The analysis was cancelled."));
    EXPECT_FALSE(ProcessExists(pid));
}

TEST_F(TMainFormRunTest, ExitAndCloseAllStopARunningEngineFirst)
{
    WriteText(folder_ / "long.ipt", Replaced(example_, "0.01 200 1.49635", "0.01 2000000 1.49635"));
    Open(ModelPath("long"));
    ui_.answers = {false, true};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_TRUE(form_->Engine.IsRunning());
    std::int64_t pid = form_->Engine.ProcessId();
    ui_.answers = {true};
    form_->CloseAllExecute(nullptr);
    EXPECT_FALSE(form_->Engine.IsRunning());
    EXPECT_FALSE(ProcessExists(pid));
    EXPECT_EQ(form_->InputFilePath, "");

    Open(ModelPath("long"));
    ui_.answers = {false, true};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_TRUE(form_->Engine.IsRunning());
    pid = form_->Engine.ProcessId();
    form_->Exit1Click(nullptr);
    EXPECT_FALSE(form_->Engine.IsRunning());
    EXPECT_FALSE(ProcessExists(pid));
}

TEST_F(TMainFormRunTest, AWindowDestroyedDuringABraceLessRunStopsTheEngineAndLeavesTheModelFileAsSaved)
{
    const std::string path = WithModeShapeRecord();
    Open(path);
    form_->SpeedButton27Click(nullptr);
    const std::string full = ReadText(path);
    ui_.answers = {true};
    form_->RunMRFGravityAnalysis1Click(nullptr);
    ASSERT_TRUE(form_->Engine.IsRunning());
    const std::int64_t pid = form_->Engine.ProcessId();
    EXPECT_EQ(ReadText(path), full);

    form_.reset();
    EXPECT_FALSE(ProcessExists(pid));
    EXPECT_EQ(ReadText(path), full);
    // Nothing of the run is left beside the model.
    EXPECT_FALSE(fs::exists(folder_ / ".korval-runs"));
    form_ = std::make_unique<TMainForm>();
}

TEST_F(TMainFormRunTest, ADirectRunReportsTheEnginesInputErrorAndLeavesTheModelInMemory)
{
    WriteText(folder_ / "broken.ipt",
              Replaced(example_, "Element BeamColumn C1 B1 A1 COLUMN", "Element BeamColumn C1 B9 A1 COLUMN"));
    // A model without a file yet.
    NodeDB::Instance()->AddNodeAt(1.0F, 2.0F, 3.0F);
    ASSERT_EQ(form_->ModelBasePath, "");

    ui_.answers = {true, true};
    ui_.fileNames.push_back(ModelPath("broken"));
    form_->RunAnalysisExecute(nullptr);
    ASSERT_EQ(ui_.questions.size(), 2u);
    EXPECT_EQ(ui_.questions[0].text, "Select an input file to run analysis directly?");
    EXPECT_EQ(ui_.questions[1].text, BasePath("broken"));
    EXPECT_EQ(ui_.questions[1].caption, "FilePath");
    // The chosen file is not loaded and the model in memory stays.
    EXPECT_EQ(form_->InputFilePath, "");
    EXPECT_EQ(form_->ModelBasePath, "");
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);

    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 1);
    EXPECT_EQ(form_->EngineProgressForm->StatusText(), QString("The analysis ended with status 1."));
    EXPECT_TRUE(form_->EngineProgressForm->ConsoleText().contains("End Node assigned error in Element C1!"));
    // The engine rings no bell into the program's pipe; the window shows its text as it came.
    EXPECT_EQ(form_->LastEngineRunEnd->output.find('\a'), std::string::npos);
    EXPECT_FALSE(form_->EngineProgressForm->ConsoleText().contains(QChar('\a')));

    // A chosen file of another kind.
    ui_.answers = {true};
    ui_.fileNames.push_back((folder_ / "frame_timehistory_eq.txt").string());
    form_->RunAnalysisExecute(nullptr);
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages.back(), "An input file must be selected!");
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
}

TEST_F(TMainFormRunTest, AMissingEngineIsNamedInAMessage)
{
    const fs::path empty = folder_ / "no-engine";
    fs::create_directory(empty);
    form_->EngineFolderOverride = empty.string();
    OpenExample(ModelPath("frame_timehistory"));
    ui_.answers = {false, true};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], "Cannot find the analysis engine " + (empty / "KORVAL_R3_2_SE_2011_05_24").string());
    EXPECT_FALSE(form_->Engine.IsRunning());
}

TEST_F(TMainFormRunTest, TheUpdateMessageComesOnlyAfterACompleteSave)
{
    const std::string path = ModelPath("frame_timehistory");
    OpenExample(path);
    // The save writes beside the model file first; a folder in that place makes it fail.
    fs::create_directory(path + ".saving" + std::to_string(::getpid()));
    ui_.answers = {true, false};
    form_->RunAnalysisExecute(nullptr);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].rfind("Cannot save file " + path, 0), 0u) << ui_.messages[0];
    EXPECT_EQ(ReadText(path), example_);
}

TEST_F(TMainFormRunTest, AnUpdateThatFindsNothingToWriteSaysSoInsteadOfTheUpdateMessage)
{
    const std::string path = ModelPath("frame_timehistory");
    OpenExample(path);
    fs::remove(path);
    ui_.answers = {true, false};
    form_->RunAnalysisExecute(nullptr);
    EXPECT_EQ(ui_.messages,
              (std::vector<std::string>{"Cannot save file " + path + ": the file does not exist any more"}));
    EXPECT_FALSE(fs::exists(path));

    // The views closed while the path was kept: nothing is written either.
    WriteText(path, example_);
    ui_.messages.clear();
    for (QMdiSubWindow* window : form_->MdiArea->subWindowList()) delete window;
    ASSERT_EQ(form_->PlaneView, nullptr);
    ui_.answers = {true, false};
    form_->RunAnalysisExecute(nullptr);
    EXPECT_EQ(ui_.messages, (std::vector<std::string>{"Cannot save file " + path + ": the model's views are closed"}));
    EXPECT_EQ(ReadText(path), example_);
}

TEST_F(TMainFormRunTest, TheBraceLessGravityRunLeavesTheModelFileAsSaved)
{
    const std::string path = WithModeShapeRecord();
    Open(path);
    form_->SpeedButton27Click(nullptr);
    const std::string full = ReadText(path);
    ASSERT_NE(full, example_);

    // Started: the engine reads the gravity variant beside the model, which lacks the engine's
    // line of the mode-shape analysis; the model file keeps it.
    ui_.answers = {true};
    form_->RunMRFGravityAnalysis1Click(nullptr);
    ASSERT_TRUE(form_->Engine.IsRunning());
    EXPECT_EQ(ReadText(path), full);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(ReadText(path), full);
    EXPECT_FALSE(fs::exists(folder_ / "frame_timehistory.Eigen"));

    // Not started (the path box cancelled): nothing of the run is left.
    ui_.answers = {false};
    form_->RunMRFGravityAnalysis1Click(nullptr);
    EXPECT_FALSE(form_->Engine.IsRunning());
    EXPECT_EQ(ReadText(path), full);
    EXPECT_FALSE(fs::exists(folder_ / ".korval-runs"));
}

TEST_F(TMainFormRunTest, VosksBraceLessRunLeavesTheModelFileAsSaved)
{
    const std::string path = WithModeShapeRecord();
    Open(path);
    form_->SpeedButton27Click(nullptr);
    const std::string full = ReadText(path);

    ui_.answers = {true};
    form_->Vosk1->trigger();
    ASSERT_TRUE(form_->Engine.IsRunning());
    EXPECT_EQ(ReadText(path), full);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(ReadText(path), full);
}

// A user's session through the window's own commands: open, delete and undo, save, run, read the
// echo, close and open again, exit with the model on screen.
TEST_F(TMainFormRunTest, ASessionThroughTheMenusEndsCleanly)
{
    const std::string path = WithModeShapeRecord();
    ui_.fileNames.push_back(path);
    form_->DataRead->trigger();
    ASSERT_NE(form_->PlaneView, nullptr);
    const int nodes = NodeDB::Instance()->GetNodeCount();

    form_->StartElementsAll();
    ASSERT_FALSE(form_->SelectedLineElements.empty());
    ui_.answers = {true};
    form_->SpeedButton17->click();  // Delete
    EXPECT_TRUE(form_->SelectedLineElements.empty());
    form_->SpeedButton7->click();  // Undo
    form_->SpeedButton8->click();  // Redo
    form_->SpeedButton7->click();  // Undo
    form_->StartNodesAll();
    ui_.answers = {true};
    form_->SpeedButton17->click();
    form_->SpeedButton7->click();
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), nodes);

    form_->SaveAs1->trigger();  // "Save"
    ui_.answers = {false, true};
    form_->RunAnalysis->trigger();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 0) << form_->LastEngineRunEnd->output;
    form_->ECHO1->trigger();
    EXPECT_EQ(ui_.shownFiles.back(), BasePath("frame_timehistory") + ".Echo");

    ui_.answers = {true};
    form_->CloseAll->trigger();
    EXPECT_EQ(form_->PlaneView, nullptr);
    ui_.fileNames.push_back(path);
    form_->DataRead->trigger();
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), nodes);
    ASSERT_NE(form_->PlaneView, nullptr);

    form_->Exit1->trigger();
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(TMainFormRunTest, SaveAsToANameWithoutTheExtensionWritesTheInputFileOfThatName)
{
    Open(ModelPath("frame_timehistory"));
    const std::string chosen = BasePath("saved");
    ui_.fileNames.push_back(chosen);
    ui_.progress.clear();
    form_->DataSaveExecute(nullptr);
    ASSERT_EQ(ui_.fileDialogs.size(), 2u);
    EXPECT_TRUE(ui_.fileDialogs[1].save);
    EXPECT_EQ(ui_.fileDialogs[1].filter, "KORVAL|*.ipt");
    EXPECT_EQ(form_->InputFilePath, chosen + ".ipt");
    EXPECT_EQ(form_->ModelBasePath, chosen);
    EXPECT_TRUE(fs::is_regular_file(chosen + ".ipt"));
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(ui_.progress, (std::vector<int>{6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81, 87, 93, 100}));
    const std::string caption = form_->windowTitle().toStdString();
    EXPECT_EQ(caption.rfind("NEPRAL - " + chosen + ".ipt  [", 0), 0u) << caption;
    EXPECT_EQ(caption.substr(caption.size() - 6), " sec.]");
}

// "Save As" into another folder takes the ground-motion record the model names along, so the
// engine runs the saved model there, started from any folder.
TEST_F(TMainFormRunTest, SaveAsIntoAnotherFolderTakesTheRecordAlong)
{
    OpenExample(ModelPath("frame_timehistory"));
    const fs::path moved = folder_ / "moved";
    fs::create_directories(moved);
    ui_.fileNames.push_back((moved / "frame.ipt").string());
    form_->DataSaveExecute(nullptr);
    EXPECT_EQ(form_->InputFilePath, (moved / "frame.ipt").string());
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
    EXPECT_TRUE(ui_.questions.empty());
    // Besides the copy File > Open keeps of the model, the record alone.
    std::vector<std::string> intoMoved;
    for (const RecordingUi::Copy& copy : ui_.copies)
        if (fs::path(copy.to).parent_path() == moved) intoMoved.push_back(copy.to);
    EXPECT_EQ(intoMoved, std::vector<std::string>{(moved / "frame_timehistory_eq.txt").string()});
    EXPECT_EQ(ReadText(moved / "frame_timehistory_eq.txt"), ReadText(folder_ / "frame_timehistory_eq.txt"));

    const EngineRun run = EngineRun::RunWithArguments({(moved / "frame").string()});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(fs::is_regular_file(moved / "frame.BRINEL"));
}

TEST_F(TMainFormRunTest, TextViewersNameTheMissingFileAndShowAnyChosenFile)
{
    // No model: the suffix alone.
    form_->ECHO1Click(nullptr);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], ".ECHO  does not exist!");

    Open(ModelPath("frame_timehistory"));
    const struct {
        void (TMainForm::*handler)(QObject*);
        const char* suffix;
    } missing[] = {
        {&TMainForm::ECHO1Click, ".ECHO"},
        {&TMainForm::Eigen1Click, ".EIGEN"},
        {&TMainForm::OpentheENERGYfile1Click, ".ENERGY"},
        {&TMainForm::Lateral1Click, "[LATERAL_CAPACITY_Calculated_by_VELDRUM].txt"},
        {&TMainForm::HingeProperties1Click, "[HINGE_PROPERTIES_Calculated_by_VELDRUM].txt"},
    };
    for (const auto& c : missing) {
        ui_.messages.clear();
        (form_.get()->*c.handler)(nullptr);
        ASSERT_EQ(ui_.messages.size(), 1u) << c.suffix;
        EXPECT_EQ(ui_.messages[0], BasePath("frame_timehistory") + c.suffix + "  does not exist!");
    }
    EXPECT_TRUE(ui_.shownFiles.empty());

    // The model file and the reader's log of the open.
    ui_.messages.clear();
    form_->Opentheiptfile1Click(nullptr);
    form_->OpentheECHO2file1Click(nullptr);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(ui_.shownFiles,
              (std::vector<std::string>{ModelPath("frame_timehistory"), ModelPath("frame_timehistory") + "_echo"}));

    // "Show *ipt": any chosen file; Cancel shows nothing.
    ui_.fileNames.push_back((folder_ / "frame_timehistory_eq.txt").string());
    form_->SpeedButton18Click(nullptr);
    form_->SpeedButton18Click(nullptr);
    ASSERT_EQ(ui_.shownFiles.size(), 3u);
    EXPECT_EQ(ui_.shownFiles[2], (folder_ / "frame_timehistory_eq.txt").string());
}

}  // namespace
