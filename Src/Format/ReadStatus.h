#pragma once

#include <string>
#include <utility>

namespace Format {

// The outcome of reading a result file: good, or the reason it failed, naming the file.
class ReadStatus {
public:
    static ReadStatus Good() { return ReadStatus(); }
    static ReadStatus Failure(std::string reason) { return ReadStatus(std::move(reason)); }

    bool IsGood() const { return message.empty(); }
    explicit operator bool() const { return IsGood(); }
    const std::string& Message() const { return message; }

private:
    ReadStatus() = default;
    explicit ReadStatus(std::string reason) : message(std::move(reason)) {}
    std::string message;
};

}  // namespace Format
