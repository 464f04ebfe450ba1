#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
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

    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(KORVAL_ENGINE_PROGRAM, KORVAL_ENGINE_PROGRAM, model.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    fcntl(master, F_SETFL, O_NONBLOCK);
    std::string screen;
    auto drain = [&] {
        char buffer[256];
        ssize_t n;
        while ((n = read(master, buffer, sizeof buffer)) > 0) screen.append(buffer, static_cast<std::size_t>(n));
    };
    // Wait for the prompt, then make sure the engine is still waiting.
    for (int k = 0; k < 200 && screen.find("Press any key to close this window") == std::string::npos; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        drain();
    }
    ASSERT_NE(screen.find("Press any key to close this window"), std::string::npos) << screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the engine did not wait for a key";

    ASSERT_EQ(write(master, "x", 1), 1);
    pid_t ended = 0;
    for (int k = 0; k < 200 && ended == 0; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        drain();
        ended = waitpid(pid, &status, WNOHANG);
    }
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
