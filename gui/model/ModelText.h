#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

// Text rules shared by the model database's writers and readers.
namespace ModelText {

// Every line of the model file ends with a line feed.
inline constexpr std::string_view EndOfLine = "\n";

// A real as the model file writes it: the C conversion %g with six significant digits (trailing
// zeros and a bare point dropped, exponent form below 1e-4 and from 1e6 on), whatever the process
// locale (the program runs under the user's locale, which may use a decimal comma). Floats are
// widened to double by the call.
std::string Number(double value);

// Equality of two words ignoring the case of ASCII letters (unit names, type words).
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace ModelText
