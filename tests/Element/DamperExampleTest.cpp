// The bundled damper example runs and its free vibration decays with the added damping ratio
// c cos^2(alpha) / (2 m omega) written in its comments.

#include "AnalysisMethod/DynamicResults.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;

TEST(Examples, FrameWithDiagonalDamper)
{
    const std::string folder = TestPaths::Examples();
    const EngineRun run = EngineRun::Run(ReadFileText(folder + "/frame_damper.ipt"), "frame_damper",
                                         {{"frame_damper_eq.txt", ReadFileText(folder + "/frame_damper_eq.txt")}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const double pi = std::numbers::pi;
    const double k = 2.0 * 12.0 * 2.0e8 * 2.0e-4 / (3.5 * 3.5 * 3.5), m = 20.0, c = 90.0;
    const double omega = std::sqrt(k / m);
    const double cosAlpha = 6.0 / std::sqrt(6.0 * 6.0 + 3.5 * 3.5);
    const double xi = c * cosAlpha * cosAlpha / (2.0 * m * omega);
    EXPECT_NEAR(xi, 0.0502, 5e-5);  // as the comment says

    // The positive peaks of the roof drift after the pulse (node A2, UX), refined by a parabola
    // through each sampled peak and its neighbours.
    const NodeSteps nodes(run, 4);
    ASSERT_EQ(nodes.Steps(), 800);
    std::vector<double> peaks, times;
    for (int s = 30; s + 1 < nodes.Steps(); ++s) {
        const double a = nodes.Disp(s - 1, 3, 0), b = nodes.Disp(s, 3, 0), d = nodes.Disp(s + 1, 3, 0);
        if (b > 0.0 && b > a && b >= d) {
            const double curvature = a - 2.0 * b + d;
            const double shift = 0.5 * (a - d) / curvature;
            peaks.push_back(b - 0.25 * (a - d) * shift);
            times.push_back(nodes.Step(s) + shift * 0.002);
        }
    }
    ASSERT_GE(peaks.size(), 6u);
    const int n = 5;
    const double decrement = std::log(peaks[0] / peaks[n]) / n;
    const double measured = decrement / std::sqrt(4.0 * pi * pi + decrement * decrement);
    EXPECT_NEAR(measured, xi, 0.01 * xi);
    const double period = (times[n] - times[0]) / n;
    EXPECT_NEAR(period, 2.0 * pi / omega / std::sqrt(1.0 - xi * xi), 0.005 * period);
}
