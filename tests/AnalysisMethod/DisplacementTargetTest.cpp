// The displacement-controlled analyses move their DOF by the target from where the analysis
// starts, target / steps a step: a second analysis of target t after a push to u0 ends at u0 + t,
// so a push and its way back give the second the target minus the first.

#include "AnalysisMethod/StaticResults.h"
#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// The README's cantilever, L = 3, E I = 2.0e4 (node TIP is the second node), its tip pushed along
// X; on a bilinear hinge section (Mp = 200, reached at the tip sway Mp L^2 / 3 E I = 0.03) when
// `hinged`.
std::string Cantilever(bool hinged, const std::vector<std::string>& analyses)
{
    std::vector<std::string> lines = {
        "Node BASE 0 0 0",
        "Node TIP 0 3 0",
        "DOF BASE -1 -1 -1 -1 -1 -1",
        hinged ? "Material Bilinear STEEL 2.0e8 0.02 2.0e5" : "Material Elastic STEEL 2.0e8",
        "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0",
        "Element BeamColumn C1 BASE TIP COL",
        "LoadPattern NodalLoad P TIP 10 0 0",
        "Output OutFlag 1 1 0 0 0",
    };
    lines.insert(lines.end(), analyses.begin(), analyses.end());
    return InputFile(lines);
}

std::string Push(const std::string& method, double target, int steps)
{
    return "Analysis " + method + " P 1 " + input_lines::Num(target) + " " + std::to_string(steps) + " TIP UX";
}

constexpr double kTolerance = 1e-12;

}  // namespace

// Elastic, every method: 0.01 in two steps, then 0.005 in two more ends at 0.015; 0.01, then
// -0.01 ends at 0. AbsDispControl records every step, each target / steps further than the last.
TEST(DisplacementTarget, ASecondAnalysisMovesTheDOFByItsTargetFromWhereTheFirstLeftIt)
{
    struct Case {
        double second;
        double end;
    };
    const Case cases[] = {{0.005, 0.015}, {-0.01, 0.0}};
    for (const char* method : {"AbsDispControl", "Pushover", "GenDispControl"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(method) + " then " + input_lines::Num(c.second));
            const EngineRun run = EngineRun::Run(Cantilever(false, {Push(method, 0.01, 2), Push(method, c.second, 2)}));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, 2);
            ASSERT_GE(nodes.Steps(), 2);
            EXPECT_NEAR(nodes.Disp(nodes.Steps() - 1, 1, 0), c.end, kTolerance);
            if (std::string(method) != "AbsDispControl") continue;
            ASSERT_EQ(nodes.Steps(), 4);
            const double expected[] = {0.005, 0.01, 0.01 + c.second / 2, 0.01 + c.second};
            for (int s = 0; s < 4; ++s) EXPECT_NEAR(nodes.Disp(s, 1, 0), expected[s], kTolerance) << s + 1;
        }
}

// Past the base hinge the two methods that hold their step keep it: 0.06 in six steps (the hinge
// forms at 0.03), then -0.06 brings the tip back to 0.
TEST(DisplacementTarget, PushPastTheHingeAndBackEndsWhereItStarted)
{
    for (const char* method : {"AbsDispControl", "Pushover"}) {
        SCOPED_TRACE(method);
        const EngineRun run = EngineRun::Run(Cantilever(true, {Push(method, 0.06, 6), Push(method, -0.06, 6)}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const int last = nodes.Steps() - 1;
        EXPECT_NEAR(nodes.Disp(last, 1, 0), 0.0, kTolerance);
        // The last step of the push, the first output step at 0.06.
        bool pushed = false;
        for (int s = 0; s < last && !pushed; ++s) pushed = std::abs(nodes.Disp(s, 1, 0) - 0.06) < kTolerance;
        EXPECT_TRUE(pushed);
    }
}
