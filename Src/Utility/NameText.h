#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Hash and equality of names without regard to case, for indexes keyed by name; both take any
// string-like key, so a lookup needs no copy of the name.
struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const
    {
        std::size_t h = 14695981039346656037ULL;
        for (const char c : text) {
            h ^= static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
            h *= 1099511628211ULL;
        }
        return h;
    }
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return Same(a, b); }
};

// Position of each name, found without regard to case.
using FoldedIndex = std::unordered_map<std::string, int, FoldedHash, FoldedEqual>;

// A group name of "0" (any case) means no group.
inline bool IsNoGroup(std::string_view name) { return name == "0"; }

}  // namespace NameText
