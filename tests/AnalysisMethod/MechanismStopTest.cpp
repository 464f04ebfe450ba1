// A load-controlled analysis whose loads pass the collapse load of the structure stops as an
// unstable structure does; below it, and under displacement control along the plateau, the
// event-to-event response follows the closed-form elastic-plastic path; time histories go
// through the mechanism.

#include "AnalysisMethod/DynamicResults.h"
#include "Format/ElementLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace static_results;

namespace {

using Format::BeamColumnRecord;

std::string Num(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A fixed-base portal of height h = 4 and span L = 6 in the X-Y plane: columns C1 (node 1 to 2)
// and C2 (node 4 to 3), beam B1 (2 to 3), E Ic / h = E Ib / L = kc, so r = 1. The members do not
// shorten or shear (area 1000, no shear area). Every section is a bilinear hinge section without
// hardening (read as 1e-6), plastic moment Mp = fy Sz; the lateral load H acts at node 2.
//   elastic sway stiffness     k1 = 24 kc / h^2 (1 + 6 r) / (4 + 6 r)       = 10500
//   base moment                H h / 2 (1 + 3 r) / (1 + 6 r) = 8 H / 7, so the base hinges form
//                              at H1 = 7 Mp / 8
//   then, with pinned bases,   k2 = 12 kc / h^2 r / (1 + 2 r)               = 2500
//   the top moment H h / 2 - Mp reaches Mp at the mechanism load Hc = 4 Mp / h.
constexpr double kE = 2.0e8, kIc = 2.0e-4, kIb = 3.0e-4, kH = 4.0, kL = 6.0, kSz = 1.0e-3;
constexpr double kMp = 1.0e3 / 3.0, kFy = kMp / kSz;
constexpr double kKc = kE * kIc / kH;
constexpr double kK1 = 24.0 * kKc / (kH * kH) * 7.0 / 10.0;
constexpr double kK2 = 12.0 * kKc / (kH * kH) / 3.0;
constexpr double kH1 = 7.0 * kMp / 8.0, kHc = 4.0 * kMp / kH;
constexpr double kU1 = kH1 / kK1, kUc = kU1 + (kHc - kH1) / kK2;

// The closed-form sway under the lateral load H (up to Hc) and the load at a sway u.
double SwayAt(double H) { return H <= kH1 ? H / kK1 : kU1 + (H - kH1) / kK2; }
double LoadAt(double u)
{
    if (u <= kU1) return kK1 * u;
    if (u <= kUc) return kH1 + kK2 * (u - kU1);
    return kHc;
}

// The portal with the load pattern WIND (Hc at node 2) and the given lines.
std::string Portal(const std::vector<std::string>& more, double hardening = 0.0)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",
                                      "Node 2 0 " + Num(kH) + " 0",
                                      "Node 3 " + Num(kL) + " " + Num(kH) + " 0",
                                      "Node 4 " + Num(kL) + " 0 0",
                                      "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 4 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 0 -1 -1 -1 0",
                                      "DOF 3 0 0 -1 -1 -1 0",
                                      "Material Bilinear STEEL " + Num(kE) + " " + Num(hardening) + " " + Num(kFy) +
                                          " -" + Num(kFy) + " 0.3",
                                      "Section BCSection COLUMN STEEL 0 1000 " + Num(kIc) + " " + Num(kIc) + " 1e-4 " +
                                          Num(kSz) + " " + Num(kSz) + " 0 0",
                                      "Section BCSection BEAM STEEL 0 1000 " + Num(kIb) + " " + Num(kIb) + " 1e-4 " +
                                          Num(kSz) + " " + Num(kSz) + " 0 0",
                                      "Element BeamColumn C1 1 2 COLUMN",
                                      "Element BeamColumn B1 2 3 BEAM",
                                      "Element BeamColumn C2 4 3 COLUMN",
                                      "LoadPattern NodalLoad WIND 2 " + Num(kHc) + " 0 0",
                                      "Output OutFlag 1 1 0 0 0"};
    lines.insert(lines.end(), more.begin(), more.end());
    return InputFile(lines);
}

// The lateral load that the column end moments of a step balance: sum of (MzI + MzJ) / h.
double LoadFromMoments(const ElementSteps& elements, int s)
{
    double H = 0.0;
    for (int column : {0, 2})
        H += (elements.At(s, column, BeamColumnRecord::Force(0)) + elements.At(s, column, BeamColumnRecord::Force(1))) /
             kH;
    return H;
}

