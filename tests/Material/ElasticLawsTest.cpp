/*
 * Drives the linear and the bilinear elastic law through short strain histories and checks the
 * results against values worked out by hand. Step applies a strain increment under a step number
 * and returns its sub-steps; ExpectSteps compares them as fraction of the increment, then strain,
 * stress, tangent and state code at the sub-step's end. A material carries its state from one Step
 * to the next, so the order of calls within a test matters. Copies, parameter lists and echo lines
 * are checked as well.
 */
#include "Material/BilinearElastic.h"
#include "Material/Elastic.h"
#include "Material/MaterialDriver.h"
#include "support/BuildKind.h"

#include <gtest/gtest.h>

#include <memory>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;
using MaterialDriver::SubStep;

TEST(MaterialBase, NameIsUpperCasedInPlaceAndCopied)
{
    // Needs a named string, because the constructor upper-cases the caller's own variable.
    std::string token = "steel";
    Elastic m(token, 200.0, 0.3);
    EXPECT_EQ(token, "STEEL");
    EXPECT_EQ(m.GetName(), "STEEL");
    token = "other";  // the material keeps its own copy
    EXPECT_EQ(m.GetName(), "STEEL");
    EXPECT_STREQ(m.GetTypeWord(), "Elastic");
    EXPECT_EQ(m.GetYieldStrength(), 0.0);
    EXPECT_EQ(m.GetAccumPlasticStrain(), 0.0);
    EXPECT_EQ(m.GetStateCode(), 0);
}

TEST(Elastic, OneSubStepTakesTheWholeIncrement)
{
    std::string name = "e1";
    Elastic m(name, 200.0, 0.25);
    ExpectSteps(Step(m, 0.001, 1), {{1.0, 0.001, 0.2, 200.0, 0}}, "load");
    m.CommitState();
    // Strain adds up across steps: 0.001 - 0.003 = -0.002, times 200 gives -0.4.
    ExpectSteps(Step(m, -0.003, 2), {{1.0, -0.002, -0.4, 200.0, 0}}, "reverse");
    EXPECT_FALSE(m.IsYielded());
    EXPECT_EQ(m.GetPoissonRatio(), 0.25);
    EXPECT_EQ(m.GetInitialTangent(), 200.0);

    std::unique_ptr<Material> copy(m.GetCopy());
    EXPECT_EQ(copy->GetName(), "E1");
    // The copy takes over name and modulus but starts unstrained, although m is at -0.4.
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetTangent(), 200.0);

    double p[4] = {};
    // Starts at a value no count can have, so the check fails if GetParameters leaves it
    // untouched.
    int count = -1;
    m.GetParameters(p, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(p[0], 200.0);
}

TEST(Elastic, EchoLine)
{
    std::string name = "conc";
    Elastic m(name, 25000.0, 0.2);
    EXPECT_EQ(MaterialDriver::Echo(m), "   CONC      Elastic        Elastic Modulus = 25000.000  ν = 0.200   \n");
}

TEST(ElasticDeathTest, ParametersWithoutArrayIsAnAssertion)
{
    if (!BuildKind::EngineAssertions())
        GTEST_SKIP() << "the array check is an assertion, compiled out of optimised builds";
    std::string name = "e";
    Elastic m(name, 1.0, 0.0);
    int count = 0;
    // The second argument is matched against what the dying process prints, so it depends on the
    // wording of the asserted condition.
    EXPECT_DEATH(m.GetParameters(nullptr, count), "Parameters != NULL");
}

namespace {
std::unique_ptr<BilinearElastic> MakeBiElastic(double shr = 0.125)
{
    std::string name = "be";
    return std::make_unique<BilinearElastic>(name, 64.0, shr, 1.0, 64.0, shr, -1.0, 0.3);
}
}  // namespace

