#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names of the model's files: the model path as the user gave it, followed by a suffix.
namespace ModelFiles {

// "<model path><suffix>", the name under which the engine writes a file.
std::filesystem::path Name(const std::string& modelPath, std::string_view suffix);

// The existing file "<model path><suffix>", where the case of the suffix may differ from the
// one asked for (a model saved as "bldg.IPT" is found when "bldg.ipt" is asked for). Returns the
// exact name when no such file exists.
std::filesystem::path Find(const std::string& modelPath, std::string_view suffix);

}  // namespace ModelFiles
