/*
 * Answers questions about a model's path, some from its text alone and some by asking the file
 * system, where a lookup that finds nothing gives an empty string.
 */
#include "base/ModelPaths.h"
#include "Format/InputText.h"

#include <filesystem>
#include <system_error>

namespace ModelPaths {

ModelFileKind KindOf(const std::string& path)
{
    // On a shorter path size() - 3 would wrap round and substr would throw.
    if (path.size() < 3) return ModelFileKind::Other;
    const std::string extension = path.substr(path.size() - 3);
    if (Format::SameName(extension, "IPT")) return ModelFileKind::Input;
    if (Format::SameName(extension, "S2K")) return ModelFileKind::Foreign;
    return ModelFileKind::Other;
}

std::string OpenCopyPath(const std::string& path) { return path + "_COPY"; }

std::string FindWithSuffix(const std::string& basePath, const std::string& suffix)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string exact = basePath + suffix;
    // Tried first so that the exact spelling wins where names differing only in case coexist; the
    // scan below takes them in unspecified order.
    if (fs::is_regular_file(exact, error)) return exact;

    // The folder part of basePath and the name's fixed beginning; an empty base names files in
    // the current folder.
    const fs::path base(basePath);
    fs::path folder = base.parent_path();
    std::string stem = base.filename().string();
    // For a bare "beam" parent_path() is empty, which directory_iterator cannot open.
    if (folder.empty()) folder = ".";
    fs::directory_iterator it(folder, error);
    if (error) return {};
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // With stem "beam" and suffix ".ECHO" only names of 9 characters go on, so substr(4) below
        // is exactly the suffix part.
        if (name.size() != stem.size() + suffix.size()) continue;
        if (name.compare(0, stem.size(), stem) != 0) continue;
        if (!Format::SameName(name.substr(stem.size()), suffix)) continue;
        if (!entry.is_regular_file(error)) continue;
        // Joined to the caller's own folder part, so "beam" gives "beam.Echo", not "./beam.Echo".
        return (base.parent_path() / name).string();
    }
    return {};
}

std::string DialogFolder(const std::string& modelPath)
{
    namespace fs = std::filesystem;
    if (modelPath.empty()) return {};
    std::error_code error;
    // Made absolute first, so that a bare file name yields the current folder instead of an empty
    // parent.
    const fs::path folder = fs::absolute(fs::path(modelPath), error).lexically_normal().parent_path();
    if (error || !fs::is_directory(folder, error)) return {};
    return folder.string();
}

}  // namespace ModelPaths
