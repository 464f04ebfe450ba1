// An SDOF whose stiffness is a nodal spring has the period and the time-history response of the
// same SDOF whose stiffness is an elastic bar, in every time-history method, also beside a
// yielding bar whose events make the methods update their stiffness. The springs are held in K
// but by no element: a method whose unbalanced force left out their forces would take the spring
// force of each step for an unbalance and cancel the spring with a one-step lag; one that
// re-formed K from the elements alone would lose the spring for the next analysis.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStiffness = 1.0e5;
constexpr double kMass = 300.0;

// Node 2 (UX only) carries the mass; its stiffness kStiffness is either a nodal spring or an
// elastic bar from node 1. A bar between two fixed nodes keeps the spring model from being
// element-less. With yielding, a bar of EA/L = 2e5 yielding at 250 (hardening 0.01) works beside.
std::vector<std::string> SDOF(bool spring, bool yielding)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",
                                      "Node 2 1 0 0",
                                      "Node 3 5 0 0",
                                      "Node 4 6 0 0",
                                      "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1",
                                      "DOF 3 -1 -1 -1 -1 -1 -1",
                                      "DOF 4 -1 -1 -1 -1 -1 -1",
                                      "Mass 2 300",
                                      "Material Elastic S 1.0e5",
                                      "Material Bilinear Y 2.0e8 0.01 2.5e5",
                                      "Element Truss D 3 4 S 1",
                                      "LoadPattern GroundAccel EQ eq.txt 1 1"};
    lines.push_back(spring ? "Spring 2 1.0e5 0 0 0 0 0" : "Element Truss K 1 2 S 1");
    if (yielding) lines.push_back("Element Truss Y 1 2 Y 0.001");
    return lines;
}

double Harmonic(double t) { return std::sin(9.0 * t) + 0.5 * std::sin(23.0 * t); }

std::string GroundRecord(double dt, int steps)
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= steps + 2; ++i) samples.push_back({i * dt, Harmonic(i * dt)});
    return Record(samples);
}

struct Outcome {
    std::vector<double> periodsBefore, periodsAfter;
    std::vector<double> u;  // UX of node 2 at every step
    std::string out;
};

Outcome RunModel(bool spring, bool yielding, const std::string& scheme, const std::string& damping, double factor)
{
    const double dt = 0.005;
    const int N = 400;
    char line[200];
    std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ %g None 0 None 0 %g %d %s", scheme.c_str(), factor, dt, N,
                  damping.c_str());
    const EngineRun run = EngineRun::Run(
        InputFile(With(SDOF(spring, yielding), {"Analysis ModeShape 1 1 1 0 0", line, "Analysis ModeShape 1 1 1 0 0"})),
        "MODEL", {{"eq.txt", GroundRecord(dt, N)}});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    Outcome r;
    r.out = run.out;
    const std::vector<ModeRecord> modes = ModeRecords(run, 4);
    if (modes.size() == 2) {
        r.periodsBefore = modes[0].periods;
        r.periodsAfter = modes[1].periods;
    }
    const NodeSteps nodes(run, 4);
    for (int s = 0; s < nodes.Steps(); ++s) r.u.push_back(nodes.Disp(s, 1, 0));
    EXPECT_EQ(static_cast<int>(r.u.size()), N);
    return r;
}

}  // namespace

class SpringSDOF : public ::testing::TestWithParam<const char*> {};

TEST_P(SpringSDOF, HasThePeriodAndResponseOfTheSameSDOFOnAnElasticBar)
{
    struct Case {
        const char* name;
        bool yielding;
        const char* damping;
        double factor;
    };
    const Case cases[] = {
        {"elastic, undamped", false, "0 0", 2.0},
        {"elastic, mass-proportional damping", false, "0.5 0", 2.0},
        {"beside a yielding bar", true, "0.5 0", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome spring = RunModel(true, c.yielding, GetParam(), c.damping, c.factor);
        const Outcome bar = RunModel(false, c.yielding, GetParam(), c.damping, c.factor);
        ASSERT_EQ(spring.periodsBefore.size(), 1u);
        ASSERT_EQ(bar.periodsBefore.size(), 1u);
        const double k = kStiffness + (c.yielding ? 2.0e5 : 0.0);
        const double T = 2.0 * kPi * std::sqrt(kMass / k);
        EXPECT_NEAR(spring.periodsBefore[0], T, 1e-9 * T);
        EXPECT_NEAR(bar.periodsBefore[0], T, 1e-9 * T);
        // K is handed on to the next analysis with the spring in it.
        ASSERT_EQ(spring.periodsAfter.size(), 1u);
        EXPECT_NEAR(spring.periodsAfter[0], bar.periodsAfter[0], 1e-9 * T);
        if (!c.yielding) {
            EXPECT_NEAR(spring.periodsAfter[0], T, 1e-9 * T);
        }

        ASSERT_EQ(spring.u.size(), bar.u.size());
        double peak = 0.0;
        for (double u : bar.u) peak = std::max(peak, std::fabs(u));
        ASSERT_GT(peak, 0.0);
        for (std::size_t s = 0; s < bar.u.size(); ++s) EXPECT_NEAR(spring.u[s], bar.u[s], 1e-9 * peak) << s;
        if (c.yielding) {
            EXPECT_GT(peak, 250.0 / 2.0e5 * 1.5);  // well past the yield extension of the bar
            EXPECT_NE(spring.out.find("K is modified at time"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TimeHistoryMethods, SpringSDOF, ::testing::Values("Newmark", "Newmark02", "OS"));
