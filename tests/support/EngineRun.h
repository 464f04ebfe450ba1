#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Runs the engine program on a model written into a fresh temporary folder, with no terminal on
// standard input, and keeps what it printed, its exit status and the folder with the result
// files for the test to examine.
class EngineRun {
public:
    // Writes "<folder>/<modelName>.ipt" with the given text and runs the engine on
    // "<folder>/<modelName>". Extra files (name, contents) are written beside the model first,
    // such as ground-acceleration records.
    static EngineRun Run(std::string_view inputText, std::string_view modelName = "MODEL",
                         const std::vector<std::pair<std::string, std::string>>& extraFiles = {});

    // Runs the engine with these arguments in a fresh empty folder (the folder is the working
    // directory of the run); the arguments are passed as they stand.
    static EngineRun RunWithArguments(const std::vector<std::string>& arguments,
                                      const std::vector<std::pair<std::string, std::string>>& files = {});

    EngineRun(EngineRun&&) noexcept;
    EngineRun& operator=(EngineRun&&) noexcept;
    ~EngineRun();

    int exitStatus = -1;
    std::string out;  // standard output
    std::string err;  // error stream
    std::filesystem::path folder;
    std::string modelPath;  // folder / model name, the path the engine was given

    // "<model path><suffix>" in the run's folder.
    std::filesystem::path ResultPath(std::string_view suffix) const;
    bool HasResult(std::string_view suffix) const;
    std::string ReadText(std::string_view suffix) const;
    std::vector<unsigned char> ReadBytes(std::string_view suffix) const;
    // Every file name in the folder, sorted.
    std::vector<std::string> Files() const;
    // The last line of the error stream (a stop's message), with the run's folder taken out so
    // that two runs' messages compare.
    std::string LastErrorLine() const;

private:
    EngineRun() = default;
    void Execute(const std::vector<std::string>& arguments);
};

// A new empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTemporaryFolder();

// The response of a node (its place in the model's node order) in the given DOF (0 to 5) at the
// last step of the run's node step file; throws when the file holds no such record.
double LastNodeResponse(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof);

// Reads a whole file.
std::string ReadFileText(const std::filesystem::path& file);
// Writes a whole file. Every model file the tests give the engine is written here (Run and
// RunWithArguments write theirs through it). With KORVAL_KEEP_INPUTS=<folder> set, each "*.ipt"
// written is also copied into that folder as "<hash of its text>.ipt", once per distinct text:
// the seeds of the model file's fuzz target (tools/fuzz/run.sh), collected by running a test program
// with the variable set.
void WriteFileText(const std::filesystem::path& file, std::string_view text);
