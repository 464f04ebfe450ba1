/*
 * Joins model paths and suffixes into file names, and scans the folder for a suffix in another
 * case when the exact name is not found.
 */
#include "Utility/ModelFiles.h"

#include "Utility/NameText.h"

#include <system_error>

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
    // For "jobs/bldg" and ".ipt", stem is "bldg.ipt" and base "bldg"; base must match with its
    // case.
    const std::string base = stem.substr(0, stem.size() - suffix.size());
    fs::path folder = exact.parent_path();
    if (folder.empty()) folder = ".";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != stem.size() || name.compare(0, base.size(), base) != 0) continue;
        if (NameText::Same(std::string_view(name).substr(base.size()), suffix)) {
            return exact.parent_path() / name;
        }
    }
    // Also reached when the folder cannot be read, since an error ends the scan.
    return exact;
}

}  // namespace ModelFiles
