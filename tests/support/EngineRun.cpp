/*
 * Writes input files into a fresh folder, runs the engine there as a child process, and keeps its
 * exit status and output in an EngineRun. Run and RunWithArguments both make the folder and write
 * the files before they call Execute, which puts its capture files there. The result readers then
 * build their paths from the model path or the folder. The folder belongs to one EngineRun at a
 * time: a move hands it on, and the destructor deletes it.
 */
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path MakeTemporaryFolder()
{
    static std::atomic<int> counter{0};
    const fs::path base = fs::temp_directory_path() / "korval-tests";
    fs::create_directories(base);
    for (;;) {
        const fs::path folder = base / ("run-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // A name already taken, perhaps left by an earlier process with the same id, returns false
        // without an error, so the loop tries the next counter value. Only a real error throws.
        if (fs::create_directory(folder, ec)) return folder;
        if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
    }
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// With KORVAL_KEEP_INPUTS=<folder> set, a copy of every model file a test writes goes into that
// folder, named by a hash of its text ("<16 hex digits>.ipt"): a model written by several tests or
// several runs is kept once, and test programs running side by side never write the same name with
// other contents. The copy is written beside its name and renamed into place, so a reader of the
// folder never sees half a file.
void KeepInput(const fs::path& file, std::string_view text)
{
    const char* keep = std::getenv("KORVAL_KEEP_INPUTS");
    if (keep == nullptr || *keep == '\0' || file.extension() != ".ipt") return;
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    // Where char is signed, a byte such as 0xE7 would be sign-extended without the cast and would
    // change the upper bits of the hash as well.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.ipt", static_cast<unsigned long long>(hash));
    const fs::path folder(keep);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::exists(folder / name, ec)) return;
    // The process id keeps two programs that write the same text out of each other's partial file;
    // the later rename only replaces an equal copy.
    const fs::path partial = folder / (std::string(name) + ".part" + std::to_string(getpid()));
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out) return;
    }
    fs::rename(partial, folder / name, ec);
    if (ec) fs::remove(partial, ec);
}

}  // namespace

void WriteFileText(const fs::path& file, std::string_view text)
{
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    KeepInput(file, text);
}

EngineRun EngineRun::Run(std::string_view inputText, std::string_view modelName,
                         const std::vector<std::pair<std::string, std::string>>& extraFiles)
{
    EngineRun run;
    run.folder = MakeTemporaryFolder();
    run.modelPath = (run.folder / std::string(modelName)).string();
    for (const auto& [name, contents] : extraFiles) WriteFileText(run.folder / name, contents);
    WriteFileText(run.modelPath + ".ipt", inputText);
    run.Execute({run.modelPath});
    return run;
}

EngineRun EngineRun::RunWithArguments(const std::vector<std::string>& arguments,
                                      const std::vector<std::pair<std::string, std::string>>& files)
{
    EngineRun run;
    run.folder = MakeTemporaryFolder();
    for (const auto& [name, contents] : files) WriteFileText(run.folder / name, contents);
    run.Execute(arguments);
    return run;
}

void EngineRun::Execute(const std::vector<std::string>& arguments)
{
    const fs::path outFile = folder / ".stdout";
    const fs::path errFile = folder / ".stderr";
    const std::string& engine = TestPaths::EngineProgram();
    // The child starts without a copy of this process's memory (posix_spawn), which a fork of a
    // large test program under the sanitizers pays for at every run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The directory changes in the child alone, so the test process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // posix_spawn takes pointers to writable characters, ended by a null pointer. They point into
    // these strings, which must not change or go away before the call returns.
    std::vector<std::string> copies(arguments);
    std::string program = engine;
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The child writes its output files until it ends, so they are read only after this wait. A
    // child killed by signal 6 is recorded as 128 + 6 = 134.
    if (spawned == 0) waitpid(pid, &status, 0);
    // A program that cannot be started gives the shell's status for it.
    exitStatus = spawned != 0 ? 127 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    out = ReadFileText(outFile);
    err = ReadFileText(errFile);
    // With both capture files gone, Files() lists only the input files and what the engine left.
    fs::remove(outFile);
    fs::remove(errFile);
}

EngineRun::EngineRun(EngineRun&& other) noexcept { *this = std::move(other); }

EngineRun& EngineRun::operator=(EngineRun&& other) noexcept
{
    exitStatus = other.exitStatus;
    out = std::move(other.out);
    err = std::move(other.err);
    folder = std::move(other.folder);
    modelPath = std::move(other.modelPath);
    // An empty folder marks an object that owns nothing, so the destructor of the moved-from run
    // leaves the files to their new owner.
    other.folder.clear();
    return *this;
}

EngineRun::~EngineRun()
{
    if (folder.empty() || std::getenv("KORVAL_KEEP_TEST_FOLDERS") != nullptr) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The suffix is joined as text, not as a path component: a model path ending in "MODEL" with
// ".ipt" gives "MODEL.ipt". RunWithArguments leaves modelPath empty, so this suits runs made by
// Run.
fs::path EngineRun::ResultPath(std::string_view suffix) const { return fs::path(modelPath + std::string(suffix)); }

std::string EngineRun::LastErrorLine() const
{
    std::string text = err;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const std::size_t newline = text.rfind('\n');
    // Without a newline the whole text is the last line.
    std::string last = text.substr(newline == std::string::npos ? 0 : newline + 1);
    const std::string place = folder.string();
    // An empty search text would be found at every pass and the loop would never end, hence the
    // check on place. "cannot open <folder>/MODEL.ipt" becomes "cannot open /MODEL.ipt".
    for (std::size_t at; !place.empty() && (at = last.find(place)) != std::string::npos;) last.erase(at, place.size());
    return last;
}

bool EngineRun::HasResult(std::string_view suffix) const { return fs::exists(ResultPath(suffix)); }

std::string EngineRun::ReadText(std::string_view suffix) const { return ReadFileText(ResultPath(suffix)); }

std::vector<unsigned char> EngineRun::ReadBytes(std::string_view suffix) const
{
    const std::string text = ReadText(suffix);
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::vector<std::string> EngineRun::Files() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

double LastNodeResponse(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof)
{
    Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
    if (reader.Steps() <= 0) throw std::runtime_error("no node steps in " + run.modelPath);
    std::vector<double> record(Format::NodeRecord::kDoubles);
    // Steps are numbered from zero: with 10 steps in the file, the last one is read as step 9.
    const Format::ReadStatus status = reader.Read(reader.Steps() - 1, node, record.data());
    if (!status) throw std::runtime_error(status.Message());
    return record[Format::NodeRecord::Response(0, dof)];
}
