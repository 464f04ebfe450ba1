// A ground-acceleration record's last sample drives the step at its time: an elastic oscillator
// under records that end on a non-zero value, run by the engine program with every time-history
// scheme, against the average-acceleration recursion written out below.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

// m u'' + k u = -m ag(t) from rest, by Newmark's average acceleration (gamma 1/2, beta 1/4) in
// its total form: each step solves (k + 4 m / dt^2) u1 = -m ag1 + m (4 u0 / dt^2 + 4 v0 / dt + a0)
// and then a1 = 4 (u1 - u0) / dt^2 - 4 v0 / dt - a0, v1 = v0 + dt (a0 + a1) / 2. ag[i] is the
// ground acceleration at t = i dt; returns u at t = 0, dt, ...
std::vector<double> HandNewmark(double m, double k, double dt, const std::vector<double>& ag)
{
    std::vector<double> u(ag.size(), 0.0);
    double v = 0.0, a = -ag[0];
    const double kHat = k + 4.0 * m / (dt * dt);
    for (std::size_t i = 1; i < ag.size(); ++i) {
        const double u0 = u[i - 1];
        u[i] = (-m * ag[i] + m * (4.0 * u0 / (dt * dt) + 4.0 * v / dt + a)) / kHat;
        const double a1 = 4.0 * (u[i] - u0) / (dt * dt) - 4.0 * v / dt - a;
        v += dt * (a + a1) / 2.0;
        a = a1;
    }
    return u;
}

struct Case {
    const char* name;
    const char* record;    // the record file
    double last;           // its last time
    double (*ag)(double);  // the record between its first and its last time
    double dt;
    int steps;
};

// A ramp from 0 to 2.0 m/s^2 at 0.25 s, cut there; a ramp to 3.0 at 0.1 s held to 0.2 s.
double Ramp(double t) { return 8.0 * t; }
double RampAndHold(double t) { return std::min(30.0 * t, 3.0); }

}  // namespace

TEST(GroundAccelLastSample, TheLastSampleDrivesTheStepAtItsTimeAndNothingAfterIt)
{
    const char* ramp = "0 0\n0.05 0.4\n0.1 0.8\n0.15 1.2\n0.2 1.6\n0.25 2.0\n";
    const Case cases[] = {
        // 25 steps of 0.01 add up to 0.25000000000000006, past the last time by round-off.
        {"last sample at step 25 of 0.01 s", ramp, 0.25, Ramp, 0.01, 40},
        {"last sample at step 50 of 0.005 s", ramp, 0.25, Ramp, 0.005, 80},
        // 10 steps of 0.02 add up to 0.19999999999999998, just before the last time.
        {"last sample at step 10 of 0.02 s", "0 0\n0.1 3\n0.2 3\n", 0.2, RampAndHold, 0.02, 25},
        // The record ends between two steps: the step before its end interpolates, the next has 0.
        {"last sample between steps", "0 0\n0.05 0.4\n0.1 0.8\n0.15 1.2\n0.2 1.6\n0.255 2.04\n", 0.255, Ramp, 0.01, 40},
    };
    const double k = 1000.0, m = 10.0;
    for (const char* scheme : {"Newmark", "Newmark02", "OS"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scheme) + ", " + c.name);
            char line[200];
            std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ 1 None 0 None 0 %.17g %d 0 0", scheme, c.dt,
                          c.steps);
            const std::vector<std::string> lines = {"Node 1 0 0 0",
                                                    "Node 2 1 0 0",
                                                    "DOF 1 -1 -1 -1 -1 -1 -1",
                                                    "DOF 2 0 -1 -1 -1 -1 -1",
                                                    "Mass 2 10",
                                                    "Material Elastic E 1000",
                                                    "Element Truss T 1 2 E 1",
                                                    "LoadPattern GroundAccel EQ eq.txt 1 1",
                                                    line};
            const EngineRun run = EngineRun::Run(InputFile(lines), "MODEL", {{"eq.txt", c.record}});
            ASSERT_EQ(run.exitStatus, 0) << run.err;

            // The ground acceleration at each step's time i dt: the record up to and including its
            // last time, 0 after it.
            std::vector<double> ag(static_cast<std::size_t>(c.steps) + 1, 0.0);
            for (int i = 1; i <= c.steps; ++i) {
                const double t = i * c.dt;
                ag[i] = t <= c.last + 1e-12 ? c.ag(t) : 0.0;
            }
            const std::vector<double> u = HandNewmark(m, k, c.dt, ag);
            const double peak = std::fabs(
                *std::max_element(u.begin(), u.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
            const NodeSteps nodes(run, 2);
            ASSERT_EQ(nodes.Steps(), c.steps);
            for (int i = 1; i <= c.steps; ++i) EXPECT_NEAR(nodes.Disp(i - 1, 1, 0), u[i], 1e-9 * peak) << "step " << i;
        }
}
