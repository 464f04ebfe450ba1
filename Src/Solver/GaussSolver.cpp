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

// The kernels below are written once, inlined into functions compiled three times: for x86-64-v4
// (AVX-512, whose 32 vector registers hold a whole block's sums), for AVX2 and for the x86-64
// baseline, the clone chosen when the program starts. No clone may fuse a multiply and an add
// (FMA rounds once where the two round twice; the build compiles this file without contraction):
// the kernels keep each sum's order of operations, and so the bits, on every CPU.
// GCC and Clang from version 14 make the clones; a build with AddressSanitizer runs the baseline
// code only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVAL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORVAL_ADDRESS_SANITIZER 1
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KORVAL_ADDRESS_SANITIZER) &&                                  \
    (!defined(__clang__) || __clang_major__ >= 14)
#define KORVAL_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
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

// Four lanes of doubles as one value (the GCC vector extension, which Clang shares); loads may
// be unaligned. On the default clone each operation is split into two halves, with the same
// results.
typedef double Lanes __attribute__((vector_size(32)));
typedef double UnalignedLanes __attribute__((vector_size(32), aligned(8)));
typedef long long LaneMask __attribute__((vector_size(32)));

KORVAL_INLINE Lanes Load(const double* p) { return *reinterpret_cast<const UnalignedLanes*>(p); }
KORVAL_INLINE void Store(double* p, Lanes v) { *reinterpret_cast<UnalignedLanes*>(p) = v; }

// The factorization's sums. The reduction of an entry (r, c) sums the products of the rows m
// before r that both columns hold: those before the multiple of four at or below r in four lanes,
// lane l taking the rows with m % 4 == l in increasing m, each lane from zero, the lanes then
// combined as (l0 + l2) + (l1 + l3); to that the rows from the multiple of four on are added one
// by one. A diagonal's reduction sums all its rows in the lanes. A lane belongs to the row number
// itself, not to the place of the row in either column, so the products of one row of the matrix
// land in the same lane for every pair of columns: the kernels can then take any block of rows and
// columns together, and each sum still keeps its operations and their order, whatever the block,
// the panel or the instruction set.
KORVAL_INLINE double Combine(Lanes s) { return (s[0] + s[2]) + (s[1] + s[3]); }

// Lanes i0 .. i3 of the eight of a and b together (a's 0 .. 3, then b's 4 .. 7): GCC's
// __builtin_shuffle, Clang's __builtin_shufflevector; both only move lanes.
#if defined(__clang__)
#define KORVAL_SHUFFLE(a, b, i0, i1, i2, i3) __builtin_shufflevector(a, b, i0, i1, i2, i3)
#else
#define KORVAL_SHUFFLE(a, b, i0, i1, i2, i3) __builtin_shuffle(a, b, LaneMask{i0, i1, i2, i3})
#endif

// Combine of four sums at once: out[i] = Combine(si).
KORVAL_INLINE void Combine4(Lanes s0, Lanes s1, Lanes s2, Lanes s3, double out[4])
{
    // (s0[0] + s0[2], s0[1] + s0[3], s1[0] + s1[2], s1[1] + s1[3]) and the same of s2 and s3.
    const Lanes u = KORVAL_SHUFFLE(s0, s1, 0, 1, 4, 5) + KORVAL_SHUFFLE(s0, s1, 2, 3, 6, 7);
    const Lanes v = KORVAL_SHUFFLE(s2, s3, 0, 1, 4, 5) + KORVAL_SHUFFLE(s2, s3, 2, 3, 6, 7);
    // (u[0] + u[1], v[0] + v[1], u[2] + u[3], v[2] + v[3]): the sums of s0, s2, s1, s3.
    const Lanes w = KORVAL_SHUFFLE(u, v, 0, 4, 2, 6) + KORVAL_SHUFFLE(u, v, 1, 5, 3, 7);
    out[0] = w[0];
    out[1] = w[2];
    out[2] = w[1];
    out[3] = w[3];
}

