#include "Recorder/Recorder.h"
#include "Commander/Commander.h"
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
        ".showMode",      ".showEngy",   ".DuctilityIndex", ".DamageIndex",   ".NodeAbsVel",   ".NodeAcc",
        ".Stop"};
    // Files the engine does not own, or that lie outside the numbers it deletes, stay.
    const std::vector<std::string> kept = {".ipt", ".showElem50", ".showNode51", ".ECHO", ".showNode01", ".Notes"};
    for (const auto& s : deleted) WriteFileText(path + s, "old");
    for (const auto& s : kept) WriteFileText(path + s, "keep");

    CaptureConsole console;
    Recorder recorder(path);
    recorder.Say(Msg::kStartingGravity);

    for (const auto& s : deleted) {
        if (s == ".Echo") continue;
        EXPECT_FALSE(fs::exists(path + s)) << s;
    }
    for (const auto& s : kept) EXPECT_TRUE(fs::exists(path + s)) << s;
    std::fflush(recorder.echoFile);
    EXPECT_EQ(Echo(), "\n Starting Gravity Analysis...\n");
}

// An error goes on the error stream and into the echo, each framed by a line end before and after
// its text; a value in a hole is written as it stands (a percent sign and printf's conversions in
// it are no holes). A fatal error does the same.
TEST_F(RecorderTest, AnErrorIsFramedOnTheErrorStreamAndInTheEcho)
{
    CaptureConsole console;
    {
        Recorder recorder(path);
        recorder.Say(Msg::kExportNotCreated, std::string("100% of %d %s"));
        EXPECT_THROW(recorder.Fatal(Msg::kLineTooShort, std::string("DOF")), EngineExit);
    }
    // The console is no terminal: no bell.
    EXPECT_EQ(console.Out(), "");
    const std::string said = "\nExport error! The s2k file 100% of %d %s cannot be created!\n"
                             "\nCommand error! Command: DOF\nExit execute!\n";
    EXPECT_EQ(console.Err(), said);
    EXPECT_EQ(Echo(), said);
}

// A status line goes to standard output and into the echo, each with a line end.
TEST_F(RecorderTest, AStatusLineGoesToStandardOutputAndTheEcho)
{
    CaptureConsole console;
    {
        Recorder recorder(path);
        recorder.Say(Msg::kMethodsPerformed, 3);
    }
    EXPECT_EQ(console.Out(), "\n Total Analysis Methods Performed: 3\n");
    EXPECT_EQ(console.Err(), "");
    EXPECT_EQ(Echo(), "\n Total Analysis Methods Performed: 3\n");
}

// A warning that waits prompts for a key (only when one is awaited) and the run goes on; a fatal
// error ends it.
TEST_F(RecorderTest, AWarningWaitsAndGoesOnAFatalErrorEndsTheRun)
{
    CaptureConsole console;
    {
        Recorder recorder(path);
        recorder.Say(Msg::kDOFNodeUnknown, std::string("N1"));
        recorder.Say(Msg::kRedefined, Commander::Redefined::kSection, std::string("S"), Commander::Redefined::kSection,
                     std::string("S"));
        EXPECT_THROW(recorder.Fatal(Msg::kNoAnalysis), EngineExit);
    }
    // No bell and no prompt: no terminal hears the one, and no key is awaited without one.
    EXPECT_EQ(console.Out(), "");
    EXPECT_EQ(console.Err(), "\nError DOF assign: Node N1 doesn't exist!\n"
                             "\n\n Warning: Section S is redefined!\n          The previous section S would be "
                             "replaced!\n\n"
                             "\nAnalysis Command Error!\nNo analysis command exists!\nExit execute!\n\n");
}

TEST_F(RecorderTest, MessagesReachTheConsoleWhenTheEchoCannotBeCreated)
{
    CaptureConsole console;
    std::string missing = (folder / "no-such-folder" / "bldg").string();
    Recorder recorder(missing);
    recorder.Say(Msg::kExportNotCreated, std::string("still shown"));
    EXPECT_EQ(console.Err(), "\nCannot create the echo file " + missing +
                                 ".Echo; messages go to the console only.\n"
                                 "\nExport error! The s2k file still shown cannot be created!\n");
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
            EXPECT_THROW(Console::Fatal(Msg::kStrainRefused, text, std::string("Steel01"), 0.5, -1), EngineExit);
            const Msg::Text said = Msg::Fill(Msg::kStrainRefused, text, std::string("Steel01"), 0.5, -1);
            if (last >= 0) expected[static_cast<std::size_t>(last)] += "\n" + said.String() + "\n";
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
