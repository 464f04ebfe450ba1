#include "files/GravityRunFiles.h"
#include "Format/InputText.h"

#include "Format/ChunkRule.h"
#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsStepTotals(std::string_view rest) { return Format::SameName(rest, Format::kStepTotalsSuffix); }

// The folder of a path as the program names the model's files, "." for a bare name.
fs::path FolderOf(const fs::path& path)
{
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The result files in folder whose names are stem followed by a result suffix, the step totals
// last.
std::vector<fs::path> ResultFilesIn(const fs::path& folder, const std::string& stem)
{
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return files;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
        if (!GravityRunFiles::IsResultSuffix(std::string_view(name).substr(stem.size()))) continue;
        std::error_code kind;
        if (entry.is_directory(kind)) continue;
        files.push_back(entry.path());
    }
    std::stable_partition(files.begin(), files.end(), [&stem](const fs::path& file) {
        return !IsStepTotals(std::string_view(file.filename().string()).substr(stem.size()));
    });
    return files;
}

}  // namespace

bool GravityRunFiles::IsResultSuffix(std::string_view rest)
{
    for (std::string_view suffix : Format::kResultSuffixes)
        if (Format::SameName(rest, suffix)) return true;
    // A step file with its chunk number.
    for (std::string_view steps : {Format::kNodeStepSuffix, Format::kElementStepSuffix}) {
        if (rest.size() <= steps.size() || !Format::SameName(rest.substr(0, steps.size()), steps)) continue;
        const std::string_view number = rest.substr(steps.size());
        if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    }
    return false;
}

std::unique_ptr<GravityRunFiles> GravityRunFiles::Make(const std::string& modelBasePath)
{
    std::error_code error;
    const fs::path base(modelBasePath);
    fs::path folder = fs::absolute(FolderOf(base), error).lexically_normal();
    // "/models/." is "/models/" once normal: the folder's own name, without the separator.
    if (!folder.has_filename()) folder = folder.parent_path();
    const fs::path runs = folder / FolderName;
    if (!error) fs::create_directories(runs, error);
    std::string reason = error ? error.message() : std::string();
    std::string made;
    if (reason.empty()) {
        std::string name = (runs / "XXXXXX").string();
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr)
            reason = std::strerror(errno);
        else
            made = buffer.data();
    }
    if (!reason.empty()) {
        PlatformUi::Current().ShowMessage("Cannot make a folder for the gravity run in " + runs.string() + ": " +
                                          reason);
        return nullptr;
    }
    std::unique_ptr<GravityRunFiles> run(new GravityRunFiles());
    run->modelBasePath_ = modelBasePath;
    run->workingFolder_ = folder.string();
    run->runsFolder_ = runs.string();
    run->runFolder_ = made;
    run->variantBasePath_ = (fs::path(made) / base.filename()).string();
    return run;
}

GravityRunFiles::~GravityRunFiles()
{
    if (keep_) return;
    std::error_code ignored;
    fs::remove_all(runFolder_, ignored);
    // Only an empty folder is removed: another run may be using it.
    fs::remove(runsFolder_, ignored);
}

void GravityRunFiles::RemoveResults(const std::string& basePath)
{
    const fs::path base(basePath);
    const std::vector<fs::path> files = ResultFilesIn(FolderOf(base), base.filename().string());
    // The step totals (last in the list) go first: no set is taken for complete while it goes.
    const auto remove = [](const fs::path& file) {
        std::error_code ignored;
        fs::remove(file, ignored);
    };
    std::for_each(files.rbegin(), files.rend(), remove);
}

bool GravityRunFiles::TakeResults()
{
    RemoveResults(modelBasePath_);
    const fs::path base(modelBasePath_);
    const std::string stem = base.filename().string();
    const fs::path folder = FolderOf(base);
    // The step totals come last: the set is complete once they are there.
    for (const fs::path& from : ResultFilesIn(runFolder_, stem)) {
        const fs::path to = folder / from.filename();
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            keep_ = true;
            PlatformUi::Current().ShowMessage("Cannot move the result file " + from.string() + " to " + to.string() +
                                              ": " + error.message() + ". The results of the gravity run are in " +
                                              runFolder_);
            return false;
        }
    }
    return true;
}
