// The bundled time-history example runs and gives the periods and Rayleigh coefficients written
// in its comments.

#include "AnalysisMethod/DynamicResults.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace dynamic_results;

TEST(Examples, FrameTimeHistory)
{
    const std::string folder = TestPaths::Examples();
    const EngineRun run =
        EngineRun::Run(ReadFileText(folder + "/frame_timehistory.ipt"), "frame_timehistory",
                       {{"frame_timehistory_eq.txt", ReadFileText(folder + "/frame_timehistory_eq.txt")}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    // Two equal storeys of k = 2 x 12 E I / h^3 and floor mass m.
    const double k = 2.0 * 12.0 * 2.0e8 * 2.0e-4 / (3.5 * 3.5 * 3.5), m = 20.0;
    const double w1 = std::sqrt(k / m * (3.0 - std::sqrt(5.0)) / 2.0);
    const double w2 = std::sqrt(k / m * (3.0 + std::sqrt(5.0)) / 2.0);
    const std::vector<ModeRecord> modes = ModeRecords(run, 6);
    ASSERT_EQ(modes.size(), 1u);
    ASSERT_EQ(modes[0].numModes, 2);
    EXPECT_NEAR(modes[0].periods[0], 2.0 * std::numbers::pi / w1, 1e-8);
    EXPECT_NEAR(modes[0].periods[1], 2.0 * std::numbers::pi / w2, 1e-8);
    EXPECT_NEAR(modes[0].periods[0], 0.30384, 5e-6);  // as the comment says

    // The coefficients the time history uses are those the mode-shape analysis derives.
    double alpha = 0.0, beta = 0.0;
    EigenAlphaBeta(run.ReadText(".Eigen"), 0, alpha, beta);
    EXPECT_NEAR(alpha, 1.49635, 1e-5);
    EXPECT_NEAR(beta, 0.00133658, 1e-8);

    // 200 steps; the columns yield; the energy balances within a fraction of a percent.
    const Energies e(run);
    ASSERT_EQ(e.Steps(), 200);
    EXPECT_NE(run.out.find(" K is modified at time "), std::string::npos);
    const int last = e.Steps() - 1;
    EXPECT_NEAR(e.Input(last), e.Kinetic(last) + e.Damping(last) + e.Strain(last), 0.01 * e.Input(last));
}
