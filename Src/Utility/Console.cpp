#include "Utility/Console.h"

#include "Utility/EngineExit.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <iostream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <termios.h>
#include <unistd.h>

namespace {
std::ostream* outStream = nullptr;
std::ostream* errStream = nullptr;
// The registered echo files with their runs' stop records, the last registered last; a run has
// one, a test process a few. One engine runs in a process at a time (the streams, the working
// folder and this list are the process's), but a host may run it on a thread of its own and end a
// recorder from another: the list is changed, read and written through under its lock, so that
// a recorder is never closed while a message is going into its file.
struct Run {
    std::FILE* echo;
    std::filesystem::path stopRecord;
};
std::mutex echoFilesLock;
std::vector<Run>& Runs()
{
    static std::vector<Run> runs;
    return runs;
}
// Where the run is, and whether its stop is recorded.
Format::StopStage stage = Format::StopStage::kBeforeAnalyses;
int stageAnalysis = 0;
std::string stageMethod;
bool stopRecorded = false;

// The text into the echo file as the route frames it.
void WriteEchoPart(std::string_view text, Msg::Echo echo, std::FILE* file)
{
    if (file == nullptr || echo == Msg::Echo::kNone) return;
    if (echo == Msg::Echo::kFramed) std::fputc('\n', file);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
    if (echo != Msg::Echo::kAsIs) std::fputc('\n', file);
    std::fflush(file);
}

// The error stream: messages only (Console::Print, Console::Stop).
std::ostream& ErrorStream() { return errStream ? *errStream : std::cerr; }

// The text with the heading put after the line ends it starts with (at its end when it holds
// nothing else); the heading ends with a line end, which is dropped there.
std::string Headed(std::string_view text, std::string_view heading)
{
    std::string body(text);
    if (heading.empty()) return body;
    const std::size_t at = body.find_first_not_of('\n');
    if (at == std::string::npos) {
        body.append(heading.substr(0, heading.size() - (heading.back() == '\n' ? 1 : 0)));
        return body;
    }
    body.insert(at, heading);
    return body;
}

// The message on its console stream and into its echo, with its prompt between them.
void Write(const Msg::Text& text, std::string_view heading, std::FILE* echo, bool prompt)
{
    const Msg::Entry& entry = Msg::EntryOf(text.Entry());
    const Msg::Route& route = entry.route;
    const std::string body = Headed(text.View(), heading);
    if (route.bell && Console::BellHeard()) Console::Out() << '\a' << std::flush;
    if (route.console != Msg::Stream::kNone && (!route.onlyAwaited || Console::KeyAwaited())) {
        std::ostream& stream = route.console == Msg::Stream::kOut ? Console::Out() : ErrorStream();
        for (int k = 0; k < route.lead; ++k) stream << '\n';
        stream << body;
        for (int k = 0; k < route.trail; ++k) stream << '\n';
        stream.flush();
    }
    if (prompt && entry.outcome.prompt != Msg::kNoEntry) Console::Print(Msg::Text::Build(entry.outcome.prompt, {}));
    if (route.echo == Msg::Echo::kNone) return;
    if (echo != nullptr) {
        WriteEchoPart(body, route.echo, echo);
        return;
    }
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    const std::vector<Run>& runs = Runs();
    if (!runs.empty()) WriteEchoPart(body, route.echo, runs.back().echo);
}
}  // namespace

std::ostream& Console::Out() { return outStream ? *outStream : std::cout; }

void Console::SetStreams(std::ostream* out, std::ostream* err)
{
    outStream = out;
    errStream = err;
}

void Console::RegisterEchoFile(std::FILE* file, const std::filesystem::path& stopRecord)
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    if (file != nullptr) Runs().push_back({file, stopRecord});
    stage = Format::StopStage::kBeforeAnalyses;
    stageAnalysis = 0;
    stageMethod.clear();
    stopRecorded = false;
}

void Console::RemoveEchoFile(std::FILE* file)
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    std::vector<Run>& runs = Runs();
    const auto last = std::find_if(runs.rbegin(), runs.rend(), [file](const Run& run) { return run.echo == file; });
    if (last != runs.rend()) runs.erase(std::next(last).base());
}

std::FILE* Console::EchoFile()
{
    const std::lock_guard<std::mutex> lock(echoFilesLock);
    const std::vector<Run>& runs = Runs();
    return runs.empty() ? nullptr : runs.back().echo;
}

void Console::SetStage(Format::StopStage now, int analysis, std::string_view method)
{
    stage = now;
    stageAnalysis = analysis;
    stageMethod = method;
}

Format::StopStage Console::Stage() { return stage; }

void Console::Print(const Msg::Text& text, std::string_view heading, std::FILE* echo)
{
    if (text.Empty()) return;
    const Msg::Entry& entry = Msg::EntryOf(text.Entry());
    assert(!entry.Ends() && "a fatal message ends the run: Console::Stop");
    Write(text, heading, echo, true);
    if (entry.outcome.end == Msg::End::kWaits) WaitKey();
}

void Console::Stop(const Msg::Text& text, const Format::StopPlace& place, std::string_view heading, std::FILE* echo,
                   bool waits)
{
    const Msg::Entry& entry = Msg::EntryOf(text.Entry());
    assert(entry.Ends() && "a message that does not end the run: Console::Print");
    Write(text, heading, echo, waits);
    WriteStopRecord(entry.outcome.stop, place);
    if (!waits || entry.outcome.end == Msg::End::kStopsAtOnce) throw EngineExit(1);
    FatalExit();
}

void Console::WriteStopRecord(Format::StopKind kind, const Format::StopPlace& place)
{
    std::filesystem::path file;
    {
        const std::lock_guard<std::mutex> lock(echoFilesLock);
        if (stopRecorded || Runs().empty()) return;
        file = Runs().back().stopRecord;
        stopRecorded = true;
    }
    if (file.empty()) return;
    WriteRecord(file, kind, place);
}

void Console::RecordUnexpectedStop(const std::filesystem::path& file)
{
    {
        const std::lock_guard<std::mutex> lock(echoFilesLock);
        if (stopRecorded) return;
        stopRecorded = true;
    }
    WriteRecord(file, Format::StopKind::kUnexpected, {});
}

void Console::WriteRecord(const std::filesystem::path& file, Format::StopKind kind, const Format::StopPlace& place)
{
    Format::StopRecord record;
    record.kind = kind;
    record.stage = stage;
    if (stage == Format::StopStage::kAnalysis) record.analysis = stageAnalysis;
    if (stage == Format::StopStage::kAnalysis) record.method = stageMethod;
    record.place = place;
    // Nothing more can be said when even this file cannot be written: the message has gone out.
    Format::WriteStopRecord(file, record);
}

bool Console::BellHeard() { return outStream == nullptr && isatty(STDOUT_FILENO) != 0; }

bool Console::KeyAwaited() { return isatty(STDIN_FILENO) != 0; }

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
