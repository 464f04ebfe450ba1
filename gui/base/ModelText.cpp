#include "base/ModelText.h"

#include "Format/InputText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace ModelText {

namespace {

const char* NameOf(double value)
{
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

UnholdableNumber::UnholdableNumber(const std::string& text, std::string number)
    : std::domain_error(text), number_(std::move(number))
{
}

NotFiniteNumber::NotFiniteNumber(double value)
    : UnholdableNumber(std::string("a number of the model is not finite (") + NameOf(value) +
                           "): no model file can hold it",
                       NameOf(value))
{
}

NumberBeyondRange::NumberBeyondRange(const std::string& text)
    : UnholdableNumber("a number of the model (" + text +
                           ") is beyond the range of the model's numbers: no model "
                           "file can hold it",
                       text)
{
}

namespace {

// A finite value as %g writes it with six significant digits. to_chars formats as printf does in
// the C locale, so a comma-decimal process locale never reaches the model file.
std::string Format(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (result.ec != std::errc{}) return "0";
    return std::string(buffer, result.ptr);
}

// Whether the reader takes the text of a finite value back: the six digits written, read back,
// are within the single-precision range (the largest float itself is written as 3.40282e+38).
bool WithinRange(double value, const std::string& text)
{
    if (std::fabs(value) <= 3.4e38) return true;
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back, std::chars_format::general);
    return std::fabs(back) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

std::string Number(double value)
{
    if (!std::isfinite(value)) throw NotFiniteNumber(value);
    std::string text = Format(value);
    if (!WithinRange(value, text)) throw NumberBeyondRange(text);
    return text;
}

bool Holdable(double value)
{
    // Formatted only near the end of the range, where six digits may round beyond it.
    return std::isfinite(value) && (std::fabs(value) <= 3.4e38 || WithinRange(value, Format(value)));
}

std::string Shown(double value) { return Format(value); }

std::string WhyUnholdable(double value)
{
    try {
        Number(value);
    } catch (const UnholdableNumber& refused) {
        return refused.what();
    }
    return {};
}

double AsWritten(double value)
{
    const std::string text = Number(value);
    const char* end = nullptr;
    return Format::ParseReal(text.c_str(), &end);
}

float Held(double value)
{
    // The float the stores keep is what the file is written from.
    Number(value);
    const float kept = static_cast<float>(value);
    Number(kept);
    return kept;
}

}  // namespace ModelText
