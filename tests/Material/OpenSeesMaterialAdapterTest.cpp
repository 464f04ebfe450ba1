// The adapter between the event-to-event protocol and the trial/commit laws: the event cap, the
// laws it builds from text tokens, copies, echo and a law that refuses a strain.

#include "Material/OpenSeesMaterialAdapter.h"
#include "Material/MaterialDriver.h"
#include "Utility/EngineExit.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Text tokens that outlive the adapters made from them, as an input line's tokens do.
struct Tokens {
    explicit Tokens(std::vector<std::string> texts) : texts(std::move(texts))
    {
        for (const std::string& t : this->texts) pointers.push_back(&t);
    }
    std::vector<std::string> texts;
    std::vector<const std::string*> pointers;
};

std::unique_ptr<OpenSeesMaterialAdapter> Adapter(const char* name, const char* law, const Tokens& tokens)
{
    std::string nameText = name;
    return std::make_unique<OpenSeesMaterialAdapter>(nameText, law, tokens.pointers);
}

const Tokens kSteel({"250", "2e5", "0.01", "0", "1", "0", "1"});

}  // namespace

TEST(OpenSeesMaterialAdapter, EveryStepTakesTwentyEventsOfOneTwentiethAlsoWithoutIncrement)
{
    const auto steel = Adapter("s", "Steel01", kSteel);
    // Remaining fractions 1.0, 0.05 and 0.03 give 0.05, 0.05 and 0.03.
    const double remaining[][2] = {{1.0, 0.05}, {0.05, 0.05}, {0.03, 0.03}, {0.0, 0.0}};
    for (const auto& r : remaining) {
        double f = -1.0;
        steel->GetEventFactor(f, 1e-3, r[0], 1);
        EXPECT_EQ(f, r[1]) << r[0];
    }

    // Elastic steps of 1e-4, 0 and -2e-4: twenty events, each at 1/20 of the increment further
    // and the stress E0 x strain.
    double at = 0.0;
    for (const double de : {1e-4, 0.0, -2e-4}) {
        const auto events = MaterialDriver::Step(*steel, de, 1);
        ASSERT_EQ(events.size(), 20u) << de;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const double e = at + de * 0.05 * static_cast<double>(i + 1);
            EXPECT_NEAR(events[i].factor, 0.05, 1e-15);
            EXPECT_NEAR(events[i].strain, e, 1e-17);
            EXPECT_NEAR(events[i].stress, 2e5 * e, 1e-11);
            EXPECT_EQ(events[i].tangent, 2e5);
            EXPECT_EQ(events[i].state, 0);
        }
        at += de;
    }
}

TEST(OpenSeesMaterialAdapter, ReportsNoParametersNoYieldAndStateCodeZeroWhileItsLawYields)
{
    const auto steel = Adapter("s", "Steel01", kSteel);
    MaterialDriver::Step(*steel, 0.005, 1);  // yield at 0.00125
    EXPECT_NEAR(steel->GetStress(), 250.0 + 2000.0 * 0.00375, 1e-9);
    EXPECT_EQ(steel->GetTangent(), 2000.0);
    EXPECT_EQ(steel->GetInitialTangent(), 2e5);
    EXPECT_EQ(steel->GetStateCode(), 0);
    EXPECT_FALSE(steel->IsYielded());
    EXPECT_EQ(steel->GetAccumPlasticStrain(), 0.0);
    EXPECT_EQ(steel->GetPosPlasticStrain(), 0.0);
    EXPECT_EQ(steel->GetNegPlasticStrain(), 0.0);
    EXPECT_EQ(steel->GetYieldStrength(), 0.0);
    EXPECT_EQ(steel->GetPoissonRatio(), 0.3);
    double values[4] = {7.0, 7.0, 7.0, 7.0};
    int count = -1;
    steel->GetParameters(values, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(values[0], 7.0);
}

TEST(OpenSeesMaterialAdapter, ACopyStartsFromTheLawsInitialStateWhateverTheSourceReached)
{
    const auto steel = Adapter("s", "Steel01", kSteel);
    MaterialDriver::Step(*steel, 0.005, 1);
    MaterialDriver::Step(*steel, -0.002, 2);
    std::unique_ptr<Material> copy(steel->GetCopy());
    EXPECT_EQ(copy->GetName(), "S");
    EXPECT_STREQ(copy->GetTypeWord(), "Steel01");
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetTangent(), 2e5);
    // The copy yields at fy, where the source (moved by its history) would not.
    MaterialDriver::Step(*copy, 0.002, 1);
    EXPECT_NEAR(copy->GetStress(), 250.0 + 2000.0 * 0.00075, 1e-9);
}

