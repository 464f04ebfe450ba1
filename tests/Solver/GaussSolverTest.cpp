/*
 * Checks that GaussSolver factorizes and solves symmetric systems held in skyline form, where each
 * column is stored from its top row down to the diagonal and entry (r, c) sits at addr[c] + r.
 * Solve works from an untouched matrix, while Factorize overwrites its argument with L and D,
 * which Substitute then uses to turn a right-hand side into the solution. Results are compared
 * with hand-worked values or a dense solve, and unusable pivots must end in EngineExit with an
 * exact message.
 */
#include "Solver/GaussSolver.h"

#include "Solver/RecorderFixture.h"
#include "Solver/Skyline.h"
#include "Utility/EngineExit.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

namespace {

using namespace skyline_test;
using GaussSolverTest = RecorderFixture;

TEST_F(GaussSolverTest, SolvesTheTwoByTwoSystemAndLeavesKUnchanged)
{
    const std::vector<std::int64_t> addr = {0, 1};
    const std::vector<double> K = {4.0, 2.0, 3.0};
    const std::vector<double> b = {2.0, 1.0};
    // Starting from -1 shows that both entries are really written, including the one whose answer
    // is zero.
    std::vector<double> x(2, -1.0);
    GaussSolver solver(addr.data(), 2, *recorder);
    EXPECT_EQ(solver.ProfileSize(), 3);
    solver.Solve(x, K, b);
    EXPECT_DOUBLE_EQ(x[0], 0.5);
    // An absolute tolerance is used because a comparison in units of last place is too strict
    // around zero.
    EXPECT_NEAR(x[1], 0.0, 1e-15);
    EXPECT_EQ(K, (std::vector<double>{4.0, 2.0, 3.0}));
    EXPECT_EQ(b, (std::vector<double>{2.0, 1.0}));
}

TEST_F(GaussSolverTest, FactorizeLeavesDOnTheDiagonalAndLAboveIt)
{
    // [[4, 2], [2, 3]] = L D L^T with L(1, 0) = 0.5, D = (4, 2).
    const std::vector<std::int64_t> addr = {0, 1};
    std::vector<double> K = {4.0, 2.0, 3.0};
    GaussSolver(addr.data(), 2, *recorder).Factorize(K);
    // The entry above the diagonal becomes 2 / 4 = 0.5 and the second pivot 3 - 0.5 * 2 = 2. These
    // are exact in binary, so plain equality holds.
    EXPECT_EQ(K, (std::vector<double>{4.0, 0.5, 2.0}));
}

TEST_F(GaussSolverTest, ThreeEquationProfileAddressesItsEntries)
{
    // Tops (0, 0, 1): heights 1, 2, 2, storage 5, addr (0, 1, 2); (1, 2) at 3, (2, 2) at 4.
    const Dense A = {{5, 1, 0}, {1, 4, 2}, {0, 2, 6}};
    const Skyline s = Store(A, {0, 0, 1});
    EXPECT_EQ(s.addr, (std::vector<std::int64_t>{0, 1, 2}));
    // Column 2 starts at row 1, so the zero at (0, 2) takes no storage.
    EXPECT_EQ(s.K, (std::vector<double>{5, 1, 4, 2, 6}));
    const std::vector<double> b = {1, 2, 3};
    std::vector<double> x(3);
    GaussSolver(s.addr.data(), 3, *recorder).Solve(x, s.K, b);
    const auto expected = DenseSolve(A, b);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], expected[i], 1e-14);
}

TEST_F(GaussSolverTest, DiagonalMatrixDividesEachEntry)
{
    const Dense A = {{2, 0, 0}, {0, 4, 0}, {0, 0, 8}};
    // Each column starts at its own diagonal, so only three values are stored and there is nothing
    // to eliminate.
    const Skyline s = Store(A, {0, 1, 2});
    const std::vector<double> b = {1, 1, 1};
    std::vector<double> x(3);
    GaussSolver(s.addr.data(), 3, *recorder).Solve(x, s.K, b);
    EXPECT_EQ(x, (std::vector<double>{0.5, 0.25, 0.125}));
}

TEST_F(GaussSolverTest, LeadingZeroInAColumnStaysZeroInL)
{
    // Column 2 reaches row 0 but its first entry is 0.
    const Dense A = {{4, 1, 0}, {1, 5, 2}, {0, 2, 6}};
    Skyline s = Store(A, {0, 0, 0});
    GaussSolver(s.addr.data(), 3, *recorder).Factorize(s.K);
    // The full columns take 1, 2 and 3 places, so column 2 begins at index 3 and this reads its
    // row 0 entry.
    EXPECT_EQ(s.K[static_cast<std::size_t>(s.addr[2] + 0)], 0.0);
}

TEST_F(GaussSolverTest, IndefiniteButRegularMatrixIsSolved)
{
    const Dense A = {{1, 2}, {2, 1}};
    const Skyline s = Store(A, {0, 0});
    std::vector<double> x(2);
    // The pivots are 1 and 1 - 2 * 2 = -3: a negative pivot is accepted, since only its size and
    // finiteness matter.
    GaussSolver(s.addr.data(), 2, *recorder).Solve(x, s.K, std::vector<double>{3, 3});
    EXPECT_NEAR(x[0], 1.0, 1e-15);
    EXPECT_NEAR(x[1], 1.0, 1e-15);
}

