// Static analyses run by the engine program from an input file, checked against closed-form
// results of bars and trusses: elongation, a two-bar truss, yielding under displacement
// control, the energy balance, generalised displacement control on a linear structure and
// through the limit point of a shallow truss.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// A bar of length 2 along X, E = 2e8, A = 0.001 (EA/L = 1e5), pulled by 100 at node 2.
std::vector<std::string> Bar(const std::string& material = "Material Elastic E 2.0e8")
{
    return {"Node 1 0 0 0",
            "Node 2 2 0 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 -1 -1 -1 -1 -1",
            material,
            "Element Truss T1 1 2 " + std::string(material.find(" E ") != std::string::npos ? "E" : "STEEL") + " 0.001",
            "LoadPattern NodalLoad P 2 100 0"};
}

// Two bars from (0,0,0) and (8,0,0) to the apex (4,3,0): L = 5, sin = 0.6, EA = 2e5, a load of
// 120 downward at the apex.
std::vector<std::string> TwoBarTruss()
{
    return {"Node 1 0 0 0",
            "Node 2 8 0 0",
            "Node 3 4 3 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 -1 -1 -1 -1 -1 -1",
            "DOF 3 0 0 -1 -1 -1 -1",
            "Material Elastic E 2.0e8",
            "Element Truss T1 1 3 E 0.001",
            "Element Truss T2 2 3 E 0.001",
            "LoadPattern NodalLoad P 3 0 -120"};
}

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

constexpr double kTwoBarDeflection = 120.0 * 5.0 / (2.0 * 2.0e5 * 0.36);  // P L / (2 EA sin^2)

}  // namespace

