// Newmark's time history with unbalanced-force corrections: an elastic-plastic SDOF is in
// dynamic equilibrium at the end of every step (where Newmark without corrections carries an
// unbalance into the next step), the correction trace on the console and the table of phase
// times.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;
using static_results::Count;
using static_results::ElementSteps;

namespace {

constexpr double kPi = std::numbers::pi;

double Ground(double t) { return 2.0 * std::sin(7.0 * t); }

// Node 2 (UX) of mass m on a bar of EA/L = 2e5 yielding at 250 (hardening 1e-6), T = 0.5 s.
std::string PlasticSDOF(const std::string& scheme, int steps, double alpha)
{
    const double m = 2.0e5 * (0.5 / (2.0 * kPi)) * (0.5 / (2.0 * kPi));
    char mass[64], line[160];
    std::snprintf(mass, sizeof mass, "Mass 2 %.17g", m);
    std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ 3 None 0 None 0 0.005 %d %g 0", scheme.c_str(), steps,
                  alpha);
    return InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1", mass,
                      "Material Bilinear E 2.0e8 0 2.5e5", "Element Truss T 1 2 E 0.001",
                      "LoadPattern GroundAccel EQ eq.txt 1 1", line});
}

std::vector<std::pair<std::string, std::string>> GroundFile(int steps)
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= steps + 2; ++i) samples.push_back({i * 0.005, Ground(i * 0.005)});
    return {{"eq.txt", Record(samples)}};
}

// Largest |m (a + ag) + c v + N| over the steps: the dynamic equilibrium of the mass.
double LargestImbalance(const EngineRun& run, int steps, double alpha)
{
    const double m = 2.0e5 * (0.5 / (2.0 * kPi)) * (0.5 / (2.0 * kPi));
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    EXPECT_EQ(nodes.Steps(), steps);
    EXPECT_EQ(elements.Steps(), steps);
    double largest = 0.0;
    for (int s = 0; s < std::min(nodes.Steps(), elements.Steps()); ++s) {
        const double ag = 3.0 * Ground(nodes.Step(s));
        const double f =
            m * (Acceleration(nodes, s, 1, 0) + ag) + alpha * m * Velocity(nodes, s, 1, 0) + elements.At(s, 0, 2);
        largest = std::max(largest, std::fabs(f));
    }
    return largest;
}

}  // namespace

TEST(Newmark02EndToEnd, CorrectedStepsEndInDynamicEquilibrium)
{
    const int N = 600;
    for (double alpha : {0.0, 0.5}) {
        SCOPED_TRACE(alpha);
        const EngineRun corrected = EngineRun::Run(PlasticSDOF("Newmark02", N, alpha), "MODEL", GroundFile(N));
        const EngineRun plain = EngineRun::Run(PlasticSDOF("Newmark", N, alpha), "MODEL", GroundFile(N));
        ASSERT_EQ(corrected.exitStatus, 0) << corrected.err;
        ASSERT_EQ(plain.exitStatus, 0) << plain.err;
        EXPECT_LT(LargestImbalance(corrected, N, alpha), 1e-7 * 250.0);
        // Without corrections the unbalance of a yielding step waits for the next step.
        EXPECT_GT(LargestImbalance(plain, N, alpha), 1.0);
        // Every step with a change was corrected: a second pass of the trace, then a passed test.
        EXPECT_GT(Count(corrected.out, "0      KmustVary:1\n"), 0);
        EXPECT_EQ(Count(corrected.out, "0      KmustVary:1\n"), Count(corrected.out, " K is modified at time "));
        EXPECT_EQ(Count(corrected.out, "1      KmustVary:"), Count(corrected.out, "0      KmustVary:1\n"));
        EXPECT_EQ(Count(corrected.out, "2      KmustVary:"), 0);
    }
}

