/*
 * Runs EngineRunController against the analysis engine itself, and against a small shell script
 * where the engine would behave too well. Each test writes its model into a temporary folder of
 * its own, starts a run and lets WaitForEnd turn the event loop until onEnd has put the report
 * into end_. Cancel needs that loop to bring the end, whereas Stop has delivered it by the time it
 * returns. Process checks use POSIX signals, so the tests need a Unix-like system.
 */
#include "files/EngineRunController.h"

#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

// The controller delivers the engine's text and end through the event loop of the caller's
// thread, so these tests need an application object; one serves the whole test program.
void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr) return;
    // QCoreApplication keeps referring to argc and argv, so both must live as long as it does;
    // hence the statics.
    static int argc = 1;
    static char name[] = "gui_model_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// Replaces the first occurrence of from by to in text.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When the text is missing the test is marked as failed, but the model comes back unchanged
    // and the test goes on.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class EngineRunControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        folder_ = MakeTemporaryFolder();
        example_ = ReadFileText(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
        // The example names this record by a relative path, so it has to lie beside the models
        // that Model writes.
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_timehistory_eq.txt",
                      folder_ / "frame_timehistory_eq.txt");
        engine_.onEnd = [this](const EngineRunController::End& end) { end_ = end; };
    }
    void TearDown() override
    {
        // Must come first: a test may leave its run going, and that run works in the folder
        // removed below. It also brings the end while end_ still exists, since end_ is declared
        // after engine_ and is destroyed before it.
        engine_.Stop();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Writes <folder>/<name>.ipt and gives the model path without extension.
    std::string Model(const std::string& name, const std::string& text)
    {
        WriteFileText(folder_ / (name + ".ipt"), text);
        return (folder_ / name).string();
    }

    // Runs the event loop until the run has ended or the time is up; counts the ticks of a 20 ms
    // timer meanwhile, which only fire when nothing blocks the loop.
    bool WaitForEnd(int timeoutMs, int* ticks = nullptr)
    {
        QEventLoop loop;
        QTimer tick;
        int count = 0;
        // The end is polled here rather than quitting from onEnd, so the loop may leave up to
        // about 20 ms after the report came.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++count;
            if (end_) loop.quit();
        });
        tick.start(20);
        // Tied to the loop object, so a timeout still pending when this function returns is
        // dropped with it.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        // An end that is already there needs no loop. Without this check the wait would still last
        // until the first tick.
        if (!end_) loop.exec();
        if (ticks != nullptr) *ticks = count;
        return end_.has_value();
    }

    RecordingUi ui_;
    fs::path folder_;
    std::string example_;
    EngineRunController engine_;
    // Empty until a run ends. Reset it before waiting for another run, or WaitForEnd returns at
    // once with the old report.
    std::optional<EngineRunController::End> end_;
};