TEST(StaticClosedForm, ABarElongatesByPLOverEA)
{
    struct Case {
        const char* analysis;
        int outputSteps;
    };
    const Case cases[] = {
        {"Analysis Gravity P 1.0", 1}, {"Analysis LoadControl P 1.0 4", 4}, {"Analysis LoadControl P 0.5 2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analysis);
        const EngineRun run = EngineRun::Run(InputFile(With(Bar(), {c.analysis})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        ASSERT_EQ(nodes.Steps(), c.outputSteps);
        ASSERT_EQ(elements.Steps(), c.outputSteps);
        const double factor = std::string(c.analysis).find("0.5") != std::string::npos ? 0.5 : 1.0;
        const double P = 100.0 * factor;
        // Every step applies an equal share of the load.
        for (int s = 0; s < c.outputSteps; ++s) {
            const double share = static_cast<double>(s + 1) / c.outputSteps;
            EXPECT_NEAR(nodes.Disp(s, 1, 0), share * P * 2.0 / (2.0e8 * 0.001), 1e-15);
            EXPECT_NEAR(elements.At(s, 0, 2), share * P, 1e-9);
        }
        EXPECT_EQ(nodes.Disp(c.outputSteps - 1, 0, 0), 0.0);
    }
}

TEST(StaticClosedForm, GravityRecordsStepZeroWhateverTheIntervals)
{
    const EngineRun run =
        EngineRun::Run(InputFile(With(Bar(), {"Analysis Gravity P 1.0", "Output OutFlag 10 10 0 1 1 10 10"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    ASSERT_EQ(nodes.Steps(), 1);
    EXPECT_EQ(nodes.Step(0), 0.0);
    EXPECT_NEAR(nodes.Disp(0, 1, 0), 1e-3, 1e-15);
    EXPECT_NE(run.out.find("\n Starting Gravity Analysis...\n Gravity Analysis has succeeded!\n"), std::string::npos)
        << run.out;
    const Format::StepTotals totals = StepTotals(run);  // one step of every kind
    EXPECT_EQ(totals.node, 1);
    EXPECT_EQ(totals.element, 1);
    EXPECT_EQ(totals.energy, 1);
    EXPECT_EQ(totals.forceGroup, 1);
}

TEST(StaticClosedForm, ATwoBarTrussDeflectsAndCarriesItsBarForces)
{
    const EngineRun run = EngineRun::Run(InputFile(With(TwoBarTruss(), {"Analysis LoadControl P 1.0 3"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 3);
    const ElementSteps elements(run, 2);
    ASSERT_EQ(nodes.Steps(), 3);
    EXPECT_NEAR(nodes.Disp(2, 2, 1), -kTwoBarDeflection, 1e-15);
    EXPECT_NEAR(nodes.Disp(2, 2, 0), 0.0, 1e-15);
    for (int e = 0; e < 2; ++e) {
        EXPECT_NEAR(elements.At(2, e, 2), -120.0 / (2.0 * 0.6), 1e-9);  // compression P / (2 sin)
        EXPECT_NEAR(elements.At(2, e, 3), -100.0 * 5.0 / 2.0e5, 1e-15);
    }
    // A structure that stays linear needs no correction.
    EXPECT_EQ(run.out.find("K is modified"), std::string::npos);
}

TEST(StaticClosedForm, InALinearStaticRunInputEnergyEqualsStrainEnergyHalfFTimesU)
{
    const EngineRun run = EngineRun::Run(InputFile(With(TwoBarTruss(), {"Analysis LoadControl P 1.0 5"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const EnergySteps energy(run);
    ASSERT_EQ(energy.Steps(), 5);
    for (int s = 0; s < 5; ++s) {
        const double share = (s + 1) / 5.0;
        const double work = 0.5 * (share * 120.0) * (share * kTwoBarDeflection);
        EXPECT_NEAR(energy.Strain(s), work, 1e-12) << s;
        EXPECT_NEAR(energy.Input(s), energy.Strain(s), 1e-15) << s;
    }
    // The text file shows no unbalanced energy.
    EXPECT_NE(run.ReadText(".Energy").find("         5        0.00%      2.500E-01"), std::string::npos)
        << run.ReadText(".Energy");
}

TEST(StaticClosedForm, DisplacementControlPushesAYieldedBarOnWhileItsForceStaysAtAreaTimesYield)
{
    // fy = 2.5e5: the bar yields at a force of 250 and an elongation of 2.5e-3, within step 3.
    // The hardening ratio 0.01 gives 250 + 0.01 EA/L (d - dy) after yield.
    const EngineRun run = EngineRun::Run(InputFile(
        With(Bar("Material Bilinear STEEL 2.0e8 0.01 2.5e5"), {"Analysis AbsDispControl P 1.0 0.01 10 2 UX"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(nodes.Steps(), 10);
    for (int s = 0; s < 10; ++s) {
        const double d = 1e-3 * (s + 1);
        EXPECT_NEAR(nodes.Disp(s, 1, 0), d, 1e-15) << s;
        const double force = d <= 2.5e-3 ? 1e5 * d : 250.0 + 0.01 * 1e5 * (d - 2.5e-3);
        EXPECT_NEAR(elements.At(s, 0, 2), force, 1e-9) << s;
    }
    // The yield is the one event: one line for step 3 of 10.
    EXPECT_EQ(Count(run.out, "K is modified"), 1) << run.out;
    EXPECT_NE(run.out.find(" K is modified at step 3   (30.0%) \n"), std::string::npos) << run.out;
    EXPECT_NE(run.ReadText(".Echo").find(" K is modified at step 3   (30.0%) \n"), std::string::npos);

    // Without hardening (the ratio 0 reads as 1e-6) the force stays at A fy while the bar is
    // pushed on: 250 + 1e-6 EA/L (d - dy).
    const EngineRun flat = EngineRun::Run(
        InputFile(With(Bar("Material Bilinear STEEL 2.0e8 0 2.5e5"), {"Analysis AbsDispControl P 1.0 0.02 20 2 UX"})));
    ASSERT_EQ(flat.exitStatus, 0) << flat.err;
    const ElementSteps flatElements(flat, 1);
    ASSERT_EQ(flatElements.Steps(), 20);
    for (int s = 3; s < 20; ++s)
        EXPECT_NEAR(flatElements.At(s, 0, 2), 250.0 + 0.1 * (1e-3 * (s + 1) - 2.5e-3), 1e-9) << s;
    EXPECT_NEAR(NodeSteps(flat, 2).Disp(19, 1, 0), 0.02, 1e-15);
}

TEST(StaticClosedForm, LoadControlCorrectsTheUnbalanceOfAYieldingBar)
{
    // 300 on a bar yielding at 250 with hardening 0.01: d = 2.5e-3 + 50 / (0.01 x 1e5).
    const EngineRun run =
        EngineRun::Run(InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
                                  "Material Bilinear STEEL 2.0e8 0.01 2.5e5", "Element Truss T1 1 2 STEEL 0.001",
                                  "LoadPattern NodalLoad P 2 300 0", "Analysis LoadControl P 1.0 8"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    ASSERT_EQ(nodes.Steps(), 8);
    EXPECT_NEAR(nodes.Disp(7, 1, 0), 2.5e-3 + 50.0 / 1e3, 1e-12);
    // Yield between 225 (step 6) and 262.5 (step 7).
    EXPECT_EQ(Count(run.out, "K is modified"), 1) << run.out;
    EXPECT_NE(run.out.find(" K is modified at step 7   (87.5%) \n"), std::string::npos) << run.out;
}

TEST(StaticClosedForm, GeneralisedDisplacementControlOnALinearTrussTakesEqualSteps)
{
    const EngineRun run =
        EngineRun::Run(InputFile(With(TwoBarTruss(), {"Analysis GenDispControl P 1.0 -0.01 5 3 UY"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    for (int s = 1; s <= 5; ++s)
        EXPECT_NE(run.out.find(std::to_string(s) + "  GSP=1  iter=0\n\n"), std::string::npos) << run.out;
    const NodeSteps nodes(run, 3);
    const ElementSteps elements(run, 2);
    ASSERT_EQ(nodes.Steps(), 5);
    for (int s = 0; s < 5; ++s) {
        EXPECT_NEAR(nodes.Disp(s, 2, 1), -0.002 * (s + 1), 1e-15) << s;
        // The load that gives the deflection: 120 x d / kTwoBarDeflection, bar force P / (2 sin).
        const double P = 120.0 * 0.002 * (s + 1) / kTwoBarDeflection;
        EXPECT_NEAR(elements.At(s, 0, 2), -P / 1.2, 1e-9) << s;
    }
    EXPECT_NE(run.out.find(" GenDisp Control Analysis has succeeded!\n"), std::string::npos);
}

TEST(StaticClosedForm, GeneralisedDisplacementControlPassesTheLimitPointOfAShallowTruss)
{
    // Bars from (-1,0,0) and (1,0,0) to the apex (0,0.1,0), EA = 2e5, with their geometric
    // stiffness (N/L across the axis) and the P-delta forces of their axial force N = -EA h v / L^2
    // (v the apex's downward displacement) on the turned chord. The vertical resistance is
    // F(v) = 2 EA / L^3 (h^2 v - h b^2 v^2 / L^2), b = 1, h = 0.1: it peaks at
    // v* = h L^2 / (2 b^2) = 0.0505 with F* = EA h^3 / (2 L b^2) and falls beyond.
    const double b = 1.0, h = 0.1, EA = 2.0e5;
    const double L = std::sqrt(b * b + h * h);
    const double vStar = h * L * L / (2 * b * b);
    const double Fstar = EA * h * h * h / (2 * L * b * b);
    const EngineRun run = EngineRun::Run(InputFile(
        {"ControlData GeometricNL 2", "Node A -1 0 0", "Node B 1 0 0", "Node C 0 0.1 0", "DOF A -1 -1 -1 -1 -1 -1",
         "DOF B -1 -1 -1 -1 -1 -1", "DOF C -1 0 -1 -1 -1 -1", "Material Elastic E 2.0e8",
         "Element Truss T1 A C E 0.001 1 1 0 0 0 G", "Element Truss T2 B C E 0.001 1 1 0 0 0 G",
         "LoadPattern NodalLoad P C 0 -1", "Analysis GenDispControl P 1.0 -0.3 300 C UY"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("GSP=-"), std::string::npos) << "the load never reversed";
    const NodeSteps nodes(run, 3);
    ASSERT_EQ(nodes.Steps(), 300);

    // The resisting force of the group of both bars (the load they carry), step by step.
    const std::string section = run.ReadText(".SectionY");
    std::vector<double> F, v;
    std::size_t at = section.find("Group-G");
    ASSERT_NE(at, std::string::npos) << section;
    at = section.find('\n', at);
    for (int s = 0; s < 300; ++s) {
        int step = 0;
        double value = 0.0;
        ASSERT_EQ(std::sscanf(section.c_str() + at + 1, "%d %lf", &step, &value), 2) << s;
        F.push_back(-value);
        v.push_back(-nodes.Disp(s, 2, 1));
        at = section.find('\n', at + 1);
    }
    // The displacement keeps going down through the limit point while the load falls after it.
    int peak = 0;
    for (int s = 1; s < 300; ++s) {
        EXPECT_GT(v[s], v[s - 1]) << s;
        if (F[s] > F[peak]) peak = s;
    }
    ASSERT_LT(peak, 290) << "no limit point reached";
    // The steps are about 0.001 apart: the highest lies within one of the peak, where the curve
    // is flat to 1e-3 of F*.
    EXPECT_NEAR(F[peak], Fstar, 1e-3 * Fstar);
    EXPECT_NEAR(v[peak], vStar, 0.0011);
    EXPECT_LT(F.back(), 0.9 * Fstar);
    // Every step lies on the curve of the model, whatever the steps before it, to the four digits
    // the file shows.
    for (int s = 0; s < 300; ++s) {
        const double curve = 2 * EA / (L * L * L) * (h * h * v[s] - h * b * b * v[s] * v[s] / (L * L));
        EXPECT_NEAR(F[s], curve, 5e-4 * std::fabs(F[s]) + 1e-3) << s;
    }
}