TEST(Newmark02EndToEnd, TraceOfStepsWithoutChangesAndThePhaseTable)
{
    // An elastic SDOF: every step is closed after one solution, with one trace line and one
    // unbalance trace of a single component.
    const EngineRun run = EngineRun::Run(
        InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1", "Mass 2 10",
                   "Material Elastic E 1000", "Element Truss T 1 2 E 1", "LoadPattern GroundAccel EQ eq.txt 1 1",
                   "Analysis Dynamic Newmark02 EQ 1 None 0 None 0 0.01 3 0 0"}),
        "MODEL", {{"eq.txt", Record({{0.0, 0.0}, {1.0, 100.0}})}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "0      KmustVary:0\n"), 3);
    EXPECT_EQ(Count(run.out, "KmustVary:"), 3);
    EXPECT_EQ(Count(run.out, "err1:  "), 3);
    // The component line, then the two measures of the unbalance.
    const std::size_t at = run.out.find("0      KmustVary:0\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t next = run.out.find('\n', at + 19);
    ASSERT_NE(next, std::string::npos);
    EXPECT_EQ(run.out.compare(next + 1, 7, "err1:  "), 0) << run.out.substr(at, 120);
    EXPECT_NE(run.out.find(" err2: "), std::string::npos);
    // Sixteen phases in order, 6 and 12 always 0.
    std::size_t from = run.out.find(" Dynamic Analysis has succeeded!\n");
    ASSERT_NE(from, std::string::npos);
    for (int k = 0; k < 16; ++k) {
        const std::string head = "duration[" + std::to_string(k) + "] = ";
        const std::size_t where = run.out.find(head, from);
        ASSERT_NE(where, std::string::npos) << k;
        if (k == 6 || k == 12) {
            EXPECT_EQ(run.out.compare(where, head.size() + 2, head + "0\n"), 0);
        }
        from = where;
    }
    EXPECT_EQ(Count(run.out, "duration["), 16);
    EXPECT_NE(run.ReadText(".Echo").find("Dynamic Analysis: Newmark02 Method  timeStepLen=0.010  totalSteps=3\n"),
              std::string::npos);
}

// Operator splitting on the same elastic-plastic SDOF: the bar keeps yielding for many steps
// after the one in which it reported its change of stiffness, and the response must still follow
// the one that Newmark02 brings into equilibrium at every step (a correction applied only in the
// reporting steps would let the bar act with its initial stiffness meanwhile: a response of
// +-0.05 instead of a drift beyond 1).
TEST(OSEndToEnd, ElasticPlasticSDOFFollowsTheCorrectedNewmarkResponse)
{
    const int N = 600;
    const EngineRun os = EngineRun::Run(PlasticSDOF("OS", N, 0.5), "MODEL", GroundFile(N));
    const EngineRun reference = EngineRun::Run(PlasticSDOF("Newmark02", N, 0.5), "MODEL", GroundFile(N));
    ASSERT_EQ(os.exitStatus, 0) << os.err;
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    const NodeSteps a(os, 2), b(reference, 2);
    ASSERT_EQ(a.Steps(), N);
    ASSERT_EQ(b.Steps(), N);
    double peak = 0.0;
    for (int s = 0; s < N; ++s) peak = std::max(peak, std::fabs(b.Disp(s, 1, 0)));
    EXPECT_GT(peak, 1.0);
    for (int s = 0; s < N; ++s) EXPECT_NEAR(a.Disp(s, 1, 0), b.Disp(s, 1, 0), 0.005 * peak) << s;
    const ElementSteps bar(os, 1);
    for (int s = 0; s < N; ++s)
        EXPECT_LE(std::fabs(bar.At(s, 0, 2)), 250.0 + 1e-6 * 2.0e5 * std::fabs(bar.At(s, 0, 3)));
    const Energies e(os);
    const int last = e.Steps() - 1;
    EXPECT_NEAR(e.Input(last), e.Kinetic(last) + e.Damping(last) + e.Strain(last), 0.01 * e.Input(last));
}
