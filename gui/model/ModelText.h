#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// Text rules shared by the model database's writers and readers.
namespace ModelText {

// Every line of the model file ends with CR LF, on every platform.
inline constexpr std::string_view EndOfLine = "\r\n";

// Equality of two words ignoring the case of ASCII letters (unit names, type words).
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace ModelText
