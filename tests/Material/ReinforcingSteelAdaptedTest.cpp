// ReinforcingSteel behind OpenSeesMaterialAdapter: the nineteen tokens of its input line reach
// the law in order (the seventh as an integer), the adapter reproduces the law's own history
// event by event, and a truss of length 1 and area 1 on the law, pushed by displacement-
// controlled analyses of the engine program, traces the backbone and the shifted compression
// backbone behind a plateau reversal; a strain the law refuses ends the run.

#include "AnalysisMethod/StaticResults.h"
#include "Material/MaterialDriver.h"
#include "Material/OpenSeesMaterialAdapter.h"
#include "Material/ReinforcingSteel.h"
#include "Material/ReinforcingSteelReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace reinforcing_steel_reference;
using namespace static_results;

namespace {

// Every parameter away from its neutral value, so a token read into the wrong place shows:
// buckling model 1 (slender bar), fatigue on, isotropic hardening on.
const std::vector<std::string> kTokens = {"400", "600", "200000", "4000", "0.01",  "0.1", "1.0", "20",  "0.75", "0.5",
                                          "0.5", "0.3", "0.5",    "0.4",  "0.333", "18",  "4",   "0.5", "0.2"};

ReinforcingSteel::Parameters TokenParameters()
{
    ReinforcingSteel::Parameters q = Bar();
    q.bucklingModel = 1;
    q.lsr = 20.0;
    q.alpha = 0.75;
    q.r = 0.5;
    q.gama = 0.5;
    q.Cf = 0.3;
    q.af = 0.5;
    q.Cd = 0.4;
    q.A1 = 0.5;
    q.HardLim = 0.2;
    return q;
}

}  // namespace

TEST(ReinforcingSteelAdapted, TheAdapterFollowsTheLawBuiltFromTheSameValuesEventByEvent)
{
    std::vector<const std::string*> tokens;
    for (const std::string& t : kTokens) tokens.push_back(&t);
    std::string name = "rebar";
    OpenSeesMaterialAdapter adapter(name, "reinforcingsteel", tokens);
    ASSERT_EQ(adapter.Refusal(), Msg::kNoEntry);
    ReinforcingSteel law(TokenParameters());
    EXPECT_EQ(adapter.GetInitialTangent(), 200000.0);

    // A cyclic history, one element step per target: the adapter sets its law 20 times per step
    // at its own strain plus 0.05 of the increment, committing each time; the direct law is set
    // to the same strains.
    const std::vector<double> targets = {0.004, 0.012, 0.02, 0.006, -0.004, -0.012, 0.0, 0.008, 0.001, 0.015, -0.02};
    int step = 0;
    int deepest = 0;
    for (const double target : targets) {
        const double de = target - adapter.GetStrain();
        const std::vector<MaterialDriver::SubStep> events = MaterialDriver::Step(adapter, de, ++step);
        ASSERT_EQ(events.size(), 20u);
        for (const MaterialDriver::SubStep& event : events) {
            ASSERT_EQ(law.setTrialStrain(law.getStrain() + de * event.factor), 0);
            law.commitState();
            const double stress = law.getStress();
            ASSERT_EQ(event.strain, law.getStrain()) << "step " << step;
            ASSERT_EQ(event.stress, stress) << "step " << step;
            ASSERT_EQ(event.tangent, law.getTangent()) << "step " << step;
            ASSERT_EQ(event.state, 0);
            deepest = std::max(deepest, law.Branch());
        }
    }
    // The history went through nested curves, and the bar still carries load.
    EXPECT_GE(deepest, 7);
    EXPECT_LT(law.getStress(), -100.0);

    // The echo: the name, the type word as typed and every token as typed.
    std::string echo = "   REBAR     reinforcingsteel";
    for (const std::string& t : kTokens) echo += "  " + t;
    EXPECT_EQ(MaterialDriver::Echo(adapter), echo + "\n");

    // A copy starts from the law's initial state.
    std::unique_ptr<Material> copy(adapter.GetCopy());
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    MaterialDriver::Step(*copy, 0.001, 1);
    ReinforcingSteel fresh(TokenParameters());
    ASSERT_EQ(fresh.setTrialStrain(copy->GetStrain()), 0);
    EXPECT_NEAR(copy->GetStress(), fresh.getStress(), 1e-9);
}

