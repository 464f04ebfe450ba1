// Time-history benchmark of the engine program.
//
// Generates a three-dimensional moment frame of S storeys and B x B bays: beam-columns with
// bilinear end hinges (a "BCSection" on a "Bilinear" material), one rigid diaphragm per floor
// whose master node at the floor centre carries the lumped floor mass, fixed bases, and a
// ground-acceleration record in X and Z. With --members fibre the members are FiberBeamColumns
// with 5 integration points on fibre sections of the same area and second moments (24 fibres for
// the columns, 20 for the beams) of the same material. Runs a Newmark time history of the given number of
// steps with the engine program and reports the wall time per step and the peak memory of the run.
//
// The time per step is the difference between a run of N steps and one of N0 steps, divided by
// N - N0, so the input phase, the numbering and the first factorization drop out. The peak
// memory is the engine process's own maximum resident set (wait4).
//
// Each size is run twice more with an output interval beyond the step count, so that no output
// step falls inside the timed steps; the difference of the two per-step times is the cost of the
// output, shown as a share of the step without output.
//
// Usage: timehistory_bench [--engine PATH] [--steps N] [--sizes S:B,S:B,...] [--output K]
//                          [--modes N:E] [--elastic] [--method M] [--members beamcolumn|fibre]
//                          [--repeat R] [--keep DIR]
//   --output K  node, element and energy output every K steps (default 10)
//   --modes N:E node and element file modes of the OutFlag command (default 2:2; 0 and 1 add the
//               per-step text tables)
//   --elastic   elastic members (no hinges), so K never changes after the first factorization
//   --method M  the time-history method: Newmark (default), Newmark02 or OS
//   --members   the member kind: "beamcolumn" (default) or "fibre"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

struct Size {
    int storeys;
    int bays;
};

struct Options {
    std::string engine = KORVAL_ENGINE_PATH;
    int steps = 500;
    int shortSteps = 20;
    int outputInterval = 10;
    int repeat = 2;
    int nodeFileMode = 2;
    int elemFileMode = 2;
    bool elastic = false;
    std::string method = "Newmark";
    bool fibre = false;
    std::vector<Size> sizes = {{3, 2}, {10, 3}, {20, 4}};
    std::string keep;
};

constexpr double kBay = 6.0;
constexpr double kStorey = 3.5;
constexpr double kDt = 0.01;

// Node number of grid point (i, j) of level k (level 0 is the base).
int NodeId(int k, int i, int j, int B) { return k * (B + 1) * (B + 1) + i * (B + 1) + j + 1; }

// Master node of floor k (k >= 1): after all grid nodes.
int MasterId(int k, int S, int B) { return (S + 1) * (B + 1) * (B + 1) + k; }

