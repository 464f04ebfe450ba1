// The element-load pre-step stops, as a load-controlled step does, when its loads pass what the
// structure can carry: a cantilever whose element load alone turns its root into a hinge.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <string>

using namespace static_results;
using namespace input_lines;

namespace {

// A cantilever of length L = 4 along X, fixed at node 1, free at node 2, on a bilinear hinge
// section without hardening (Mp = fy Sz = 500), under a uniform load w down its local y entered
// as fixed-end forces (w L / 2 and w L^2 / 12 at each end). Its root moment is w L^2 / 2, which
// reaches Mp at wc = 2 Mp / L^2: a hinge there makes the member a mechanism. Below wc the tip
// deflects by w L^4 / 8 EI and turns by w L^3 / 6 EI; past it the pre-step applies the load in
// 200 sub-steps and the one whose share of it passes wc is the last.
constexpr double kE = 2.0e8, kIz = 4.0e-4, kL = 4.0, kFy = 2.5e5, kSz = 2.0e-3, kMp = kFy * kSz;
constexpr double kWc = 2 * kMp / (kL * kL);

std::string Cantilever(double w)
{
    return InputFile({
        "Node 1 0 0 0",
        "Node 2 " + Num(kL) + " 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 -1 0 -1 -1 -1 0",
        "Material Bilinear STEEL " + Num(kE) + " 0 " + Num(kFy) + " -" + Num(kFy) + " 0.3",
        "Section BCSection S STEEL 0 1000 " + Num(kIz) + " " + Num(kIz) + " 1e-4 " + Num(kSz) + " " + Num(kSz) + " 0 0",
        "ElementLoad FEF W 0 0 " + Num(w * kL / 2) + " 0 0 0 " + Num(w * kL * kL / 12) + " 0 " + Num(w * kL / 2) +
            " 0 0 0 " + Num(-w * kL * kL / 12),
        "ElemLoadCase DEAD W 1.0",
        "Element BeamColumn C 1 2 S 0 0 1 DEAD 1.0",
        "LoadPattern NodalLoad NONE 2 0",
        "Analysis Gravity NONE 1.0",
    });
}

}  // namespace

TEST(MechanismPreStep, ElementLoadsPastTheCollapseLoadStopTheRunNamingTheSubStep)
{
    struct Case {
        double ratio;     // w / wc
        int stopSubStep;  // 0: finishes
    };
    const Case cases[] = {{0.5, 0}, {0.99, 0}, {1.01, 199}, {1.2, 167}, {2.0, 101}};
    for (const Case& c : cases) {
        const double w = c.ratio * kWc;
        SCOPED_TRACE("w/wc = " + Num(c.ratio));
        const EngineRun run = EngineRun::Run(Cantilever(w));
        if (c.stopSubStep == 0) {
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.err.find("unstable"), std::string::npos) << run.err;
            const NodeSteps nodes(run, 2);
            const ElementSteps elements(run, 1);
            const double EI = kE * kIz, tip = w * kL * kL * kL * kL / (8 * EI);
            EXPECT_NEAR(nodes.Disp(0, 1, 1), -tip, 1e-9 * tip);
            EXPECT_NEAR(nodes.Disp(0, 1, 5), -w * kL * kL * kL / (6 * EI), 1e-9 * tip);
            EXPECT_NEAR(elements.At(0, 0, Format::BeamColumnRecord::Force(0)), w * kL * kL / 2, 1e-9 * kMp);
            continue;
        }
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out.find("has succeeded"), std::string::npos) << run.out;
        const std::string where = "The loads of sub-step " + std::to_string(c.stopSubStep) +
                                  " of 200 of the element-load pre-step (PreAnalysis) pass what the structure can "
                                  "carry!\n";
        EXPECT_NE(run.err.find(where), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Equation 2 (Node 2, DOF RZ) keeps "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(" of its elastic stiffness: the structure has become a mechanism.\n"
                               "Structural system is unstable!\n"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(where), std::string::npos);
    }
}
