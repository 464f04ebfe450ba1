/*
 * Runs the subspace eigensolver on small models and checks its eigenvalues, mode shapes, echo text
 * and ways of failing. Each model starts as a dense matrix, which Store packs into the skyline
 * arrays the solver takes. RunSubspace sizes the output and calls the solver, and the dense matrix
 * then serves again to check the modes independently of the skyline storage. Expected eigenvalues
 * come from closed formulas, so no second eigensolver is needed.
 */
#include "Solver/SubSpaceMethod.h"

#include "Solver/RecorderFixture.h"
#include "Solver/Skyline.h"
#include "Utility/EngineExit.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <regex>

namespace {

using namespace skyline_test;
using SubSpaceMethodTest = RecorderFixture;

// Shear building of n equal storeys (storey stiffness k, floor mass m), fixed at the base:
// tridiagonal K with 2k on the diagonal except k at the roof, -k off the diagonal.
Dense ShearBuilding(int n, double k)
{
    Dense A(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
        // For n = 2 this gives [2k -k; -k k]: the roof has no storey above it, hence the single k.
        A[i][i] = i + 1 < n ? 2 * k : k;
        if (i + 1 < n) A[i][i + 1] = A[i + 1][i] = -k;
    }
    return A;
}

std::vector<int> BandTops(int n, int halfBand)
{
    std::vector<int> tops(static_cast<std::size_t>(n));
    // A half band of 1 gives tops 0, 0, 1, 2, ... for a tridiagonal matrix; 0 leaves each column
    // its diagonal alone.
    for (int c = 0; c < n; ++c) tops[c] = std::max(0, c - halfBand);
    return tops;
}

// X holds q vectors end to end, vector i starting at i * numEq. The block size q can exceed the p
// modes asked for, and the tests check accuracy for the first p only.
struct Result {
    std::vector<double> X, lambda;
    int q;
};

Result RunSubspace(SubSpaceMethod& method, const Skyline& s, const std::vector<double>& M, int p)
{
    Result r;
    r.q = method.BlockSize(p);
    // Filled with 7 rather than 0, so that a solver counting on cleared output arrays would show
    // up in the results.
    r.X.assign(static_cast<std::size_t>(r.q) * method.numEq, 7.0);
    r.lambda.assign(static_cast<std::size_t>(r.q), 7.0);
    method.Solve(r.X, r.lambda, s.K, M, p);
    return r;
}

// x_i^T A x_j for dense A.
double Form(const Dense& A, const double* xi, const double* xj)
{
    double s = 0.0;
    for (std::size_t r = 0; r < A.size(); ++r)
        for (std::size_t c = 0; c < A.size(); ++c) s += xi[r] * A[r][c] * xj[c];
    return s;
}

Dense Diagonal(const std::vector<double>& d)
{
    Dense A(d.size(), std::vector<double>(d.size(), 0.0));
    for (std::size_t i = 0; i < d.size(); ++i) A[i][i] = d[i];
    return A;
}

// The eigenvectors must be mass-orthonormal and stiffness-orthogonal with x^T K x = lambda, to
// the accuracy of the Jacobi rotations, which stop at off-diagonal terms of 1e-5 relative.
void ExpectOrthonormalModes(const Dense& K, const std::vector<double>& M, const Result& r, int count)
{
    const std::size_t n = M.size();
    const Dense Md = Diagonal(M);
    // Both forms are symmetric, so the pairs with j <= i cover all of them.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j <= i; ++j) {
            const double* xi = r.X.data() + i * n;
            const double* xj = r.X.data() + j * n;
            EXPECT_NEAR(Form(Md, xi, xj), i == j ? 1.0 : 0.0, 1e-5) << i << "," << j;
            EXPECT_NEAR(Form(K, xi, xj), i == j ? r.lambda[i] : 0.0, 1e-5 * r.lambda[i]) << i << "," << j;
        }
}

TEST_F(SubSpaceMethodTest, BlockSizeIsTheSmallestOfTwicePFivePlusPAndN)
{
    const struct {
        // The expected q is min(2p, p + 5, N): p = 3 gives min(6, 8, 100) = 6, p = 10 gives 15,
        // and N = 12 cuts that 15 down to 12. In the last case N = 1 is below even p.
        int N, p, q;
    } cases[] = {{100, 3, 6}, {100, 10, 15}, {12, 10, 12}, {100, 1, 2}, {2, 1, 2}, {1, 3, 1}};
    const std::vector<std::int64_t> addr(100, 0);
    for (const auto& c : cases)
        EXPECT_EQ(SubSpaceMethod(addr.data(), c.N, *recorder).BlockSize(c.p), c.q) << c.N << " " << c.p;
}

