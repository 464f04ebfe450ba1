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
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The owner files of the runs this program holds now, by device and inode: a run of its own is
// never taken for a leftover, even where the file system's locks do not tell one program's
// descriptors apart.
std::set<std::pair<dev_t, ino_t>>& OwnedHere()
{
    static std::set<std::pair<dev_t, ino_t>> owned;
    return owned;
}

constexpr std::string_view kOwnerSuffix = ".owner";
// What the owner file of a run whose results could not be moved out says: its folder stays.
constexpr std::string_view kKeptMark = "kept";

// The state of a run's owner file, tried once.
enum class Owner { None, Live, Kept, Gone };

// Whether the descriptor is the file at path now (not one removed or replaced meanwhile).
bool IsFileAt(int descriptor, const std::string& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Tries to take the owner file at path: None when there is none, Live while a run holds it (its
// lock, or this program's own run), Kept for a run whose folder was kept, and Gone when its run
// ended without clearing up (a crash): the file is then locked through descriptor until the caller
// closes it.
Owner TakeOwner(const std::string& path, int& descriptor)
{
    descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return errno == ENOENT ? Owner::None : Owner::Live;
    struct stat file {};
    const bool here = ::fstat(descriptor, &file) == 0 && OwnedHere().count({file.st_dev, file.st_ino}) != 0;
    if (here || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !IsFileAt(descriptor, path)) {
        ::close(descriptor);
        descriptor = -1;
        return Owner::Live;
    }
    char mark[8] = {};
    const ssize_t read = ::pread(descriptor, mark, sizeof mark - 1, 0);
    if (read > 0 && std::string_view(mark, static_cast<std::size_t>(read)).starts_with(kKeptMark)) {
        ::close(descriptor);
        descriptor = -1;
        return Owner::Kept;
    }
    return Owner::Gone;
}

// The model's folder and the runs' folder in it, both absolute, for the model whose path without
// extension is modelBasePath.
bool RunsFolderOf(const std::string& modelBasePath, fs::path& modelFolder, fs::path& runs, std::error_code& error)
{
    fs::path folder = fs::absolute(FolderOf(fs::path(modelBasePath)), error).lexically_normal();
    if (error) return false;
    // "/models/." is "/models/" once normal: the folder's own name, without the separator.
    if (!folder.has_filename()) folder = folder.parent_path();
    modelFolder = folder;
    runs = folder / GravityRunFiles::FolderName;
    return true;
}

void ClearLeftoversIn(const fs::path& runs)
{
    std::error_code error;
    std::vector<fs::path> folders;
    std::vector<fs::path> owners;
    for (fs::directory_iterator it(runs, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back(it->path());
        else if (it->path().filename().string().ends_with(kOwnerSuffix))
            owners.push_back(it->path());
    }
    if (error) return;
    // A run's owner file is made (and locked) before its folder and goes after it: a folder
    // without one belongs to no run.
    for (const fs::path& folder : folders) {
        const std::string owner = folder.string() + std::string(kOwnerSuffix);
        int descriptor = -1;
        const Owner state = TakeOwner(owner, descriptor);
        if (state == Owner::Live || state == Owner::Kept) continue;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (descriptor >= 0) {
            ::unlink(owner.c_str());
            ::close(descriptor);
        }
    }
    // An owner file left without its folder (a crash between the two).
    for (const fs::path& owner : owners) {
        std::string folder = owner.string();
        folder.resize(folder.size() - kOwnerSuffix.size());
        std::error_code ignored;
        if (fs::exists(folder, ignored)) continue;
        int descriptor = -1;
        if (TakeOwner(owner.string(), descriptor) == Owner::Gone) ::unlink(owner.c_str());
        if (descriptor >= 0) ::close(descriptor);
    }
    // Only an empty folder is removed: another run may be using it.
    std::error_code ignored;
    fs::remove(runs, ignored);
}

}  // namespace

void GravityRunFiles::ClearLeftovers(const std::string& modelBasePath)
{
    fs::path folder;
    fs::path runs;
    std::error_code error;
    if (RunsFolderOf(modelBasePath, folder, runs, error)) ClearLeftoversIn(runs);
}

std::unique_ptr<GravityRunFiles> GravityRunFiles::Make(const std::string& modelBasePath)
{
    std::error_code error;
    fs::path folder;
    fs::path runs;
    std::string reason;
    std::string made;
    int owner = -1;
    if (RunsFolderOf(modelBasePath, folder, runs, error)) {
        // The runs a crash left behind go first.
        ClearLeftoversIn(runs);
        // The owner file first, locked for as long as the run lasts, then the folder of its name:
        // no run's folder is ever without the file that tells it is owned.
        const int suffix = static_cast<int>(kOwnerSuffix.size());
        for (int attempt = 0; attempt < 100 && made.empty() && reason.empty(); ++attempt) {
            fs::create_directories(runs, error);
            if (error) break;
            const std::string name = (runs / "XXXXXX").string() + std::string(kOwnerSuffix);
            std::vector<char> buffer(name.begin(), name.end());
            buffer.push_back('\0');
            const int descriptor = ::mkostemps(buffer.data(), suffix, O_CLOEXEC);
            if (descriptor < 0) {
                // Another program removed the emptied runs' folder meanwhile: it is made again.
                if (errno != ENOENT) reason = std::strerror(errno);
                continue;
            }
            const std::string ownerPath = buffer.data();
            std::string runFolder = ownerPath.substr(0, ownerPath.size() - kOwnerSuffix.size());
            // Taken for a leftover before it was locked (it had no folder yet): another name.
            if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !IsFileAt(descriptor, ownerPath)) {
                ::close(descriptor);
                continue;
            }
            if (::mkdir(runFolder.c_str(), 0700) != 0) {
                const int failure = errno;
                ::unlink(ownerPath.c_str());
                ::close(descriptor);
                // A folder of that name that no run owns goes at the next clearing: another name.
                if (failure != EEXIST) reason = std::strerror(failure);
                continue;
            }
            made = std::move(runFolder);
            owner = descriptor;
        }
    }
    if (made.empty()) {
        if (reason.empty()) reason = error ? error.message() : std::string("no free name was found");
        PlatformUi::Current().ShowMessage("Cannot make a folder for the gravity run in " + runs.string() + ": " +
                                          reason);
        return nullptr;
    }
    std::unique_ptr<GravityRunFiles> run(new GravityRunFiles());
    run->modelBasePath_ = modelBasePath;
    run->workingFolder_ = folder.string();
    run->runsFolder_ = runs.string();
    run->runFolder_ = made;
    run->variantBasePath_ = (fs::path(made) / fs::path(modelBasePath).filename()).string();
    run->owner_ = owner;
    struct stat file {};
    if (::fstat(owner, &file) == 0) OwnedHere().insert({file.st_dev, file.st_ino});
    return run;
}

GravityRunFiles::~GravityRunFiles()
{
    struct stat file {};
    if (::fstat(owner_, &file) == 0) OwnedHere().erase({file.st_dev, file.st_ino});
    if (keep_) {
        // The results stay in the folder for the user: its owner file says so, and no clearing
        // takes the folder. An owner file that cannot say so leaves it to the next clearing.
        const bool marked = ::ftruncate(owner_, 0) == 0 && ::pwrite(owner_, kKeptMark.data(), kKeptMark.size(), 0) ==
                                                               static_cast<ssize_t>(kKeptMark.size());
        if (!marked) ::unlink((runFolder_ + std::string(kOwnerSuffix)).c_str());
        ::close(owner_);
        return;
    }
    std::error_code ignored;
    fs::remove_all(runFolder_, ignored);
    // The owner file goes after the folder, and its lock with it.
    ::unlink((runFolder_ + std::string(kOwnerSuffix)).c_str());
    ::close(owner_);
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
