// The solver's mechanism check: the pivots of the first kept factorization are each equation's
// reference; a later factorization that keeps less than GaussSolver::kMechanism of an equation's
// reference is weak there, and a solution with it tells the share of its work the weak equations
// took. A chain of three springs k1, k2, k3 from a support (equations 1 to 3 along the chain):
// with all three of stiffness 1 the pivots are 2, 3/2 and 1/3.

#include "Solver/GaussSolver.h"

#include "Solver/RecorderFixture.h"
#include "Solver/Skyline.h"
#include "SystemEquation/SystemEquation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace skyline_test;

namespace {

using MechanismCheckTest = RecorderFixture;

Dense Chain(double k1, double k2, double k3) { return {{k1 + k2, -k2, 0.0}, {-k2, k2 + k3, -k3}, {0.0, -k3, k3}}; }

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

TEST_F(MechanismCheckTest, AWeakPivotIsReportedWithTheShareOfTheWorkItTakes)
{
    struct Case {
        const char* name;
        double k3;
        std::vector<double> b;
        int equation;          // the weak equation, -1 for none
        double stiffnessLeft;  // its pivot over the reference 1/3
        bool pushes;           // the weak equation takes (nearly) all of the work
    };
    // k3 = e leaves the third pivot e - e^2 / (1 + e) = e / (1 + e), 3 e / (1 + e) of its reference.
    const double e = 1e-8;
    const Case cases[] = {
        {"elastic", 1.0, {0.0, 0.0, 1.0}, -1, 1.0, false},
        {"hardening 1e-3", 1e-3, {0.0, 0.0, 1.0}, -1, 1.0, false},
        {"k3 lost, loaded at its end", e, {0.0, 0.0, 1.0}, 2, 3 * e / (1 + e), true},
        // A load on the first node moves the free end with node 2: spring 3 does no work.
        {"k3 lost, loaded at the first node", e, {1.0, 0.0, 0.0}, 2, 3 * e / (1 + e), false},
        // A negative stiffness, k3 = -0.2: the pivots 2, 0.3 and -1/3.
        {"k3 negative", -0.2, {0.0, 0.0, 1.0}, 2, -1.0, true},
    };
    const std::vector<int> tops = {0, 0, 1};
    const Skyline reference = Store(Chain(1.0, 1.0, 1.0), tops);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemEquation system(3, static_cast<std::int64_t>(reference.K.size()), *recorder);
        GaussSolver solver(reference.addr.data(), 3, *recorder);
        system.K = reference.K;
        system.StiffnessChanged();
        std::vector<double> x(3);
        solver.SolveSystem(system, x, std::vector<double>{1.0, 1.0, 1.0});
        EXPECT_EQ(solver.LastSolve().equation, -1);

        system.K = Store(Chain(1.0, 1.0, c.k3), tops).K;
        system.StiffnessChanged();
        solver.SolveSystem(system, x, c.b);
        const GaussSolver::MechanismCheck& check = solver.LastSolve();
        EXPECT_EQ(check.equation, c.equation);
        if (c.equation < 0) continue;
        if (c.stiffnessLeft > 0.0)
            EXPECT_NEAR(check.stiffnessLeft, c.stiffnessLeft, 1e-6 * c.stiffnessLeft);
        else
            EXPECT_LT(check.stiffnessLeft, 0.0);
        if (c.pushes)
            EXPECT_GT(check.workShare, 0.5);
        else
            EXPECT_LT(check.workShare, 1e-6);
        // The measuring solution has the bits of the plain one.
        std::vector<double> plain(3);
        GaussSolver(reference.addr.data(), 3, *recorder).Solve(plain, system.K, c.b);
        EXPECT_TRUE(SameBits(x, plain));
    }
}

// Only the system of the first kept factorization is checked: another system's weak pivots are
// its own business (and its first factorization is no reference).
TEST_F(MechanismCheckTest, TheReferenceBelongsToTheFirstSystem)
{
    const std::vector<int> tops = {0, 0, 1};
    const Skyline elastic = Store(Chain(1.0, 1.0, 1.0), tops);
    const Skyline weak = Store(Chain(1.0, 1.0, 1e-8), tops);
    SystemEquation first(3, static_cast<std::int64_t>(elastic.K.size()), *recorder);
    SystemEquation other(3, static_cast<std::int64_t>(elastic.K.size()), *recorder);
    GaussSolver solver(elastic.addr.data(), 3, *recorder);
    const std::vector<double> b = {0.0, 0.0, 1.0};
    std::vector<double> x(3);
    first.K = elastic.K;
    first.StiffnessChanged();
    solver.SolveSystem(first, x, b);
    other.K = elastic.K;
    other.StiffnessChanged();
    solver.SolveSystem(other, x, b);
    other.K = weak.K;
    other.StiffnessChanged();
    solver.SolveSystem(other, x, b);
    EXPECT_EQ(solver.LastSolve().equation, -1);
    first.K = weak.K;
    first.StiffnessChanged();
    solver.SolveSystem(first, x, b);
    EXPECT_EQ(solver.LastSolve().equation, 2);
    // The kept factorization dropped (before a time history) keeps the reference.
    solver.ReleaseFactorization();
    solver.SolveSystem(first, x, b);
    EXPECT_EQ(solver.LastSolve().equation, 2);
}
