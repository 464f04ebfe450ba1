// What a step may keep out of balance at an equation: the vanished component, a share of the
// forces that meet there, or what a displacement below the laws' resolution answers on the
// equation's own stiffness, whichever is largest; never a component that is not a number. One
// table, with the worst equation and the stop's text.

#include "AnalysisMethod/Allowance.h"
#include "Solver/GaussSolver.h"
#include "Solver/RecorderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

TEST(Allowance, AnEquationKeepsTheLargestOfItsThreeBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* what;
        double unbalanced, meeting, stiffness;
        bool allowed;
    };
    const Row rows[] = {
        // Below the floor of vanished components (1e-5), whatever meets there.
        {"vanished, nothing meets", 1e-5, 0.0, 0.0, true},
        {"just past the floor", 1.00001e-5, 0.0, 0.0, false},
        {"negative, below the floor", -9e-6, 0.0, 0.0, true},
        // At the share of the forces that meet there: 1e-5 of 2500 is 0.025.
        {"at the share", 0.025, 2500.0, 0.0, true},
        {"past the share", 0.02501, 2500.0, 0.0, false},
        {"past the share, negative forces meeting", -0.02501, -2500.0, 0.0, false},
        // A stiffness of 2.1e8 answers 1e-12 of displacement with 2.1e-4.
        {"below what the stiffness resolves", 2.0e-4, 0.0, 2.1e8, true},
        {"past it", 2.2e-4, 0.0, 2.1e8, false},
        {"a negative tangent's resolution", 2.0e-4, 0.0, -2.1e8, true},
        // Not a number is never allowed, however large the bounds.
        {"not a number", nan, 1e30, 1e30, false},
        {"an infinite component", std::numeric_limits<double>::infinity(), 1e30, 0.0, false},
    };
    const Allowance allowance(1e-5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(allowance.Allows(row.unbalanced, row.meeting, row.stiffness), row.allowed);
        const std::vector<double> u = {row.unbalanced}, meeting = {row.meeting}, stiffness = {row.stiffness};
        EXPECT_EQ(allowance.Worst(u, meeting, stiffness), row.allowed ? -1 : 0);
    }
    // A method's own tolerance is its floor.
    EXPECT_TRUE(Allowance(1e-3).Allows(9e-4, 0.0));
    EXPECT_FALSE(Allowance(1e-3).Allows(1.1e-3, 0.0));
}

using AllowanceText = RecorderFixture;

TEST_F(AllowanceText, TheWorstEquationIsTheOneFurthestPastItsOwnAllowanceAndTheStopNamesIt)
{
    // Equation 1 is 10 times past its allowance (1e-4 against 1e-5), equation 2 twice (a moment
    // of 0.05 where 2500 meet: 0.025), equation 0 within; a not-a-number comes before them all.
    const Allowance allowance(1e-5);
    const std::vector<double> u = {0.02, 1e-4, 0.05}, meeting = {2500.0, 0.0, 2500.0};
    EXPECT_EQ(allowance.Worst(u, meeting), 1);
    const std::vector<double> withNan = {0.02, 1e-4, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(allowance.Worst(withNan, meeting), 2);

    const std::int64_t address[3] = {0, 0, 0};
    const GaussSolver solver(address, 3, *recorder);
    EXPECT_EQ(allowance.Text(2, -0.05, 2500.0, 0.0, solver).String(),
              "equation 3 by -5.000E-02, where the loads allow 2.500E-02.");
    EXPECT_EQ(allowance.Text(0, 1e-3, 0.0, 2.1e8, solver).String(),
              "equation 1 by 1.000E-03, where the loads allow 2.100E-04.");
}
