#include "Material/Bilinear03.h"
#include "Material/MaterialDriver.h"
#include "Material/TensionOnlyBilinear.h"

#include <gtest/gtest.h>

#include <memory>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;

namespace {
// Ei = 100, SHR = 0.1, fyt = 1, fyc = -1: elastic range 2 wide in stress, 0.02 in strain.
std::unique_ptr<Bilinear03> MakeB3()
{
    std::string name = "b3";
    return std::make_unique<Bilinear03>(name, 100.0, 0.1, 1.0, -1.0, 0.3);
}

std::unique_ptr<TensionOnlyBilinear> MakeCable()
{
    std::string name = "c1";
    return std::make_unique<TensionOnlyBilinear>(name, 100.0, 0.1, 1.0, 0.3);
}
}  // namespace

TEST(Bilinear03, CommitRecentresTheRangeAndContinuedLoadingYieldsAtOnce)
{
    auto m = MakeB3();
    ExpectSteps(Step(*m, 0.02, 1), {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}, "yield");
    EXPECT_TRUE(m->IsYielded());
    EXPECT_NEAR(m->GetPosPlasticStrain(), 0.01, 1e-12);
    m->CommitState();
    // Range now [-0.9, 1.1] in stress, [0.0, 0.02] in strain; heading for compression.
    EXPECT_EQ(m->GetStateCode(), 2);
    EXPECT_EQ(m->GetTangent(), 100.0);
    EXPECT_FALSE(m->IsYielded());
    ExpectSteps(Step(*m, 0.01, 2), {{0.0, 0.02, 1.1, 100, 0}, {0.0, 0.02, 1.1, 10, 1}, {1.0, 0.03, 1.2, 10, 1}},
                "continue in tension");
}

TEST(Bilinear03, UnloadingAfterTheCommitYieldsAtTheMovedLowerEnd)
{
    auto m = MakeB3();
    Step(*m, 0.02, 1);
    m->CommitState();
    // Down with Ei from 1.1 to syc = -0.9 at strain 0.0 (2 / 3 of -0.03), then slope 10.
    ExpectSteps(Step(*m, -0.03, 2), {{2.0 / 3.0, 0.0, -0.9, 10, 3}, {1.0 / 3.0, -0.01, -1.0, 10, 3}}, "reverse");
    EXPECT_NEAR(m->GetNegPlasticStrain(), -0.01, 1e-12);
    EXPECT_NEAR(m->GetAccumPlasticStrain(), 0.0, 1e-12);
    m->CommitState();
    EXPECT_EQ(m->GetStateCode(), 0);  // re-centred at the bottom: range [-1.0, 1.0] at strains [-0.01, 0.01]
    ExpectSteps(Step(*m, 0.03, 3), {{2.0 / 3.0, 0.01, 1.0, 10, 1}, {1.0 / 3.0, 0.02, 1.1, 10, 1}}, "again");
}

TEST(Bilinear03, UnloadingAndRetracing)
{
    // Reversal in a new step without a commit: unloading event, range moved to the present point.
    auto m = MakeB3();
    Step(*m, 0.02, 1);
    ExpectSteps(Step(*m, -0.01, 2), {{0.0, 0.02, 1.1, 100, 2}, {1.0, 0.01, 0.1, 100, 2}}, "unload");

    // Reversal within the same step: back along the hardening line to where yielding began.
    auto r = MakeB3();
    Step(*r, 0.02, 1);
    ExpectSteps(Step(*r, -0.02, 1), {{0.5, 0.01, 1.0, 100, 0}, {0.0, 0.01, 1.0, 100, 2}, {0.5, 0.0, 0.0, 100, 2}},
                "retrace");
    EXPECT_NEAR(r->GetPosPlasticStrain(), 0.0, 1e-12);
    EXPECT_NEAR(r->GetAccumPlasticStrain(), 0.0, 1e-12);
}

