// Stops, warnings, progress lines and the output rules of the static methods.

#include "AnalysisMethod/StaticResults.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace static_results;

namespace {

// A bar along X; node 2 moves in UX only. Patterns: P pulls 100 in X, Z loads nothing.
std::string Bar(const std::vector<std::string>& more, const std::string& material = "Material Elastic E 2.0e8")
{
    std::vector<std::string> lines = {"Node 1 0 0 0",
                                      "Node 2 2 0 0",
                                      "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1",
                                      material,
                                      "Element Truss T1 1 2 E 0.001",
                                      "LoadPattern NodalLoad P 2 100 0",
                                      "LoadPattern NodalLoad Z 2 0 0"};
    lines.insert(lines.end(), more.begin(), more.end());
    return InputFile(lines);
}

}  // namespace

TEST(StaticMethodStops, AControlledDOFWithoutEquationOrWithoutDisplacementStopsTheRunAsAFailure)
{
    struct Case {
        const char* line;
        const char* err;
    };
    const std::string none = "  The assigned load pattern(s) can not cause any displacement\n";
    const Case cases[] = {
        {"Analysis AbsDispControl P 1 0.1 10 2 UY", "\n  The controlled DOF is fixed!\n  Exit execute!\n\n"},
        {"Analysis GenDispControl P 1 0.1 10 1 UX", "\n  The controlled DOF is fixed!\n  Exit execute!\n\n"},
        {"Analysis Pushover P 1 0.1 10 2 RZ", "\n  The monitored DOF is fixed!\n  Exit execute!\n\n"},
        {"Analysis AbsDispControl Z 1 0.1 10 2 UX",
         "\n  The assigned load pattern(s) can not cause any displacement\n  in the direction of the specified DOF in "
         "AbsDisp Control Analysis!\n  Exit execute!\n\n"},
        {"Analysis GenDispControl Z 1 0.1 10 2 UX",
         "\n  The assigned load pattern(s) can not cause any displacement\n  in the direction of the specified DOF in "
         "GenDisp Control Analysis!\n  Exit execute!\n\n"},
        {"Analysis Pushover Z 1 0.1 10 2 UX",
         "\n  The assigned load pattern(s) can not cause any displacement\n  in the direction of the specified DOF in "
         "Pushover Analysis!\n  Exit execute!\n\n"},
        // A target of 0 would make every factor 0 after the first step, leaving the second step
        // without load: it is refused as the line is read (line 13 of the file).
        {"Analysis AbsDispControl P 1 0 10 2 UX",
         "\nInput line 13: Analysis AbsDispControl P 1 0 10 2 UX\nCommand error! Command: Analysis AbsDispControl\n"
         "Target displacement: 0\nThe target is the displacement the analysis adds from where it starts and cannot "
         "be 0!\nExit execute!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(Bar({c.line}));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out.find("has succeeded"), std::string::npos);
    }
}

TEST(StaticMethodStops, AStepWhoseCorrectionsCannotConvergeEndsTheRunAsAFailure)
{
    // The bar 1-2 softens past its yield force fy A = 250 (hardening ratio -0.5): its force never
    // exceeds 250, so under 300 no displacement of node 2 balances the load, and every correction
    // leaves the bar on its falling branch or unloading from it, its stiffness changed again. In
    // the second model node 3 hangs on an elastic rod of its own (EA/L = 1e5), which fixes the load
    // factor of a step that drives it: 0.001 along -X takes the rod's 100, the factor 1, so node
    // 2 again carries 300, and a correction, which keeps node 3 in place, cannot lower it.
    const std::string soft = "Material Bilinear SOFT 2.0e8 -0.5 2.5e5";
    const auto bar = [&](const std::vector<std::string>& more) {
        std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                          "DOF 2 0 -1 -1 -1 -1 -1", soft};
        lines.insert(lines.end(), more.begin(), more.end());
        return InputFile(lines);
    };
    const std::vector<std::string> twoBars = {"Node 3 -2 0 0",
                                              "DOF 3 0 -1 -1 -1 -1 -1",
                                              "Material Elastic E 2.0e8",
                                              "Element Truss BAR 1 2 SOFT 0.001",
                                              "Element Truss ROD 1 3 E 0.001",
                                              "LoadPattern NodalLoad P 2 300 0",
                                              "LoadPattern NodalLoad P 3 -100 0"};
    const auto drive = [&](const std::string& analysis) {
        std::vector<std::string> more = twoBars;
        more.push_back(analysis);
        return bar(more);
    };
    struct Case {
        const char* what;
        std::string model;
        const char* analysis;  // it succeeds only when the run goes on
        int status;
        std::string err;  // the messages on the error stream
    };
    const std::vector<std::string> loaded = {"Element Truss T1 1 2 SOFT 0.001", "LoadPattern NodalLoad P 2 100 0"};
    const auto with = [](std::vector<std::string> lines, const std::string& analysis) {
        lines.push_back(analysis);
        return lines;
    };
    // The stop names the step, the equation left furthest out of balance, and the bound of 1000
    // corrections it spent. Once the corrections stall, they go ever shorter and leave the bar at
    // its peak: the imbalance is the 50 of the load the bar can never carry.
    const std::string bar50 = " are still out of balance after 1000 corrections: equation 1 (Node 2, DOF UX) by "
                              "5.002E+01, where the loads allow 2.500E-03.\n";
    const Case cases[] = {
        {"load control", bar(with(loaded, "Analysis LoadControl P 3 2")), "Load Control Analysis", 1,
         "\nFail to converge in Load Control Analysis!\nThe loads of step 2 of 2 of analysis 1 (Load Control Analysis)" +
             bar50 + "Exit execution! Check your model!\n"},
        {"gravity", bar(with(loaded, "Analysis Gravity P 3")), "Gravity Analysis", 1,
         "\nFail to converge in Gravity Analysis!\nThe loads of analysis 1 (Gravity Analysis)" + bar50 +
             "Exit execution! Check your model!\n"},
        {"the element-load pre-step",
         bar({"ElementLoad FEF W1 1 0 0 0 0 0 0 -300", "ElemLoadCase C1 W1 1.0",
              "Element Truss T1 1 2 SOFT 0.001 0 1 C1 1.0", "Analysis Gravity"}),
         "Gravity Analysis", 1,
         "\nFail to converge in Element Load!\nThe loads of sub-step 167 of 200 of the element-load pre-step (PreAnalysis) are "
         "still out of balance after 1000 corrections: equation 1 (Node 2, DOF UX) by 5.002E-01, where the loads "
         "allow 2.500E-03.\nExit execute! Check your model!\n"},
        {"displacement control", drive("Analysis AbsDispControl P 1 -0.001 1 3 UX"), "AbsDisp Control Analysis", 1,
         "\nFail to converge in AbsDisp Control Analysis!\nThe loads of step 1 of 1 of analysis 1 (AbsDisp Control Analysis)" +
             bar50 + "Exit execution!\n"},
        // A pushover stops as every other static method does: a step out of balance is no point
        // of the structure's curve.
        {"pushover", drive("Analysis Pushover P 1 -0.001 1 3 UX"), "Pushover Analysis", 1,
         "\nFail to converge in Pushover Analysis!\nThe loads of step 1 of 1 of analysis 1 (Pushover Analysis)" +
             bar50 + "Exit execution!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(c.model, "MODEL");
        EXPECT_EQ(run.exitStatus, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out.find(std::string(c.analysis) + " has succeeded") != std::string::npos, c.status == 0)
            << run.out;
        // The small models' one step that yields tells that its stiffness changed, once.
        EXPECT_EQ(Count(run.out, " K is modified"), 1) << run.out;
    }
}

TEST(StaticMethodStops, AModelWithoutAnalysisOrWithoutFreeDOFStops)
{
    const EngineRun none = EngineRun::Run(Bar({}));
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_EQ(none.err, "\nAnalysis Command Error!\nNo analysis command exists!\nExit execute!\n\n");
    EXPECT_NE(none.ReadText(".Echo").find("Analysis Command Error!\nNo analysis command exists!\nExit execute!\n"),
              std::string::npos);

    const EngineRun fixed = EngineRun::Run(InputFile({"Node 1 0 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "Analysis Gravity"}));
    EXPECT_EQ(fixed.exitStatus, 1);
    EXPECT_EQ(fixed.err, "\nNo free degree of freedom exists! Please check nodal data!\nExit execute!\n");
    const EngineRun empty = EngineRun::Run(InputFile({"Analysis Gravity"}));
    EXPECT_EQ(empty.exitStatus, 1);
    EXPECT_EQ(empty.err, "\nNo free degree of freedom exists! Please check nodal data!\nExit execute!\n");
}

TEST(StaticMethodStops, ProgressLinesComeAtEveryHundredthOfTheSteps)
{
    struct Case {
        int steps;
        int lines;
        const char* last;
    };
    const Case cases[] = {
        {10, 10, " Completion= 100.0% \r"}, {250, 125, " Completion= 100.0% \r"}, {3, 3, " Completion= 33.3% \r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const EngineRun run =
            EngineRun::Run(Bar({"Analysis LoadControl P 1 " + std::to_string(c.steps), "Output OutFlag 1000 1000"}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(Count(run.out, " Completion= "), c.lines);
        EXPECT_NE(run.out.find(c.last), std::string::npos);
        // Only the console shows them.
        EXPECT_EQ(run.ReadText(".Echo").find("Completion="), std::string::npos);
    }
}

TEST(StaticMethodStops, EnvelopesComeAtTheirIntervalOrOnceAtTheEnd)
{
    struct Case {
        const char* flag;
        int envelopes;
    };
    // Interval 0: once after the last step; 5 with 12 steps: after steps 5 and 10.
    const Case cases[] = {{"Output OutFlag 1 1 0 1 1", 1}, {"Output OutFlag 1 1 5 1 1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const EngineRun run = EngineRun::Run(Bar({"Analysis LoadControl P 1 12", c.flag}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string text = run.ReadText(".NodeEnvelope");
        EXPECT_EQ(Count(text, "Tag"), c.envelopes) << text;
    }
}

TEST(StaticMethodStops, PushoverRecordsTheFirstTheLastAndEveryChangedStep)
{
    // Elastic through 20 steps: steps 1 and 20 only.
    const EngineRun elastic = EngineRun::Run(Bar({"Analysis Pushover P 1 0.002 20 2 UX"}));
    ASSERT_EQ(elastic.exitStatus, 0) << elastic.err;
    EXPECT_NE(elastic.out.find(" Pushover Analysis has succeeded!\n Total output steps: 2\n"), std::string::npos)
        << elastic.out;
    NodeSteps nodes(elastic, 2);
    ASSERT_EQ(nodes.Steps(), 2);
    EXPECT_EQ(nodes.Step(0), 1.0);
    EXPECT_EQ(nodes.Step(1), 20.0);
    EXPECT_NEAR(nodes.Disp(1, 1, 0), 0.002, 1e-15);
    // The step totals count the steps the pushover wrote, though it announced none before it ran.
    const Format::StepTotals totals = StepTotals(elastic);
    EXPECT_EQ(totals.node, 2);
    EXPECT_EQ(totals.element, 2);
    EXPECT_EQ(totals.energy, 2);
    EXPECT_EQ(totals.forceGroup, 2);

    // Yielding in step 3 of 10: steps 1, 3 and 10, the yield step with its corrected force.
    const EngineRun yielding =
        EngineRun::Run(Bar({"Analysis Pushover P 1 0.01 10 2 UX"}, "Material Bilinear E 2.0e8 0.01 2.5e5"));
    ASSERT_EQ(yielding.exitStatus, 0) << yielding.err;
    EXPECT_NE(yielding.out.find(" Total output steps: 3\n"), std::string::npos) << yielding.out;
    nodes = NodeSteps(yielding, 2);
    ASSERT_EQ(nodes.Steps(), 3);
    EXPECT_EQ(nodes.Step(1), 3.0);
    EXPECT_NEAR(nodes.Disp(1, 1, 0), 3e-3, 1e-15);
    const ElementSteps elements(yielding, 1);
    EXPECT_NEAR(elements.At(1, 0, 2), 250.0 + 1e3 * 0.5e-3, 1e-9);
    EXPECT_NEAR(elements.At(2, 0, 2), 250.0 + 1e3 * 7.5e-3, 1e-9);
}

// No floor of round-off turns a solve without correct digits into a step in balance. A soft
// column (E 2) under a link 1e16 times as stiff swings 3e6 m at its tip, where the link's forces
// are differences of numbers that round-off leaves no digit of: the gravity step stays out of
// balance and stops. A link 1e14 times as stiff leaves the digits, and the step balances with the
// tip where statics puts it, P h^3 / 3EI + the link's turn (3.15e6 m).
TEST(StaticMethodStops, ASolveWithoutCorrectDigitsStopsAndOneWithThemBalances)
{
    const auto model = [](const std::string& link) {
        return InputFile({"Node BASE 0 0 0", "Node MID 0 3 0", "Node TIP 0 6 0", "DOF BASE -1 -1 -1 -1 -1 -1",
                          "Material Elastic SOFT 2", "Material Elastic LINK " + link,
                          "Section BCSection COL SOFT 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0",
                          "Section BCSection RIGID LINK 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0",
                          "Element BeamColumn C1 BASE MID COL", "Element BeamColumn C2 MID TIP RIGID",
                          "LoadPattern NodalLoad P TIP 10 0 0", "Analysis Gravity P 1.0"});
    };
    const EngineRun meaningless = EngineRun::Run(model("2e16"));
    EXPECT_EQ(meaningless.exitStatus, 1);
    EXPECT_NE(meaningless.err.find("Fail to converge in Gravity Analysis!\nThe loads of analysis 1 (Gravity Analysis) "
                                   "are still out of balance after 1000 corrections: equation "),
              std::string::npos)
        << meaningless.err;
    EXPECT_EQ(meaningless.out.find("has succeeded"), std::string::npos);

    const EngineRun exact = EngineRun::Run(model("2e14"));
    ASSERT_EQ(exact.exitStatus, 0) << exact.err;
    const NodeSteps nodes(exact, 3);
    // The column (E I = 2e-4, 3 m) under 10 at its top and 30 about it: 4.5e5 + 6.75e5 at MID and
    // a turn of 2.25e5 + 4.5e5, which the rigid link carries 3 m on.
    const double mid = 10.0 * 27.0 / (3 * 2e-4) + 30.0 * 9.0 / (2 * 2e-4);
    const double turn = 10.0 * 9.0 / (2 * 2e-4) + 30.0 * 3.0 / 2e-4;
    EXPECT_NEAR(nodes.Disp(0, 2, 0), mid + 3.0 * turn, 1e-6 * (mid + 3.0 * turn));
}
