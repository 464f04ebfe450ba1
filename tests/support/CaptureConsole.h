#pragma once

#include "Utility/Console.h"

#include <sstream>
#include <string>

// Redirects the engine's console to strings for the lifetime of the object.
class CaptureConsole {
public:
    CaptureConsole() { Console::SetStreams(&out_, &err_); }
    ~CaptureConsole() { Console::SetStreams(nullptr, nullptr); }
    CaptureConsole(const CaptureConsole&) = delete;
    CaptureConsole& operator=(const CaptureConsole&) = delete;

    std::string Out() const { return out_.str(); }
    std::string Err() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
};
