// A truss of length 1 and area 1 on the hardening and the degrading laws, pushed back and forth
// by successive displacement-controlled analyses: its force is the law's stress at the
// extension's strain, traced against the hand-computed corner points of each loop.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace static_results;

namespace {

// The truss from node 1 (fixed) to node 2 (free along X), with the given material lines, the
// truss on the material named truss, and one displacement-controlled analysis per target
// (extension increment, number of steps).
std::string TrussModel(const std::vector<std::string>& materials, const std::string& truss,
                       const std::vector<std::pair<double, int>>& pushes)
{
    std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1"};
    lines.insert(lines.end(), materials.begin(), materials.end());
    lines.push_back("Element Truss T1 1 2 " + truss + " 1");
    lines.push_back("LoadPattern NodalLoad P 2 1 0");
    for (const auto& [target, steps] : pushes) {
        char text[128];
        std::snprintf(text, sizeof text, "Analysis AbsDispControl P 1.0 %.17g %d 2 UX", target, steps);
        lines.push_back(text);
    }
    return InputFile(lines);
}

// The force on the straight line through the corner points of the branch that holds e. The
// corners are in loading order; a walk that moves by increments finds the branch among those
// that run in the increment's direction, from the one it was on.
struct Path {
    std::vector<std::pair<double, double>> corners;  // (extension, force)

    double At(double e, double increment, std::size_t& segment) const
    {
        while (segment + 1 < corners.size()) {
            const auto& [e0, f0] = corners[segment];
            const auto& [e1, f1] = corners[segment + 1];
            const bool sameWay = (e1 - e0) * increment > 0.0;
            const bool within = e1 >= e0 ? e >= e0 - 1e-12 && e <= e1 + 1e-12 : e <= e0 + 1e-12 && e >= e1 - 1e-12;
            if (sameWay && within) return f0 + (f1 - f0) * (e - e0) / (e1 - e0);
            ++segment;
        }
        ADD_FAILURE() << "extension " << e << " beyond the last corner";
        return 0.0;
    }
};

// Checks every output step of the run against the path.
void ExpectLoop(const EngineRun& run, const Path& path, int steps, double tolerance)
{
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), steps);
    std::size_t segment = 0;
    double previous = 0.0;
    for (int s = 0; s < steps; ++s) {
        const double e = nodes.Disp(s, 1, 0);
        EXPECT_NEAR(elements.At(s, 0, 3), e, 1e-12) << s;
        EXPECT_NEAR(elements.At(s, 0, 2), path.At(e, e - previous, segment), tolerance)
            << "step " << s << ", extension " << e;
        previous = e;
    }
}

}  // namespace

TEST(HardeningTruss, ACyclicPushTracesTheGrowingBound)
{
    // Ei = 200, fy = 1, BS/YS = 1; Hi2 = 0 makes the bound's slope Ei / 2 = 100, Hk2 = 1e8 keeps
    // the yielding inside the bound practically elastic. To 0.01: yield (and bound) at 0.005,
    // then 1 + 100 x 0.005 = 1.5; the bound grows to [-1.5, 1.5], the yield range to [-0.5, 1.5].
    // Back to -0.01: elastic down to -0.5 (at 0.0), on to the bound -1.5 (at -0.005), then
    // -2.0; the bound is [-2, 2], the yield range [-2, 0]. Up to 0.02: elastic to 0 (at 0.0),
    // to the bound 2 (at 0.01), then 3.0.
    const EngineRun run = EngineRun::Run(
        TrussModel({"Material Hardening H 200 1 1 0.5 0 0.5 0 1 1e8 1"}, "H", {{0.01, 10}, {-0.02, 20}, {0.03, 30}}));
    const Path path{{{0, 0},
                     {0.005, 1},
                     {0.01, 1.5},
                     {0.0, -0.5},
                     {-0.005, -1.5},
                     {-0.01, -2.0},
                     {0.0, 0.0},
                     {0.01, 2.0},
                     {0.02, 3.0}}};
    ExpectLoop(run, path, 60, 1e-6);
    EXPECT_NE(run.ReadText(".Echo").find("   H         Hardening      Ei=200.000 fyt=1.00  fyc=-1.00 Hk1=1.00 "
                                         "Hk2+=100000000.00 ν=0.00\n                            Hi1+=0.50 "
                                         "Hi2+=0.00 Hi1-=0.50 Hi2-=0.00 BS/YS=1.00\n"),
              std::string::npos)
        << run.ReadText(".Echo");
}