// Column y of the factor from rows from .. c - 1 of its reduced entries: each divided by its
// pivot; returns the reduction of the diagonal, the sum of entry x factor over those rows, each row
// in its lane. (Four lanes pass between functions in pointers and doubles only: Clang refuses to
// pass them by value between a clone with AVX and a function without.)
KORVAL_INLINE double ScaleByPivots(double* y, const double* pivot, int from, int c)
{
    Lanes s = {0.0, 0.0, 0.0, 0.0};
    int m = from;
    for (; m < c && (m & 3) != 0; ++m) {
        const double g = y[m];
        y[m] = g / pivot[m];
        s[m & 3] += g * y[m];
    }
    for (; m + 4 <= c; m += 4) {
        const Lanes g = Load(y + m), l = g / Load(pivot + m);
        Store(y + m, l);
        s += g * l;
    }
    for (; m < c; ++m) {
        const double g = y[m];
        y[m] = g / pivot[m];
        s[m & 3] += g * y[m];
    }
    return Combine(s);
}

// Rounds down to a multiple of four.
KORVAL_INLINE int Down4(int m) { return m & ~3; }

// Columns reduced together by ReduceBlock: four rows by three columns keep their twelve sums in
// registers.
constexpr int kTile = 3;

// The entries (R + q, c), q0 <= q < q1, of NC columns c (ys[j] = column c_j, ys[j][m] = entry
// (m, c_j)), R a multiple of four: entry (r, c) -= L(m, r) . (m, c) over the rows lo <= m < r that
// both columns hold (lo[q][j], the larger of the two tops, at most R + q for the rows written; the
// steps that start span the rows from the lowest to the highest lo). x[q] is the factor
// column of row R + q; those of the rows q0 .. q1 - 1 must hold their factors, and the others
// point at a column of the matrix (their sums are computed and not used). The rows before R are
// taken four at a time for all the entries together, each column and each factor column loaded
// once for the block; a step where some entry has not yet reached its first row adds zero in that
// entry's lanes, which leaves them as they are. The rows R .. r - 1 follow one by one, from the
// entries just reduced.
template <int NC>
KORVAL_INLINE void ReduceBlock(const double* const x[4], double* const ys[NC], const int lo[4][NC], int R, int q0,
                               int q1)
{
    const Lanes zero = {0.0, 0.0, 0.0, 0.0};
    Lanes s[4][NC];
    int first = R, full = 0;
    for (int q = 0; q < 4; ++q)
        for (int j = 0; j < NC; ++j) {
            s[q][j] = zero;
            first = std::min(first, lo[q][j]);
            full = std::max(full, lo[q][j]);
        }
    int m = Down4(first);
    // Steps where some entry starts: only the rows from each entry's first row count. The rows
    // read before a column's first row are stored entries of the columns before it (m >= 0),
    // whatever their values: they are not added.
    for (; m < full && m < R; m += 4) {
        const LaneMask row = {m, m + 1, m + 2, m + 3};
        Lanes y[NC];
        for (int j = 0; j < NC; ++j) y[j] = Load(ys[j] + m);
        for (int q = 0; q < 4; ++q) {
            const Lanes xq = Load(x[q] + m);
            for (int j = 0; j < NC; ++j) {
                const LaneMask from = {lo[q][j], lo[q][j], lo[q][j], lo[q][j]};
                s[q][j] += row >= from ? xq * y[j] : zero;
            }
        }
    }
    for (; m < R; m += 4) {
        Lanes y[NC];
        for (int j = 0; j < NC; ++j) y[j] = Load(ys[j] + m);
        for (int q = 0; q < 4; ++q) {
            const Lanes xq = Load(x[q] + m);
            for (int j = 0; j < NC; ++j) s[q][j] += xq * y[j];
        }
    }
    // The lanes' sums of the four rows for each column, then the rows R .. r - 1 one by one, with
    // the entries of the block just reduced (g, zero for the rows a column does not hold). The
    // columns go side by side, so that their chains of dependent operations overlap.
    double sum[4][NC], g[4][NC];
    for (int j = 0; j < NC; ++j) {
        double c[4];
        Combine4(s[0][j], s[1][j], s[2][j], s[3][j], c);
        for (int q = 0; q < 4; ++q) sum[q][j] = c[q], g[q][j] = 0.0;
    }
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        if (q < q0 || q >= q1) continue;
#pragma GCC unroll 4
        for (int j = 0; j < NC; ++j) {
            double t = sum[q][j];
#pragma GCC unroll 4
            for (int l = 0; l < q; ++l)
                if (R + l >= lo[q][j]) t += x[q][R + l] * g[l][j];
            g[q][j] = ys[j][R + q] - t;
        }
    }
    for (int j = 0; j < NC; ++j)
        for (int q = q0; q < q1; ++q) ys[j][R + q] = g[q][j];
}