const char* const kUnstable = "Structural system is unstable!\n";

}  // namespace

// Gravity and load control, below the mechanism load and past it. Below it, every step lies on
// the closed-form path (the base hinges form at 0.875 Hc); past it, the first step whose load
// exceeds Hc stops the run with exit status 1, naming the analysis and the step, and the steps
// before it stay in the result files.
TEST(MechanismStop, ALoadControlledStepPastTheMechanismLoadStopsAndOneBelowItFinishes)
{
    struct Case {
        const char* line;
        double factor;  // of Hc, in all
        int steps;
        int stopStep;  // 0: finishes
        const char* where;
    };
    const Case cases[] = {
        {"Analysis Gravity WIND 0.9", 0.9, 1, 0, ""},  // 300 kN
        {"Analysis Gravity WIND 0.99", 0.99, 1, 0, ""},
        {"Analysis Gravity WIND 1.01", 1.01, 1, 1, "analysis 1 (Gravity Analysis)"},
        {"Analysis Gravity WIND 1.2", 1.2, 1, 1, "analysis 1 (Gravity Analysis)"},  // 400 kN
        {"Analysis LoadControl WIND 0.9 10", 0.9, 10, 0, ""},
        {"Analysis LoadControl WIND 0.99 10", 0.99, 10, 0, ""},
        {"Analysis LoadControl WIND 1.05 10", 1.05, 10, 10, "step 10 of 10 of analysis 1 (Load Control Analysis)"},
        {"Analysis LoadControl WIND 1.2 10", 1.2, 10, 9, "step 9 of 10 of analysis 1 (Load Control Analysis)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(Portal({c.line}));
        const bool gravity = c.steps == 1;
        if (c.stopStep == 0) {
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.err.find(kUnstable), std::string::npos) << run.err;
            const NodeSteps nodes(run, 4);
            const ElementSteps elements(run, 3);
            ASSERT_EQ(nodes.Steps(), c.steps);
            for (int s = 0; s < c.steps; ++s) {
                const double H = c.factor * kHc * (s + 1) / c.steps;
                EXPECT_NEAR(nodes.Disp(s, 1, 0), SwayAt(H), 1e-5 * kUc) << s + 1;
                EXPECT_NEAR(nodes.Disp(s, 2, 0), SwayAt(H), 1e-5 * kUc) << s + 1;
                EXPECT_NEAR(LoadFromMoments(elements, s), H, 1e-7 * kHc) << s + 1;
                // The base hinges, and only they, once H passes H1.
                EXPECT_EQ(elements.At(s, 0, BeamColumnRecord::Code(0)) != 0.0, H > kH1) << s + 1;
                EXPECT_EQ(elements.At(s, 0, BeamColumnRecord::Code(1)), 0.0) << s + 1;
            }
            continue;
        }
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out.find("has succeeded"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(std::string("\nThe loads of ") + c.where + " pass what the structure can carry!\n"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(" of its elastic stiffness: the structure has become a mechanism.\n" +
                               std::string(kUnstable) + "Check DOF ID Table in .Echo file for DOF "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(" pass what the structure can carry!\n"), std::string::npos);
        if (gravity) continue;
        // The steps before the stop are kept, on the closed-form path.
        const NodeSteps nodes(run, 4);
        ASSERT_EQ(nodes.Steps(), c.stopStep - 1);
        for (int s = 0; s < nodes.Steps(); ++s)
            EXPECT_NEAR(nodes.Disp(s, 1, 0), SwayAt(c.factor * kHc * (s + 1) / c.steps), 1e-5 * kUc) << s + 1;
    }
}

// The whole message of the portal at 400 kN under gravity: the weak equation is the one the
// numbering puts last among the sway's (node 2's rotation), with the 1e-6 that a hinge without
// hardening keeps.
TEST(MechanismStop, TheStopNamesTheStepTheEquationAndTheStiffnessLeft)
{
    const EngineRun run = EngineRun::Run(Portal({"Analysis Gravity WIND 1.2"}));
    EXPECT_EQ(run.exitStatus, 1);
    const std::string message = "\nThe loads of analysis 1 (Gravity Analysis) pass what the structure can carry!\n"
                                "Equation 3 (Node 2, DOF RZ) keeps 1.000E-06 of its elastic stiffness: the structure "
                                "has become a mechanism.\nStructural system is unstable!\nCheck DOF ID Table in .Echo "
                                "file for DOF 3 and its associated elements.\nExit execute!\n";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find(message.substr(1)), std::string::npos);
}

// Hardening keeps a stiffness the model means: past the mechanism load the hinges harden and the
// load is carried (1 % and 0.1 % of the elastic stiffness); the same portal without hardening
// stops at the same load. Gravity and load control alike.
TEST(MechanismStop, HardeningHingesCarryTheLoadPastTheMechanismLoad)
{
    for (const char* line : {"Analysis Gravity WIND 1.2", "Analysis LoadControl WIND 1.2 10"})
        for (double hardening : {0.01, 0.001}) {
            SCOPED_TRACE(std::string(line) + ", hardening " + Num(hardening));
            const EngineRun run = EngineRun::Run(Portal({line}, hardening));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, 4);
            const ElementSteps elements(run, 3);
            const int last = nodes.Steps() - 1;
            EXPECT_NEAR(LoadFromMoments(elements, last), 1.2 * kHc, 1e-7 * kHc);
            EXPECT_GT(nodes.Disp(last, 1, 0), kUc);
        }
}