TEST(DegradingTruss, APushAndPullTracesThePinchedAndDegradedLoop)
{
    // Ei = 100, fy = 1, SHR = 0.1, Fstiff 1, Fstrength 0.8, Fpinch 0.5: the envelope to 0.02
    // (yield at 0.01, then 1.1); unloading towards the pivot (-0.0099, -0.99) through zero at
    // e0 = 0.02 - 1.1 x 0.0299 / 2.09; pinched to (-0.005, -0.4); on to the degraded envelope
    // (-0.01, -0.8); slope 10 to (-0.02, -0.9). Back: pivot (0.0099, 0.99), zero at
    // e1 = -0.02 + 0.9 x 0.0299 / 1.89; pinched to (0.01, 0.44); (0.02, 0.88); (0.03, 0.98).
    const double e0 = 0.02 - 1.1 * 0.0299 / 2.09, e1 = -0.02 + 0.9 * 0.0299 / 1.89;
    const EngineRun run = EngineRun::Run(
        TrussModel({"Material Degrading D 100 1 1 0.1 0.1 1 0.8 0.5"}, "D", {{0.02, 20}, {-0.04, 40}, {0.05, 50}}));
    const Path path{{{0, 0},
                     {0.01, 1},
                     {0.02, 1.1},
                     {e0, 0},
                     {-0.005, -0.4},
                     {-0.01, -0.8},
                     {-0.02, -0.9},
                     {e1, 0},
                     {0.01, 0.44},
                     {0.02, 0.88},
                     {0.03, 0.98}}};
    ExpectLoop(run, path, 110, 1e-9);
    EXPECT_NE(run.ReadText(".Echo").find("   D         Degrading      Ei=100.000 fyt=1.00  fyc=-1.00 SHR+=0.10 "
                                         "SHR-=0.10\n                            Fstiff=1.00 Fstrength=0.80 "
                                         "Fpinch=0.50 ν=0.00\n"),
              std::string::npos)
        << run.ReadText(".Echo");
}

TEST(DegradingTruss, APeakOrientedCycleDissipatesItsParallelogram)
{
    // Fstiff 1e12 (unloading with Ei), Fpinch = Fstrength = 1: reloading aims straight at the
    // other side's peak. Between +-um = 0.03 with Fm = 1 + 10 x 0.02 = 1.2 the loop is the
    // parallelogram (um, Fm), (um - Fm/Ei, 0), (-um, -Fm), (-um + Fm/Ei, 0), of area
    // 2 Fm (um - Fm/Ei) = 0.0432, once both peaks have been reached.
    const EngineRun run = EngineRun::Run(TrussModel({"Material Degrading D 100 1 1 0.1 0.1 1e12 1 1"}, "D",
                                                    {{0.03, 30}, {-0.06, 60}, {0.06, 60}, {-0.06, 60}, {0.06, 60}}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), 270);
    // The work F de by the trapezoidal rule (exact here: every corner lies on a step).
    std::vector<double> work(271, 0.0);
    double e = 0.0, F = 0.0;
    for (int s = 0; s < 270; ++s) {
        const double e2 = nodes.Disp(s, 1, 0), F2 = elements.At(s, 0, 2);
        work[s + 1] = work[s] + 0.5 * (F + F2) * (e2 - e);
        e = e2;
        F = F2;
    }
    const double area = 2 * 1.2 * (0.03 - 1.2 / 100);
    EXPECT_NEAR(work[210] - work[90], area, 1e-9);   // -um to -um
    EXPECT_NEAR(work[270] - work[150], area, 1e-9);  // +um to +um
    EXPECT_NEAR(elements.At(149, 0, 2), 1.2, 1e-9);
    EXPECT_NEAR(elements.At(209, 0, 2), -1.2, 1e-9);
    // The engine's own energy record agrees.
    const EnergySteps energy(run);
    ASSERT_EQ(energy.Steps(), 270);
    EXPECT_NEAR(energy.Strain(269) - energy.Strain(149), area, 1e-9);
}
