#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string_view>

// The engine's console: standard output, the error stream, the run's echo file, the single-key
// wait and the millisecond tick count. Tests redirect the two streams to capture what the engine
// says.
class Console {
public:
    static std::ostream& Out();
    static std::ostream& Err();

    // Redirects the streams (nullptr restores std::cout / std::cerr).
    static void SetStreams(std::ostream* out, std::ostream* err);

    // Waits for one key, read without echo and without Enter, but only when standard input
    // is a terminal; scripted runs and runs started by another program go on at once.
    static void WaitKey();

    // Whether WaitKey waits: standard input is a terminal.
    static bool KeyAwaited();
    // A prompt that asks for a key, on standard output without a line end, then WaitKey; when
    // no key is awaited the prompt is left out (a script's output does not say "press a key").
    static void PromptKey(std::string_view prompt);
    // A prompt that asks for a key on a line of its own on standard output (the prompt and a line
    // end, flushed), only when a key is awaited; the caller's WaitKey or FatalExit waits for it.
    static void PromptLine(std::string_view prompt);

    // The echo files of the open recorders: each recorder registers its file while it holds it open and removes it
    // before closing it, in whatever order the recorders close. One engine runs in a process at a time, on a thread of
    // the host's choosing: code below the recorder ends the file of the last recorder still open with its fatal
    // messages, each written whole before RemoveEchoFile can return; EchoFile() is that file, nullptr when no recorder
    // is open. A file is removed once for each time it was registered.
    static void RegisterEchoFile(std::FILE* file);
    static void RemoveEchoFile(std::FILE* file);
    static std::FILE* EchoFile();

    // How every error message is written: on the error stream and in the echo file (when there
    // is one, flushed), each time an empty line, the text and a line end.
    static void WriteError(std::string_view text, std::FILE* echo);
    // The echo file's part of an error message alone, in the registered echo file: for the
    // messages that keep their own layout on the console (standard output, no empty line).
    static void EchoError(std::string_view text);

    // The fatal error of code that has no recorder: WriteError into the registered echo file
    // (no bell), then FatalExit.
    [[noreturn]] static void Fatal(std::string_view text);

    // The fatal exit that ends every fatal error: one key wait, then the run ends with status 1.
    [[noreturn]] static void FatalExit();

    // Milliseconds of a steady clock.
    static std::int64_t TickCount();
};