void WriteModel(const fs::path& file, const Size& size, int steps, int outputInterval, const Options& o)
{
    const int S = size.storeys, B = size.bays;
    std::ofstream out(file);
    out << "KORVAL\nMoment frame " << S << " storeys, " << B << " x " << B << " bays\nkN\nm\n";
    // Grid nodes; the bases are fixed.
    for (int k = 0; k <= S; ++k)
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j <= B; ++j)
                out << "Node " << NodeId(k, i, j, B) << ' ' << i * kBay << ' ' << k * kStorey << ' ' << j * kBay
                    << '\n';
    for (int i = 0; i <= B; ++i)
        for (int j = 0; j <= B; ++j) out << "DOF " << NodeId(0, i, j, B) << " -1 -1 -1 -1 -1 -1\n";
    // Floor masters at the floor centres, moving in the floor plane only, with the floor mass:
    // 8 kN s2/m per bay and the polar inertia of a uniform square floor.
    const double side = B * kBay;
    const double mass = 8.0 * B * B;
    const double inertia = mass * (side * side + side * side) / 12.0;
    for (int k = 1; k <= S; ++k) {
        const int m = MasterId(k, S, B);
        out << "Node " << m << ' ' << side / 2 << ' ' << k * kStorey << ' ' << side / 2 << '\n';
        out << "DOF " << m << " 0 -1 0 -1 0 -1\n";
        out << "Mass " << m << ' ' << mass << " 0 " << mass << " 0 " << inertia << " 0\n";
    }
    for (int k = 1; k <= S; ++k)
        out << "Constraint Diaphragm F" << k << ' ' << MasterId(k, S, B) << " S " << NodeId(k, 0, 0, B) << ' '
            << NodeId(k, B, B, B) << '\n';
    // Steel with 2 % hardening; hinges at fy x section modulus.
    if (o.elastic)
        out << "Material Elastic STEEL 2.0e8\n";
    else
        out << "Material Bilinear STEEL 2.0e8 0.02 3.0e5\n";
    out << "Section BCSection COLUMN STEEL 0 0.02 4.0e-4 4.0e-4 1.0e-4 2.0e-3 2.0e-3 0.01 0.01\n";
    out << "Section BCSection BEAM STEEL 0 0.012 3.0e-4 1.0e-4 2.0e-5 1.5e-3 6.0e-4 0.006 0.006\n";
    // The fibre sections have the same A, Iz and Iy. Column: a 5 x 5 grid of pitch d without its
    // centre, 24 fibres, sum y^2 = 50 d^2. Beam: 4 rows at +-dy/2, +-3dy/2 by 5 columns at 0,
    // +-dz, +-2dz, 20 fibres, sum y^2 = 25 dy^2, sum z^2 = 40 dz^2.
    std::string column = "COLUMN", beam = "BEAM", columnRest, beamRest;
    if (o.fibre) {
        out.precision(12);
        const double ac = 0.02 / 24, d = std::sqrt(4.0e-4 / (ac * 50));
        int f = 0;
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                if (i != 0 || j != 0)
                    out << "Fiber UniaxialFiber C" << ++f << ' ' << i * d << ' ' << j * d << ' ' << ac << " STEEL\n";
        out << "Section FiberSection FCOLUMN 24 C1 C24\n";
        const double ab = 0.012 / 20, dy = std::sqrt(3.0e-4 / (ab * 25)), dz = std::sqrt(1.0e-4 / (ab * 40));
        f = 0;
        for (double y : {-1.5, -0.5, 0.5, 1.5})
            for (int j = -2; j <= 2; ++j)
                out << "Fiber UniaxialFiber B" << ++f << ' ' << y * dy << ' ' << j * dz << ' ' << ab << " STEEL\n";
        out << "Section FiberSection FBEAM 20 B1 B20\n";
        // GJ, yGA, zGA of the beam-column sections with G = E / 2.6.
        const double G = 2.0e8 / 2.6;
        column = "5 FCOLUMN";
        beam = "5 FBEAM";
        std::ostringstream c, b;
        c.precision(12);
        b.precision(12);
        c << ' ' << G * 1.0e-4 << ' ' << G * 0.01 << ' ' << G * 0.01;
        b << ' ' << G * 2.0e-5 << ' ' << G * 0.006 << ' ' << G * 0.006;
        columnRest = c.str();
        beamRest = b.str();
    }
    const char* kind = o.fibre ? "Element FiberBeamColumn " : "Element BeamColumn ";
    int e = 0;
    for (int k = 1; k <= S; ++k) {
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j <= B; ++j)
                out << kind << 'C' << ++e << ' ' << NodeId(k - 1, i, j, B) << ' ' << NodeId(k, i, j, B) << ' ' << column
                    << columnRest << '\n';
        for (int i = 0; i < B; ++i)
            for (int j = 0; j <= B; ++j)
                out << kind << 'G' << ++e << ' ' << NodeId(k, i, j, B) << ' ' << NodeId(k, i + 1, j, B) << ' ' << beam
                    << beamRest << '\n';
        for (int i = 0; i <= B; ++i)
            for (int j = 0; j < B; ++j)
                out << kind << 'G' << ++e << ' ' << NodeId(k, i, j, B) << ' ' << NodeId(k, i, j + 1, B) << ' ' << beam
                    << beamRest << '\n';
    }
    out << "LoadPattern GroundAccel EQ eq.txt 1 1\n";
    out << "Analysis Dynamic " << o.method << " EQ 1.0 None 0 EQ 0.6 " << kDt << ' ' << steps << " 0.3 0.002\n";
    out << "Output OutFlag " << outputInterval << ' ' << outputInterval << " 0 " << o.nodeFileMode << ' '
        << o.elemFileMode << ' ' << outputInterval << ' ' << outputInterval << '\n';
    out << "STOP\n";
}