TEST(Bilinear03, ZeroIncrementCopyParametersAndEcho)
{
    auto m = MakeB3();
    Step(*m, 0.02, 1);
    ExpectSteps(Step(*m, 0.0, 1), {{0.999999999999, 0.02, 1.1, 10, 1}}, "zero");
    m->CommitState();
    std::unique_ptr<Material> copy(m->GetCopy());
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    // The copy starts from the moved range: yield stresses 1.1 and -0.9.
    ExpectSteps(Step(*copy, 0.022, 1), {{0.5, 0.011, 1.1, 10, 1}, {0.5, 0.022, 1.21, 10, 1}}, "copy");
    EXPECT_EQ(MaterialDriver::Echo(*copy),
              "   B3        Bilinear03     Ei=100.000  SHR=0.10  fyt=1.10  fyc=-0.90 ν=0.30  \n");
    EXPECT_EQ(MaterialDriver::Echo(*m),
              "   B3        Bilinear03     Ei=100.000  SHR=0.10  fyt=1.00  fyc=-1.00 ν=0.30  \n");
    double p[2] = {7.0, 7.0};
    int count = 9;
    m->GetParameters(p, count);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(p[0], 7.0);
    EXPECT_EQ(m->GetYieldStrength(), 0.0);
}

TEST(TensionOnlyBilinear, GoesSlackBelowZeroAndComesBackWhereTheSlackBegan)
{
    auto m = MakeCable();
    ExpectSteps(Step(*m, 0.005, 1), {{1.0, 0.005, 0.5, 100, 0}}, "to 0.5");
    m->CommitState();
    ExpectSteps(Step(*m, -0.01, 2), {{0.5, 0.0, 0.0, 0, 2}, {0.5, -0.005, 0.0, 0, 2}}, "slack");
    EXPECT_FALSE(m->IsYielded());
    m->CommitState();
    ExpectSteps(Step(*m, 0.01, 3), {{0.5, 0.0, 0.0, 100, 0}, {0.5, 0.005, 0.5, 100, 0}}, "taut again");
    EXPECT_EQ(m->GetAccumPlasticStrain(), 0.0);
}

TEST(TensionOnlyBilinear, YieldingUnloadingAndCommit)
{
    auto m = MakeCable();
    ExpectSteps(Step(*m, 0.02, 1), {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}, "yield");
    EXPECT_TRUE(m->IsYielded());
    m->CommitState();
    EXPECT_EQ(m->GetStateCode(), 0);  // the range now ends at 1.1
    ExpectSteps(Step(*m, 0.01, 2), {{0.0, 0.02, 1.1, 10, 1}, {1.0, 0.03, 1.2, 10, 1}}, "continue");
    // A reversal while yielding, even within the same step, is an unloading event; then the
    // stress reaches 0 after 1.2 / 100 = 0.012 of strain and the cable goes slack.
    ExpectSteps(Step(*m, -0.02, 2), {{0.0, 0.03, 1.2, 100, 0}, {0.6, 0.018, 0.0, 0, 2}, {0.4, 0.01, 0.0, 0, 2}},
                "unload to slack");
    EXPECT_EQ(m->GetAccumPlasticStrain(), 0.0);
    EXPECT_EQ(m->GetPosPlasticStrain(), 0.0);
    EXPECT_EQ(m->GetNegPlasticStrain(), 0.0);
}

TEST(TensionOnlyBilinear, ZeroIncrementCopyParametersAndEcho)
{
    auto m = MakeCable();
    ExpectSteps(Step(*m, 0.0, 1), {{0.999999999999, 0.0, 0.0, 100, 0}}, "zero");
    Step(*m, 0.02, 1);
    m->CommitState();
    std::unique_ptr<Material> copy(m->GetCopy());
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    ExpectSteps(Step(*copy, 0.022, 1), {{0.5, 0.011, 1.1, 10, 1}, {0.5, 0.022, 1.21, 10, 1}}, "copy yields at 1.1");
    EXPECT_EQ(MaterialDriver::Echo(*m), "   C1        TensionOnlyBilinear  Ei=100.00   SHR=0.10  fy=1.00   ν=0.30  \n");
    int count = 3;
    m->GetParameters(nullptr, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(m->GetYieldStrength(), 0.0);
}