// Random symmetric positive-definite matrices with ragged profiles (every column its own
// top), long enough columns to run the vectorised dot product and its tail, compared with a
// dense solve.
TEST_F(GaussSolverTest, RaggedProfilesMatchADenseSolve)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const int n : {1, 5, 17, 40}) {
        for (const int maxHeight : {1, 3, 12, 40}) {
            std::vector<int> tops(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c) {
                // Limits the column to maxHeight entries, diagonal included: column 10 with a
                // height of 3 can start no higher than row 8. A height of 1 gives a diagonal
                // matrix.
                const int lowest = std::max(0, c - maxHeight + 1);
                tops[c] = std::uniform_int_distribution<int>(lowest, c)(rng);
            }
            Dense A(n, std::vector<double>(n, 0.0));
            for (int c = 0; c < n; ++c)
                for (int r = tops[c]; r < c; ++r) A[r][c] = A[c][r] = value(rng);
            for (int i = 0; i < n; ++i) {
                double rowSum = 0.0;
                // The diagonal is still zero here, so the sum covers only the off-diagonal
                // entries. Exceeding it by at least 1 keeps the matrix positive definite and the
                // solution no larger than the largest load, which suits the absolute tolerance
                // below.
                for (int j = 0; j < n; ++j) rowSum += std::fabs(A[i][j]);
                A[i][i] = rowSum + 1.0 + std::fabs(value(rng));  // diagonally dominant
            }
            const Skyline s = Store(A, tops);
            std::vector<double> b(static_cast<std::size_t>(n));
            for (auto& e : b) e = value(rng);

            GaussSolver solver(s.addr.data(), n, *recorder);
            std::vector<double> x(static_cast<std::size_t>(n));
            solver.Solve(x, s.K, b);
            const auto expected = DenseSolve(A, b);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(x[i], expected[i], 1e-12) << "n=" << n << " height=" << maxHeight << " i=" << i;

            // One factorization serves several right-hand sides.
            std::vector<double> f = s.K;
            solver.Factorize(f);
            std::vector<double> y = b;
            // y enters as the right-hand side and leaves as the solution; f is only read, so it
            // can serve again.
            solver.Substitute(f, y);
            for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], x[i], 1e-14);
        }
    }
}

TEST_F(GaussSolverTest, CloneSolvesOnTheSameLayout)
{
    const std::vector<std::int64_t> addr = {0, 1};
    GaussSolver solver(addr.data(), 2, *recorder);
    const std::unique_ptr<GaussSolver> copy(solver.Clone());
    // The pointers are compared, not the contents: the clone shares the address array and the
    // recorder, so both must outlive it.
    EXPECT_EQ(copy->KAddressIndex, addr.data());
    EXPECT_EQ(copy->numEq, 2);
    EXPECT_EQ(&copy->recorder, recorder.get());
    std::vector<double> x(2);
    copy->Solve(x, std::vector<double>{4, 2, 3}, std::vector<double>{2, 1});
    EXPECT_DOUBLE_EQ(x[0], 0.5);
}

// The equation number in the message counts from 1, as does failingEquation.
std::string UnstableText(int i)
{
    const std::string n = std::to_string(i);
    return "Diagonal element equals to 0 in stiffness matrix!\nK[" + n + "," + n +
           "] = 0\nStructural system is unstable!\nCheck DOF ID Table in .Echo file for DOF " + n +
           " and its associated elements.\nExit execute!";
}

struct PivotCase {
    const char* name;
    Dense A;
    int failingEquation;
};

// Each matrix stops the factorization at the named equation with the unstable-structure message,
// in the error stream and in the echo file.
TEST_F(GaussSolverTest, UnusablePivotEndsTheRunNamingTheEquation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The singular case fails at equation 2 because 1 - 1 * 1 = 0. The off-diagonal NaN shows up
    // only at equation 3, when elimination carries it into that pivot.
    const PivotCase cases[] = {
        {"singular", {{1, 1}, {1, 1}}, 2},
        {"zero first pivot", {{0, 1}, {1, 1}}, 1},
        {"pivot below 1e-32", {{1, 0, 0}, {0, 1e-33, 0}, {0, 0, 1}}, 2},
        {"NaN on the diagonal", {{1, 0, 0}, {0, nan, 0}, {0, 0, 1}}, 2},
        {"NaN off the diagonal", {{1, 0, 0}, {0, 1, nan}, {0, nan, 1}}, 3},
        {"infinite pivot", {{1, 0}, {0, inf}}, 2},
        {"negative infinite pivot", {{-inf, 0}, {0, 1}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The error stream is compared as a whole, so each case must start with it empty; the echo
        // keeps growing and is only searched.
        err.str("");
        const int n = static_cast<int>(c.A.size());
        // Full columns store every entry on and above the diagonal, so the zeros and NaNs all
        // reach the solver.
        std::vector<int> tops(static_cast<std::size_t>(n), 0);
        const Skyline s = Store(c.A, tops);
        std::vector<double> x(static_cast<std::size_t>(n));
        GaussSolver solver(s.addr.data(), n, *recorder);
        EXPECT_THROW(solver.Solve(x, s.K, std::vector<double>(static_cast<std::size_t>(n), 1.0)), EngineExit);
        EXPECT_EQ(err.str(), "\n" + UnstableText(c.failingEquation) + "\n");
        EXPECT_NE(EchoText().find("\n" + UnstableText(c.failingEquation) + "\n"), std::string::npos);
    }
}

TEST_F(GaussSolverTest, PivotJustAboveTheThresholdIsAccepted)
{
    // The columns are uncoupled, so the second pivot is exactly 1e-31, ten times the 1e-32 limit.
    // It also keeps all of its diagonal, so no near-singular warning is due and the error stream
    // stays empty.
    const Dense A = {{1, 0}, {0, 1e-31}};
    const Skyline s = Store(A, {0, 1});
    std::vector<double> x(2);
    GaussSolver(s.addr.data(), 2, *recorder).Solve(x, s.K, std::vector<double>{1, 1e-31});
    EXPECT_DOUBLE_EQ(x[1], 1.0);
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
