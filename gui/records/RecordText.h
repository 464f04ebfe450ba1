#pragma once

#include <charconv>
#include <string>

// Text of the numbers on the records' model-file lines.
namespace RecordText {

// A real as the model file writes it, C's "%g" with six significant digits (1e-05,
// 1.23457e+06, 0.0054), always with a decimal point whatever the process or stream locale.
// Single-precision values are widened to double by the caller's conversion.
inline std::string Number(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

}  // namespace RecordText
