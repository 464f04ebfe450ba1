#include "Solver/GaussSolver.h"

#include "Recorder/Recorder.h"
#include "SystemEquation/SystemEquation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The kernels below are written once, inlined into functions compiled twice: for AVX2 and for
// the x86-64 baseline, the clone chosen when the program starts. No clone may use FMA, which
// rounds once where a multiply and an add round twice: the kernels keep each sum's order of
// operations, and so the bits, on every CPU.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define KORVAL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KORVAL_CLONES
#endif
#define KORVAL_INLINE inline __attribute__((always_inline))

// Dot product of two contiguous segments. Eight independent partial sums, each a lane of its
// own, so the compiler turns the main loop into vector instructions without reordering any
// single sum; the lanes are combined in a fixed order. The result is therefore the same
// whichever instruction set it runs on.
KORVAL_INLINE double DotKernel(const double* x, const double* y, int n)
{
    double s[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) s[k] += x[i + k] * y[i + k];
    double tail = 0.0;
    for (; i < n; ++i) tail += x[i] * y[i];
    return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7])) + tail;
}

// Four lanes of doubles as one value (GCC vector extension); loads may be unaligned. On the
// default clone each operation is split into two halves, with the same results.
typedef double Lanes __attribute__((vector_size(32)));
typedef double UnalignedLanes __attribute__((vector_size(32), aligned(8)));

// Four dot products of the segments x0..x3 with one segment y over [lo, hi), each in four
// lanes: y is loaded once for four rows. Same lane scheme on every instruction set.
KORVAL_INLINE void Dot4(const double* x0, const double* x1, const double* x2, const double* x3, const double* y, int lo, int hi,
          double out[4])
{
#define KORVAL_LOAD(p) (*reinterpret_cast<const UnalignedLanes*>(p))
    // Two sets of partial sums per row, so that consecutive additions do not wait on each other.
    Lanes s0 = {0.0, 0.0, 0.0, 0.0}, s1 = s0, s2 = s0, s3 = s0;
    Lanes u0 = s0, u1 = s0, u2 = s0, u3 = s0;
    int i = lo;
    for (; i + 8 <= hi; i += 8) {
        const Lanes v = KORVAL_LOAD(y + i), w = KORVAL_LOAD(y + i + 4);
        s0 += KORVAL_LOAD(x0 + i) * v;
        s1 += KORVAL_LOAD(x1 + i) * v;
        s2 += KORVAL_LOAD(x2 + i) * v;
        s3 += KORVAL_LOAD(x3 + i) * v;
        u0 += KORVAL_LOAD(x0 + i + 4) * w;
        u1 += KORVAL_LOAD(x1 + i + 4) * w;
        u2 += KORVAL_LOAD(x2 + i + 4) * w;
        u3 += KORVAL_LOAD(x3 + i + 4) * w;
    }
    if (i + 4 <= hi) {
        const Lanes v = KORVAL_LOAD(y + i);
        s0 += KORVAL_LOAD(x0 + i) * v;
        s1 += KORVAL_LOAD(x1 + i) * v;
        s2 += KORVAL_LOAD(x2 + i) * v;
        s3 += KORVAL_LOAD(x3 + i) * v;
        i += 4;
    }
    s0 += u0;
    s1 += u1;
    s2 += u2;
    s3 += u3;
#undef KORVAL_LOAD
    double t[4] = {0.0, 0.0, 0.0, 0.0};
    for (; i < hi; ++i) {
        t[0] += x0[i] * y[i];
        t[1] += x1[i] * y[i];
        t[2] += x2[i] * y[i];
        t[3] += x3[i] * y[i];
    }
    out[0] = ((s0[0] + s0[2]) + (s0[1] + s0[3])) + t[0];
    out[1] = ((s1[0] + s1[2]) + (s1[1] + s1[3])) + t[1];
    out[2] = ((s2[0] + s2[2]) + (s2[1] + s2[3])) + t[2];
    out[3] = ((s3[0] + s3[2]) + (s3[1] + s3[3])) + t[3];
}