// Columns are factorized a panel at a time. The rows are taken in blocks of four, aligned on
// multiples of four, from the highest top of the panel's columns down to the panel's last column:
// each block's factor columns are read once for all the panel's columns they reach, while they
// are in cache, and the entries of the block's rows are reduced for three columns at a time
// (ReduceBlock). The panel's own columns are finished (scaled by the pivots, their diagonals
// reduced) as their block is reached, before the columns to their right use them.
constexpr int kPanel = 24;
constexpr int kAhead = 32;  // rows

// Factorizes the columns c0 .. c1 - 1 (c1 - c0 <= kPanel; c1 a multiple of four or the last
// column), the columns before c0 holding their factors and pivot[m] the pivots of the rows before
// c0. diagonal[j] receives column c0 + j's diagonal as it was before (for the pivot checks, which
// the caller makes in column order); pivot receives the panel's pivots.
KORVAL_CLONES void FactorizePanel(const std::int64_t* addr, double* k, double* pivot, int numEq, int c0, int c1,
                                  double* diagonal)
{
    int top[kPanel];
    double* col[kPanel];
    int highest = c0;
    for (int c = c0; c < c1; ++c) {
        const int j = c - c0;
        top[j] = c == 0 ? 0 : static_cast<int>(addr[c - 1] + c - addr[c]);  // first stored row of column c
        col[j] = k + addr[c];                                               // col[j][m] = entry (m, c)
        highest = std::min(highest, top[j]);
        diagonal[j] = col[j][c];
    }
    for (int R = Down4(highest); R < c1; R += 4) {
        // The panel's columns are read a block further down each time: ask for their rows a few
        // blocks ahead, as no prefetcher follows two dozen columns at once.
        for (int j = 0; j < c1 - c0; ++j) __builtin_prefetch(col[j] + R + kAhead);
        // The block's factor columns (rows past the last equation stand in with the first).
        const double* x[4];
        int rowTop[4];
        for (int q = 0; q < 4; ++q) {
            const int r = R + q < numEq ? R + q : R;
            x[q] = k + addr[r];
            rowTop[q] = r == 0 ? 0 : static_cast<int>(addr[r - 1] + r - addr[r]);
        }
        // The entries (r, c) of the rows r = R + q0 .. R + q1 - 1 of column j alone. The other
        // rows start where the first of them does, so as not to widen the steps that start.
        const auto reduceOne = [&](int j, int q0, int q1) {
            double* const ys[1] = {col[j]};
            int lo[4][1];
            for (int q = 0; q < 4; ++q) lo[q][0] = std::max(rowTop[q >= q0 && q < q1 ? q : q0], top[j]);
            ReduceBlock<1>(x, ys, lo, R, q0, q1);
        };
        // The panel's columns within the block: their rows in the block, then their pivots.
        for (int c = std::max(R, c0); c < std::min(R + 4, c1); ++c) {
            const int j = c - c0;
            double* y = col[j];
            const int tc = top[j];
            if (std::max(R, tc) < c) reduceOne(j, std::max(R, tc) - R, c - R);
            y[c] -= ScaleByPivots(y, pivot, tc, c);
            pivot[c] = y[c];
        }
        // The columns past the block: the block's rows at or below their tops, three columns at a
        // time; rows above a column's top are not stored, and a column whose top falls within the
        // block takes its rows alone.
        double* ys[kTile];
        int lo[4][kTile];
        int taken = 0;  // columns waiting in ys
        for (int c = std::max(R + 4, c0); c < c1; ++c) {
            const int j = c - c0;
            if (top[j] > R) {
                if (top[j] < R + 4) reduceOne(j, top[j] - R, 4);
                continue;
            }
            ys[taken] = col[j];
            for (int q = 0; q < 4; ++q) lo[q][taken] = std::max(rowTop[q], top[j]);
            if (++taken == kTile) {
                ReduceBlock<kTile>(x, ys, lo, R, 0, 4);
                taken = 0;
            }
        }
        if (taken == 2) {
            int lo2[4][2];
            for (int q = 0; q < 4; ++q) lo2[q][0] = lo[q][0], lo2[q][1] = lo[q][1];
            ReduceBlock<2>(x, ys, lo2, R, 0, 4);
        } else if (taken == 1) {
            int lo1[4][1];
            for (int q = 0; q < 4; ++q) lo1[q][0] = lo[q][0];
            ReduceBlock<1>(x, ys, lo1, R, 0, 4);
        }
    }
}

