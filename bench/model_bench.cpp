// Model-size benchmark of the engine program: reading, numbering and one cheap analysis.
//
// Generates two kinds of model of a given number of beam-column elements and runs the engine
// program on each:
//   chain  a straight beam of N elements along X, fixed at node 1, held against moving (free to
//          turn) at every 1,000th node, a load at its free end;
//   frame  a plane frame of 4 bays (5 columns and 4 beams a storey) with as many storeys as N
//          elements need, fixed bases, one rigid diaphragm a floor (master the floor's first
//          node, the other four its slaves) and a lateral load at the top.
// Each model runs one Gravity analysis of its load; only the loaded node is marked for output and
// the elements write no text, so the run is dominated by the input phase and the numbering.
//
// The phases are timed from the engine's own progress lines on its standard output, each stamped
// when it arrives through a pipe:
//   input   start to " Input Complete!" (reading the file, dispatching and executing the commands)
//   number  " Input Complete!" to " Starting Gravity Analysis..." (equation numbering of both
//           numberers, location arrays, skyline, echo of the model)
//   total   the whole run, including the analysis and the storing of results
// The peak memory is the engine process's own maximum resident set (wait4).
//
// Usage: model_bench [--engine PATH] [--sizes N,N,...] [--shapes chain,frame] [--repeat R]
//                    [--keep DIR]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string engine = KORVAL_ENGINE_PATH;
    std::vector<long> sizes = {5000, 20000, 100000};
    std::vector<std::string> shapes = {"chain", "frame"};
    int repeat = 1;
    std::string keep;
};

constexpr int kBays = 4;
constexpr double kBay = 6.0;
constexpr double kStorey = 3.5;

void WriteCommon(std::ofstream& out, const std::string& title)
{
    out << "KORVAL\n" << title << "\nkN\nm\n";
    out << "Material Elastic STEEL 2.0e8\n";
    out << "Section BCSection SEC STEEL 0 0.02 4.0e-4 4.0e-4 1.0e-4 2.0e-3 2.0e-3 0.01 0.01\n";
}

// A beam of n elements: nodes N1 .. N(n+1) along X, elements E1 .. En, fixed at N1 and held
// against moving at every 1,000th node after it. A cantilever 50 km long of 0.5 m members would
// leave its solve no correct digit (the engine stops it out of balance); spans of 500 m are a
// system it solves exactly, and the benchmark still measures reading and numbering.
void WriteChain(const fs::path& file, long n)
{
    std::ofstream out(file);
    WriteCommon(out, "Chain of " + std::to_string(n) + " beam-columns");
    for (long k = 1; k <= n + 1; ++k) out << "Node N" << k << ' ' << (k - 1) * 0.5 << " 0 0\n";
    out << "DOF N1 -1 -1 -1 -1 -1 -1\n";
    for (long k = 1001; k <= n; k += 1000) out << "DOF N" << k << " -1 -1 -1 0 0 0\n";
    for (long k = 1; k <= n; ++k) out << "Element BeamColumn E" << k << " N" << k << " N" << k + 1 << " SEC 0 0 0\n";
    out << "LoadPattern NodalLoad P N" << n + 1 << " 0 -1\n";
    out << "Analysis Gravity P 1.0\n";
    out << "Output NodeAbs N" << n + 1 << '\n';
    out << "STOP\n";
}

long FrameStoreys(long n) { return std::max(1L, (n + 2 * kBays) / (2 * kBays + 1)); }

// A plane frame in the X-Y plane: node N<level>_<line>, columns C<k>, beams B<k>, one diaphragm
// a floor.
void WriteFrame(const fs::path& file, long n)
{
    const long storeys = FrameStoreys(n);
    std::ofstream out(file);
    WriteCommon(out, "Plane frame of " + std::to_string(storeys) + " storeys, " + std::to_string(kBays) + " bays");
    for (long k = 0; k <= storeys; ++k)
        for (int i = 0; i <= kBays; ++i)
            out << "Node N" << k << '_' << i << ' ' << i * kBay << ' ' << k * kStorey << " 0\n";
    for (int i = 0; i <= kBays; ++i) out << "DOF N0_" << i << " -1 -1 -1 -1 -1 -1\n";
    for (long k = 1; k <= storeys; ++k) {
        out << "Constraint Diaphragm F" << k << " N" << k << "_0";
        for (int i = 1; i <= kBays; ++i) out << " N" << k << '_' << i;
        out << '\n';
    }
    long c = 0, b = 0;
    for (long k = 1; k <= storeys; ++k) {
        for (int i = 0; i <= kBays; ++i)
            out << "Element BeamColumn C" << ++c << " N" << k - 1 << '_' << i << " N" << k << '_' << i
                << " SEC 0 0 0\n";
        for (int i = 0; i < kBays; ++i)
            out << "Element BeamColumn B" << ++b << " N" << k << '_' << i << " N" << k << '_' << i + 1
                << " SEC 0 0 0\n";
    }
    out << "LoadPattern NodalLoad P N" << storeys << "_0 1 0\n";
    out << "Analysis Gravity P 1.0\n";
    out << "Output NodeAbs N" << storeys << "_0\n";
    out << "STOP\n";
}

