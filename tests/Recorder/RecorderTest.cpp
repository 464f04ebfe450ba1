#include "Recorder/Recorder.h"
#include "Utility/EngineExit.h"
#include "support/CaptureConsole.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    EXPECT_EQ(console.Out(), "\a\a");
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
    EXPECT_EQ(console.Out(), "\aPress any key to continue\n\a Press any key to continue\n\a");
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
