#include "records/CaseNumber.h"

#include "Format/InputText.h"
#include "records/RecordText.h"

#include <charconv>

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

CaseReal CaseReal::Read(double engine)
{
    CaseReal read(static_cast<float>(engine));
    read.engine_ = engine;
    return read;
}

double CaseReal::Engine() const
{
    const std::string text = Text();
    const char* end = nullptr;
    return Format::ParseReal(text.c_str(), &end);
}

std::string CaseReal::Text() const
{
    if (engine_ && static_cast<float>(*engine_) == value_) return ExactNumber(*engine_);
    return RecordText::Number(value_);
}

bool PatternFactors::Read(const std::string& pattern, double engine)
{
    if (!emplace(pattern, static_cast<float>(engine)).second) return false;
    engine_[pattern] = engine;
    return true;
}

std::string PatternFactors::Text(const std::string& pattern) const
{
    const float value = at(pattern);
    const auto found = engine_.find(pattern);
    if (found != engine_.end() && static_cast<float>(found->second) == value) return ExactNumber(found->second);
    return RecordText::Number(value);
}

double PatternFactors::Engine(const std::string& pattern) const
{
    const std::string text = Text(pattern);
    const char* end = nullptr;
    return Format::ParseReal(text.c_str(), &end);
}