// Displacement control along the plateau: the sway is pushed to 0.2, four and a half times the
// sway at which the mechanism forms, and the load follows the closed-form path to Hc and stays
// there, for the three displacement-controlled methods. (The generalised displacement control
// takes 0.2 / 40 as its first step only; its later steps follow its stiffness parameter, which
// carries it further along the plateau.)
TEST(MechanismStop, DisplacementControlRunsAlongThePlateauToItsTarget)
{
    const double target = 0.2;
    const int steps = 40;
    for (const char* method : {"AbsDispControl", "GenDispControl", "Pushover"}) {
        SCOPED_TRACE(method);
        const EngineRun run = EngineRun::Run(
            Portal({std::string("Analysis ") + method + " WIND 1.0 " + Num(target) + " " + Num(steps) + " 2 UX"}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.out.find("has succeeded"), std::string::npos);
        EXPECT_EQ(run.err.find(kUnstable), std::string::npos) << run.err;
        const NodeSteps nodes(run, 4);
        const ElementSteps elements(run, 3);
        ASSERT_GE(nodes.Steps(), 2);
        for (int s = 0; s < nodes.Steps(); ++s) {
            const double u = nodes.Disp(s, 1, 0);
            EXPECT_NEAR(LoadFromMoments(elements, s), LoadAt(u), 1e-4 * kHc) << "sway " << u;
        }
        const int last = nodes.Steps() - 1;
        if (std::string(method) == "GenDispControl") {
            EXPECT_EQ(nodes.Steps(), steps);
            EXPECT_GT(nodes.Disp(last, 1, 0), target);
        } else {
            EXPECT_NEAR(nodes.Disp(last, 1, 0), target, 1e-9);
        }
        EXPECT_NEAR(LoadFromMoments(elements, last), kHc, 1e-4 * kHc);
        for (int column : {0, 2})
            for (int end : {0, 1}) EXPECT_NE(elements.At(last, column, BeamColumnRecord::Code(end)), 0.0);
    }
}

// A time history drives the portal, with its masses, through the mechanism: the schemes run to
// their end, and the load of the column moments never passes Hc (but for the hinges' 1e-6 of
// their stiffness over sways of some metres).
TEST(MechanismStop, TimeHistoriesRunThroughTheMechanism)
{
    for (const char* scheme : {"Newmark", "Newmark02", "OS"}) {
        SCOPED_TRACE(scheme);
        const EngineRun run =
            EngineRun::Run(Portal({"Mass 2 100", "Mass 3 100", "LoadPattern GroundAccel EQ eq.txt 1 1",
                                   std::string("Analysis Dynamic ") + scheme + " EQ 1 None 0 None 0 0.01 150 0 0"}),
                           "MODEL", {{"eq.txt", "0 5\n1 5\n1.01 0\n2 0\n"}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const ElementSteps elements(run, 3);
        ASSERT_EQ(elements.Steps(), 150);
        double largest = 0.0;
        for (int s = 0; s < elements.Steps(); ++s) largest = std::max(largest, std::fabs(LoadFromMoments(elements, s)));
        EXPECT_GT(largest, 0.999 * kHc);
        EXPECT_LT(largest, 1.001 * kHc);
    }
}
