#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

// With a terminal on standard input the engine waits for one key at its end; the key needs no
// Enter. (Without a terminal it goes on at once, which every other end-to-end test relies on.)
TEST(KeyWait, OnATerminalTheEngineWaitsForOneKey)
{
    const fs::path folder = MakeTemporaryFolder();
    const std::string model = (folder / "m").string();
    WriteFileText(model + ".ipt", "KORVAL\nT\nkN\nm\nNode 1 0 0 0\nNode 2 1 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\n"
                                  "DOF 2 0 -1 -1 -1 -1 -1\nMaterial Elastic E 1000\nElement Truss T1 1 2 E 1\n"
                                  "Analysis Gravity\nSTOP\n");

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
    ASSERT_TRUE(readUntil([&] { return screen.find("Press any key to close this window") != std::string::npos; }))
        << screen;
    ASSERT_TRUE(readUntil(waitingForAKey)) << "the engine did not wait for a key: " << screen;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the engine ended without a key";

    ASSERT_EQ(write(master, "x", 1), 1);
    pid_t ended = 0;
    readUntil([&] { return (ended = waitpid(pid, &status, WNOHANG)) != 0; });
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_EQ(ended, pid) << "the key did not end the wait";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    drain();
    EXPECT_EQ(screen.find('x'), std::string::npos) << "the key was echoed";
    close(master);
    fs::remove_all(folder);
}
