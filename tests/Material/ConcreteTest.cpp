// The concrete law driven through whole histories, checked against the Popovics curve and the
// unloading and reloading rules worked out by hand.

#include "Material/Concrete.h"
#include "Material/MaterialDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;
using MaterialDriver::SubStep;

namespace {

// Ec = 30000, fc = -30, ec = -0.002, ecu = -0.006: fc / ec = 15000, r = 30000 / 15000 = 2, so
// with x = strain / ec the envelope is stress = -60 x / (1 + x^2) and its tangent
// 30000 (1 - x^2) / (1 + x^2)^2.
double EnvelopeStress(double x) { return -60.0 * x / (1.0 + x * x); }
double EnvelopeTangent(double x) { return 30000.0 * (1.0 - x * x) / ((1.0 + x * x) * (1.0 + x * x)); }

std::unique_ptr<Material> MakeConcrete()
{
    std::string name = "c1";
    return std::make_unique<Concrete>(name, 30000.0, -30.0, -0.002, -0.006, 0.2);
}

struct HistoryStep {
    double de;
    std::vector<SubStep> want;
};

// Drives a fresh material through the steps, committing after each.
void RunHistory(const char* title, const std::vector<HistoryStep>& steps)
{
    std::unique_ptr<Material> m = MakeConcrete();
    int step = 1;
    for (const HistoryStep& s : steps) {
        ExpectSteps(Step(*m, s.de, step), s.want, std::string(title) + ", step " + std::to_string(step));
        m->CommitState();
        ++step;
    }
}

// Loading to x = 2: the peak at x = 1 (-30, tangent 0) ends state 0, then x = 2 gives
// -120 / 5 = -24 with tangent 30000 (1 - 4) / 25 = -3600.
const HistoryStep kLoadToTwo = {-0.004, {{0.5, -0.002, -30.0, 0.0, 1}, {0.5, -0.004, -24.0, -3600.0, 1}}};
// The commit there prepares the unloading from xun = 2: xp = 2 (0.29 + 0.13) = 0.84, slope
// 24 / (0.002 x 1.16); zero stress at xp ec = -0.00168.
const double kUnloadSlope = 24.0 / (0.002 * 1.16);

}  // namespace

TEST(Concrete, HistoriesFollowTheEnvelopeAndTheUnloadingAndReloadingLines)
{
    // Partial unloading, then reloading along the same line back to the envelope at eun.
    RunHistory("unloading and reloading on one line",
               {kLoadToTwo,
                {0.001, {{1.0, -0.003, -24.0 + 0.001 * kUnloadSlope, kUnloadSlope, 2}}},
                {-0.002,
                 {{0.0, -0.003, -24.0 + 0.001 * kUnloadSlope, kUnloadSlope, 3},
                  {0.5, -0.004, -24.0, -3600.0, 1},
                  {0.5, -0.005, EnvelopeStress(2.5), EnvelopeTangent(2.5), 1}}}});

    // Unloading through zero stress into the open state, on to zero strain (the virgin material)
    // and into tension, where the stress stays 0; back in compression it starts again with Ec.
    RunHistory("open, virgin again, tension",
               {kLoadToTwo,
                {0.005,
                 {{0.00232 / 0.005, -0.00168, 0.0, 0.0, 4},
                  {0.00168 / 0.005, 0.0, 0.0, 30000.0, 0},
                  {0.0, 0.0, 0.0, 0.0, 5},
                  {0.2, 0.001, 0.0, 0.0, 5}}},
                {-0.002, {{0.5, 0.0, 0.0, 30000.0, 0}, {0.5, -0.001, -24.0, 14400.0, 0}}}});

    // Unloading from x = 2 stopped in the open state at x = 0.52125, the plastic strain of
    // xun = 1.5 (1.5 x (0.145 x 1.5 + 0.13)): the commit aims the reloading at the envelope
    // point x = 1.5 (-0.003, -90 / 3.25) with the slope of the line from (-0.0010425, 0); the
    // point is reached at a fraction 0.6525 of -0.003, beyond the peak (state 1).
    const double sun = -90.0 / 3.25;
    const double reload = -sun / (0.002 * (1.5 - 0.52125));
    RunHistory(
        "reloading from the open state",
        {kLoadToTwo,
         {0.0029575, {{0.00232 / 0.0029575, -0.00168, 0.0, 0.0, 4}, {0.0006375 / 0.0029575, -0.0010425, 0.0, 0.0, 4}}},
         {-0.003,
          {{0.6525, -0.003, sun, EnvelopeTangent(1.5), 1},
           {0.3475, -0.0040425, EnvelopeStress(2.02125), EnvelopeTangent(2.02125), 1}}}});
    {
        // The reloading slope itself, seen before the first sub-step.
        std::unique_ptr<Material> m = MakeConcrete();
        Step(*m, -0.004, 1);
        m->CommitState();
        Step(*m, 0.0029575, 2);
        m->CommitState();
        EXPECT_EQ(m->GetStateCode(), 3);
        EXPECT_NEAR(m->GetTangent(), reload, 1e-9 * reload);
        // Half way up the line the stress is half of sun.
        ExpectSteps(Step(*m, -0.00097875, 3), {{1.0, -0.00202125, sun / 2, reload, 3}}, "half way");
    }

    // Before the peak: x = 0.5 gives -24 with tangent 30000 x 0.75 / 1.5625 = 14400. The commit
    // prepares an unloading from xun = 0.5 (xp = 0.10125, slope 24 / (0.002 x 0.39875) = 30094,
    // capped at Ec); continuing in compression takes two zero-fraction events back onto the
    // envelope, then reaches the peak at the end of the step.
    RunHistory(
        "continuing after a commit on the envelope",
        {{-0.001, {{1.0, -0.001, -24.0, 14400.0, 0}}},
         {-0.001, {{0.0, -0.001, -24.0, 30000.0, 3}, {0.0, -0.001, -24.0, 14400.0, 0}, {1.0, -0.002, -30.0, 0.0, 1}}}});

    // Crushing at ecu = -0.006 (x = 3: -180 / 10 = -18, tangent 30000 x (-8) / 100 = -2400);
    // the event there turns the material into state 6, with zero stress and stiffness for good.
    RunHistory("crushing", {{-0.008,
                             {{0.25, -0.002, -30.0, 0.0, 1},
                              {0.5, -0.006, -18.0, -2400.0, 1},
                              {0.0, -0.006, -18.0, -2400.0, 6},
                              {0.25, -0.008, 0.0, 0.0, 6}}},
                            {0.01, {{1.0, 0.002, 0.0, 0.0, 6}}},
                            {-0.01, {{1.0, -0.008, 0.0, 0.0, 6}}}});

    // A virgin material pulled in tension goes slack at once.
    RunHistory("tension first", {{0.001, {{0.0, 0.0, 0.0, 0.0, 5}, {1.0, 0.001, 0.0, 0.0, 5}}},
                                 {-0.002, {{0.5, 0.0, 0.0, 30000.0, 0}, {0.5, -0.001, -24.0, 14400.0, 0}}}});
}

