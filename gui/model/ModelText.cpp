#include "ModelText.h"

#include <charconv>

namespace ModelText {

std::string Number(double value)
{
    // to_chars formats as printf does in the C locale, so a comma-decimal process locale never
    // reaches the model file.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (result.ec != std::errc{}) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace ModelText
