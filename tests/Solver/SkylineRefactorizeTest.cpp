// The skyline factorization's bits: the blocked kernels against a plain factorization one entry at
// a time with the same sums, and a factorization restarted from a column against the
// factorization from the first column.

#include "Solver/GaussSolver.h"

#include "Solver/RecorderFixture.h"
#include "Solver/Skyline.h"
#include "SystemEquation/SystemEquation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using SkylineRefactorizeTest = RecorderFixture;

// A fixed linear congruential sequence, so that the matrices are the same on every platform.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state(seed) {}
    double Uniform()  // in [-1, 1)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
    int Below(int n) { return static_cast<int>((Uniform() + 1.0) * 0.5 * n); }

private:
    std::uint64_t state;
};

enum class Shape {
    band,    // every column holds the same number of rows above its diagonal
    ragged,  // each column's height drawn at random up to the given one
    frame,   // groups of six columns (a node's DOFs) sharing a top, with columns of the diagonal alone
};

struct Profile {
    const char* name;
    Shape shape;
    int n;
    int height;  // rows above the diagonal, at most
};

// Tops of column c for the profile, drawn from seq.
std::vector<int> Tops(const Profile& p, Sequence& seq)
{
    std::vector<int> tops(static_cast<std::size_t>(p.n));
    int groupTop = 0;
    for (int c = 0; c < p.n; ++c) {
        const int lowest = std::max(0, c - p.height);
        switch (p.shape) {
        case Shape::band: tops[c] = lowest; break;
        case Shape::ragged: tops[c] = std::max(lowest, c - seq.Below(p.height + 1)); break;
        case Shape::frame:
            if (c % 6 == 0) groupTop = std::max(0, c - seq.Below(p.height + 1));
            tops[c] = seq.Below(9) == 0 ? c : std::max(groupTop, lowest);
            break;
        }
    }
    return tops;
}

// A symmetric, diagonally dominant matrix on the profile's tops.
skyline_test::Dense SpdMatrix(const std::vector<int>& tops, Sequence& seq)
{
    const int n = static_cast<int>(tops.size());
    skyline_test::Dense A(n, std::vector<double>(n, 0.0));
    for (int c = 0; c < n; ++c)
        for (int r = tops[c]; r < c; ++r) A[r][c] = A[c][r] = seq.Uniform();
    for (int i = 0; i < n; ++i) {
        double rowSum = 0.0;
        for (int j = 0; j < n; ++j) rowSum += std::fabs(A[i][j]);
        A[i][i] = rowSum + 0.5 + std::fabs(seq.Uniform());
    }
    return A;
}

// FNV-1a over the bytes of the doubles.
std::uint64_t Digest(const std::vector<double>& v)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const double x : v) {
        unsigned char bytes[sizeof x];
        std::memcpy(bytes, &x, sizeof x);
        for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The factorization one entry at a time, column by column, with the sums as the solver defines
// them. An off-diagonal entry (r, c): the rows m before the multiple of four at or below r in four
// lanes, lane l taking the rows with m % 4 == l in increasing m from zero, the lanes combined as
// (l0 + l2) + (l1 + l3), then the rows from that multiple of four on one by one. A diagonal: all
// its rows in the lanes.
std::vector<double> PlainFactor(const skyline_test::Skyline& s, const std::vector<int>& tops)
{
    std::vector<double> a = s.K;
    auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(s.addr[c] + r)]; };
    const int n = static_cast<int>(tops.size());
    for (int c = 0; c < n; ++c) {
        for (int r = tops[c] + 1; r < c; ++r) {
            const int lo = std::max(tops[r], tops[c]), block = r - r % 4;
            double lane[4] = {0.0, 0.0, 0.0, 0.0};
            for (int m = lo; m < block; ++m) lane[m % 4] += at(m, r) * at(m, c);
            double sum = (lane[0] + lane[2]) + (lane[1] + lane[3]);
            for (int m = std::max(lo, block); m < r; ++m) sum += at(m, r) * at(m, c);
            at(r, c) -= sum;
        }
        double lane[4] = {0.0, 0.0, 0.0, 0.0};
        for (int m = tops[c]; m < c; ++m) {
            const double g = at(m, c);
            at(m, c) = g / at(m, m);
            lane[m % 4] += g * at(m, c);
        }
        at(c, c) -= (lane[0] + lane[2]) + (lane[1] + lane[3]);
    }
    return a;
}

// Lengths that leave every tail of the blocks of four rows and of the groups of columns: odd sizes,
// heights one below and above the multiples of four and eight, a band wider than the matrix,
// panels of columns whose tops lie within, above and below each block of rows.
const Profile kProfiles[] = {
    {"band 61, height 13", Shape::band, 61, 13},     {"band 200, height 37", Shape::band, 200, 37},
    {"band 90, height 100", Shape::band, 90, 100},   {"band 130, height 8", Shape::band, 130, 8},
    {"ragged 97, height 31", Shape::ragged, 97, 31}, {"ragged 150, height 70", Shape::ragged, 150, 70},
    {"frame 211, height 47", Shape::frame, 211, 47}, {"frame 300, height 90", Shape::frame, 300, 90},
    {"band 7, height 2", Shape::band, 7, 2},         {"ragged 3, height 3", Shape::ragged, 3, 3},
    {"ragged 400, height 5", Shape::ragged, 400, 5}, {"frame 257, height 130", Shape::frame, 257, 130},
};

