// Static benchmark of the engine.
//
// Generates a three-dimensional moment frame of S storeys and B x B bays: beam-columns with
// bilinear end hinges (a "BCSection" on a "Bilinear" material), fixed bases, every node free in
// its six DOFs, and a fixed-end-force element load on every beam (so the element-load pre-step
// runs). The model runs, in this order, a Gravity analysis (floor loads at the nodes), a
// LoadControl analysis of a lateral load and a Pushover of the roof corner along X to a drift
// of 2.5 % of the height (hinges form).
//
// Each size runs in a child process that runs the engine in-process (so that the child can count
// the solver's factorizations); the console lines that start and end each analysis are time
// stamped as they are written. Reported per phase: wall time and factorizations; per run: peak
// memory (the child's maximum resident set, wait4). The first phase, "input + pre-step", holds
// the reading, the numbering and the element-load pre-step.
//
// Usage: static_bench [--sizes S:B,S:B,...] [--steps N] [--push-steps N] [--keep DIR]

#include "Korval/KORVAL.h"
#include "Solver/GaussSolver.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Size {
    int storeys;
    int bays;
};

struct Options {
    std::vector<Size> sizes = {{27, 6}};
    int steps = 10;
    int pushSteps = 20;
    std::string keep;
};

constexpr double kBay = 6.0;
constexpr double kStorey = 3.5;

int NodeId(int k, int i, int j, int B) { return k * (B + 1) * (B + 1) + i * (B + 1) + j + 1; }

void WriteModel(const fs::path& file, const Size& size, const Options& o)
{
    const int S = size.storeys, B = size.bays;
    std::ofstream out(file);
    out << "KORVAL\nStatic frame " << S << " storeys, " << B << " x " << B << " bays\nkN\nm\n";
    for (int k = 0; k <= S; ++k)
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j <= B; ++j)
                out << "Node " << NodeId(k, i, j, B) << ' ' << i * kBay << ' ' << k * kStorey << ' ' << j * kBay
                    << '\n';
    for (int i = 0; i <= B; ++i)
        for (int j = 0; j <= B; ++j) out << "DOF " << NodeId(0, i, j, B) << " -1 -1 -1 -1 -1 -1\n";
    out << "Material Bilinear STEEL 2.0e8 0.02 3.0e5\n";
    out << "Section BCSection COLUMN STEEL 0 0.02 4.0e-4 4.0e-4 1.0e-4 2.0e-3 2.0e-3 0.01 0.01\n";
    out << "Section BCSection BEAM STEEL 0 0.012 3.0e-4 1.0e-4 2.0e-5 1.5e-3 6.0e-4 0.006 0.006\n";
    // A beam's share of the floor load as fixed-end forces in global axes: 15 kN at each end.
    out << "ElementLoad FEF FLOOR 1 0 15 0 0 0 0 0 15 0 0 0 0\n";
    out << "ElemLoadCase DEAD FLOOR 1.0\n";
    int e = 0;
    for (int k = 1; k <= S; ++k) {
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j <= B; ++j)
                out << "Element BeamColumn C" << ++e << ' ' << NodeId(k - 1, i, j, B) << ' ' << NodeId(k, i, j, B)
                    << " COLUMN\n";
        for (int i = 0; i < B; ++i)
            for (int j = 0; j <= B; ++j)
                out << "Element BeamColumn G" << ++e << ' ' << NodeId(k, i, j, B) << ' ' << NodeId(k, i + 1, j, B)
                    << " BEAM 0 0 1 DEAD 1.0\n";
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j < B; ++j)
                out << "Element BeamColumn G" << ++e << ' ' << NodeId(k, i, j, B) << ' ' << NodeId(k, i, j + 1, B)
                    << " BEAM 0 0 1 DEAD 1.0\n";
    }
    // Gravity: 20 kN down at every floor node. Lateral: 1 kN along X at every floor's corner
    // nodes, growing with the height.
    for (int k = 1; k <= S; ++k)
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j <= B; ++j) out << "LoadPattern NodalLoad DEAD " << NodeId(k, i, j, B) << " 0 -20 0\n";
    for (int k = 1; k <= S; ++k)
        for (int j = 0; j <= B; ++j)
            out << "LoadPattern NodalLoad LATERAL " << NodeId(k, 0, j, B) << ' ' << 1.0 * k / S << " 0 0\n";
    out << "Analysis Gravity DEAD 1.0\n";
    out << "Analysis LoadControl LATERAL 20.0 " << o.steps << '\n';
    out << "Analysis Pushover LATERAL 1.0 " << 0.025 * S * kStorey << ' ' << o.pushSteps << ' ' << NodeId(S, 0, 0, B)
        << " UX\n";
    out << "Output OutFlag 0 0 0 0 0\n";
    out << "STOP\n";
}