// Forward reduction with L of the right-hand side x (N entries) with the factorized array k.
KORVAL_INLINE void ForwardReduce(const std::int64_t* addr, const double* k, double* x, int numEq)
{
    for (int i = 1; i < numEq; ++i) {
        const std::int64_t ai = addr[i];
        const int ti = static_cast<int>(addr[i - 1] + i - ai);
        x[i] -= DotKernel(k + ai + ti, x + ti, i - ti);
    }
}

// Back substitution with L^T, column by column.
KORVAL_INLINE void BackSubstitute(const std::int64_t* addr, const double* k, double* x, int numEq)
{
    for (int c = numEq - 1; c >= 1; --c) {
        const std::int64_t ac = addr[c];
        const int tc = static_cast<int>(addr[c - 1] + c - ac);
        const double xc = x[c];
        const double* col = k + ac;
        for (int m = tc; m < c; ++m) x[m] -= col[m] * xc;
    }
}

// Forward reduction with L, scaling by D and back substitution with L^T of the right-hand side
// x (N entries) with the factorized array k.
KORVAL_CLONES void SubstituteColumns(const std::int64_t* addr, const double* k, double* x, int numEq)
{
    ForwardReduce(addr, k, x, numEq);
    for (int i = 0; i < numEq; ++i) x[i] /= k[addr[i] + i];
    BackSubstitute(addr, k, x, numEq);
}

// SubstituteColumns, with the same operations on x, measuring on the way the work of the
// solution, sum of |y_i^2 / d_i| (y the reduced right-hand side), in all and over the weak
// equations, those whose pivot is below limit times their reference (reference[i] > 0).
KORVAL_CLONES void SubstituteMeasuring(const std::int64_t* addr, const double* k, double* x, int numEq,
                                       const double* reference, double limit, double& weakWork, double& allWork)
{
    ForwardReduce(addr, k, x, numEq);
    double weak = 0.0, all = 0.0;
    for (int i = 0; i < numEq; ++i) {
        const double y = x[i], d = k[addr[i] + i];
        x[i] = y / d;
        const double work = std::fabs(y * x[i]);
        all += work;
        if (reference[i] > 0.0 && d < limit * reference[i]) weak += work;
    }
    weakWork = weak;
    allWork = all;
    BackSubstitute(addr, k, x, numEq);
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
            recorder.Fatal(Msg::kSystemOutOfMemory);
        } catch (const std::length_error&) {
            recorder.Fatal(Msg::kSystemOutOfMemory);
        }
        Refactorize(kept, system.K, first);
        keptSystem = &system;
        keptVersion = system.KVersion;
        system.TrackChanges();
        CheckKeptPivots(system);
    }
    if (X.data() != B.data()) std::copy_n(B.begin(), n, X.begin());
    if (keptWeakEquation < 0) {
        lastSolve = MechanismCheck{};
        Substitute(kept, X);
        return;
    }
    double weakWork = 0.0, allWork = 0.0;
    SubstituteMeasuring(KAddressIndex, kept.data(), X.data(), numEq, referencePivots.data(), kMechanism, weakWork,
                        allWork);
    CheckSolution(X);
    lastSolve = {keptWeakEquation, keptWeakRatio, allWork > 0.0 ? weakWork / allWork : 0.0};
}

