#pragma once

#include "Format/EngineMessages.h"
#include "Format/StopRecord.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

// The engine's console: standard output, the error stream, the run's echo file, the single-key
// wait, the run's stop record and the millisecond tick count. Every message goes out through
// Print or Stop, made from its entry of the engine's table of messages (Format/EngineMessages.h),
// which says where it goes and what follows it. Tests redirect the two streams to capture what
// the engine says.
class Console {
public:
    // Standard output, for the progress lines of an analysis (not messages: see
    // Format/EngineMessages.h) and the text the engine's messages put there.
    static std::ostream& Out();

    // Redirects the streams (nullptr restores std::cout / std::cerr).
    static void SetStreams(std::ostream* out, std::ostream* err);

    // Waits for one key, read without echo and without Enter, but only when standard input
    // is a terminal; scripted runs and runs started by another program go on at once.
    static void WaitKey();

    // Whether WaitKey waits: standard input is a terminal.
    static bool KeyAwaited();
    // Whether the bell sounds: standard output is a terminal (and not redirected by a test). A
    // program that reads the engine's output through a pipe, or a file it is written into, gets
    // no bell characters among the text.
    static bool BellHeard();

    // The echo files of the open recorders, each with the name of the run's stop record: each
    // recorder registers its file while it holds it open and removes it before closing it, in
    // whatever order the recorders close. One engine runs in a process at a time, on a thread of
    // the host's choosing: code below the recorder ends the file of the last recorder still open
    // with its fatal messages, each written whole before RemoveEchoFile can return; EchoFile() is
    // that file, nullptr when no recorder is open. A file is removed once for each time it was
    // registered. Registering starts a new run: no analysis runs yet and no stop is recorded.
    static void RegisterEchoFile(std::FILE* file, const std::filesystem::path& stopRecord = {});
    static void RemoveEchoFile(std::FILE* file);
    static std::FILE* EchoFile();

    // Where the run is, for its stop record: the analyst tells the console when the element-load
    // pre-step and each analysis start (position from 1, the method as its line writes it) and
    // when they are all done.
    static void SetStage(Format::StopStage stage, int analysis = 0, std::string_view method = {});
    static Format::StopStage Stage();

    // A message: the text on the streams its entry's route names, framed as the route says, the
    // bell first when the route rings it and BellHeard; heading (the recorder's place of the input
    // line in hand) goes ahead of the text, after the line ends it starts with, on the console and
    // in the echo. echo is the echo file (nullptr: the one registered last). An entry that waits
    // then prompts (when a key is awaited) and waits for a key; an entry that leads a fatal
    // message prints its prompt. The entry must not end the run (Stop).
    static void Print(const Msg::Text& text, std::string_view heading = {}, std::FILE* echo = nullptr);

    // A fatal message: Print, then the run's stop record (the entry's kind of stop, the stage and
    // the place the stop names; only the first stop of a run is recorded), the entry's prompt, one
    // key wait (none for an entry that stops at once, nor when waits is false: a run that has
    // stopped already and waited), and the run ends with status 1.
    [[noreturn]] static void Stop(const Msg::Text& text, const Format::StopPlace& place = {},
                                  std::string_view heading = {}, std::FILE* echo = nullptr, bool waits = true);

    // The messages of code that has no recorder.
    template <class... A>
    static void Say(Msg::SayEntry<A...> entry, const A&... values)
    {
        Print(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}));
    }
    template <class... A>
    [[noreturn]] static void Fatal(Msg::StopEntry<A...> entry, const A&... values)
    {
        Stop(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}));
    }
    template <class... A>
    [[noreturn]] static void Fatal(const Format::StopPlace& place, Msg::StopEntry<A...> entry, const A&... values)
    {
        Stop(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}), place);
    }

    // Writes the stop record of a run whose recorder is gone (a failure the engine has no message
    // of its own for), unless the run has recorded its stop already.
    static void RecordUnexpectedStop(const std::filesystem::path& stopRecord);

    // The fatal exit that ends every fatal error: one key wait, then the run ends with status 1.
    [[noreturn]] static void FatalExit();

    // Milliseconds of a steady clock.
    static std::int64_t TickCount();

private:
    // The record of this run's stop in the registered run, once.
    static void WriteStopRecord(Format::StopKind kind, const Format::StopPlace& place);
    static void WriteRecord(const std::filesystem::path& file, Format::StopKind kind, const Format::StopPlace& place);
};