TEST(OpenSeesMaterialAdapter, LawWordWithoutCaseEchoedAsTypedAndTokensRead)
{
    // Tokens as the input reads numbers: "2.5e2" is 250; the tokens beyond the law's seven are
    // kept for the echo and ignored.
    const Tokens tokens({"2.5e2", "200000", "0.01", "0", "1", "0", "1", "extra"});
    const auto steel = Adapter("bar1", "steel01", tokens);
    EXPECT_EQ(steel->GetName(), "BAR1");
    EXPECT_STREQ(steel->GetTypeWord(), "steel01");
    EXPECT_EQ(MaterialDriver::Echo(*steel), "   BAR1      steel01        2.5e2  200000  0.01  0  1  0  1  extra\n");
    MaterialDriver::Step(*steel, 0.01, 1);
    EXPECT_NEAR(steel->GetStress(), 250.0 + 2000.0 * (0.01 - 0.00125), 1e-9);

    // "inf", "nan" and hexadecimal texts read 0, as everywhere in the input: E0 = 0x10 is 0,
    // so the bar carries nothing and has no stiffness.
    const Tokens odd({"inf", "0x10", "nan", "0", "1", "0", "1"});
    const auto zero = Adapter("z", "STEEL01", odd);
    EXPECT_STREQ(zero->GetTypeWord(), "STEEL01");
    EXPECT_EQ(zero->GetInitialTangent(), 0.0);
}

TEST(OpenSeesMaterialAdapter, TheShapesOfTheLawsItBuilds)
{
    ASSERT_NE(OpenSeesMaterialAdapter::Shape("STEEL01"), nullptr);
    EXPECT_EQ(OpenSeesMaterialAdapter::Shape("steel01")->count, 7);
    EXPECT_EQ(OpenSeesMaterialAdapter::Shape("Concrete01")->count, 4);
    EXPECT_EQ(OpenSeesMaterialAdapter::Shape("concrete04")->count, 7);
    EXPECT_EQ(OpenSeesMaterialAdapter::Shape("Steel01")->integerIndex, -1);
    EXPECT_EQ(OpenSeesMaterialAdapter::Shape("Steel02"), nullptr);
    EXPECT_EQ(OpenSeesMaterialAdapter::Shape(""), nullptr);
}

TEST(OpenSeesMaterialAdapter, AnUnknownLawWordEndsTheRunOnStandardOutput)
{
    CaptureConsole console;
    const Tokens none({});
    try {
        Adapter("m", "Steel99", none);
        FAIL() << "an unknown law was built";
    } catch (const EngineExit& exit) {
        EXPECT_EQ(exit.Status(), 1);
    }
    EXPECT_EQ(console.Out(),
              "Command error! Command: Material\nUnsupported OpenSees material type: Steel99\nExit execute!");
    EXPECT_EQ(console.Err(), "");
}

namespace {

// A law that takes every strain up to a limit and refuses the strains beyond it, as a law does
// with a strain it cannot handle; it says why on the error stream, as ReinforcingSteel does.
class LimitedLaw : public UniaxialMaterial {
public:
    int setTrialStrain(double strain, double) override
    {
        if (strain > 0.00205) {
            Console::Say(Msg::kSteelBadTrialStrain);
            return -1;
        }
        trial = strain;
        return 0;
    }
    double getStrain() override { return trial; }
    double getStress() override { return 1000.0 * trial; }
    double getTangent() override { return 1000.0; }
    double getInitialTangent() override { return 1000.0; }
    int commitState() override
    {
        ++commits;
        return 0;
    }
    int revertToCommitted() override { return 0; }
    int revertToInitial() override { return 0; }
    std::unique_ptr<UniaxialMaterial> getCopy() override { return std::make_unique<LimitedLaw>(); }
    double trial = 0.0;
    int commits = 0;
};

class LimitedAdapter : public OpenSeesMaterialAdapter {
public:
    explicit LimitedAdapter(std::string& name) : OpenSeesMaterialAdapter(name, "Steel01", kSteel.pointers)
    {
        law = std::make_unique<LimitedLaw>();
    }
};

}  // namespace

TEST(OpenSeesMaterialAdapter, ALawThatRefusesAStrainEndsTheRunNamingTheMaterialAndTheStrain)
{
    CaptureConsole console;
    std::string name = "lim";
    LimitedAdapter adapter(name);
    MaterialDriver::Step(adapter, 0.001, 1);
    EXPECT_EQ(static_cast<LimitedLaw&>(adapter.Law()).commits, 20);
    try {
        // The 11th event of this step asks for 0.001 + 0.0011 = 0.0021.
        MaterialDriver::Step(adapter, 0.002, 2);
        FAIL() << "the element moved on past a refused strain";
    } catch (const EngineExit& exit) {
        EXPECT_EQ(exit.Status(), 1);
    }
    EXPECT_EQ(static_cast<LimitedLaw&>(adapter.Law()).commits, 30);
    EXPECT_NEAR(adapter.GetStrain(), 0.002, 1e-15);  // left at the last strain taken
    EXPECT_EQ(console.Err(),
              "bad trial strain\n\nMaterial LIM (Steel01) cannot take the strain 2.1000000000e-03 (status "
              "-1)!\nExit execute!\n");
}
