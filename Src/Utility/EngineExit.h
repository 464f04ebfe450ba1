#pragma once

#include <stdexcept>

// Thrown to end the run after a fatal error has been reported and the key wait is over.
// The program's entry point catches it and returns its exit status, so every open file is
// flushed and closed on the way out.
class EngineExit : public std::runtime_error {
public:
    explicit EngineExit(int status = 1) : std::runtime_error("engine exit"), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};
