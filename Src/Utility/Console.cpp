#include "Utility/Console.h"

#include "Utility/EngineExit.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <vector>

#include <termios.h>
#include <unistd.h>

namespace {
std::ostream* outStream = nullptr;
std::ostream* errStream = nullptr;
// The registered echo files, the last registered last; a run has one, a test process a few. One
// engine runs in a process at a time (the streams, the working folder and this list are the
// process's), but a host may run it on a thread of its own and end a recorder from another: the
// list is changed, read and written through under its lock, so that a recorder is never closed
// while a message is going into its file.
std::mutex echoFilesLock;
std::vector<std::FILE*>& EchoFiles()
{
    static std::vector<std::FILE*> files;
    return files;
}

void WriteEcho(std::string_view text, std::FILE* echo)
{
    if (echo == nullptr) return;
    std::fputc('\n', echo);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), echo);
    std::fputc('\n', echo);
    std::fflush(echo);
}

// The echo file's part of a message, in the file registered last, written whole before the file
// can be removed.
void WriteRegisteredEcho(std::string_view text)
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    const std::vector<std::FILE*>& files = EchoFiles();
    if (!files.empty()) WriteEcho(text, files.back());
}

void WriteErrorStream(std::string_view text)
{
    std::ostream& err = Console::Err();
    err << std::endl << text << std::endl;
}
}  // namespace

std::ostream& Console::Out() { return outStream ? *outStream : std::cout; }

std::ostream& Console::Err() { return errStream ? *errStream : std::cerr; }

void Console::SetStreams(std::ostream* out, std::ostream* err)
{
    outStream = out;
    errStream = err;
}

void Console::RegisterEchoFile(std::FILE* file)
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    if (file != nullptr) EchoFiles().push_back(file);
}

void Console::RemoveEchoFile(std::FILE* file)
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    std::vector<std::FILE*>& files = EchoFiles();
    const auto last = std::find(files.rbegin(), files.rend(), file);
    if (last != files.rend()) files.erase(std::next(last).base());
}

std::FILE* Console::EchoFile()
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    const std::vector<std::FILE*>& files = EchoFiles();
    return files.empty() ? nullptr : files.back();
}

void Console::WriteError(std::string_view text, std::FILE* echo)
{
    WriteErrorStream(text);
    WriteEcho(text, echo);
}

void Console::EchoError(std::string_view text) { WriteRegisteredEcho(text); }

void Console::Fatal(std::string_view text)
{
    WriteErrorStream(text);
    WriteRegisteredEcho(text);
    FatalExit();
}

bool Console::KeyAwaited() { return isatty(STDIN_FILENO) != 0; }

void Console::PromptKey(std::string_view prompt)
{
    if (KeyAwaited()) Out() << prompt;
    WaitKey();
}

void Console::PromptLine(std::string_view prompt)
{
    if (KeyAwaited()) Out() << prompt << std::endl;
}

void Console::WaitKey()
{
    Out().flush();
    if (!KeyAwaited()) return;
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    char key = 0;
    [[maybe_unused]] ssize_t n = read(STDIN_FILENO, &key, 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void Console::FatalExit()
{
    WaitKey();
    throw EngineExit(1);
}

std::int64_t Console::TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
