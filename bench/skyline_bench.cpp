// Factorization and solution rates of the skyline solver on banded symmetric positive-definite
// matrices. Run: skyline_bench [--benchmark_filter=...]
#include "Recorder/Recorder.h"
#include "Solver/GaussSolver.h"

#include <benchmark/benchmark.h>
#include <cstdint>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#ifdef KORVAL_BENCH_LAPACK
extern "C" void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info);
#endif

namespace {

// The recorder writes its echo file into the temporary folder; it is only needed should a
// pivot fail, which these matrices never do.
Recorder& BenchRecorder()
{
    static std::string path = (std::filesystem::temp_directory_path() / "korval_skyline_bench").string();
    static Recorder recorder(path);
    return recorder;
}

// Entry (r, c) of a banded, diagonally dominant symmetric matrix of half-bandwidth b.
double Entry(int r, int c, int b)
{
    if (r == c) return 2.0 * b + 1.0;
    const int d = std::abs(c - r);
    return d > b ? 0.0 : -1.0 / (1.0 + d) + 0.01 * ((r * 7 + c * 13) % 11) / 11.0;
}

struct Banded {
    int n, b;
    std::vector<std::int64_t> addr;
    std::vector<double> K;
    double factorFlops = 0.0;  // floating-point operations of one factorization
    double solveFlops = 0.0;   // and of one forward/backward substitution
};

Banded MakeBanded(int n, int b)
{
    Banded m{n, b, {}, {}};
    m.addr.resize(static_cast<std::size_t>(n));
    long long cum = 0;
    for (int c = 0; c < n; ++c) {
        const int top = std::max(0, c - b);
        cum += c - top + 1;
        m.addr[c] = static_cast<std::int64_t>(cum - c - 1);
    }
    m.K.resize(static_cast<std::size_t>(cum));
    for (int c = 0; c < n; ++c) {
        const int top = std::max(0, c - b);
        for (int r = top; r <= c; ++r) m.K[static_cast<std::size_t>(m.addr[c] + r)] = Entry(r, c, b);
        // Reduction: one multiply and one add per term of each off-diagonal dot product;
        // scaling: a divide, a multiply and a subtract per off-diagonal entry.
        for (int r = top + 1; r < c; ++r) m.factorFlops += 2.0 * (r - std::max(std::max(0, r - b), top));
        m.factorFlops += 3.0 * (c - top);
        m.solveFlops += 4.0 * (c - top) + 1.0;
    }
    return m;
}

void BM_SkylineFactorize(benchmark::State& state)
{
    const Banded m = MakeBanded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GaussSolver solver(m.addr.data(), m.n, BenchRecorder());
    std::vector<double> work(m.K.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(m.K.begin(), m.K.end(), work.begin());
        state.ResumeTiming();
        solver.Factorize(work);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.counters["FLOPS"] = benchmark::Counter(m.factorFlops, benchmark::Counter::kIsIterationInvariantRate);
}

// Factorizing again after a change of the columns from the middle on: the factor's columns
// before the middle stay, and only the columns from there are copied and factorized.
void BM_SkylineRefactorizeFromMiddle(benchmark::State& state)
{
    const Banded m = MakeBanded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GaussSolver solver(m.addr.data(), m.n, BenchRecorder());
    std::vector<double> factor = m.K;
    solver.Factorize(factor);
    for (auto _ : state) {
        solver.Refactorize(factor, m.K, m.n / 2);
        benchmark::DoNotOptimize(factor.data());
        benchmark::ClobberMemory();
    }
}

void BM_SkylineSubstitute(benchmark::State& state)
{
    const Banded m = MakeBanded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GaussSolver solver(m.addr.data(), m.n, BenchRecorder());
    std::vector<double> factor = m.K;
    solver.Factorize(factor);
    std::vector<double> rhs(static_cast<std::size_t>(m.n), 1.0), x(rhs.size());
    for (auto _ : state) {
        std::copy(rhs.begin(), rhs.end(), x.begin());
        solver.Substitute(factor, x);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.counters["FLOPS"] = benchmark::Counter(m.solveFlops, benchmark::Counter::kIsIterationInvariantRate);
}

#ifdef KORVAL_BENCH_LAPACK
// LAPACK's band Cholesky (upper storage, ldab = b + 1) on the same matrix; the rate uses the
// skyline's operation count so that the two rates compare the times directly.
void BM_LapackDpbtrf(benchmark::State& state)
{
    const Banded m = MakeBanded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int n = m.n, kd = m.b, ldab = m.b + 1;
    std::vector<double> band(static_cast<std::size_t>(ldab) * n, 0.0), work(band.size());
    for (int c = 0; c < n; ++c)
        for (int r = std::max(0, c - kd); r <= c; ++r)
            band[static_cast<std::size_t>(c) * ldab + kd + r - c] = Entry(r, c, kd);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(band.begin(), band.end(), work.begin());
        state.ResumeTiming();
        int info = 0;
        dpbtrf_("U", &n, &kd, work.data(), &ldab, &info);
        if (info != 0) state.SkipWithError("dpbtrf failed");
        benchmark::ClobberMemory();
    }
    state.counters["FLOPS"] = benchmark::Counter(m.factorFlops, benchmark::Counter::kIsIterationInvariantRate);
}
#endif

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"N", "halfBand"});
    for (const int n : {2000, 20000})
        for (const int band : {100, 600}) b->Args({n, band});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SkylineFactorize)->Apply(Sizes);
BENCHMARK(BM_SkylineRefactorizeFromMiddle)->Apply(Sizes);
BENCHMARK(BM_SkylineSubstitute)->Apply(Sizes);
#ifdef KORVAL_BENCH_LAPACK
BENCHMARK(BM_LapackDpbtrf)->Apply(Sizes);
#endif

BENCHMARK_MAIN();
