#include "records/CaseNumber.h"

#include "Format/InputText.h"
#include "records/RecordText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

// What a line writes for a value that may keep the engine's number: that number exactly while
// the value is still its single precision, else the value in six digits.
std::string HeldText(float value, const double* engine)
{
    if (engine != nullptr && static_cast<float>(*engine) == value) return ExactNumber(*engine);
    return RecordText::Number(value);
}

}  // namespace

std::string ExactNumber(double value)
{
    std::string text = RecordText::Number(value);
    const char* end = nullptr;
    if (Format::ParseReal(text.c_str(), &end) == value) return text;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc{}) return text;
    return std::string(buffer, result.ptr);
}

std::string HeldNumber(double value)
{
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) == value && std::isfinite(single)) {
        std::string text = RecordText::Number(value);
        const char* end = nullptr;
        if (static_cast<float>(Format::ParseReal(text.c_str(), &end)) == single) return text;
    }
    return ExactNumber(value);
}

CaseReal CaseReal::Read(double engine)
{
    CaseReal read(static_cast<float>(engine));
    read.engine_ = engine;
    return read;
}

CaseReal CaseReal::WithToken(std::string token) const
{
    CaseReal written = *this;
    written.token_ = std::move(token);
    return written;
}

std::string CaseReal::Text() const
{
    if (!token_.empty()) return token_;
    return HeldText(value_, engine_ ? &*engine_ : nullptr);
}

CaseInteger CaseInteger::WithToken(std::string token) const
{
    CaseInteger written = *this;
    written.token_ = std::move(token);
    return written;
}

std::string CaseInteger::Text() const
{
    if (!token_.empty()) return token_;
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value_);
    return std::string(buffer, result.ptr);
}

bool PatternFactors::Read(const std::string& pattern, double engine)
{
    if (!emplace(pattern, static_cast<float>(engine)).second) return false;
    engine_[pattern] = engine;
    return true;
}

std::string PatternFactors::Text(const std::string& pattern) const
{
    const auto found = engine_.find(pattern);
    return HeldText(at(pattern), found != engine_.end() ? &found->second : nullptr);
}
