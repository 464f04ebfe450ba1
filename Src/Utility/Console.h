#pragma once

#include <cstdint>
#include <iosfwd>

// The engine's console: standard output, the error stream, the single-key wait and the
// millisecond tick count. Tests redirect the two streams to capture what the engine says.
class Console {
public:
    static std::ostream& Out();
    static std::ostream& Err();

    // Redirects the streams (nullptr restores std::cout / std::cerr).
    static void SetStreams(std::ostream* out, std::ostream* err);

    // Waits for one key, read without echo and without Enter, but only when standard input
    // is a terminal; scripted runs and runs started by another program go on at once.
    static void WaitKey();

    // The fatal exit that ends every fatal error: one key wait, then the run ends with status 1.
    [[noreturn]] static void FatalExit();

    // Milliseconds of a steady clock.
    static std::int64_t TickCount();
};