// Digests of the factors of the profiles above (seed 7 + the profile's place in the table).
const std::uint64_t kFactorDigests[] = {
    0x684dd0eba22fc185ull, 0x81d9208b10494727ull, 0x90871b79ca46292aull, 0x5d53c366a50ddea2ull,
    0x98646ff6512f9484ull, 0x6b95bc72b159c1f5ull, 0xd1ee644979d61988ull, 0xbcb6107b4cba0d40ull,
    0x7dec038924650033ull, 0x98feb1ba1270ec3dull, 0xcaa556a25575dbedull, 0x5b9a5e810c0aeed7ull,
};

TEST_F(SkylineRefactorizeTest, FactorsHaveTheBitsOfThePlainFactorization)
{
    for (std::size_t i = 0; i < std::size(kProfiles); ++i) {
        const Profile& p = kProfiles[i];
        SCOPED_TRACE(p.name);
        Sequence seq(7 + i);
        const std::vector<int> tops = Tops(p, seq);
        skyline_test::Skyline s = skyline_test::Store(SpdMatrix(tops, seq), tops);
        const std::vector<double> plain = PlainFactor(s, tops);
        GaussSolver(s.addr.data(), p.n, *recorder).Factorize(s.K);
        EXPECT_TRUE(SameBits(s.K, plain));
        EXPECT_EQ(Digest(s.K), kFactorDigests[i]) << std::hex << Digest(s.K);
    }
}

// A factor restarted at column f of a matrix whose columns from f on changed has the bits of the
// factorization from the first column; only the columns from f on are copied.
TEST_F(SkylineRefactorizeTest, RestartFromTheFirstChangedColumnEqualsTheWholeFactorization)
{
    for (std::size_t i = 0; i < std::size(kProfiles); ++i) {
        const Profile& p = kProfiles[i];
        Sequence seq(100 + i);
        const std::vector<int> tops = Tops(p, seq);
        const skyline_test::Dense A = SpdMatrix(tops, seq);
        for (const int first : {0, 1, p.n / 2, p.n - 1, p.n}) {
            SCOPED_TRACE(std::string(p.name) + ", first changed column " + std::to_string(first));
            skyline_test::Dense changed = A;
            for (int c = first; c < p.n; ++c)
                for (int r = tops[c]; r <= c; ++r) {
                    const double d = r == c ? 1.0 + std::fabs(seq.Uniform()) : 0.25 * seq.Uniform();
                    changed[r][c] += d;
                    changed[c][r] = changed[r][c];
                }
            for (int c = first; c < p.n; ++c) changed[c][c] += 4.0;  // stays dominant
            const skyline_test::Skyline before = skyline_test::Store(A, tops);
            const skyline_test::Skyline after = skyline_test::Store(changed, tops);
            GaussSolver solver(before.addr.data(), p.n, *recorder);

            std::vector<double> whole = after.K;
            solver.Factorize(whole);
            std::vector<double> restarted = before.K;
            solver.Factorize(restarted);
            solver.Refactorize(restarted, after.K, first);
            EXPECT_TRUE(SameBits(restarted, whole));
            EXPECT_EQ(solver.ColumnStart(first), first == 0 ? 0 : before.addr[first - 1] + first);
        }
    }
}

// The kept factorization of SolveSystem follows the lowest column changed since it was taken,
// over several changes, and starts afresh for another system: every solution has the bits of a
// factorization of the whole matrix.
TEST_F(SkylineRefactorizeTest, KeptFactorizationRestartsFromTheLowestChange)
{
    const Profile p = {"frame", Shape::frame, 120, 40};
    Sequence seq(31);
    const std::vector<int> tops = Tops(p, seq);
    const skyline_test::Skyline s = skyline_test::Store(SpdMatrix(tops, seq), tops);
    SystemEquation system(p.n, static_cast<std::int64_t>(s.K.size()), *recorder);
    system.K = s.K;
    system.StiffnessChanged();
    GaussSolver solver(s.addr.data(), p.n, *recorder);
    std::vector<double> b(static_cast<std::size_t>(p.n));
    for (double& e : b) e = seq.Uniform();

    auto expectWholeFactorizationBits = [&]() {
        std::vector<double> x(b.size()), y(b.size());
        solver.SolveSystem(system, x, b);
        GaussSolver(s.addr.data(), p.n, *recorder).Solve(y, system.K, b);
        EXPECT_TRUE(SameBits(x, y));
    };
    // Adds to the diagonal of column c, telling the system so.
    auto change = [&](int c, int told) {
        system.K[static_cast<std::size_t>(s.addr[c] + c)] += 1.5;
        system.StiffnessChanged(told);
    };
    expectWholeFactorizationBits();
    change(90, 90);
    expectWholeFactorizationBits();
    change(70, 70);
    change(100, 100);
    expectWholeFactorizationBits();
    change(119, 119);
    expectWholeFactorizationBits();

    // Another system's solution in between: the kept factor is of that one.
    SystemEquation other(p.n, static_cast<std::int64_t>(s.K.size()), *recorder);
    other.K = s.K;
    other.StiffnessChanged();
    std::vector<double> x(b.size());
    solver.SolveSystem(other, x, b);
    change(80, 80);
    expectWholeFactorizationBits();
}

}  // namespace
