// The geometric stiffness that the system's K holds follows each member's whole axial force,
// however many load steps (and corrections) brought it. A cantilever column of ten elements
// carries an axial load P at its top, brought by a gravity analysis or by a load control of 1, 3
// or 10 steps, then a lateral load H: the sway must not depend on how P came, and it is the
// second-order sway of the cantilever.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// Column: height L = 5 m along Y in ten elements, fixed base, free in UX, UY, RZ; E I = 2e8 x
// 7e-5 = 14000 kN m2 (no shear deformation), P = 700 kN, H = 4.5 kN.
constexpr double kL = 5.0, kEI = 14000.0, kP = 700.0, kH = 4.5;
constexpr int kElements = 10;

std::vector<std::string> Column(int code, const std::string& axialAnalysis)
{
    std::vector<std::string> lines = {"ControlData GeometricNL " + std::to_string(code),
                                      "Material Elastic STEEL 2.0e8 0.3",
                                      "Section BCSection S STEEL 0 0.01 7.0e-5 7.0e-5 1.0e-5 1.0e-3 1.0e-3 0 0"};
    for (int i = 0; i <= kElements; ++i) {
        lines.push_back("Node N" + std::to_string(i) + " 0 " + std::to_string(kL * i / kElements) + " 0");
        lines.push_back("DOF N" + std::to_string(i) + (i == 0 ? " -1 -1 -1 -1 -1 -1" : " 0 0 -1 -1 -1 0"));
    }
    for (int i = 1; i <= kElements; ++i)
        lines.push_back("Element BeamColumn C" + std::to_string(i) + " N" + std::to_string(i - 1) + " N" +
                        std::to_string(i) + " S 0 1");
    lines.push_back("LoadPattern NodalLoad P N10 0 -700");
    lines.push_back("LoadPattern NodalLoad H N10 4.5");
    lines.push_back(axialAnalysis);
    lines.push_back("Analysis LoadControl H 1.0 4");
    return lines;
}

// Top sway of the last output step.
double TopSway(const EngineRun& run)
{
    const NodeSteps nodes(run, kElements + 1);
    return nodes.Disp(nodes.Steps() - 1, kElements, 0);
}

}  // namespace

TEST(PDeltaSteps, TheSwayDoesNotDependOnTheStepsThatBroughtTheAxialLoad)
{
    // The cantilever under P and H: with k = sqrt(P / E I), the top sway is
    // H (tan kL - kL) / (P k); the first-order sway H L^3 / (3 E I) is half of it here
    // (P is about half the buckling load pi^2 E I / (4 L^2) = 1382 kN). The elements carry the
    // axial force's geometric stiffness along their chords, which with ten elements comes within
    // a fraction of a percent of the continuous column.
    const double k = std::sqrt(kP / kEI);
    const double exact = kH * (std::tan(k * kL) - k * kL) / (kP * k);
    const double firstOrder = kH * kL * kL * kL / (3.0 * kEI);
    ASSERT_GT(exact, 1.9 * firstOrder);

    for (int code : {1, 2}) {
        double reference = 0.0;
        for (const std::string analysis : {"Analysis Gravity P 1.0", "Analysis LoadControl P 1.0 1",
                                           "Analysis LoadControl P 1.0 3", "Analysis LoadControl P 1.0 10"}) {
            SCOPED_TRACE("code " + std::to_string(code) + ", " + analysis);
            const EngineRun run = EngineRun::Run(InputFile(Column(code, analysis)));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const double sway = TopSway(run);
            if (reference == 0.0) reference = sway;
            EXPECT_NEAR(sway, reference, 1e-9 * reference);
            EXPECT_NEAR(sway, exact, 0.01 * exact);
        }
    }
}
