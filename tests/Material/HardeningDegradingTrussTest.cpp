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
    return Model(lines);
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
    const EngineRun run = EngineRun::Run(TrussModel({"Material Hardening H 200 1 1 0.5 0 0.5 0 1 1e8 1"}, "H",
                                                    {{0.01, 10}, {-0.02, 20}, {0.03, 30}}));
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