TEST(Concrete, YieldingStatesPlasticStrainCopyAndEcho)
{
    std::string name = "c1";
    Concrete m(name, 30000.0, -30.0, -0.002, -0.006, 0.2);
    EXPECT_EQ(name, "C1");
    EXPECT_EQ(m.GetInitialTangent(), 30000.0);
    EXPECT_EQ(m.GetTangent(), 30000.0);
    EXPECT_EQ(m.GetYieldStrength(), 0.0);
    EXPECT_DOUBLE_EQ(m.GetPoissonRatio(), 0.2);
    EXPECT_TRUE(m.IsYielded());  // state 0 counts
    Step(m, -0.004, 1);
    // Every strain change in compression counts as (negative) plastic strain.
    EXPECT_NEAR(m.GetAccumPlasticStrain(), -0.004, 1e-15);
    EXPECT_NEAR(m.GetNegPlasticStrain(), -0.004, 1e-15);
    EXPECT_EQ(m.GetPosPlasticStrain(), 0.0);
    m.CommitState();
    Step(m, 0.01, 2);
    EXPECT_EQ(m.GetStateCode(), 5);
    EXPECT_FALSE(m.IsYielded());

    std::unique_ptr<Material> copy(m.GetCopy());
    EXPECT_EQ(copy->GetName(), "C1");
    EXPECT_STREQ(copy->GetTypeWord(), "Concrete");
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_EQ(copy->GetTangent(), 30000.0);
    EXPECT_EQ(copy->GetAccumPlasticStrain(), 0.0);
    ExpectSteps(Step(*copy, -0.004, 1), kLoadToTwo.want, "copy");

    // The parameters are not reported: the count stays as the caller left it.
    double p[8] = {};
    int count = 7;
    m.GetParameters(p, count);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(MaterialDriver::Echo(m),
              "   C1        Concrete       Ec=30000.000 fc=-30.00 ec=-0.002 ecu=-0.006 ν=0.20  \n");
}

TEST(Concrete, TheEnvelopeNeedsTheInitialModulusAboveTheSecantToThePeak)
{
    EXPECT_TRUE(Concrete::HasEnvelope(30000.0, -30.0, -0.002));
    EXPECT_FALSE(Concrete::HasEnvelope(15000.0, -30.0, -0.002));  // r infinite
    EXPECT_FALSE(Concrete::HasEnvelope(10000.0, -30.0, -0.002));  // r negative
}