// A console stream that notes the time and the factorization count at every line that starts
// or ends an analysis.
class MarkingBuffer : public std::streambuf {
public:
    struct Mark {
        std::string line;
        double seconds;
        long long factorizations;
    };
    explicit MarkingBuffer(std::chrono::steady_clock::time_point start) : start(start) {}
    std::vector<Mark> marks;

protected:
    int overflow(int c) override
    {
        if (c == EOF) return 0;
        if (c == '\n' || c == '\r') {
            if (line.find("Starting") != std::string::npos || line.find("has succeeded") != std::string::npos)
                marks.push_back({line, Elapsed(), static_cast<long long>(GaussSolver::Factorizations())});
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    std::chrono::steady_clock::time_point start;
    std::string line;
};

struct Phase {
    std::string name;
    double seconds;
    long long factorizations;
};

// Runs the engine on folder/model in a child process; the phases come back through a file.
bool RunChild(const fs::path& folder, const std::string& model, std::vector<Phase>& phases, long& maxRssKiB)
{
    const fs::path marksFile = folder / "marks.txt";
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(3);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        const int log = open((model + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        const auto start = std::chrono::steady_clock::now();
        MarkingBuffer buffer(start);
        std::ostream out(&buffer);
        Console::SetStreams(&out, &out);
        int status = 0;
        try {
            KORVAL engine(model);
            engine.Run();
        } catch (const EngineExit& exit) {
            status = exit.Status();
        }
        std::ofstream marks(marksFile);
        marks << "begin\t0\t0\n";
        for (const auto& m : buffer.marks) marks << m.line << '\t' << m.seconds << '\t' << m.factorizations << '\n';
        marks << "end\t" << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << '\t'
              << GaussSolver::Factorizations() << '\n';
        marks.close();
        _exit(status);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    maxRssKiB = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;

    // Phases: from the start to the first "Starting" (input, numbering, pre-step), then from each
    // "Starting" to its "has succeeded".
    std::ifstream in(marksFile);
    std::vector<std::string> lines;
    std::vector<double> times;
    std::vector<long long> counts;
    for (std::string text; std::getline(in, text);) {
        std::stringstream row(text);
        std::string line, t, n;
        std::getline(row, line, '\t');
        std::getline(row, t, '\t');
        std::getline(row, n, '\t');
        lines.push_back(line);
        times.push_back(std::atof(t.c_str()));
        counts.push_back(std::atoll(n.c_str()));
    }
    phases.clear();
    if (lines.empty()) {
        std::fprintf(stderr, "No time marks in %s\n", marksFile.c_str());
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find("Starting ");
        if (at == std::string::npos || lines[i].find("Input Phase") != std::string::npos) continue;
        if (phases.empty()) phases.push_back({"input + pre-step", times[i], counts[i]});
        std::string name = lines[i].substr(at + 9);
        while (!name.empty() && name.back() == '.') name.pop_back();
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (lines[j].find(name + " has succeeded") != std::string::npos) {
                phases.push_back({name, times[j] - times[i], counts[j] - counts[i]});
                break;
            }
    }
    phases.push_back({"whole run", times.back(), counts.back()});
    return true;
}

bool ParseSizes(const std::string& text, std::vector<Size>& sizes)
{
    sizes.clear();
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        Size s{};
        if (std::sscanf(item.c_str(), "%d:%d", &s.storeys, &s.bays) != 2 || s.storeys < 1 || s.bays < 1) return false;
        sizes.push_back(s);
    }
    return !sizes.empty();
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
        if (arg == "--steps")
            o.steps = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--push-steps")
            o.pushSteps = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--keep")
            o.keep = next();
        else if (arg == "--sizes") {
            if (!ParseSizes(next(), o.sizes)) {
                std::cerr << "Sizes are S:B pairs separated by commas, such as 27:6\n";
                return 2;
            }
        } else {
            std::cerr << "Usage: " << argv[0] << " [--sizes S:B,...] [--steps N] [--push-steps N] [--keep DIR]\n";
            return 2;
        }
    }
    // Absolute, because the child runs the engine inside the size's folder.
    const fs::path root = fs::absolute(
        o.keep.empty() ? fs::temp_directory_path() / ("korval_static_" + std::to_string(getpid())) : fs::path(o.keep));
    fs::create_directories(root);
    std::printf("Static frame: element loads, Gravity, LoadControl %d steps, Pushover %d steps\n", o.steps,
                o.pushSteps);
    std::printf("%8s %6s %10s  %-26s %10s %15s %16s\n", "storeys", "bays", "equations", "phase", "seconds",
                "factorizations", "peak memory MiB");
    int failures = 0;
    for (const Size& size : o.sizes) {
        char name[32];
        std::snprintf(name, sizeof name, "S%dB%d", size.storeys, size.bays);
        const fs::path folder = root / name;
        fs::create_directories(folder);
        WriteModel(folder / "static.ipt", size, o);
        std::vector<Phase> phases;
        long rss = 0;
        const int equations = size.storeys * (size.bays + 1) * (size.bays + 1) * 6;
        if (!RunChild(folder, "static", phases, rss)) {
            std::printf("%8d %6d %10d  the engine failed: see %s\n", size.storeys, size.bays, equations,
                        (folder / "static.log").c_str());
            ++failures;
            continue;
        }
        for (const Phase& p : phases)
            std::printf("%8d %6d %10d  %-26s %10.3f %15lld %16.1f\n", size.storeys, size.bays, equations,
                        p.name.c_str(), p.seconds, p.factorizations, rss / 1024.0);
        std::fflush(stdout);
    }
    if (o.keep.empty()) fs::remove_all(root);
    return failures == 0 ? 0 : 1;
}
