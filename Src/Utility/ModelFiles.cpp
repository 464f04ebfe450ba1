#include "Utility/ModelFiles.h"

#include <cctype>
#include <system_error>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

namespace ModelFiles {

std::filesystem::path Name(const std::string& modelPath, std::string_view suffix)
{
    return std::filesystem::path(modelPath + std::string(suffix));
}

std::filesystem::path Find(const std::string& modelPath, std::string_view suffix)
{
    namespace fs = std::filesystem;
    const fs::path exact = Name(modelPath, suffix);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;

    const std::string stem = exact.filename().string();
    const std::string base = stem.substr(0, stem.size() - suffix.size());
    fs::path folder = exact.parent_path();
    if (folder.empty()) folder = ".";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != stem.size() || name.compare(0, base.size(), base) != 0) continue;
        if (SameIgnoringCase(std::string_view(name).substr(base.size()), suffix)) {
            return exact.parent_path() / name;
        }
    }
    return exact;
}

}  // namespace ModelFiles
