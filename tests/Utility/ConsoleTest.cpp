#include "Utility/Console.h"
#include "Utility/EngineExit.h"

#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

// An echo file whose writes wait at a gate until the test opens it, so that a message can be
// held half-way into the file while another thread ends the file's recorder.
struct GatedFile {
    std::mutex lock;
    std::condition_variable changed;
    bool writing = false;
    bool open = false;
    std::string written;
    std::atomic<bool> removed{false};
    bool removedWhileWriting = false;

    static ssize_t Write(void* cookie, const char* data, std::size_t size)
    {
        auto& file = *static_cast<GatedFile*>(cookie);
        std::unique_lock<std::mutex> guard(file.lock);
        file.writing = true;
        file.changed.notify_all();
        file.changed.wait(guard, [&file] { return file.open; });
        if (file.removed.load()) file.removedWhileWriting = true;
        file.written.append(data, size);
        return static_cast<ssize_t>(size);
    }
};

}  // namespace

// A host may run the engine on a thread of its own and end a recorder from another. A message of
// code below the recorder goes whole into the echo file registered last: the recorder's removal
// of its file (and so its close after it) waits until the message is written.
TEST(Console, ARecorderEndedOnAnotherThreadWaitsForTheMessageGoingIntoItsFile)
{
    const std::string strain =
        Msg::Fill(Msg::kStrainRefused, std::string("B"), std::string("Steel01"), 0.5, -1).String();
    const struct {
        const char* name;
        std::function<void()> write;
        std::string err;
        std::string echo;
    } cases[] = {
        {"a message into the echo alone", [] { Console::Say(Msg::kElapsedSecondsInEcho, 1.25); }, "",
         " Analysis Time Elapsed: 1.250 Sec.\n\n"},
        {"a fatal message",
         [] {
             EXPECT_THROW(Console::Fatal(Msg::kStrainRefused, std::string("B"), std::string("Steel01"), 0.5, -1),
                          EngineExit);
         },
         "\n" + strain + "\n", "\n" + strain + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureConsole console;
        GatedFile gated;
        cookie_io_functions_t io{};
        io.write = &GatedFile::Write;
        std::FILE* echo = fopencookie(&gated, "w", io);
        ASSERT_NE(echo, nullptr);
        Console::RegisterEchoFile(echo);

        std::thread engine(c.write);
        {
            std::unique_lock<std::mutex> guard(gated.lock);
            gated.changed.wait(guard, [&gated] { return gated.writing; });
        }
        // The message is half-way into the file; the recorder ends on another thread.
        std::thread host([&] {
            Console::RemoveEchoFile(echo);
            gated.removed = true;
        });
        // The removal waits for the message; give it time to run ahead if it does not.
        for (int k = 0; k < 200 && !gated.removed; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            const std::lock_guard<std::mutex> guard(gated.lock);
            gated.open = true;
        }
        gated.changed.notify_all();
        engine.join();
        host.join();

        EXPECT_FALSE(gated.removedWhileWriting);
        EXPECT_EQ(gated.written, c.echo);
        EXPECT_EQ(Console::EchoFile(), nullptr);
        EXPECT_EQ(console.Err(), c.err);
        std::fclose(echo);
    }
}
