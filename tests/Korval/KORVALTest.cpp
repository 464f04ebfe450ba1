/*
 * Checks the engine's outer behaviour: its exit status, console text, echo file, scratch file and
 * the handling of errors that escape a run. Tests of whole runs start the real program through
 * EngineRun, or through a pseudo-terminal where a terminal matters, and then read what it left.
 * The others call KORVAL inside the test process, with CaptureConsole holding both streams and a
 * temporary folder holding the model. That second way lets a test throw chosen exceptions through
 * RunGuarded or keep two engines alive at once. Most end-to-end cases share one small model and
 * compare texts exactly, so a changed blank line fails them.
 */
#include "Korval/KORVAL.h"
#include "Recorder/Recorder.h"
#include "Utility/EngineExit.h"
#include "support/BuildKind.h"
#include "support/CaptureConsole.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// One bar with one free DOF under a gravity analysis without loads: the smallest model that runs.
const char* kValidModel =
    "KORVAL\nA title\nkN\nm\n%%%% comment\nNode N1 0 0 0\nNode N2 1 0 0\nDOF N1 -1 -1 -1 -1 -1 -1\n"
    "DOF N2 0 -1 -1 -1 -1 -1\nMaterial Elastic E 1000\nElement Truss T1 N1 N2 E 1\nAnalysis Gravity\nSTOP\n"
    "this line is never read\n";
}  // namespace

// The form changes at 60 and at 3600 seconds, and each larger unit is taken out before the rest is
// printed. The console drops trailing zeros while the echo fixes three decimals, so both texts are
// given for each case.
TEST(ElapsedTime, ThreeFormsOnTheConsoleAndInTheEcho)
{
    struct Case {
        double seconds;
        std::string console;
        std::string echo;
    };
    // 59.999 must stay in the seconds form and 60.0 must already give "1 Min. 0 Sec.", which pins
    // the boundary. 754.25 is 12 * 60 + 34.25, and 3725.5 is 3600 + 2 * 60 + 5.5.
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
            // The recorder lives in a block of its own so that it is destroyed, and its echo file
            // closed, before the file is read below.
            Recorder recorder(path);
            KORVAL::ReportElapsedTime(recorder, c.seconds);
        }
        EXPECT_EQ(console.Out(), c.console);
        EXPECT_EQ(ReadFileText(path + ".Echo"), c.echo);
    }
    fs::remove_all(folder);
}

// The program name in the first place is left out and the count limits what is joined: with 3 the
// two pieces give one path with a blank in it, with 2 the last piece is ignored.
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
    EXPECT_NE(
        run.out.find("\n Starting Input Phase...\n\n   Processing Node Data...\n\n   Processing Restraint Data...\n\n"
                     "   Processing Material Data...\n\n   Processing Element Data...\n\n Input Complete!\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" Analysis Time Elapsed: "), std::string::npos);
    // Without a terminal no key is awaited, so no key is asked for: the status line is ended.
    const std::string ending = " Storing Analysis Results...\r\n";
    // An output shorter than the expected ending would make the subtraction wrap round, and substr
    // would then throw, which also fails the test.
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending);
    // The model path keeps its case; the echo file carries the elapsed time.
    EXPECT_TRUE(run.HasResult(".Echo"));
    EXPECT_NE(run.ReadText(".Echo").find(" Analysis Time Elapsed: "), std::string::npos);
}

