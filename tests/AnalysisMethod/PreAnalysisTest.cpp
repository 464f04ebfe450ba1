// The element-load pre-step: the equivalent nodal loads of the elements' fixed-end forces are
// applied in 200 sub-steps before the first analysis, and the analyses start from that state.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <string>

using namespace static_results;

namespace {

// A bar along X (EA/L = 1e5) whose end J carries a global fixed-end force of -50 along X; the
// case takes it twice and the bar half of that: the node is loaded by +50.
std::string BarWithElementLoad(const std::string& material)
{
    return InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1", material,
                  "ElementLoad FEF W1 1 0 0 0 0 0 0 -50", "ElemLoadCase C1 W1 2.0",
                  "Element Truss T1 1 2 E 0.001 0 1 C1 0.5", "Analysis Gravity"});
}

}  // namespace

TEST(PreAnalysis, ElementLoadsActBeforeTheFirstAnalysis)
{
    const EngineRun run = EngineRun::Run(BarWithElementLoad("Material Elastic E 2.0e8"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps bar(run, 1);
    ASSERT_EQ(nodes.Steps(), 1);
    EXPECT_NEAR(nodes.Disp(0, 1, 0), 50.0 / 1e5, 1e-15);
    EXPECT_NEAR(bar.At(0, 0, 2), 50.0, 1e-9);
    EXPECT_EQ(run.out.find("K is modified"), std::string::npos);
    // The echo lists the element loads and their cases.
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find(" Element Load Data\n\n   Tag         Type                         Parameters\n"),
              std::string::npos)
        << echo;
    EXPECT_NE(echo.find(" Element Load Case Data\n\n   Tag       Element Loads & Load Factors\n"
                        " --------  ----------------------------------------------------------------------\n"
                        "   C1      W1    2.000 \n"),
              std::string::npos)
        << echo;
}

TEST(PreAnalysis, AnElementYieldingUnderItsLoadIsCorrected)
{
    // Yield at 20 (fy = 2e4, A = 0.001), hardening 0.01: u = 2e-4 + 30 / 1e3.
    const EngineRun run = EngineRun::Run(BarWithElementLoad("Material Bilinear E 2.0e8 0.01 2.0e4"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "\n K is modified in Element Load!\n"), 1) << run.out;
    const NodeSteps nodes(run, 2);
    EXPECT_NEAR(nodes.Disp(0, 1, 0), 2e-4 + 30.0 / 1e3, 1e-12);
    EXPECT_NEAR(ElementSteps(run, 1).At(0, 0, 2), 50.0, 1e-9);
}

TEST(PreAnalysis, ElementLoadsWithoutACaseWriteNoElementLoadSection)
{
    const EngineRun run = EngineRun::Run(
        InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
               "Material Elastic E 2.0e8", "ElementLoad FEF W1 1 0 0 0 0 0 0 -50", "Element Truss T1 1 2 E 0.001",
               "Analysis Gravity"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.ReadText(".Echo").find("Element Load"), std::string::npos);
    EXPECT_EQ(NodeSteps(run, 2).Disp(0, 1, 0), 0.0);
}

TEST(PreAnalysis, GravityCorrectsAYieldingBarInItsOneStep)
{
    // 300 on a bar yielding at 250 with hardening 0.01 (EA/L = 1e5): u = 2.5e-3 + 50 / 1e3.
    const EngineRun run = EngineRun::Run(
        InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
               "Material Bilinear E 2.0e8 0.01 2.5e5", "Element Truss T1 1 2 E 0.001",
               "LoadPattern NodalLoad P 2 150 0", "Analysis Gravity P 2"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, " K is modified in Gravity Analysis!\n"), 1) << run.out;
    EXPECT_EQ(Count(run.ReadText(".Echo"), " K is modified in Gravity Analysis!\n"), 1);
    EXPECT_NEAR(NodeSteps(run, 2).Disp(0, 1, 0), 2.5e-3 + 50.0 / 1e3, 1e-12);
    EXPECT_NEAR(ElementSteps(run, 1).At(0, 0, 2), 300.0, 1e-9);
}
