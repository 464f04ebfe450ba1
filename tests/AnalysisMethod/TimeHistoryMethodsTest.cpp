// The time-history methods as the analyst builds and runs them: what the commands hand to the
// methods, how often the effective stiffness is factorized, a structure at rest under gravity
// that stays at rest, and the result files opened beside a mode-shape analysis.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/Newmark.h"
#include "AnalysisMethod/OS.h"
#include "Analyst/SpaceAnalyst.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

std::vector<std::string> Bar(const std::string& material, const std::vector<std::string>& more)
{
    return With({"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1", "Mass 2 10",
                 material, "Element Truss T 1 2 E 0.001", "LoadPattern NodalLoad P 2 100 0"},
                more);
}

}  // namespace

TEST(TimeHistoryMethods, WhatTheCommandsHandToTheMethods)
{
    ModelAnalysis a(Bar("Material Elastic E 2e8", {"Analysis Dynamic Newmark None 0 None 0 None 0 0.02 100.7 0.1 0.2",
                                                   "Analysis Dynamic Newmark None 0 None 0 None 0 0.02 10 0.1 0.2 0.3",
                                                   "Analysis Dynamic OS None 0 None 0 None 0 0.01 5 0.1 0 0.3",
                                                   "Analysis Dynamic OS None 0 None 0 None 0 0.01 5 0.1 0 0.3 7.5 9"}));
    ASSERT_EQ(a.analyst->GetNumMethods(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.analyst->GetMethodKind(i), 3);
    auto* n1 = dynamic_cast<Newmark*>(a.analyst->GetMethod(0));
    auto* n2 = dynamic_cast<Newmark*>(a.analyst->GetMethod(1));
    auto* o1 = dynamic_cast<OS*>(a.analyst->GetMethod(2));
    auto* o2 = dynamic_cast<OS*>(a.analyst->GetMethod(3));
    ASSERT_TRUE(n1 && n2 && o1 && o2);
    EXPECT_EQ(n1->GetNumSteps(), 100);
    EXPECT_DOUBLE_EQ(n1->GetTimeStep(), 0.02);
    EXPECT_DOUBLE_EQ(n1->GetAlpha(), 0.1);
    EXPECT_DOUBLE_EQ(n1->GetBeta(), 0.2);
    EXPECT_EQ(n1->GetBeta0(), 0.0);
    EXPECT_DOUBLE_EQ(n2->GetBeta0(), 0.3);
    EXPECT_EQ(o1->GetFourthParameter(), 0.0);
    EXPECT_DOUBLE_EQ(o2->GetFourthParameter(), 7.5);
    EXPECT_STREQ(n1->GetName(), "Dynamic Analysis (Newmark)");
    EXPECT_STREQ(o1->GetName(), "Dynamic Analysis (OS)");
    // Three ground motions, in the order X, Y, Z; "None" gives none.
    ASSERT_EQ(n1->GetNumPatterns(), 3);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(n1->GetPattern(d), nullptr);
        EXPECT_EQ(n1->GetFactor(d), 0.0);
    }
    // 100 steps at intervals of 1: 100 output steps of each kind for the first method.
    const std::map<std::string, int> counts = n1->GetOutputCounts();
    EXPECT_EQ(counts.at("nodeOut"), 100);
    EXPECT_EQ(counts.at("energyOut"), 100);
}

TEST(TimeHistoryMethods, TheEffectiveStiffnessIsFactorizedOnceUnlessAnElementChanges)
{
    // A bar of EA/L = 2e5 with a mass of 10 pushed by a sine pulse in X: elastic, or yielding at 250.
    // The record lies in a folder of this test's own, so that parallel test runs never share it.
    const std::filesystem::path folder = MakeTemporaryFolder();
    const std::vector<std::string> pulse = {"LoadPattern GroundAccel EQ " + (folder / "pulse.txt").string() + " 1 1"};
    WriteFileText(folder / "pulse.txt", Record({{0.0, 0.0}, {0.05, 100.0}, {0.1, 0.0}, {10.0, 0.0}}));
    struct Case {
        const char* material;
        const char* scheme;
        bool changes;
    };
    const Case cases[] = {{"Material Elastic E 2e8", "Newmark", false},
                          {"Material Bilinear E 2e8 0.01 2.5e5", "Newmark", true},
                          {"Material Elastic E 2e8", "OS", false},
                          {"Material Bilinear E 2e8 0.01 2.5e5", "OS", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.material);
        ModelAnalysis a(Bar(c.material, With(pulse, {std::string("Analysis Dynamic ") + c.scheme +
                                                     " EQ 1 None 0 None 0 0.005 100 0 0"})));
        a.analyst->Analyze();
        const std::string out = a.build.Out();
        EXPECT_EQ(out.find("K is modified at time") != std::string::npos, c.changes) << out;
        if (std::string(c.scheme) == "Newmark") {
            auto* method = dynamic_cast<Newmark*>(a.analyst->GetMethod(0));
            ASSERT_NE(method, nullptr);
            if (c.changes)
                EXPECT_EQ(method->GetFactorizations(), 1 + static_results::Count(out, "K is modified at time"));
            else
                EXPECT_EQ(method->GetFactorizations(), 1);
        } else {
            auto* method = dynamic_cast<OS*>(a.analyst->GetMethod(0));
            ASSERT_NE(method, nullptr);
            EXPECT_EQ(method->GetFactorizations(), 1);  // whatever the elements report
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(TimeHistoryMethods, AStructureAtRestUnderGravityStaysAtRest)
{
    // Gravity moves node 2 by 100 / 2e5; a time history without ground motion keeps it there:
    // the force baselines start from the gravity forces, not from zero.
    for (const char* scheme : {"Newmark", "Newmark02", "OS"}) {
        SCOPED_TRACE(scheme);
        const EngineRun run = EngineRun::Run(dynamic_results::InputFile(
            Bar("Material Elastic E 2e8", {"Analysis Gravity P 1", std::string("Analysis Dynamic ") + scheme +
                                                                       " None 0 None 0 None 0 0.01 20 0.5 0.001"})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        ASSERT_EQ(nodes.Steps(), 21);
        for (int s = 0; s < 21; ++s) {
            EXPECT_NEAR(nodes.Disp(s, 1, 0), 100.0 / 2.0e5, 1e-15) << s;
            EXPECT_NEAR(Velocity(nodes, s, 1, 0), 0.0, 1e-12) << s;
        }
    }
}

TEST(TimeHistoryMethods, EigenAndDynamicFilesTogether)
{
    const EngineRun run = EngineRun::Run(dynamic_results::InputFile(
        Bar("Material Elastic E 2e8", {"Analysis ModeShape 1 1 1 0 0", "Analysis Dynamic Newmark None 0 None 0 "
                                                                       "None 0 0.01 5 0 0"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.HasResult(".Eigen"));
    EXPECT_TRUE(run.HasResult(".showMode"));
    EXPECT_TRUE(run.HasResult(".NodeVelRecord"));
    EXPECT_TRUE(run.HasResult(".showNode1"));
    EXPECT_EQ(NodeSteps(run, 2).Steps(), 5);
}
