/*
 * Turns typed text into checked numbers in layers. NumberPart trims the text, TryReal and
 * TryInteger parse it and give nullopt on failure, and Real and Integer turn that nullopt into an
 * exception naming the field. The forms with a Sign parse first and check the sign after, so a
 * text that is no number is reported as such. The text travels beside the value so that messages
 * quote what was typed.
 */
#include "base/FieldNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace FieldNumber {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The text without surrounding blanks and without a "+" before the number (which from_chars
// does not take).
std::string_view NumberPart(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    // The view points into the caller's string and is valid only while that lives; a text of
    // blanks gives an empty view.
    std::string_view part(text.data() + first, last - first);
    // The plus stays in "+-5", so that from_chars refuses it; dropping it would let the text read
    // as -5.
    if (part.size() > 1 && part[0] == '+' && part[1] != '-' && part[1] != '+') part.remove_prefix(1);
    return part;
}

// "<field>: '<text>' is not <what>"; without what, "<field>: '<text>' " for a limit to follow.
std::string Named(const std::string& text, const std::string& field, const char* what)
{
    std::string message = field.empty() ? std::string() : field + ": ";
    message += "'" + text + "' ";
    return what == nullptr ? message : message + "is not " + what;
}

}  // namespace

std::optional<double> TryReal(const std::string& text)
{
    const std::string_view part = NumberPart(text);
    double value = 0.0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "2.5x" is caught by stop != end.
    // It also accepts "inf" and "nan", hence isfinite; 1e39 fits a double but exceeds the float
    // limit.
    if (part.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> TryInteger(const std::string& text)
{
    const std::string_view part = NumberPart(text);
    std::int32_t value = 0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, value, 10);
    // "2.5" stops at the point and is refused; 2147483648 sets error because it overflows 32 bits.
    if (part.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

namespace {

// A text that reads as a number once its one comma is a point ("0,02", ",5", "1,5e-3").
bool IsCommaDecimal(const std::string& text)
{
    const std::size_t comma = text.find(',');
    // Texts such as "1,234.5" or "1,2,3" get no hint, as their comma is not plainly a decimal one.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
        text.find('.') != std::string::npos)
        return false;
    std::string pointed = text;
    pointed[comma] = '.';
    return TryReal(pointed).has_value();
}

}  // namespace

double Real(const std::string& text, const std::string& field)
{
    if (const auto value = TryReal(text)) return *value;
    std::string message = Named(text, field, "a number");
    if (IsCommaDecimal(text)) message += "; write the decimal point as '.'";
    throw std::invalid_argument(message);
}

double Real(const std::string& text, const std::string& field, Sign sign)
{
    const double value = Real(text, field);
    CheckSign(value, text, field, sign);
    return value;
}

std::int32_t Integer(const std::string& text, const std::string& field, Sign sign)
{
    const std::int32_t value = Integer(text, field);
    CheckSign(value, text, field, sign);
    return value;
}

void CheckSign(double value, const std::string& text, const std::string& field, Sign sign)
{
    // Sign::Any matches neither test, so every value passes.
    if (sign == Sign::Positive) CheckPositive(value, text, field);
    if (sign == Sign::NotNegative) CheckNotNegative(value, text, field);
}

void CheckPositive(double value, const std::string& text, const std::string& field)
{
    // The negated comparison also refuses NaN, which value <= 0.0 would let through.
    if (!(value > 0.0)) throw std::invalid_argument(Named(text, field, nullptr) + "must be greater than 0");
}

void CheckNotNegative(double value, const std::string& text, const std::string& field)
{
    if (!(value >= 0.0)) throw std::invalid_argument(Named(text, field, nullptr) + "must not be negative");
}

void CheckPoissonRatio(double value, const std::string& text, const std::string& field)
{
    if (!(value > -1.0 && value < 0.5))
        throw std::invalid_argument(Named(text, field, nullptr) + "must lie between -1 and 0.5");
}

std::int32_t Integer(const std::string& text, const std::string& field)
{
    if (const auto value = TryInteger(text)) return *value;
    throw std::invalid_argument(Named(text, field, "a whole number"));
}

}  // namespace FieldNumber