TEST(EngineProgram, APathWithBlanksArrivesWhole)
{
    // The path reaches the program as two arguments, as a shell splits an unquoted one. The file
    // name in the error text shows that they were put together again before the extension was
    // added.
    const EngineRun run = EngineRun::RunWithArguments({"My", "Models/Bldg"}, {{"My Models", ""}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("File: My Models/Bldg.ipt\n"), std::string::npos) << run.err;
}

TEST(EngineProgram, FatalErrorsEndWithTheirTextsAndStatusOne)
{
    {
        const EngineRun run = EngineRun::RunWithArguments({"absent"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "\nInput file doesn't exist!\nFile: absent.ipt\nExit execute!\n");
        // No terminal hears a bell: none goes among the text a pipe carries.
        EXPECT_EQ(run.out, "");
        // The echo file holds the same bytes as the error stream, leading blank line included,
        // although no input file was ever opened.
        EXPECT_EQ(ReadFileText(run.folder / "absent.Echo"),
                  "\nInput file doesn't exist!\nFile: absent.ipt\nExit execute!\n");
    }
    {
        const EngineRun run = EngineRun::Run("KORV\nT\nkN\nm\nSTOP\n", "Bldg");
        EXPECT_EQ(run.exitStatus, 1);
        // The first line must be the keyword as a whole: "KORV" is refused even though it is how
        // the keyword begins. The message names the full path with its extension.
        EXPECT_EQ(run.err, "\n" + run.modelPath + ".ipt is not a KORVAL input file!\nExit execute!\n");
    }
}

// The bell sounds before an error message on a terminal (on the screen, ahead of the message) and
// nowhere else: a run whose output goes into a pipe gets none (above).
TEST(EngineProgram, TheBellSoundsOnATerminalOnly)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string program = TestPaths::EngineProgram();
    int master = -1;
    // forkpty gives the child a terminal as its standard streams, and the parent reads and writes
    // the other end through master.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        // The child enters the temporary folder first because "absent" is a relative path. It
        // leaves with _exit on failure so that it never goes on running the test suite as a second
        // copy; 127 cannot be mistaken for the expected status 1.
        if (chdir(folder.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), "absent", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::string screen;
    int status = 0;
    bool answered = false;
    // Each pass sleeps about a millisecond, so the wait is bounded at roughly 30 seconds. waitpid
    // gives 0 while the child runs and fills status once it ends. If time runs out, status is
    // still 0, which reads as a normal exit with 0 and fails the check for 1.
    for (int k = 0; k < 30000 && waitpid(pid, &status, WNOHANG) == 0; ++k) {
        char buffer[256];
        // The zero timeout takes only what is already there, so the loop never blocks and the
        // child's exit is still noticed. Reading on every pass also keeps a full terminal buffer
        // from stalling the child.
        for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            screen.append(buffer, static_cast<std::size_t>(n));
        }
        // The fatal exit waits for a key once it has switched the terminal to single keys.
        termios mode{};
        // Cleared ICANON is the sign that the key wait has begun. The key is sent once, and
        // answered stays false if the write fails, so the next pass tries again.
        if (!answered && tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0)
            answered = write(master, "k", 1) == 1;
        poll(nullptr, 0, 1);
    }
    close(master);
    fs::remove_all(folder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    const std::size_t bell = screen.find('\a');
    EXPECT_NE(bell, std::string::npos) << screen;
    EXPECT_LT(bell, screen.find("Input file doesn't exist!")) << screen;
}

TEST(EngineProgram, NoModelArgumentSaysHowToCallTheEngineWithStatusOne)
{
    const EngineRun run = EngineRun::RunWithArguments({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    const std::string program = TestPaths::EngineProgram();
    EXPECT_EQ(run.err,
              "Usage: " + program +
                  " <model path without .ipt>\nReads <model path>.ipt and writes the result files beside it.\n");
    EXPECT_TRUE(run.Files().empty());
}

TEST(EngineProgram, AnOverLongModelPathIsRefused)
{
    // The limit itself is taken from the constant, but the message below spells out 385 and 384,
    // so changing kMaxModelPath means changing that text too.
    const std::string longest(KORVAL::kMaxModelPath, 'p');
    const EngineRun tooLong = EngineRun::RunWithArguments({longest + "p"});
    EXPECT_EQ(tooLong.exitStatus, 1);
    EXPECT_NE(tooLong.err.find("The model path is too long! It has 385 characters; at most 384 are allowed.\n"
                               "Exit execute!\n"),
              std::string::npos)
        << tooLong.err;
    // The refusal comes before any file is made, so not even an echo file is left behind.
    EXPECT_TRUE(tooLong.Files().empty());

    // At the limit the path is accepted (the file name is too long for the file system, so the
    // input file is simply not found).
    const EngineRun atLimit = EngineRun::RunWithArguments({longest});
    EXPECT_EQ(atLimit.exitStatus, 1);
    EXPECT_NE(atLimit.err.find("Input file doesn't exist!"), std::string::npos);
}

TEST(EngineProgram, OldResultFilesAreDeletedAndStrayFilesRemoved)
{
    const EngineRun run = EngineRun::Run(kValidModel, "Bldg",
                                         {{"Bldg.showNode50", "old"}, {"Bldg.showElem50", "old"}, {"__p3dtmp", "tmp"}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_FALSE(run.HasResult(".showNode50"));
    EXPECT_TRUE(run.HasResult(".showElem50"));
    EXPECT_FALSE(fs::exists(run.folder / "__p3dtmp"));
}

// These calls return normally after writing their error: the getters give 0 and the run is not
// ended. The stream is compared as one text, so the order of the calls here must match the order
// of the messages, and constructing the engine must add nothing to it.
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
    EXPECT_EQ(console.Err(), "\nError: KORVAL:: SetDuration(float dura)\n\n"
                             "\nError: KORVAL:: GetDuration(void)\n\n"
                             "\nError: KORVAL:: GetNextDisp(int iDof)\n\n"
                             "\nError: KORVAL:: SetExpRestoringForce(int iDof, float force)\n\n"
                             "\nError: KORVAL:: PrepareOSigInfo(void)\n\n"
                             "\nError: KORVAL:: GetOSigValue(OSigSel oSigSel)\n\n");
    // A longer name is cut, not refused: of 300 characters the first 199 are kept.
    engine.SetName(std::string(300, 'n').c_str());
    EXPECT_EQ(std::string(engine.GetName()), std::string(199, 'n'));
    fs::remove_all(folder);
}

TEST(EngineProgram, AnyOtherExceptionEndsTheRunWithItsTextInTheEchoAndStatusOne)
{
    struct Case {
        std::function<void()> fail;
        std::string text;
    };
    // Running out of memory gets a wording of its own, other standard exceptions give their what()
    // text, and a thrown value of any other type, such as the int 7, still has to be caught and
    // reported.
    const std::vector<Case> cases = {
        {[] { throw std::bad_alloc(); }, "Ran out of memory! (std::bad_alloc)"},
        {[] { throw std::length_error("vector::_M_fill_insert"); }, "vector::_M_fill_insert"},
        {[] { throw std::runtime_error("disk gone"); }, "disk gone"},
        {[] { throw 7; }, "an exception of unknown type"},
    };
    const fs::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "m").string();
    for (const Case& c : cases) {
        // Written anew for each case, since the message is appended and would otherwise pile up
        // from one case to the next.
        WriteFileText(path + ".Echo", "earlier text\n");
        CaptureConsole console;
        EXPECT_EQ(KORVAL::RunGuarded(path, c.fail), 1) << c.text;
        const std::string message = "The run has stopped on an unexpected error: " + c.text + "\nExit execute!\n";
        EXPECT_EQ(console.Err(), "\n" + message);
        EXPECT_EQ(console.Out(), "");
        // Nothing written before is lost; the message follows it.
        EXPECT_EQ(ReadFileText(path + ".Echo"), "earlier text\n\n" + message);
    }
    // The engine's own exit keeps its status and adds nothing; a complete run gives 0.
    WriteFileText(path + ".Echo", "earlier text\n");
    CaptureConsole console;
    // EngineExit stands for an error that has already been reported, so a second message here
    // would repeat it.
    EXPECT_EQ(KORVAL::RunGuarded(path, [] { throw EngineExit(1); }), 1);
    EXPECT_EQ(KORVAL::RunGuarded(path, [] {}), 0);
    EXPECT_EQ(console.Err(), "");
    EXPECT_EQ(ReadFileText(path + ".Echo"), "earlier text\n");
    fs::remove_all(folder);
}

TEST(EngineProgram, AFailureAfterACompleteRunKeepsTheWholeEcho)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "m").string();
    WriteFileText(path + ".ipt", kValidModel);
    CaptureConsole console;
    // The engine is local to the guarded function, so unwinding destroys it before RunGuarded
    // handles the exception. The message is therefore added to an echo that the finished run has
    // already written, and must not replace it.
    const int status = KORVAL::RunGuarded(path, [&path] {
        KORVAL engine(path);
        engine.Run();
        throw std::bad_alloc();
    });
    EXPECT_EQ(status, 1);
    const std::string echo = ReadFileText(path + ".Echo");
    const std::string tail = "\nThe run has stopped on an unexpected error: Ran out of memory! (std::bad_alloc)\n"
                             "Exit execute!\n";
    // Guards the subtraction in the next check, which would wrap round on a shorter echo.
    ASSERT_GT(echo.size(), tail.size());
    EXPECT_EQ(echo.substr(echo.size() - tail.size()), tail);
    EXPECT_NE(echo.find(" Analysis Time Elapsed: "), std::string::npos);
    fs::remove_all(folder);
}

// The real program under an address-space limit: a time history of 500 million steps asks for its
// ground-motion tables (4 GB each) and cannot have them. Without the limit the run would take
// the memory, so the test sets it for the engine's process (the address sanitizer's operator new
// ends the process instead of throwing, so the test needs an engine built without it).
TEST(EngineProgram, RunningOutOfMemoryEndsWithStatusOneAndTheTextInTheEcho)
{
    if (BuildKind::Sanitized()) GTEST_SKIP() << "the sanitized engine ends the process when memory runs out";
    const std::string model =
        "KORVAL\nT\nkN\nm\nNode 1 0 0 0\nNode 2 1 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\nDOF 2 0 -1 -1 -1 -1 -1\nMass 2 1\n"
        "Material Elastic E 1000\nElement Truss T 1 2 E 1\nLoadPattern GroundAccel EQ eq.txt 1 1\n"
        "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 500000000 0 0\n"
        "Output OutFlag 100000000 100000000 0 2 2 100000000 100000000\nSTOP\n";
    rlimit saved{};
    // A child process inherits its parent's limits, so the limit is set on the test process just
    // before the engine starts and put back straight after, ahead of the checks on the run.
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit limited = saved;
    // 2 GiB leaves room for the program to start but not for one table of 4 GB (500 million values
    // of 8 bytes). The shift is done in rlim_t because 2 << 30 does not fit in an int.
    limited.rlim_cur = rlim_t{2} << 30;
    // The soft limit may not exceed the hard one, or setrlimit fails. Only the soft limit is
    // lowered, as an unprivileged process could not raise the hard one again.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < limited.rlim_cur) limited.rlim_cur = saved.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    const EngineRun run = EngineRun::Run(model, "Big", {{"eq.txt", "0 0\n1 1\n"}});
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::string message = "The run has stopped on an unexpected error: Ran out of memory! (std::bad_alloc)\n"
                                "Exit execute!\n";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    const std::string echo = run.ReadText(".Echo");
    // Shows that memory ran out in the analysis and not while the input was being read.
    EXPECT_NE(echo.find("Starting Dynamic Analysis..."), std::string::npos);
    EXPECT_EQ(echo.substr(echo.size() - message.size()), message);
}

TEST(EngineProgram, EachRunHasAScratchFileOfItsOwnRemovedWhenItEnds)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string pathA = (folder / "A").string();
    const std::string pathB = (folder / "B").string();
    WriteFileText(pathA + ".ipt", kValidModel);
    WriteFileText(pathB + ".ipt", kValidModel);
    CaptureConsole console;
    // Both engines are alive in one process, so their process numbers are equal and only the model
    // path can keep the scratch names apart.
    auto a = std::make_unique<KORVAL>(pathA);
    auto b = std::make_unique<KORVAL>(pathB);
    // Named from the model path and the process, so neither two models in one folder nor two
    // processes on one model share it.
    const std::string pid = std::to_string(static_cast<long>(getpid()));
    EXPECT_EQ(a->GetScratchPath(), fs::path(pathA + "." + pid + ".p3dtmp"));
    EXPECT_EQ(b->GetScratchPath(), fs::path(pathB + "." + pid + ".p3dtmp"));
    // The test fills the scratch files itself, so the checks on their removal do not depend on
    // whether so small a model needs one.
    WriteFileText(a->GetScratchPath(), "a");
    WriteFileText(b->GetScratchPath(), "b");
    WriteFileText(folder / "__p3dtmp", "another program's");
    // Copied now because the engines are gone by the time the paths are checked.
    const fs::path scratchA = a->GetScratchPath(), scratchB = b->GetScratchPath();
    a->Run();
    a.reset();
    EXPECT_FALSE(fs::exists(scratchA));
    // Ending the first engine must leave the second one's file alone, contents included.
    EXPECT_EQ(ReadFileText(scratchB), "b");
    EXPECT_TRUE(fs::exists(folder / "__p3dtmp"));
    // This engine was never run, so the removal is tied to the end of the object and not to a
    // completed run.
    b.reset();
    EXPECT_FALSE(fs::exists(scratchB));
    fs::remove_all(folder);
}

TEST(EngineProgram, AFatalErrorRemovesTheScratchFileToo)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "m").string();
    // Ends in the analysis phase: a gravity analysis naming a load pattern that does not exist.
    WriteFileText(path + ".ipt",
                  std::string(kValidModel)
                      .replace(std::string(kValidModel).find("Analysis Gravity"), 16, "Analysis Gravity NONE 1"));
    // Built by hand because the engine never gets far enough to be asked for it. The run takes
    // place in this process, so getpid() gives the number the engine uses.
    const fs::path scratch = path + "." + std::to_string(static_cast<long>(getpid())) + ".p3dtmp";
    WriteFileText(scratch, "left by the run");
    CaptureConsole console;
    // The guarded function only constructs the engine and never calls Run, so the fatal error
    // arises during construction. The scratch file has to go on that path as well, where no
    // finished engine object exists to be destroyed.
    EXPECT_EQ(KORVAL::RunGuarded(path, [&path] { KORVAL engine(path); }), 1);
    EXPECT_NE(console.Err().find("Exit execute!"), std::string::npos) << console.Err();
    EXPECT_FALSE(fs::exists(scratch));
    fs::remove_all(folder);
}