struct RunResult {
    double input = -1.0;
    double number = -1.0;
    double total = 0.0;
    long maxRssKiB = 0;
    int status = -1;
};

// Runs the engine on the model in folder, stamping its progress lines as they arrive.
RunResult RunEngine(const std::string& engine, const fs::path& folder, const std::string& model)
{
    int pipeFds[2];
    RunResult result;
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv = {const_cast<char*>(engine.c_str()), const_cast<char*>(model.c_str()), nullptr};

    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, engine.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    std::ofstream log(folder / (model + ".log"));
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
        log.write(buffer, got);
        if (result.input < 0.0 && text.find(" Input Complete!") != std::string::npos) result.input = seconds();
        if (result.number < 0.0 && text.find(" Starting Gravity Analysis...") != std::string::npos)
            result.number = seconds() - result.input;
    }
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.total = seconds();
    result.maxRssKiB = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

long Equations(const fs::path& echoFile)
{
    std::ifstream echo(echoFile);
    for (std::string line; std::getline(echo, line);) {
        const std::size_t at = line.find("Num. of Equations      :");
        if (at != std::string::npos) return std::atol(line.c_str() + at + 24);
    }
    return 0;
}

template <class T>
bool ParseList(const std::string& text, std::vector<T>& items)
{
    items.clear();
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if constexpr (std::is_same_v<T, long>) {
            const long value = std::atol(item.c_str());
            if (value < 1) return false;
            items.push_back(value);
        } else {
            if (item != "chain" && item != "frame") return false;
            items.push_back(item);
        }
    }
    return !items.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        auto next = [&]() -> std::string {
            if (a + 1 >= argc) {
                std::cerr << "Missing value after " << arg << '\n';
                std::exit(2);
            }
            return argv[++a];
        };
        bool ok = true;
        if (arg == "--engine")
            o.engine = next();
        else if (arg == "--repeat")
            o.repeat = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--keep")
            o.keep = next();
        else if (arg == "--sizes")
            ok = ParseList(next(), o.sizes);
        else if (arg == "--shapes")
            ok = ParseList(next(), o.shapes);
        else
            ok = false;
        if (!ok) {
            std::cerr << "Usage: " << argv[0]
                      << " [--engine PATH] [--sizes N,N,...] [--shapes chain,frame] [--repeat R] [--keep DIR]\n";
            return 2;
        }
    }

    const fs::path root = o.keep.empty()
                              ? fs::temp_directory_path() / ("korval_model_bench_" + std::to_string(getpid()))
                              : fs::path(o.keep);
    fs::create_directories(root);

    std::printf("Reading and numbering, one Gravity analysis, engine %s\n", o.engine.c_str());
    std::printf("%6s %9s %8s %10s %10s %10s %10s %16s\n", "shape", "elements", "nodes", "equations", "input s",
                "number s", "total s", "peak memory MiB");
    int failures = 0;
    for (const std::string& shape : o.shapes) {
        for (long size : o.sizes) {
            const std::string name = shape + std::to_string(size);
            const fs::path folder = root / name;
            fs::create_directories(folder);
            long elements = size, nodes = size + 1;
            if (shape == "chain") {
                WriteChain(folder / (name + ".ipt"), size);
            } else {
                const long storeys = FrameStoreys(size);
                elements = storeys * (2 * kBays + 1);
                nodes = (storeys + 1) * (kBays + 1);
                WriteFrame(folder / (name + ".ipt"), size);
            }
            RunResult best;
            best.total = 1e300;
            bool ok = true;
            for (int r = 0; r < o.repeat && ok; ++r) {
                const RunResult run = RunEngine(o.engine, folder, name);
                ok = run.status == 0 && run.input >= 0.0 && run.number >= 0.0;
                if (run.total < best.total) {
                    const long rss = std::max(best.maxRssKiB, run.maxRssKiB);
                    best = run;
                    best.maxRssKiB = rss;
                }
            }
            if (!ok) {
                std::printf("%6s %9ld   the engine failed: see %s\n", shape.c_str(), elements,
                            (folder / (name + ".log")).c_str());
                ++failures;
                continue;
            }
            std::printf("%6s %9ld %8ld %10ld %10.3f %10.3f %10.3f %16.1f\n", shape.c_str(), elements, nodes,
                        Equations(folder / (name + ".Echo")), best.input, best.number, best.total,
                        best.maxRssKiB / 1024.0);
            std::fflush(stdout);
        }
    }
    if (o.keep.empty()) fs::remove_all(root);
    return failures == 0 ? 0 : 1;
}
