// The resisting force that the static methods compare with the load holds the forces of the
// nodal springs and of the diaphragm penalties beside the elements' forces, since the stiffness
// they solve with holds them too. Otherwise every correction of an element event would take the
// springs' and penalties' forces for an unbalance and push their nodes once more.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace static_results;

namespace {

// Three independent parts loaded by one pattern:
// - node S on a spring of 1000 in UX, loaded by 30: u = 0.03;
// - node Y at the end of a bar (EA/L = 1e5, yielding at 250 with hardening 0.01), loaded by
//   barLoad: u = F / 1e5 below yield, 2.5e-3 + (F - 250) / 1e3 above;
// - a diaphragm of master M (4,0,0) and slave D (4,0,1); D is held in UX by a bar of
//   EA/L = 1e5, M by springs of 1000 in UZ and RY. M carries 50 in X and 20 in Z. With the
//   rigid link uxD = uxM + ryM: uxD = 50 / 1e5, ryM = -50 x 1 / 1000, uxM = uxD - ryM, and
//   uz = 20 / 1000 at both.
std::string SupportModel(double barLoad, int steps)
{
    return InputFile({"Node G1 0 0 0",
                      "Node S 1 0 0",
                      "Node Y0 0 0 5",
                      "Node Y 2 0 5",
                      "Node M 4 0 0",
                      "Node D0 2 0 1",
                      "Node D 4 0 1",
                      "DOF G1 -1 -1 -1 -1 -1 -1",
                      "DOF Y0 -1 -1 -1 -1 -1 -1",
                      "DOF D0 -1 -1 -1 -1 -1 -1",
                      "DOF S 0 -1 -1 -1 -1 -1",
                      "DOF Y 0 -1 -1 -1 -1 -1",
                      "DOF M 0 -1 0 -1 0 -1",
                      "DOF D 0 -1 0 -1 0 -1",
                      "Spring S 1000 0 0 0 0 0",
                      "Spring M 0 0 1000 0 1000 0",
                      "Constraint Diaphragm F1 M D",
                      "Material Bilinear STEEL 2.0e8 0.01 2.5e5",
                      "Material Elastic E 2.0e8",
                      "Element Truss TY Y0 Y STEEL 0.001",
                      "Element Truss TD D0 D E 0.001",
                      "LoadPattern NodalLoad P S 30 0 0",
                      "LoadPattern NodalLoad P Y " + std::to_string(barLoad) + " 0 0",
                      "LoadPattern NodalLoad P M 50 0 20",
                      "Analysis LoadControl P 1.0 " + std::to_string(steps)});
}

}  // namespace

TEST(SupportForces, SpringsAndPenaltiesGiveTheSameAnswerInOneStepAsInManyBesideAYieldingBar)
{
    struct Case {
        double barLoad;
        int steps;
    };
    const Case cases[] = {{100.0, 1}, {100.0, 10}, {300.0, 1}, {300.0, 10}, {300.0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bar load " + std::to_string(c.barLoad) + ", steps " + std::to_string(c.steps));
        const EngineRun run = EngineRun::Run(SupportModel(c.barLoad, c.steps));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 7);
        ASSERT_EQ(nodes.Steps(), c.steps);
        const int last = c.steps - 1;
        const bool yields = c.barLoad > 250.0;
        EXPECT_EQ(run.out.find("K is modified") != std::string::npos, yields) << run.out;

        EXPECT_NEAR(nodes.Disp(last, 1, 0), 0.03, 1e-12);
        const double bar = yields ? 2.5e-3 + (c.barLoad - 250.0) / 1e3 : c.barLoad / 1e5;
        EXPECT_NEAR(nodes.Disp(last, 3, 0), bar, 1e-12);
        // The penalty link is stiff, not rigid: within a few millionths.
        const double uxD = 50.0 / 1e5, ryM = -50.0 / 1000.0;
        EXPECT_NEAR(nodes.Disp(last, 6, 0), uxD, 1e-6);
        EXPECT_NEAR(nodes.Disp(last, 4, 4), ryM, 1e-6);
        EXPECT_NEAR(nodes.Disp(last, 4, 0), uxD - ryM, 1e-6);
        EXPECT_NEAR(nodes.Disp(last, 4, 2), 0.02, 1e-6);
        EXPECT_NEAR(nodes.Disp(last, 6, 2), 0.02, 1e-6);
        EXPECT_NEAR(nodes.Disp(last, 6, 4), ryM, 1e-6);
    }
}