// A synthetic record of a few pulses, long enough for every run.
void WriteRecord(const fs::path& file, int steps)
{
    std::ofstream out(file);
    out.precision(10);
    for (int i = 0; i <= steps + 10; ++i) {
        const double t = i * kDt;
        const double a = 6.0 * std::exp(-0.3 * t) * std::sin(2.0 * M_PI * t / 0.9) * std::min(1.0, t / 0.5) +
                         2.0 * std::sin(2.0 * M_PI * t / 0.37);
        out << t << ' ' << a << '\n';
    }
}

struct RunResult {
    double seconds = 0.0;
    long maxRssKiB = 0;
    int status = -1;
};

// Runs the engine on folder/model in that folder (where the model's record is), with no terminal
// on its input and its output in a log file.
RunResult RunEngine(const std::string& engine, const fs::path& folder, const std::string& model)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string log = (folder / (model + ".log")).string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const std::string path = model;
    std::vector<char*> argv = {const_cast<char*>(engine.c_str()), const_cast<char*>(path.c_str()), nullptr};

    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, engine.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    result.maxRssKiB = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Number of equations and of "K is modified" lines, from the run's echo and log.
void Describe(const fs::path& folder, const std::string& model, long& equations, int& changes)
{
    equations = 0;
    changes = 0;
    std::ifstream echo(folder / (model + ".Echo"));
    for (std::string line; std::getline(echo, line);) {
        const std::size_t at = line.find("Num. of Equations      :");
        if (at != std::string::npos) equations = std::atol(line.c_str() + at + 24);
    }
    std::ifstream log(folder / (model + ".log"));
    std::stringstream text;
    text << log.rdbuf();
    const std::string s = text.str();
    for (std::size_t at = s.find("K is modified"); at != std::string::npos; at = s.find("K is modified", at + 1))
        ++changes;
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
        if (arg == "--engine")
            o.engine = next();
        else if (arg == "--steps")
            o.steps = std::atoi(next().c_str());
        else if (arg == "--output")
            o.outputInterval = std::atoi(next().c_str());
        else if (arg == "--repeat")
            o.repeat = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--keep")
            o.keep = next();
        else if (arg == "--elastic")
            o.elastic = true;
        else if (arg == "--method")
            o.method = next();
        else if (arg == "--members") {
            const std::string members = next();
            if (members != "fibre" && members != "beamcolumn") {
                std::cerr << "Members are \"beamcolumn\" or \"fibre\"\n";
                return 2;
            }
            o.fibre = members == "fibre";
        } else if (arg == "--modes") {
            if (std::sscanf(next().c_str(), "%d:%d", &o.nodeFileMode, &o.elemFileMode) != 2) {
                std::cerr << "Modes are N:E, the node and element file modes (0 to 2)\n";
                return 2;
            }
        } else if (arg == "--sizes") {
            if (!ParseSizes(next(), o.sizes)) {
                std::cerr << "Sizes are S:B pairs separated by commas, such as 3:2,10:3\n";
                return 2;
            }
        } else {
            std::cerr << "Usage: " << argv[0]
                      << " [--engine PATH] [--steps N] [--sizes S:B,...] [--output K] [--modes N:E] [--elastic]\n"
                      << "       [--method M] [--members beamcolumn|fibre] [--repeat R] [--keep DIR]\n";
            return 2;
        }
    }
    if (o.steps <= o.shortSteps) {
        std::cerr << "--steps must exceed " << o.shortSteps << '\n';
        return 2;
    }
    if (o.outputInterval < 1) o.outputInterval = 1;

    const fs::path root =
        o.keep.empty() ? fs::temp_directory_path() / ("korval_bench_" + std::to_string(getpid())) : fs::path(o.keep);
    fs::create_directories(root);

    std::printf("%s time history, %d steps (output every %d, file modes %d:%d%s%s), engine %s\n", o.method.c_str(),
                o.steps, o.outputInterval, o.nodeFileMode, o.elemFileMode, o.elastic ? ", elastic" : "",
                o.fibre ? ", fibre members" : "", o.engine.c_str());
    std::printf("%8s %6s %8s %10s %10s %12s %12s %12s %10s %14s\n", "storeys", "bays", "elements", "equations",
                "K changes", "ms / step", "no output", "output %", "total s", "peak memory MiB");
    int failures = 0;
    for (const Size& size : o.sizes) {
        char name[32];
        std::snprintf(name, sizeof name, "S%dB%d", size.storeys, size.bays);
        const fs::path folder = root / name;
        fs::create_directories(folder);
        WriteRecord(folder / "eq.txt", o.steps);
        // The "quiet" runs have an output interval beyond the step count: the same analysis
        // without output steps.
        const int quiet = o.steps + 1;
        WriteModel(folder / "long.ipt", size, o.steps, o.outputInterval, o);
        WriteModel(folder / "short.ipt", size, o.shortSteps, o.outputInterval, o);
        WriteModel(folder / "quietlong.ipt", size, o.steps, quiet, o);
        WriteModel(folder / "quietshort.ipt", size, o.shortSteps, quiet, o);
        double bestLong = 1e300, bestShort = 1e300, bestQuietLong = 1e300, bestQuietShort = 1e300;
        long rss = 0;
        bool ok = true;
        for (int r = 0; r < o.repeat && ok; ++r) {
            const RunResult s = RunEngine(o.engine, folder, "short");
            const RunResult l = RunEngine(o.engine, folder, "long");
            const RunResult qs = RunEngine(o.engine, folder, "quietshort");
            const RunResult ql = RunEngine(o.engine, folder, "quietlong");
            ok = s.status == 0 && l.status == 0 && qs.status == 0 && ql.status == 0;
            bestShort = std::min(bestShort, s.seconds);
            bestLong = std::min(bestLong, l.seconds);
            bestQuietShort = std::min(bestQuietShort, qs.seconds);
            bestQuietLong = std::min(bestQuietLong, ql.seconds);
            rss = std::max(rss, l.maxRssKiB);
        }
        long equations = 0;
        int changes = 0;
        Describe(folder, "long", equations, changes);
        const int S = size.storeys, B = size.bays;
        const int elements = S * ((B + 1) * (B + 1) + 2 * B * (B + 1));
        if (!ok) {
            std::printf("%8d %6d %8d   the engine failed: see the logs in %s\n", S, B, elements, folder.c_str());
            ++failures;
            continue;
        }
        const double perStep = (bestLong - bestShort) / (o.steps - o.shortSteps);
        const double perQuietStep = (bestQuietLong - bestQuietShort) / (o.steps - o.shortSteps);
        const double share = perQuietStep > 0.0 ? 100.0 * (perStep - perQuietStep) / perQuietStep : 0.0;
        std::printf("%8d %6d %8d %10ld %10d %12.3f %12.3f %12.1f %10.2f %14.1f\n", S, B, elements, equations, changes,
                    1000.0 * perStep, 1000.0 * perQuietStep, share, bestLong, rss / 1024.0);
        std::fflush(stdout);
    }
    if (o.keep.empty()) fs::remove_all(root);
    return failures == 0 ? 0 : 1;
}
