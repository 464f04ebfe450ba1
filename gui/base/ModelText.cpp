#include "base/ModelText.h"

#include <charconv>
#include <cmath>

namespace ModelText {

namespace {

const char* NameOf(double value)
{
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

NotFiniteNumber::NotFiniteNumber(double value)
    : std::domain_error(std::string("a number of the model is not finite (") + NameOf(value) +
                        "): no model file can hold it")
{
}

std::string Number(double value)
{
    if (!std::isfinite(value)) throw NotFiniteNumber(value);
    // to_chars formats as printf does in the C locale, so a comma-decimal process locale never
    // reaches the model file.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (result.ec != std::errc{}) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace ModelText