// Signal 0 is not delivered and only tests the process id. A refusal for lack of permission still
// means that the process exists; only ESRCH means it does not. An ended child that nobody has
// waited for still counts as existing, so false also shows that it was collected.
bool ProcessExists(std::int64_t pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

TEST_F(EngineRunControllerTest, RunsTheModelInItsFolderWithoutInputAndReportsStatus0AndItsText)
{
    const std::string model = Model("frame_timehistory", example_);
    std::string seen;
    engine_.onOutput = [&](const std::string& text) { seen += text; };

    ASSERT_TRUE(engine_.Start(TestPaths::EngineProgram(), model));
    EXPECT_TRUE(engine_.IsRunning());
    int ticks = 0;
    ASSERT_TRUE(WaitForEnd(60000, &ticks));

    EXPECT_FALSE(engine_.IsRunning());
    EXPECT_EQ(end_->outcome, EngineRunController::Outcome::Finished);
    EXPECT_EQ(end_->exitCode, 0);
    EXPECT_TRUE(ui_.messages.empty());
    // The text came piece by piece and is all in the end's report.
    EXPECT_EQ(seen, end_->output);
    EXPECT_NE(end_->output.find("Starting Input Phase..."), std::string::npos);
    EXPECT_NE(end_->output.find("Dynamic Analysis has succeeded!"), std::string::npos);
    // The ground record is named relative to the model: found only from the model's folder.
    const std::string eigen = ReadFileText(folder_ / "frame_timehistory.Eigen");
    EXPECT_NE(eigen.find("Period of Mode 1  = 3.0384E-01"), std::string::npos) << eigen;
    EXPECT_NE(eigen.find("Period of Mode 2  = 1.1606E-01"), std::string::npos) << eigen;
    EXPECT_GE(end_->elapsedMs, 0);
}

TEST_F(EngineRunControllerTest, AnInputErrorEndsWithStatus1AndTheEnginesText)
{
    // The column's end node becomes B9, which the engine rejects. The outcome is still Finished,
    // since the process ended by itself; the failure shows only in the exit code.
    const std::string model =
        Model("broken", Replaced(example_, "Element BeamColumn C1 B1 A1 COLUMN", "Element BeamColumn C1 B9 A1 COLUMN"));
    ASSERT_TRUE(engine_.Start(TestPaths::EngineProgram(), model));
    ASSERT_TRUE(WaitForEnd(60000));
    EXPECT_EQ(end_->outcome, EngineRunController::Outcome::Finished);
    EXPECT_EQ(end_->exitCode, 1);
    EXPECT_NE(end_->output.find("End Node assigned error in Element C1!"), std::string::npos) << end_->output;
}

TEST_F(EngineRunControllerTest, CancelStopsALongTimeHistoryWithinSecondsAndLeavesNoProcess)
{
    // 200 becomes 2000000, ten thousand times as much, so the run is still going when Cancel
    // comes.
    const std::string model = Model("long", Replaced(example_, "0.01 200 1.49635", "0.01 2000000 1.49635"));
    ASSERT_TRUE(engine_.Start(TestPaths::EngineProgram(), model));
    const std::int64_t pid = engine_.ProcessId();
    ASSERT_GT(pid, 0);
    // Let it get into the time history.
    WaitForEnd(1500);
    // Had the run ended already, Cancel would have nothing to stop and the checks below would
    // prove nothing.
    ASSERT_FALSE(end_.has_value()) << end_->output;

    engine_.Cancel();
    int ticks = 0;
    ASSERT_TRUE(WaitForEnd(5000, &ticks));
    EXPECT_EQ(end_->outcome, EngineRunController::Outcome::Cancelled);
    EXPECT_FALSE(engine_.IsRunning());
    EXPECT_FALSE(ProcessExists(pid));
    // A new run may start once this one has ended.
    end_.reset();
    ASSERT_TRUE(engine_.Start(TestPaths::EngineProgram(), Model("again", example_)));
    ASSERT_TRUE(WaitForEnd(60000));
    EXPECT_EQ(end_->exitCode, 0);
}

TEST_F(EngineRunControllerTest, AnEngineThatIgnoresTerminateIsKilledAfterTheGraceTime)
{
    const fs::path stubborn = folder_ / "stubborn";
    // The empty trap makes the shell ignore SIGTERM, and the endless loop uses only shell
    // built-ins, so there is no child process to outlive it.
    WriteFileText(stubborn, "#!/bin/sh\ntrap '' TERM\necho started\nwhile :; do :; done\n");
    fs::permissions(stubborn, fs::perms::owner_all);
    engine_.SetGraceMs(300);
    ASSERT_TRUE(engine_.Start(stubborn.string(), (folder_ / "model").string()));
    const std::int64_t pid = engine_.ProcessId();
    // Gives the shell time to set its trap. A SIGTERM before that would end it at once, and the
    // kill after the grace time would go untested.
    WaitForEnd(300);
    engine_.Cancel();
    ASSERT_TRUE(WaitForEnd(5000));
    // A run that had to be killed is reported just like one that gave way to the first request.
    EXPECT_EQ(end_->outcome, EngineRunController::Outcome::Cancelled);
    EXPECT_FALSE(ProcessExists(pid));
}

TEST_F(EngineRunControllerTest, StopEndsTheRunBeforeItReturns)
{
    const std::string model = Model("long", Replaced(example_, "0.01 200 1.49635", "0.01 2000000 1.49635"));
    ASSERT_TRUE(engine_.Start(TestPaths::EngineProgram(), model));
    const std::int64_t pid = engine_.ProcessId();
    engine_.Stop();
    // No event loop has run since Start, so this report can only have come from within Stop.
    ASSERT_TRUE(end_.has_value());
    EXPECT_EQ(end_->outcome, EngineRunController::Outcome::Cancelled);
    EXPECT_FALSE(engine_.IsRunning());
    EXPECT_FALSE(ProcessExists(pid));
}

TEST_F(EngineRunControllerTest, RefusedRunsSayWhyAndNameTheProgram)
{
    const std::string model = Model("frame_timehistory", example_);

    // No program at the path.
    const std::string missing = (folder_ / EngineRunController::ProgramName).string();
    EXPECT_FALSE(engine_.Start(missing, model));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], "Cannot find the analysis engine " + missing);

    // A file that cannot be started.
    const fs::path notAProgram = folder_ / "notAProgram";
    WriteFileText(notAProgram, "text\n");
    // Without an execute permission the file is found but cannot be started, which gives a
    // different message from a missing one.
    fs::permissions(notAProgram, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(engine_.Start(notAProgram.string(), model));
    ASSERT_EQ(ui_.messages.size(), 2u);
    // rfind from position 0 tests only the beginning; the reason after the colon comes from the
    // system and may vary.
    EXPECT_EQ(ui_.messages[1].rfind("Cannot start the analysis engine " + notAProgram.string() + ": ", 0), 0u)
        << ui_.messages[1];
    EXPECT_FALSE(engine_.IsRunning());

    // A second run while one runs.
    const std::string long_ = Model("long", Replaced(example_, "0.01 200 1.49635", "0.01 2000000 1.49635"));
    ASSERT_TRUE(engine_.Start(TestPaths::EngineProgram(), long_));
    EXPECT_FALSE(engine_.Start(TestPaths::EngineProgram(), model));
    ASSERT_EQ(ui_.messages.size(), 3u);
    EXPECT_EQ(ui_.messages[2], EngineRunController::BusyMessage);
    // The refused start has not replaced the running model's path, nor has any refusal produced an
    // end report.
    EXPECT_EQ(engine_.ModelBasePath(), long_);
    EXPECT_FALSE(end_.has_value());
}

TEST_F(EngineRunControllerTest, TheEngineIsLookedForInTheGivenFolder)
{
    // With or without a closing slash on the folder, exactly one separator stands before the
    // program name.
    EXPECT_EQ(EngineRunController::EnginePathIn("/opt/korval/bin"), "/opt/korval/bin/KORVAL_R3_2_SE_2011_05_24");
    EXPECT_EQ(EngineRunController::EnginePathIn("/opt/korval/bin/"), "/opt/korval/bin/KORVAL_R3_2_SE_2011_05_24");
}

}  // namespace
