#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

// Names of model objects: upper-cased when they are stored, compared without regard to case.
namespace NameText {

inline std::string Upper(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

inline bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

// A group name of "0" (any case) means no group.
inline bool IsNoGroup(std::string_view name) { return name == "0"; }

}  // namespace NameText
