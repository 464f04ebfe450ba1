#pragma once

#include "Format/InputText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// Names of model objects: upper-cased when they are stored, compared without regard to case.
namespace NameText {

// The input file's own rule (Format/InputText.h): ASCII letters fold, every other byte is itself.
inline std::string Upper(std::string_view text) { return Format::NameKey(text); }

inline bool Same(std::string_view a, std::string_view b) { return Format::SameName(a, b); }

// Hash and equality of names without regard to case, for indexes keyed by name; both take any
// string-like key, so a lookup needs no copy of the name.
using FoldedHash = Format::NameHash;
using FoldedEqual = Format::NameEqual;

// Position of each name, found without regard to case.
using FoldedIndex = std::unordered_map<std::string, int, FoldedHash, FoldedEqual>;

// A group name of "0" (any case) means no group.
inline bool IsNoGroup(std::string_view name) { return name == "0"; }

}  // namespace NameText
