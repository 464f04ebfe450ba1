#include "Korval/KORVAL.h"
#include "Recorder/Recorder.h"
#include "support/CaptureConsole.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One bar with one free DOF under a gravity analysis without loads: the smallest model that runs.
const char* kValidModel =
    "KORVAL\nA title\nkN\nm\n%%%% comment\nNode N1 0 0 0\nNode N2 1 0 0\nDOF N1 -1 -1 -1 -1 -1 -1\n"
    "DOF N2 0 -1 -1 -1 -1 -1\nMaterial Elastic E 1000\nElement Truss T1 N1 N2 E 1\nAnalysis Gravity\nSTOP\n"
    "this line is never read\n";
}

TEST(ElapsedTime, ThreeFormsOnTheConsoleAndInTheEcho)
{
    struct Case {
        double seconds;
        std::string console;
        std::string echo;
    };
    const std::vector<Case> cases = {
        {0.25, " Analysis Time Elapsed: 0.25 Sec.\n\n", " Analysis Time Elapsed: 0.250 Sec.\n\n"},
        {59.999, " Analysis Time Elapsed: 59.999 Sec.\n\n", " Analysis Time Elapsed: 59.999 Sec.\n\n"},
        {60.0, " Analysis Time Elapsed: 1 Min. 0 Sec.\n\n", " Analysis Time Elapsed: 1 Min. 0.000 Sec.\n\n"},
        {754.25, " Analysis Time Elapsed: 12 Min. 34.25 Sec.\n\n", " Analysis Time Elapsed: 12 Min. 34.250 Sec.\n\n"},
        {3725.5, " Analysis Time Elapsed: 1 Hr. 2 Min. 5.5 Sec.\n\n",
         " Analysis Time Elapsed: 1 Hr. 2 Min. 5.500 Sec.\n\n"},
    };
    const fs::path folder = MakeTemporaryFolder();
    std::string path = (folder / "m").string();
    for (const Case& c : cases) {
        CaptureConsole console;
        {
            Recorder recorder(path);
            KORVAL::ReportElapsedTime(recorder, c.seconds);
        }
        EXPECT_EQ(console.Out(), c.console);
        EXPECT_EQ(ReadFileText(path + ".Echo"), c.echo);
    }
    fs::remove_all(folder);
}

TEST(CommandLine, ArgumentsAreJoinedWithSingleBlanks)
{
    const char* args[] = {"engine", "/data/My", "Models/Bldg"};
    EXPECT_EQ(KORVAL::JoinArguments(3, args), "/data/My Models/Bldg");
    EXPECT_EQ(KORVAL::JoinArguments(2, args), "/data/My");
}

TEST(EngineProgram, AValidFileIsReadUpToStopAndTheRunEndsWithStatusZero)
{
    const EngineRun run = EngineRun::Run(kValidModel, "Bldg");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\n Starting Input Phase...\n\n   Processing Node Data...\n\n   Processing Restraint Data...\n\n"
                           "   Processing Material Data...\n\n   Processing Element Data...\n\n Input Complete!\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" Analysis Time Elapsed: "), std::string::npos);
    const std::string ending = " Storing Analysis Results...\rPress any key to close this window";
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending);
    // The model path keeps its case; the echo file carries the elapsed time.
    EXPECT_TRUE(run.HasResult(".Echo"));
    EXPECT_NE(run.ReadText(".Echo").find(" Analysis Time Elapsed: "), std::string::npos);
}

TEST(EngineProgram, APathWithBlanksArrivesWhole)
{
    const EngineRun run =
        EngineRun::RunWithArguments({"My", "Models/Bldg"}, {{"My Models", ""}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("File: My Models/Bldg.ipt\n"), std::string::npos) << run.err;
}

TEST(EngineProgram, FatalErrorsEndWithTheirTextsAndStatusOne)
{
    {
        const EngineRun run = EngineRun::RunWithArguments({"absent"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "\nInput file doesn't exist!\nFile: absent.ipt\nExit execute!\n");
        EXPECT_EQ(run.out, "\a");
        EXPECT_EQ(ReadFileText(run.folder / "absent.Echo"), "\nInput file doesn't exist!\nFile: absent.ipt\nExit execute!\n");
    }
    {
        const EngineRun run = EngineRun::Run("KORV\nT\nkN\nm\nSTOP\n", "Bldg");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "\n" + run.modelPath + ".ipt is not a KORVAL input file!\nExit execute!\n");
    }
}

TEST(EngineProgram, NoModelArgumentEndsSilentlyWithStatusOne)
{
    const EngineRun run = EngineRun::RunWithArguments({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(EngineProgram, AnOverLongModelPathIsRefused)
{
    const std::string longest(KORVAL::kMaxModelPath, 'p');
    const EngineRun tooLong = EngineRun::RunWithArguments({longest + "p"});
    EXPECT_EQ(tooLong.exitStatus, 1);
    EXPECT_NE(tooLong.err.find("The model path is too long! It has 385 characters; at most 384 are allowed.\n"
                               "Exit execute!\n"),
              std::string::npos)
        << tooLong.err;
    EXPECT_TRUE(tooLong.Files().empty());

    // At the limit the path is accepted (the file name is too long for the file system, so the
    // input file is simply not found).
    const EngineRun atLimit = EngineRun::RunWithArguments({longest});
    EXPECT_EQ(atLimit.exitStatus, 1);
    EXPECT_NE(atLimit.err.find("Input file doesn't exist!"), std::string::npos);
}

TEST(EngineProgram, OldResultFilesAreDeletedAndStrayFilesRemoved)
{
    const EngineRun run = EngineRun::Run(kValidModel, "Bldg", {{"Bldg.showNode50", "old"}, {"Bldg.showElem50", "old"},
                                                                {"__p3dtmp", "tmp"}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_FALSE(run.HasResult(".showNode50"));
    EXPECT_TRUE(run.HasResult(".showElem50"));
    EXPECT_FALSE(fs::exists(run.folder / "__p3dtmp"));
}

TEST(HostOperations, UnsupportedOperationsReportTheirErrors)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "m").string();
    WriteFileText(path + ".ipt", kValidModel);
    CaptureConsole console;
    KORVAL engine(path);
    EXPECT_TRUE(engine.Ready());
    engine.SetDuration(3.0f);
    EXPECT_EQ(engine.GetDuration(), 0.0f);
    EXPECT_EQ(engine.GetNextDisp(0), 0.0f);
    engine.SetExpRestoringForce(0, 1.0f);
    engine.PrepareOSigInfo();
    EXPECT_EQ(engine.GetOSigValue(OSigSel{}), 0.0f);
    EXPECT_EQ(engine.GetNDof(), 1);
    EXPECT_EQ(console.Err(),
              "\nError: KORVAL:: SetDuration(float dura)\n\n"
              "\nError: KORVAL:: GetDuration(void)\n\n"
              "\nError: KORVAL:: GetNextDisp(int iDof)\n\n"
              "\nError: KORVAL:: SetExpRestoringForce(int iDof, float force)\n\n"
              "\nError: KORVAL:: PrepareOSigInfo(void)\n\n"
              "\nError: KORVAL:: GetOSigValue(OSigSel oSigSel)\n\n");
    engine.SetName(std::string(300, 'n').c_str());
    EXPECT_EQ(std::string(engine.GetName()), std::string(199, 'n'));
    fs::remove_all(folder);
}