// Reduces the four off-diagonal entries (r .. r + 3, c) of column c (r + 3 < c), whose rows must
// all hold their factors: (q, c) -= L(q, m) . (m, c) over the rows m that both columns hold, each
// a dot product of two contiguous segments. Over the rows m < r that all four share, column c is
// read once for the four; the rest of each row's range, and the small triangle within the four
// rows, follow one by one.
KORVAL_INLINE void ReduceFourRows(const std::int64_t* addr, double* k, double* col, int tc, int r)
{
    const double* x[4];
    int start[4];
    int lo = 0;
    for (int q = 0; q < 4; ++q) {
        const int row = r + q;
        const std::int64_t ar = addr[row];
        x[q] = k + ar;
        start[q] = std::max(static_cast<int>(addr[row - 1] + row - ar), tc);
        lo = std::max(lo, start[q]);
    }
    const int common = std::min(lo, r);
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    if (lo < r) Dot4(x[0], x[1], x[2], x[3], col, lo, r, sum);
    for (int q = 0; q < 4; ++q) {
        if (start[q] < common) sum[q] += DotKernel(x[q] + start[q], col + start[q], common - start[q]);
        double g = col[r + q] - sum[q];
        for (int m = std::max(start[q], r); m < r + q; ++m) g -= x[q][m] * col[m];
        col[r + q] = g;
    }
}


// Columns are factorized a panel at a time. Each column's off-diagonal entries are reduced four
// rows at a time (ReduceFourRows), from the first row below its top; a group of rows that all lie
// before the panel only reads columns already factorized, so the panel's columns take such
// groups in turn, a few rows at a time, and the factor columns they read stay in cache for the
// whole panel instead of being fetched again for each column. Every entry is reduced by the same
// operations as column by column, so the bits do not depend on the panel.
constexpr int kPanel = 8;
constexpr int kSweep = 16;  // rows the panel's columns advance by in turn

// Factorizes the columns c0 .. c0 + width - 1 (width <= kPanel), the columns before c0 holding
// their factors; diagonal[j] receives column c0 + j's diagonal as it was before (for the pivot
// checks, which the caller makes in column order).
KORVAL_CLONES void FactorizePanel(const std::int64_t* addr, double* k, int c0, int width, double* diagonal)
{
    int top[kPanel], next[kPanel];
    int lowest = c0;
    for (int j = 0; j < width; ++j) {
        const int c = c0 + j;
        top[j] = c == 0 ? 0 : static_cast<int>(addr[c - 1] + c - addr[c]);  // first stored row of column c
        next[j] = top[j] + 1;  // first row of its next group of four
        lowest = std::min(lowest, next[j]);
        diagonal[j] = k[addr[c] + c];
    }
    if (width > 1)
        for (int limit = lowest + kSweep; limit < c0 + kSweep; limit += kSweep) {
            const int end = std::min(limit, c0);
            for (int j = 0; j < width; ++j) {
                double* col = k + addr[c0 + j];
                while (next[j] + 3 < end) {
                    ReduceFourRows(addr, k, col, top[j], next[j]);
                    next[j] += 4;
                }
            }
        }

    for (int j = 0; j < width; ++j) {
        const int c = c0 + j;
        const int tc = top[j];
        double* col = k + addr[c];  // col[m] = entry (m, c)

        // The groups of four rows left, then the last rows one by one.
        int r = next[j];
        for (; r + 3 < c; r += 4) ReduceFourRows(addr, k, col, tc, r);
        for (; r < c; ++r) {
            const std::int64_t ar = addr[r];
            const int tr = static_cast<int>(addr[r - 1] + r - ar);
            const int m0 = std::max(tr, tc);
            col[r] -= DotKernel(k + ar + m0, col + m0, r - m0);
        }

        // Scale by the pivots and reduce the diagonal.
        double d = col[c];
        for (int m = tc; m < c; ++m) {
            const double g = col[m];
            col[m] = g / k[addr[m] + m];
            d -= g * col[m];
        }
        col[c] = d;
    }
}

