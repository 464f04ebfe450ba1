// Every reference by name resolves to the object the name means, in any case, whatever the
// order of the lines, and to the later definition where a name is defined twice.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace static_results;

// The two-bar truss: supports (0,0,0) and (8,0,0), apex (4,3,0), bars of L = 5 m with
// sin = 0.6 and EA = 2.0e5 kN, 120 kN downward at the apex:
//   apex deflection v = P L / (2 EA sin^2) = 4.1667E-03 m, bar forces N = -P / (2 sin) = -100 kN.
// The elements come first and name their nodes and material in other cases than the
// definitions; the apex and the material are defined twice, with wrong values first; the load
// names the apex in yet another case and comes in two lines of one pattern, the second
// replacing the first.
TEST(NameLookup, ReferencesInAnyCaseAndOrderReachTheLaterDefinitionOfEachName)
{
    const EngineRun run = EngineRun::Run(InputFile({
        "Element Truss t1 s1 apex steel 0.001",
        "Element Truss T2 S2 Apex Steel 0.001",
        "LoadPattern NodalLoad DEAD aPEX 0 -60",
        "LoadPattern NodalLoad dead apex 0 -120",
        "Node S1 0 0 0",
        "Node s2 8 0 0",
        "Node APEX 9 9 0",
        "Node apex 4 3 0",
        "DOF s1 -1 -1 -1 -1 -1 -1",
        "DOF S2 -1 -1 -1 -1 -1 -1",
        "DOF ApEx 0 0 -1 -1 -1 -1",
        "Material Elastic STEEL 1.0e8",
        "Material Elastic steel 2.0e8",
        "Analysis Gravity Dead 1.0",
    }));
    ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
    EXPECT_NE(run.err.find(" Warning: Material STEEL is redefined!"), std::string::npos) << run.err;
    const NodeSteps nodes(run, 3);
    ASSERT_EQ(nodes.Steps(), 1);
    EXPECT_NEAR(nodes.Disp(0, 2, 0), 0.0, 1e-12);
    EXPECT_NEAR(nodes.Disp(0, 2, 1), -120.0 * 5.0 / (2.0 * 2.0e5 * 0.36), 1e-9);
    const ElementSteps bars(run, 2);
    ASSERT_EQ(bars.Steps(), 1);
    EXPECT_NEAR(bars.At(0, 0, 2), -100.0, 1e-6);
    EXPECT_NEAR(bars.At(0, 1, 2), -100.0, 1e-6);
}