void GaussSolver::CheckKeptPivots(const SystemEquation& system)
{
    keptWeakEquation = -1;
    keptWeakRatio = 1.0;
    if (referenceSystem == nullptr) {
        referenceSystem = &system;
        referencePivots.assign(pivots.begin(), pivots.begin() + numEq);
        return;
    }
    if (referenceSystem != &system) return;  // the reference is of the first system only
    for (int c = 0; c < numEq; ++c) {
        const double reference = referencePivots[static_cast<std::size_t>(c)];
        if (!(reference > 0.0)) continue;
        const double ratio = pivots[static_cast<std::size_t>(c)] / reference;
        if (ratio < keptWeakRatio) {
            keptWeakRatio = ratio;
            keptWeakEquation = c;
        }
    }
    if (!(keptWeakRatio < kMechanism)) keptWeakEquation = -1;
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

Msg::Text GaussSolver::EquationPart(int equation) const
{
    if (!equationNamer) return {};
    const EquationNode named = equationNamer(equation);
    return named.node.empty() ? Msg::Make(Msg::kEquationOfNoNode)
                              : Msg::Make(Msg::kEquationOfNode, named.node, named.dof);
}

Format::StopPlace GaussSolver::EquationPlace(int equation) const
{
    Format::StopPlace place;
    place.equation = equation + 1;
    if (equationNamer) {
        EquationNode named = equationNamer(equation);
        place.node = std::move(named.node);
        place.dof = std::move(named.dof);
    }
    return place;
}

void GaussSolver::WarnWeakPivot(int equation, double pivot, double diagonal)
{
    if (warned.empty()) warned.assign(static_cast<std::size_t>(numEq), false);
    if (warned[static_cast<std::size_t>(equation)]) return;
    warned[static_cast<std::size_t>(equation)] = true;
    recorder.Say(Msg::kNearlySingular, equation + 1, EquationPart(equation), pivot, std::fabs(pivot / diagonal));
}

void GaussSolver::Factorize(std::span<double> a, int firstColumn)
{
    assert(a.size() >= static_cast<std::size_t>(ProfileSize()) && "a != NULL");
    assert(firstColumn >= 0);
    ++factorizationCount;
    const std::int64_t* addr = KAddressIndex;
    double* k = a.data();
    // The pivots in one array, for the scaling of the columns; those of the columns kept are
    // taken from a.
    const int first = std::min(firstColumn, numEq);
    pivots.resize(static_cast<std::size_t>(numEq));
    for (int m = 0; m < first; ++m) pivots[m] = k[addr[m] + m];
    double diagonal[kPanel];
    // Panels end on multiples of four, so that the blocks of rows stay aligned.
    for (int c0 = first; c0 < numEq;) {
        const int c1 = std::min(Down4(c0 + kPanel), numEq);
        const int width = c1 - c0;
        FactorizePanel(addr, k, pivots.data(), numEq, c0, c1, diagonal);
        for (int j = 0; j < width; ++j) {
            const int c = c0 + j;
            const double d = k[addr[c] + c];
            // A pivot that is (nearly) zero, or not a number at all, means no stable solution.
            if (!(std::fabs(d) >= 1e-32) || !std::isfinite(d)) {
                recorder.Fatal(EquationPlace(c), Msg::kZeroPivot, c + 1, c + 1, c + 1);
            }
            if (std::fabs(d) < kLostDiagonal * std::fabs(diagonal[j])) WarnWeakPivot(c, d, diagonal[j]);
        }
        c0 = c1;
    }
}

void GaussSolver::Substitute(std::span<const double> a, std::span<double> v) const
{
    assert(a.size() >= static_cast<std::size_t>(ProfileSize()) && v.size() >= static_cast<std::size_t>(numEq) &&
           "a != NULL && b != NULL");
    SubstituteColumns(KAddressIndex, a.data(), v.data(), numEq);
    CheckSolution(v);
}

void GaussSolver::CheckSolution(std::span<const double> v) const
{
    const double* x = v.data();
    // A solution that is no longer a finite number (a structure that has lost its stability under
    // its loads, whose response grew past the range of a double, or loads that were not finite)
    // would run on to "succeeded" with NaN results: stop, naming the first such equation.
    for (int i = 0; i < numEq; ++i)
        if (!std::isfinite(x[i])) {
            recorder.Fatal(EquationPlace(i), Msg::kSolutionNotFinite, i + 1, EquationPart(i));
        }
}
