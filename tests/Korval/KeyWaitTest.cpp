#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kBar = "KORVAL\nT\nkN\nm\nNode 1 0 0 0\nNode 2 1 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\n"
                         "DOF 2 0 -1 -1 -1 -1 -1\nMaterial Elastic E 1000\n";
const char* const kEnd = "Element Truss T1 1 2 E 1\nAnalysis Gravity\nSTOP\n";

// Runs the model on a terminal: each prompt, in order, is shown on a line of its own and waited
// for with one key (no Enter, no echo); after the last key the run ends with status 0.
void RunOnATerminal(const std::string& modelText, const std::vector<std::string>& prompts)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string model = (folder / "m").string();
    WriteFileText(model + ".ipt", modelText);

    const std::string program = TestPaths::EngineProgram();
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), model.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string screen;
    // Reads what the engine has written so far.
    auto drain = [&] {
        char buffer[256];
        for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return;  // the engine has closed its side
            screen.append(buffer, static_cast<std::size_t>(n));
        }
    };
    // Reads until `done` holds; the deadline only keeps a broken engine from hanging the suite.
    auto readUntil = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        bool reached = false;
        while (!(reached = done()) && std::chrono::steady_clock::now() < deadline) {
            poll(nullptr, 0, 10);
            drain();
        }
        return reached;
    };
    // The key wait switches the terminal to single keys without echo before it reads one.
    auto waitingForAKey = [&] {
        termios mode{};
        return tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0 && (mode.c_lflag & ECHO) == 0;
    };
    auto stop = [&] {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(master);
        fs::remove_all(folder);
    };
    int status = 0;
    std::size_t shown = 0;
    for (std::size_t k = 0; k < prompts.size(); ++k) {
        // The terminal turns standard output's line ends into "\r\n". Each prompt is looked for
        // after the one before it: the terminal's mode is that of this prompt's wait once it shows.
        auto onScreen = [&] { return screen.find(prompts[k], shown) != std::string::npos; };
        if (!readUntil(onScreen)) {
            stop();
            FAIL() << "prompt " << k << " not shown: " << screen;
        }
        shown = screen.find(prompts[k], shown) + prompts[k].size();
        if (!readUntil(waitingForAKey)) {
            stop();
            FAIL() << "the engine did not wait for key " << k << ": " << screen;
        }
        EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the engine went on without key " << k;
        if (k + 1 < prompts.size()) {
            drain();
            EXPECT_EQ(screen.find(prompts[k + 1], shown), std::string::npos) << "shown before key " << k;
        }
        ASSERT_EQ(write(master, "x", 1), 1);
    }
    pid_t ended = 0;
    readUntil([&] { return (ended = waitpid(pid, &status, WNOHANG)) != 0; });
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, pid) << "the last key did not end the wait";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    drain();
    EXPECT_EQ(screen.find('x'), std::string::npos) << "a key was echoed";
    close(master);
    fs::remove_all(folder);
}

}  // namespace

// With a terminal on standard input the engine waits for one key at its end; the key needs no
// Enter. (Without a terminal it goes on at once and prints no prompt, which every other
// end-to-end test relies on.)
TEST(KeyWait, OnATerminalTheEngineWaitsForOneKey)
{
    RunOnATerminal(std::string(kBar) + kEnd, {"Press any key to close this window"});
}

// A warning that waits for a key still shows its prompt on a line of its own on a terminal, and
// the run goes on after the key.
TEST(KeyWait, OnATerminalAWarningPromptsAndWaitsForAKey)
{
    RunOnATerminal(std::string(kBar) + "Material Elastic E 2000\n" + kEnd,
                   {"          The previous material E would be replaced!\r\n\r\n Press any key to continue\r\n",
                    "Press any key to close this window"});
}
