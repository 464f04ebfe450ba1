// One open of a model file, timed the way the graphical program meets it, for comparing two
// versions of the open on the same file (bench/compare-open.sh builds this program against each
// version's headers and libraries). It uses only ModelFile::Open, ModelFile::ClearModel and the
// reader's result, which every version of the model-file library has.
//
// Paths (one per process):
//   --first FILE    the first open of the process: nothing held, no open before it.
//   --emptied FILE  an open after the model is emptied: FILE is opened once, the model emptied
//                   (ModelFile::ClearModel, as File > Close does), then FILE opened again; the
//                   first open and the emptying are outside the time.
//   --held FILE     an open over the same model held: FILE is opened once, then opened again
//                   while the model that open read is held; the second open is timed, and its
//                   peak memory is the process's peak resident set from just before it.
// The model held before goes within the time, as the window lets it go after the read.
//
// Prints one line: the path, the open's seconds, its minor page faults, the resident set before
// it and the peak resident set from just before it to its end (MiB). Exit status 1 when an open
// did not complete.
//
// Usage: model_file_open --first|--emptied|--held FILE

#include "files/ModelFile.h"
#include "files/ModelFileSession.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A line "Name:   N kB" of /proc/self/status, in MiB; -1 when the kernel gives none.
double StatusMiB(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::strtod(line.c_str() + length + 1, nullptr) / 1024.0;
    return -1.0;
}

// From here on the peak resident set (VmHWM) counts from the resident set now.
void ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5\n";
}

// The window lets the model held before go once the read is done; a version whose open hands no
// such model back has dropped it already.
template <class Result>
void LetPreviousGo(Result& result)
{
    if constexpr (requires { result.previous.reset(); }) result.previous.reset();
}

bool Completed(const ModelFile::OpenResult& result) { return result.read.opened && result.read.completed; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "--first") != 0 && std::strcmp(argv[1], "--emptied") != 0 &&
                      std::strcmp(argv[1], "--held") != 0)) {
        std::fprintf(stderr, "usage: model_file_open --first|--emptied|--held FILE\n");
        return 2;
    }
    const std::string mode = argv[1] + 2;
    const std::string path = argv[2];
    ModelFileSession session;
    if (mode != "first") {
        ModelFile::OpenResult earlier = ModelFile::Open(session, path);
        LetPreviousGo(earlier);
        if (!Completed(earlier)) {
            std::fprintf(stderr, "model_file_open: %s was not read: %s\n", path.c_str(), earlier.read.message.c_str());
            return 1;
        }
        if (mode == "emptied") ModelFile::ClearModel(session);
    }
    ResetPeak();
    const double residentBefore = StatusMiB("VmRSS");
    const long faultsBefore = MinorFaults();
    const auto start = Clock::now();
    ModelFile::OpenResult opened = ModelFile::Open(session, path);
    LetPreviousGo(opened);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long faults = MinorFaults() - faultsBefore;
    const double peak = StatusMiB("VmHWM");
    if (!Completed(opened)) {
        std::fprintf(stderr, "model_file_open: %s was not read: %s\n", path.c_str(), opened.read.message.c_str());
        return 1;
    }
    std::printf("%s %.4f %ld %.1f %.1f\n", mode.c_str(), seconds, faults, residentBefore, peak);
    return 0;
}