TEST(BilinearElastic, LoadsAndUnloadsAlongTheSameCurve)
{
    auto m = MakeBiElastic();
    // Ei = 64 to fyt = 1 at strain 1/64, K2 = 8 beyond.
    ExpectSteps(Step(*m, 0.03125, 1), {{0.5, 0.015625, 1.0, 8.0, 2}, {0.5, 0.03125, 1.125, 8.0, 2}}, "tension");
    m->CommitState();
    EXPECT_EQ(m->GetStateCode(), 2);  // the commit keeps the branch
    // State 0 is the positive elastic branch and 2 the hardening one; 1 and 3 are their negative
    // counterparts. Arriving at zero while moving down already switches to 1.
    ExpectSteps(Step(*m, -0.03125, 2), {{0.5, 0.015625, 1.0, 64.0, 0}, {0.5, 0.0, 0.0, 64.0, 1}}, "unload to zero");
    m->CommitState();
    // Negative side: Ei- to fyc = -1 at strain -1/64, then K2- = 8; back up the same way.
    ExpectSteps(Step(*m, -0.03125, 3), {{0.5, -0.015625, -1.0, 8.0, 3}, {0.5, -0.03125, -1.125, 8.0, 3}},
                "compression");
    // The increment is 3/64 and the events lie 1/64 apart, hence three equal thirds.
    ExpectSteps(
        Step(*m, 0.046875, 4),
        {{1.0 / 3.0, -0.015625, -1.0, 64.0, 1}, {1.0 / 3.0, 0.0, 0.0, 64.0, 0}, {1.0 / 3.0, 0.015625, 1.0, 8.0, 2}},
        "across zero");
    // Passing fyt does not count as yielding here, since the law returns along the same curve.
    EXPECT_FALSE(m->IsYielded());
}

TEST(BilinearElastic, VirginCompressionStartsOnThePositiveModulus)
{
    std::string name = "be";
    BilinearElastic m(name, 100.0, 0.1, 1.0, 50.0, 0.2, -2.0, 0.0);
    // Before any strain the initial tangent is the mean of both moduli: (100 + 50) / 2.
    EXPECT_EQ(m.GetInitialTangent(), 75.0);
    // First sub-step runs with Ei+ = 100 to fyc: fraction (2 / (100 x 0.04)) = 0.5; the strain is
    // re-anchored on the negative curve at fyc / Ei- = -0.04.
    ExpectSteps(Step(m, -0.04, 1), {{0.5, -0.04, -2.0, 10.0, 3}, {0.5, -0.06, -2.2, 10.0, 3}}, "virgin compression");
}

TEST(BilinearElastic, ZeroIncrementIsOneEmptySubStep)
{
    auto m = MakeBiElastic();
    Step(*m, 0.02, 1);
    // Read back rather than computed, so the zero step must reproduce the same stress: 1 + 8 x
    // (0.02 - 1/64) = 1.035.
    const double s = m->GetStress();
    ExpectSteps(Step(*m, 0.0, 2), {{0.999999999999, 0.02, s, 8.0, 2}}, "zero");
}

TEST(BilinearElastic, FlatHardeningBranchUnloadsAtTheYieldStrain)
{
    // SHR = 0: the hardening branch has no slope; unloading must still come back down the curve.
    auto m = MakeBiElastic(0.0);
    ExpectSteps(Step(*m, 0.03125, 1), {{0.5, 0.015625, 1.0, 0.0, 2}, {0.5, 0.03125, 1.0, 0.0, 2}}, "plateau");
    m->CommitState();
    ExpectSteps(Step(*m, -0.03125, 2), {{0.5, 0.015625, 1.0, 64.0, 0}, {0.5, 0.0, 0.0, 64.0, 1}}, "unload");
    ExpectSteps(Step(*m, -0.03125, 3), {{0.5, -0.015625, -1.0, 0.0, 3}, {0.5, -0.03125, -1.0, 0.0, 3}}, "plateau-");
    // From -2/64 upwards by 1.5/64: two thirds reach the yield strain at constant stress, the last
    // third climbs elastically by 64 x 0.5/64 = 0.5.
    ExpectSteps(Step(*m, 0.0234375, 4), {{2.0 / 3.0, -0.015625, -1.0, 64.0, 1}, {1.0 / 3.0, -0.0078125, -0.5, 64.0, 1}},
                "back");
}

TEST(BilinearElastic, CopyParametersAndEcho)
{
    std::string name = "be";
    BilinearElastic m(name, 64.0, 0.125, 1.0, 32.0, 0.25, -2.0, 0.3);
    // Strains m past yield, so that the zeros below show the copy leaves the state behind.
    Step(m, 0.05, 1);
    std::unique_ptr<Material> copy(m.GetCopy());
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_STREQ(copy->GetTypeWord(), "Bi-Elastic");
    double p[6] = {};
    int count = 0;
    copy->GetParameters(p, count);
    ASSERT_EQ(count, 6);
    const double want[6] = {64.0, 0.125, 1.0, 32.0, 0.25, -2.0};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(p[i], want[i]) << i;
    // 0.125 is an exact tie at two decimals and prints as 0.12, the even digit.
    EXPECT_EQ(MaterialDriver::Echo(m), "   BE        Bi-Elastic     Ei+=64.000   SHR+=0.12  fyt=1.00  ν=0.30  \n"
                                       "                            Ei-=32.000   SHR-=0.25  fyc=-2.00 \n");
}