// Forward reduction with L, scaling by D and back substitution with L^T of the right-hand side
// x (N entries) with the factorized array k.
KORVAL_CLONES void SubstituteColumns(const std::int64_t* addr, const double* k, double* x, int numEq)
{
    // Forward reduction with L.
    for (int i = 1; i < numEq; ++i) {
        const std::int64_t ai = addr[i];
        const int ti = static_cast<int>(addr[i - 1] + i - ai);
        x[i] -= DotKernel(k + ai + ti, x + ti, i - ti);
    }
    // Scaling by D.
    for (int i = 0; i < numEq; ++i) x[i] /= k[addr[i] + i];
    // Back substitution with L^T, column by column.
    for (int c = numEq - 1; c >= 1; --c) {
        const std::int64_t ac = addr[c];
        const int tc = static_cast<int>(addr[c - 1] + c - ac);
        const double xc = x[c];
        const double* col = k + ac;
        for (int m = tc; m < c; ++m) x[m] -= col[m] * xc;
    }
}

// Every factorization of the process; read only by the benchmarks.
std::int64_t factorizationCount = 0;

}  // namespace

std::int64_t GaussSolver::Factorizations() { return factorizationCount; }

GaussSolver::GaussSolver(const std::int64_t* tmpKAddressIndex, int tmpNumEq, Recorder& tmpRecorder)
    : LinearEQSolver(tmpRecorder), KAddressIndex(tmpKAddressIndex), numEq(tmpNumEq)
{
    assert(numEq >= 0);
    assert((numEq == 0 || KAddressIndex != nullptr) && "tmpKaddressIndex != NULL");
}

GaussSolver::~GaussSolver() = default;

std::int64_t GaussSolver::ProfileSize() const { return numEq == 0 ? 0 : numEq + KAddressIndex[numEq - 1]; }

std::int64_t GaussSolver::ColumnStart(int c) const
{
    assert(c >= 0 && c <= numEq);
    return c == 0 ? 0 : KAddressIndex[c - 1] + c;
}

void GaussSolver::Refactorize(std::span<double> a, std::span<const double> K, int firstColumn)
{
    const int first = std::clamp(firstColumn, 0, numEq);
    const std::int64_t from = ColumnStart(first), to = ProfileSize();
    assert(a.size() >= static_cast<std::size_t>(to) && K.size() >= static_cast<std::size_t>(to));
    std::copy(K.begin() + from, K.begin() + to, a.begin() + from);
    Factorize(a, first);
}

void GaussSolver::Solve(std::span<double> X, std::span<const double> K, std::span<const double> B)
{
    const auto n = static_cast<std::size_t>(numEq);
    assert(X.size() >= n && B.size() >= n && K.size() >= static_cast<std::size_t>(ProfileSize()) &&
           "X != NULL && A != NULL && B != NULL");
    std::copy_n(B.begin(), n, X.begin());
    std::vector<double> work(K.begin(), K.begin() + ProfileSize());
    Factorize(work);
    Substitute(work, X);
}

void GaussSolver::SolveSystem(const SystemEquation& system, std::span<double> X, std::span<const double> B)
{
    const auto n = static_cast<std::size_t>(numEq);
    assert(X.size() >= n && B.size() >= n && "X != NULL && B != NULL");
    if (keptSystem != &system || keptVersion != system.KVersion) {
        const auto size = static_cast<std::size_t>(ProfileSize());
        assert(system.K.size() >= size && "A != NULL");
        // The kept factor's columns before the first one changed since stay valid.
        const int first = keptSystem == &system ? system.FirstChangeSince(keptVersion) : 0;
        keptSystem = nullptr;  // not valid until the factorization has succeeded
        try {
            kept.resize(size);
        } catch (const std::bad_alloc&) {
            recorder.Fatal("Ran out of memory while creating system equation space!\n", "Exit execute!");
        } catch (const std::length_error&) {
            recorder.Fatal("Ran out of memory while creating system equation space!\n", "Exit execute!");
        }
        Refactorize(kept, system.K, first);
        keptSystem = &system;
        keptVersion = system.KVersion;
        system.TrackChanges();
    }
    if (X.data() != B.data()) std::copy_n(B.begin(), n, X.begin());
    Substitute(kept, X);
}