TEST(ReinforcingSteelAdapted, ATrussTracesTheBackboneAndTheShiftedCompressionBackboneAfterAPlateauReversal)
{
    // The reference bar in parallel with a soft spring (the plateau's engineering tangent is
    // about 0). Pulled to the fraction 0.4 of the plateau in 40 steps, then pushed to -0.02 in
    // 60 steps. The reversal at (er, fr) aims at the same fraction of the compressive plateau on
    // the compression backbone shifted by er - fr / Esp; past that point the bar follows it.
    const Backbone k;
    constexpr double soft = 100.0;
    const double peak = Engineering(k.eyp + 0.4 * (k.eshp - k.eyp));
    char pull[96], push[96];
    std::snprintf(pull, sizeof pull, "Analysis AbsDispControl LP 1.0 %.17g 40 2 UX", peak);
    std::snprintf(push, sizeof push, "Analysis AbsDispControl LP 1.0 %.17g 60 2 UX", -0.02 - peak);
    const std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 1 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 0 -1 -1 -1 -1 -1",
        "Material OpenSeesMaterial ReinforcingSteel LAW 400 600 200000 4000 0.01 0.1 0 0 0 0 0 0 0 0 0.333 18 4 0 0.01",
        "Material Elastic SOFT 100",
        "Material Parallel BAR LAW SOFT",
        "Element Truss T1 1 2 BAR 1",
        "LoadPattern NodalLoad LP 2 1 0",
        pull,
        push};
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), 100);
    const auto force = [&](int s) { return elements.At(s, 0, 2); };
    const auto strain = [&](int s) { return elements.At(s, 0, 3); };

    for (int s = 0; s < 40; ++s) {
        const double e = strain(s);
        ASSERT_NEAR(e, peak * (s + 1) / 40.0, 1e-14) << s;
        const double en = std::log(1.0 + e);
        EXPECT_NEAR(force(s), k.Stress(en) / (1.0 + e) + soft * e, 1e-8) << "step " << s;
    }
    const double er = std::log(1.0 + strain(39));
    const double shift = er - k.Stress(er) / k.Esp;
    const double target = shift - (k.eyp + 0.4 * (k.eshp - k.eyp));
    int onBackbone = 0;
    double previous = force(39);
    for (int s = 40; s < 100; ++s) {
        const double e = strain(s);
        ASSERT_NEAR(e, peak - (0.02 + peak) * (s - 39) / 60.0, 1e-14) << s;
        const double en = std::log(1.0 + e);
        // Unloading and reloading in compression: the force falls at every step.
        EXPECT_LT(force(s), previous) << "step " << s;
        previous = force(s);
        if (en < target - 1e-9) {
            ++onBackbone;
            EXPECT_NEAR(force(s), k.Stress(en - shift) / (1.0 + e) + soft * e, 1e-8) << "step " << s;
        }
    }
    EXPECT_GT(onBackbone, 40);
}

TEST(ReinforcingSteelAdapted, AStrainTheLawRefusesEndsTheRunNamingTheMaterial)
{
    // One step to -0.97: the twentieth event asks for a strain below -0.95.
    const std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 1 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 0 -1 -1 -1 -1 -1",
        "Material OpenSeesMaterial ReinforcingSteel BAR 400 600 200000 4000 0.01 0.1 0 0 0 0 0 0 0 0 0.333 18 4 0 0.01",
        "Element Truss T1 1 2 BAR 1",
        "LoadPattern NodalLoad LP 2 1 0",
        "Analysis AbsDispControl LP 1.0 -0.97 1 2 UX"};
    const EngineRun run = EngineRun::Run(InputFile(lines));
    EXPECT_EQ(run.exitStatus, 1);
    const std::size_t lawText = run.err.find("Large trial compressive strain\n");
    ASSERT_NE(lawText, std::string::npos) << run.err;
    const std::size_t adapterText = run.err.find("Material BAR (ReinforcingSteel) cannot take the strain -9.7");
    ASSERT_NE(adapterText, std::string::npos) << run.err;
    EXPECT_LT(lawText, adapterText);
}
