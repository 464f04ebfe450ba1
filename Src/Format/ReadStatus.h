#pragma once

#include "Format/EngineMessages.h"

#include <string>
#include <utility>

namespace Format {

// The outcome of reading a result file: good, or the reason it failed, naming the file (a part of
// the engine's messages, Format/EngineMessages.def).
class ReadStatus {
public:
    static ReadStatus Good() { return ReadStatus(); }
    static ReadStatus Failure(Msg::Text reason) { return ReadStatus(std::move(reason)); }

    bool IsGood() const { return reason.Empty(); }
    explicit operator bool() const { return IsGood(); }
    const std::string& Message() const { return reason.String(); }
    const Msg::Text& Reason() const { return reason; }

private:
    ReadStatus() = default;
    explicit ReadStatus(Msg::Text why) : reason(std::move(why)) {}
    Msg::Text reason;
};

}  // namespace Format
