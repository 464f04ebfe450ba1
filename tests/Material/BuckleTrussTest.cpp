// A brace on the buckling law, read from an input file and pushed back and forth by the engine
// under displacement control; the bar force traces the hand-computed backbone.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <vector>

using namespace static_results;

// A bar of L = 1 and A = 1, so the force is the stress and the extension the strain.
// Einit = 1000, fy = 1 (ey = 0.001), PCR = -0.5 (ecr = -0.0005), U34 = -2 (-0.002), U45 = -6
// (-0.006), P45 = -0.2, E5 = 0, SHR = 0.02, GF = 0.4, PCRF = -0.4; point 6 (0.002, 0.3), point 7
// (0.001, 0.1), point 8 (0.002, 0.3) on a line of slope 0.1 x 1000 = 100. "Elastic" SOFT (E = 1)
// in parallel carries the plateau and the flat branch: every force below is the law's stress + u.
//
// Compression to -0.008: elastic to -0.0005, plateau -0.5 to -0.002, segment of slope
// (-0.2 + 0.5) / (-0.004) = -75 to (-0.006, -0.2), flat beyond.
// Tension to +0.006: unloading from (-0.008, -0.2) towards point 6, slope 0.5 / 0.010 = 50, zero
// stress at e0 = 0.002 - 0.3 / 50 = -0.004. The excursion ecr - e = 0.0075 moves the tension yield
// strain to 0.001 + 0.4 x 0.0075 = 0.004; the buckling stress falls to 0.85 x -0.5 = -0.425
// (PCRF -0.4 is not below it), the buckling strain along the elastic line to -0.000425.
// Reloading from e0 towards point 7: slope 0.1 / 0.005 = 20; it meets the line through point 8
// at ea = (0.3 - 0.2 - 0.08) / (20 - 100) = -0.00025, stress 0.075; slope 100 up to point 8
// (0.002, 0.3); then towards the tension yield point (0.004, 1 + 20 x 0.003 = 1.06), slope
// 0.76 / 0.002 = 380; then slope 20.
// Compression again: the permanent elongation 0.006 - 1.1 / 1000 = 0.0049 moves the backbone:
// buckling at -0.000425 + 0.0049 = 0.004475 with -0.425, plateau to 0.0029, segment of slope
// 0.225 / (-0.004) = -56.25 to (-0.0011, -0.2), flat beyond.
TEST(BuckleTruss, ACyclicPushTracesTheBucklingBackboneItsUnloadingAndTheMovedBackbone)
{
    const EngineRun run = EngineRun::Run(InputFile({
        "Node 1 0 0 0",
        "Node 2 1 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 0 -1 -1 -1 -1 -1",
        "Material Buckle BR 1000 -0.5 1 0.02 -2 -6 -0.2 0 2 0.3 1 0.1 2 0.3 0.1 -0.4 0.4",
        "Material Elastic SOFT 1",
        "Material Parallel BRS BR SOFT",
        "Element Truss T1 1 2 BRS 1",
        "LoadPattern NodalLoad P 2 1 0",
        "Analysis AbsDispControl P 1.0 -0.002 4 2 UX",
        "Analysis AbsDispControl P 1.0 -0.006 6 2 UX",
        "Analysis AbsDispControl P 1.0 0.014 14 2 UX",
        "Analysis AbsDispControl P 1.0 -0.014 14 2 UX",
    }));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps bar(run, 1);
    struct Point {
        double u, stress;
    };
    const std::vector<Point> want = {
        // compression: elastic, plateau, segment, flat
        {-0.0005, -0.5},
        {-0.001, -0.5},
        {-0.0015, -0.5},
        {-0.002, -0.5},
        {-0.003, -0.425},
        {-0.004, -0.35},
        {-0.005, -0.275},
        {-0.006, -0.2},
        {-0.007, -0.2},
        {-0.008, -0.2},
        // unloading (50) to zero stress at -0.004, reloading (20) to -0.00025, line 8 (100) to 0.002,
        // on to the tension yield point (380), hardening (20)
        {-0.007, -0.15},
        {-0.006, -0.1},
        {-0.005, -0.05},
        {-0.004, 0.0},
        {-0.003, 0.02},
        {-0.002, 0.04},
        {-0.001, 0.06},
        {0.0, 0.075 + 100 * 0.00025},
        {0.001, 0.2},
        {0.002, 0.3},
        {0.003, 0.68},
        {0.004, 1.06},
        {0.005, 1.08},
        {0.006, 1.1},
        // elastic, plateau at the lowered stress, the moved segment, flat
        {0.005, 0.1},
        {0.004, -0.425},
        {0.003, -0.425},
        {0.002, -0.425 + 56.25 * 0.0009},
        {0.001, -0.425 + 56.25 * 0.0019},
        {0.0, -0.425 + 56.25 * 0.0029},
        {-0.001, -0.425 + 56.25 * 0.0039},
        {-0.002, -0.2},
        {-0.003, -0.2},
        {-0.004, -0.2},
        {-0.005, -0.2},
        {-0.006, -0.2},
        {-0.007, -0.2},
        {-0.008, -0.2}};
    ASSERT_EQ(bar.Steps(), static_cast<int>(want.size()));
    for (int s = 0; s < bar.Steps(); ++s) {
        const Point& p = want[static_cast<std::size_t>(s)];
        EXPECT_NEAR(bar.At(s, 0, 3), p.u, 1e-12) << s;
        EXPECT_NEAR(bar.At(s, 0, 2), p.stress + p.u, 1e-9) << s;
    }
}
