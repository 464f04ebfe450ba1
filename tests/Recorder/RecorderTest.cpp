#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "support/CaptureConsole.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTemporaryFolder();
        path = (folder / "bldg").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Echo() const { return ReadFileText(folder / "bldg.Echo"); }

    fs::path folder;
    std::string path;
};

TEST_F(RecorderTest, DeletesTheResultFilesOfEarlierRunsAndStartsANewEcho)
{
    const std::vector<std::string> deleted = {
        ".Echo",          ".Element",    ".NodeAbsDisp",    ".NodeRelDisp",   ".NodeRelVel",   ".NodeRelAcc",
        ".SectionX",      ".SectionY",   ".SectionZ",       ".Energy",        ".NodeEnvelope", ".ElemEnvelope",
        ".showNode",      ".showNode1",  ".showNode50",     ".showElem",      ".showElem1",    ".showElem49",
        ".NodeDisRecord", ".ElemRecord", ".NodeVelRecord",  ".NodeAccRecord", ".Eigen",        ".BRINEL",
        ".showMode",      ".showEngy",   ".DuctilityIndex", ".DamageIndex",   ".NodeAbsVel",   ".NodeAcc"};
    // Files the engine does not own, or that lie outside the numbers it deletes, stay.
    const std::vector<std::string> kept = {".ipt", ".showElem50", ".showNode51", ".ECHO", ".showNode01", ".Notes"};
    for (const auto& s : deleted) WriteFileText(path + s, "old");
    for (const auto& s : kept) WriteFileText(path + s, "keep");

    CaptureConsole console;
    Recorder recorder(path);
    recorder.Message("new run");

    for (const auto& s : deleted) {
        if (s == ".Echo") continue;
        EXPECT_FALSE(fs::exists(path + s)) << s;
    }
    for (const auto& s : kept) EXPECT_TRUE(fs::exists(path + s)) << s;
    std::fflush(recorder.echoFile);
    EXPECT_EQ(Echo(), "new run\n");
}

TEST_F(RecorderTest, ErrorWritesTheBellAndThePiecesAsTheyStand)
{
    CaptureConsole console;
    {
        Recorder recorder(path);
        recorder.Error("Command error! Command: DOF\n", "Exit execute!");
        recorder.Error("100% of ", "%d %s", "", "", "", "", "", "", "nine");
    }
    // The console is no terminal: no bell.
    EXPECT_EQ(console.Out(), "");
    EXPECT_EQ(console.Err(), "\nCommand error! Command: DOF\nExit execute!\n\n100% of %d %snine\n");
    EXPECT_EQ(Echo(), "\nCommand error! Command: DOF\nExit execute!\n\n100% of %d %snine\n");
}

TEST_F(RecorderTest, MessageGoesToStandardOutputAndTheEcho)
{
    CaptureConsole console;
    {
        Recorder recorder(path);
        recorder.Message(" Input ", "Complete!");
    }
    EXPECT_EQ(console.Out(), " Input Complete!\n");
    EXPECT_EQ(console.Err(), "");
    EXPECT_EQ(Echo(), " Input Complete!\n");
}

TEST_F(RecorderTest, WarningPromptsAndGoesOnFatalEndsTheRun)
{
    CaptureConsole console;
    {
        Recorder recorder(path);
        recorder.Warning(false, "Warning one");
        recorder.Warning(true, "Warning two");
        EXPECT_THROW(recorder.Fatal("Bad thing\n", "Exit execute!"), EngineExit);
    }
    // No bell and no prompt: no terminal hears the one, and no key is awaited without one.
    EXPECT_EQ(console.Out(), "");
    EXPECT_EQ(console.Err(), "\nWarning one\n\nWarning two\n\nBad thing\nExit execute!\n");
}

TEST_F(RecorderTest, MessagesReachTheConsoleWhenTheEchoCannotBeCreated)
{
    CaptureConsole console;
    std::string missing = (folder / "no-such-folder" / "bldg").string();
    Recorder recorder(missing);
    recorder.Error("still shown");
    EXPECT_NE(console.Err().find("still shown"), std::string::npos);
}

// Each recorder registers its echo file with the console while it is open and removes it when it
// closes, in whatever order the recorders close (two engines in one process, a recorder replaced
// by a new one): a fatal message of code below the recorder ends the echo file of the last
// recorder still open, and goes to no file once all are closed.
TEST_F(RecorderTest, AFatalMessageEndsTheEchoOfTheLastRecorderStillOpen)
{
    struct Case {
        const char* order;
        std::vector<int> closing;  // the recorders 0, 1, 2 (opened in this order) as they close
    };
    const Case cases[] = {
        {"creation order", {0, 1, 2}},
        {"reverse order", {2, 1, 0}},
        {"the middle one first", {1, 2, 0}},
        {"the first, the last, the middle one", {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::vector<std::string> paths;
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (int k = 0; k < 3; ++k) {
            paths.push_back((folder / ("run" + std::to_string(k))).string());
            recorders.push_back(std::make_unique<Recorder>(paths.back()));
        }
        CaptureConsole console;
        std::vector<std::string> expected(3);
        // Checks which file is registered before writing through it: a closed file must never be.
        auto fatal = [&](const std::string& text) {
            int last = -1;
            for (int k = 0; k < 3; ++k)
                if (recorders[static_cast<std::size_t>(k)]) last = k;
            std::FILE* open = last < 0 ? nullptr : recorders[static_cast<std::size_t>(last)]->echoFile;
            if (Console::EchoFile() != open) {
                ADD_FAILURE() << "before \"" << text << "\" the registered echo file is not the last one open";
                return false;
            }
            EXPECT_THROW(Console::Fatal(text), EngineExit);
            if (last >= 0) expected[static_cast<std::size_t>(last)] += "\n" + text + "\n";
            return true;
        };
        ASSERT_TRUE(fatal("all open"));
        for (int k : c.closing) {
            recorders[static_cast<std::size_t>(k)].reset();
            ASSERT_TRUE(fatal("recorder " + std::to_string(k) + " closed"));
        }
        EXPECT_EQ(Console::EchoFile(), nullptr);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadFileText(paths[k] + ".Echo"), expected[k]) << k;
    }
}