void GaussSolver::ReleaseFactorization()
{
    keptSystem = nullptr;
    std::vector<double>().swap(kept);
}

GaussSolver* GaussSolver::Clone() const
{
    auto* copy = new GaussSolver(KAddressIndex, numEq, recorder);
    copy->equationNamer = equationNamer;
    return copy;
}

void GaussSolver::WarnWeakPivot(int equation, double pivot, double diagonal)
{
    if (warned.empty()) warned.assign(static_cast<std::size_t>(numEq), false);
    if (warned[static_cast<std::size_t>(equation)]) return;
    warned[static_cast<std::size_t>(equation)] = true;
    const std::string where = equationNamer ? " (" + equationNamer(equation) + ")" : std::string();
    char ratios[96];
    std::snprintf(ratios, sizeof ratios, " is %.3E, %.3E of its diagonal.\n", pivot, std::fabs(pivot / diagonal));
    recorder.Error("Warning: Stiffness matrix is nearly singular!\n", "The pivot of equation ",
                   std::to_string(equation + 1), where, ratios,
                   "The structure may be a mechanism or hold a member without stiffness: check the results!\n");
}

void GaussSolver::Factorize(std::span<double> a, int firstColumn)
{
    assert(a.size() >= static_cast<std::size_t>(ProfileSize()) && "a != NULL");
    assert(firstColumn >= 0);
    ++factorizationCount;
    const std::int64_t* addr = KAddressIndex;
    double* k = a.data();
    double diagonal[kPanel];
    for (int c0 = std::min(firstColumn, numEq); c0 < numEq; c0 += kPanel) {
        const int width = std::min(kPanel, numEq - c0);
        FactorizePanel(addr, k, c0, width, diagonal);
        for (int j = 0; j < width; ++j) {
            const int c = c0 + j;
            const double d = k[addr[c] + c];
            // A pivot that is (nearly) zero, or not a number at all, means no stable solution.
            if (!(std::fabs(d) >= 1e-32) || !std::isfinite(d)) {
                const std::string i = std::to_string(c + 1);
                recorder.Fatal("Diagonal element equals to 0 in stiffness matrix!\n", "K[", i, ",", i,
                               "] = 0\nStructural system is unstable!\nCheck DOF ID Table in .Echo file for DOF ", i,
                               " and its associated elements.", "\nExit execute!");
            }
            if (std::fabs(d) < kLostDiagonal * std::fabs(diagonal[j])) WarnWeakPivot(c, d, diagonal[j]);
        }
    }
}

void GaussSolver::Substitute(std::span<const double> a, std::span<double> v) const
{
    assert(a.size() >= static_cast<std::size_t>(ProfileSize()) && v.size() >= static_cast<std::size_t>(numEq) &&
           "a != NULL && b != NULL");
    double* x = v.data();
    SubstituteColumns(KAddressIndex, a.data(), x, numEq);
    // A solution that is no longer a finite number (a structure that has lost its stability under
    // its loads, whose response grew past the range of a double, or loads that were not finite)
    // would run on to "succeeded" with NaN results: stop, naming the first such equation.
    for (int i = 0; i < numEq; ++i)
        if (!std::isfinite(x[i])) {
            const std::string where = equationNamer ? " (" + equationNamer(i) + ")" : std::string();
            recorder.Fatal("The solution is not a finite number at equation ", std::to_string(i + 1), where,
                           "!\nStructural system is unstable or its loads are not finite numbers!", "\nExit execute!");
        }
}