TEST_F(SubSpaceMethodTest, TwoEqualIndependentSpringsGiveKOverMTwiceWithUnitMassVectors)
{
    const double k = 400.0, m = 4.0;
    const Skyline s = Store(Diagonal({k, k}), {0, 1});
    const std::vector<double> M = {m, m};
    SubSpaceMethod method(s.addr.data(), 2, *recorder);
    const Result r = RunSubspace(method, s, M, 2);
    ASSERT_EQ(r.q, 2);
    EXPECT_NEAR(r.lambda[0], k / m, 1e-10);
    EXPECT_NEAR(r.lambda[1], k / m, 1e-10);
    // With a repeated eigenvalue any orthonormal pair in its plane is a valid answer, so the
    // vectors are checked through their products and not by component.
    ExpectOrthonormalModes(Diagonal({k, k}), M, r, 2);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// Fixed-base shear buildings of n equal storeys: omega_j^2 = k/m (2 - 2 cos((2j - 1) pi / (2n + 1))),
// which gives (3 -+ sqrt 5)/2 k/m for two storeys.
TEST_F(SubSpaceMethodTest, ShearBuildingsMatchTheirClosedFormFrequencies)
{
    const double k = 2.5e4, m = 12.0;
    // For two storeys the angles are pi/5 and 3 pi/5; this ties the cosine formula to the radicals
    // before the solver is judged by it.
    EXPECT_NEAR(2 - 2 * std::cos(std::numbers::pi / 5), (3 - std::sqrt(5.0)) / 2, 1e-15);
    EXPECT_NEAR(2 - 2 * std::cos(3 * std::numbers::pi / 5), (3 + std::sqrt(5.0)) / 2, 1e-15);
    const struct {
        int storeys, p;
    } cases[] = {{2, 2}, {2, 1}, {3, 3}, {3, 1}, {10, 3}, {25, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("storeys " + std::to_string(c.storeys) + ", modes " + std::to_string(c.p));
        const Dense K = ShearBuilding(c.storeys, k);
        const Skyline s = Store(K, BandTops(c.storeys, 1));
        const std::vector<double> M(static_cast<std::size_t>(c.storeys), m);
        SubSpaceMethod method(s.addr.data(), c.storeys, *recorder);
        const Result r = RunSubspace(method, s, M, c.p);
        for (int j = 1; j <= c.p; ++j) {
            const double exact = k / m * (2 - 2 * std::cos((2 * j - 1) * std::numbers::pi / (2 * c.storeys + 1)));
            EXPECT_NEAR(r.lambda[j - 1], exact, 1e-6 * exact) << "mode " << j;
        }
        // The order is checked over the whole block, including the extra values beyond p whose
        // accuracy is not tested.
        for (int j = 1; j < r.q; ++j) EXPECT_LE(r.lambda[j - 1], r.lambda[j]);
        ExpectOrthonormalModes(K, M, r, c.p);
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

// Two storeys of unequal stiffness and mass: m1 m2 w^4 - (m1 k2 + m2 (k1 + k2)) w^2 + k1 k2 = 0.
TEST_F(SubSpaceMethodTest, UnequalTwoStoreyBuildingMatchesTheCharacteristicEquation)
{
    const double k1 = 3000, k2 = 1200, m1 = 5, m2 = 2;
    const Dense K = {{k1 + k2, -k2}, {-k2, k2}};
    const Skyline s = Store(K, {0, 0});
    const std::vector<double> M = {m1, m2};
    SubSpaceMethod method(s.addr.data(), 2, *recorder);
    const Result r = RunSubspace(method, s, M, 2);
    // Here a = 10, b = 14400 and c = 3.6e6, so the roots are about 322.0 and 1118.0. Both
    // tolerances below scale with the larger one.
    const double b = m1 * k2 + m2 * (k1 + k2), a = m1 * m2, c = k1 * k2;
    const double root = std::sqrt(b * b - 4 * a * c);
    EXPECT_NEAR(r.lambda[0], (b - root) / (2 * a), 1e-9 * r.lambda[1]);
    EXPECT_NEAR(r.lambda[1], (b + root) / (2 * a), 1e-9 * r.lambda[1]);
    ExpectOrthonormalModes(K, M, r, 2);
    // The M-normalised first mode of this building has both floors moving the same way.
    EXPECT_GT(r.X[0] * r.X[1], 0.0);
}

TEST_F(SubSpaceMethodTest, RepeatedCallsGiveIdenticalResultsAndLeaveTheInputsAlone)
{
    const Dense K = ShearBuilding(8, 100.0);
    const Skyline s = Store(K, BandTops(8, 1));
    const std::vector<double> M = {1, 2, 1, 2, 1, 2, 1, 2};
    SubSpaceMethod method(s.addr.data(), 8, *recorder);
    const Result first = RunSubspace(method, s, M, 2);
    const Result second = RunSubspace(method, s, M, 2);
    // Compared exactly, without a tolerance: a random start or state left over from the first call
    // could change the last digits.
    EXPECT_EQ(first.lambda, second.lambda);
    EXPECT_EQ(first.X, second.X);
    EXPECT_EQ(s.K, Store(K, BandTops(8, 1)).K);
    EXPECT_EQ(M, (std::vector<double>{1, 2, 1, 2, 1, 2, 1, 2}));
}

TEST_F(SubSpaceMethodTest, EchoReportsIterationsAndRotations)
{
    const Dense K = ShearBuilding(6, 50.0);
    const Skyline s = Store(K, BandTops(6, 1));
    const std::vector<double> M(6, 1.0);
    SubSpaceMethod method(s.addr.data(), 6, *recorder);
    RunSubspace(method, s, M, 2);
    const std::string echo = EchoText();
    // The match refers to characters inside echo, so the text must be a named string that outlives
    // it.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        echo, match,
        std::regex("   Subspace performs (\\d+) iterations\\.\n   Jacobian performs (\\d+) rotations\\.\n")))
        << echo;
    EXPECT_GE(std::stoi(match[1]), 2);
    // A run that fails to converge reports 30 iterations, so a smaller count means it stopped by
    // converging.
    EXPECT_LT(std::stoi(match[1]), 30);
    EXPECT_GE(std::stoi(match[2]), 1);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(SubSpaceMethodTest, ZeroPivotInKEndsTheRunInTheFactorization)
{
    // Eliminating the first column leaves 1 - 1 * 1 = 0 as the second pivot, which the message
    // names counting from 1.
    const Dense K = {{1, 1}, {1, 1}};
    const Skyline s = Store(K, {0, 0});
    SubSpaceMethod method(s.addr.data(), 2, *recorder);
    // For p = 1 and two equations the block size is 2, hence 2 * 2 entries in X.
    std::vector<double> X(4), lambda(2);
    EXPECT_THROW(method.Solve(X, lambda, s.K, std::vector<double>{1, 1}, 1), EngineExit);
    EXPECT_NE(err.str().find("K[2,2] = 0\nStructural system is unstable!"), std::string::npos) << err.str();
}

TEST_F(SubSpaceMethodTest, NegativeProjectedStiffnessIsFatal)
{
    // The pivots are 1 and -1, neither of them zero, so the factorization does not stop the run
    // and the negative stiffness is met later, in the projected matrix.
    const Dense K = {{1, 0}, {0, -1}};
    const Skyline s = Store(K, {0, 1});
    SubSpaceMethod method(s.addr.data(), 2, *recorder);
    std::vector<double> X(4), lambda(2);
    EXPECT_THROW(method.Solve(X, lambda, s.K, std::vector<double>{1, 1}, 1), EngineExit);
    const std::string text = "\n[K] is not semi-positive!\nCheck the stiffness of the model!\nExit execute!\n";
    EXPECT_EQ(err.str(), text);
    EXPECT_NE(EchoText().find(text), std::string::npos);
}

// Eigenvalues packed closely above the wanted one make the iteration creep: after 30 passes
// the run reports the failure and goes on with the current estimates.
TEST_F(SubSpaceMethodTest, NonConvergenceIsReportedAfterThirtyIterations)
{
    const int n = 40;
    std::vector<double> d(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) d[i] = 1.0 + 0.001 * i;
    const Skyline s = Store(Diagonal(d), BandTops(n, 0));
    const std::vector<double> M(static_cast<std::size_t>(n), 1.0);
    SubSpaceMethod method(s.addr.data(), n, *recorder);
    // The block holds 2 vectors, so the error shrinks per pass by about the ratio of the first to
    // the third eigenvalue, 1 / 1.002; after 30 passes some 94 percent of it is left.
    const Result r = RunSubspace(method, s, M, 1);
    EXPECT_EQ(err.str(), "\n SubSpace Method failed to converge in ModeShape Analysis!\n\n");
    EXPECT_NE(EchoText().find("   Subspace performs 30 iterations.\n"), std::string::npos);
    // Projected estimates stay between the smallest and largest eigenvalue, 1 and 1.039, however
    // far the iteration got, so these bounds hold without convergence.
    EXPECT_GE(r.lambda[0], 1.0 - 1e-12);
    EXPECT_LE(r.lambda[0], 1.0 + 0.001 * (n - 1));
}

}  // namespace
