#include "Material/Bilinear.h"
#include "Material/Bilinear02.h"
#include "Material/MaterialDriver.h"
#include "Utility/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;
using MaterialDriver::SubStep;

namespace {

// One analysis step of a history: the whole increment, whether it is committed afterwards, and
// the sub-steps expected from hand calculation.
struct HistoryStep {
    double de;
    bool commit;
    std::vector<SubStep> want;
};

struct History {
    const char* title;
    std::function<Material*()> make;
    std::vector<HistoryStep> steps;
};

Material* MakeBilinear(double Ei, double SHR, double fy)
{
    std::string name = "b";
    return new Bilinear(name, Ei, SHR, fy, -fy, 0.3);
}

Material* MakeBilinear02(double Ei, double SHR, double fy, bool buckling)
{
    std::string name = "b2";
    return new Bilinear02(name, Ei, SHR, fy, -fy, 0.3, buckling);
}

void RunHistory(const History& h)
{
    std::unique_ptr<Material> m(h.make());
    int step = 1;
    for (const HistoryStep& s : h.steps) {
        ExpectSteps(Step(*m, s.de, step), s.want, std::string(h.title) + ", step " + std::to_string(step));
        if (s.commit) {
            m->CommitState();
            ++step;
        }
    }
}

}  // namespace

// E = 200, fy = 2, SHR = 0.1: K1 = 180, K2 = 20, fyt1 = 1.8; elastic to strain 0.01.
TEST(Bilinear, KinematicHardeningHistories)
{
    const History histories[] = {
        {"yield, harden, unload with E, reverse yield",
         [] { return MakeBilinear(200, 0.1, 2); },
         {{0.02, true, {{0.5, 0.01, 2.0, 20, 1}, {0.5, 0.02, 2.2, 20, 1}}},
          // Unloading event at the start of the step, then E = 200 down to the reverse yield:
          // the part travels 1.8 -> -1.8 (3.6 / (180 x 0.04) = 0.5), the stress 2.2 - 200 x 0.02
          // = -1.8 (kinematic: the elastic range 2 x fy = 4 has moved up by 0.2).
          {-0.04, true, {{0.0, 0.02, 2.2, 200, 0}, {0.5, 0.0, -1.8, 20, 1}, {0.5, -0.02, -2.2, 20, 1}}},
          {0.01, true, {{0.0, -0.02, -2.2, 200, 0}, {1.0, -0.01, -0.2, 200, 0}}}}},
        {"retracing within the same step",
         [] { return MakeBilinear(100, 0.1, 1); },
         {{0.02, false, {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}},
          {-0.02, true, {{0.5, 0.01, 1.0, 100, 0}, {0.5, 0.0, 0.0, 100, 0}}}}},
        {"a commit makes the reversal an unloading",
         [] { return MakeBilinear(100, 0.1, 1); },
         {{0.02, true, {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}},
          {-0.01, true, {{0.0, 0.02, 1.1, 100, 0}, {1.0, 0.01, 0.1, 100, 0}}}}},
        {"continued loading after a commit",
         [] { return MakeBilinear(100, 0.1, 1); },
         {{0.02, true, {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}},
          {0.01, true, {{0.0, 0.02, 1.1, 10, 1}, {1.0, 0.03, 1.2, 10, 1}}}}},
        {"zero increment",
         [] { return MakeBilinear(100, 0.1, 1); },
         {{0.02, true, {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}},
          {0.0, false, {{0.999999999999, 0.02, 1.1, 100, 2}}}}},
        {"a retrace within a later step ends where that step began",
         [] { return MakeBilinear(100, 0.1, 1); },
         {{0.02, true, {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}},
          {0.005, false, {{0.0, 0.02, 1.1, 10, 1}, {1.0, 0.025, 1.15, 10, 1}}},
          // Back along the hardening line only to the step's start (0.02, 1.1), then E = 100: the
          // yielding of step 1 stays, as in one increment of -0.02 from the committed state.
          {-0.02, true, {{0.25, 0.02, 1.1, 100, 0}, {0.75, 0.005, -0.4, 100, 0}}},
          // The committed elastic range is [-0.9, 1.1]: elastic up to 0.02 again.
          {0.01, true, {{1.0, 0.015, 0.6, 100, 0}}}}},
        {"negative hardening ratio softens",
         [] { return MakeBilinear(100, -0.1, 1); },
         // K1 = 110, K2 = -10, fyt1 = 1.1: yield at strain 0.01, stress 1.0, then slope -10.
         {{0.02, true, {{0.5, 0.01, 1.0, -10, 1}, {0.5, 0.02, 0.9, -10, 1}}}}},
        {"SHR = 1 behaves as the limit: linear stress, yielding at fy / E",
         [] { return MakeBilinear(200, 1.0, 2); },
         {{0.02, true, {{0.5, 0.01, 2.0, 200, 1}, {0.5, 0.02, 4.0, 200, 1}}},
          {-0.04, true, {{0.0, 0.02, 4.0, 200, 0}, {0.5, 0.0, 0.0, 200, 1}, {0.5, -0.02, -4.0, 200, 1}}}}},
    };
    for (const History& h : histories) RunHistory(h);
}

// Ei = 100, SHR = 0.1, fy = 1 (K1 = 90, K2 = 10, fyt1 = 0.9), driven to 2 ey = 0.02 in step 1
// (stress 1.1, plastic strain 0.01) and committed. Step 2 goes further out and, within the same
// step, back to a final strain: it ends where one increment from the committed state ends. A
// retrace goes back along the hardening line no further than the step's start; from there the
// law unloads with E = 100 (elastic range [-0.9, 1.1]) and yields in reverse at strain 0.
TEST(Bilinear, OutAndBackWithinALaterStepEndsAsOneIncrement)
{
    struct Final {
        double strain, stress;
        int state;
        double pos, neg;
    };
    const Final finals[] = {
        {0.022, 1.12, 1, 0.012, 0.0},     // retraced only part of this step's yielding
        {0.015, 0.6, 0, 0.01, 0.0},       // past the step's start: 1.1 - 100 x 0.005
        {0.01, 0.1, 0, 0.01, 0.0},        // the strain step 1's yielding began at
        {0.005, -0.4, 0, 0.01, 0.0},      // 1.1 - 100 x 0.015
        {-0.005, -0.95, 1, 0.01, -0.005}  // reverse yield at strain 0 (-0.9), then slope 10
    };
    const std::function<Material*()> laws[] = {[] { return MakeBilinear(100, 0.1, 1); },
                                               [] { return MakeBilinear02(100, 0.1, 1, false); },
                                               [] { return MakeBilinear02(100, 0.1, 1, true); }};
    for (size_t law = 0; law < std::size(laws); ++law)
        for (double sign : {1.0, -1.0}) {
            if (law == 2 && sign < 0.0) continue;  // yielding in compression buckles in buckling mode
            for (double out : {0.005, 0.015})
                for (const Final& w : finals) {
                    SCOPED_TRACE("law " + std::to_string(law) + ", sign " + std::to_string(sign) + ", out " +
                                 std::to_string(out) + ", final strain " + std::to_string(w.strain));
                    std::unique_ptr<Material> m(laws[law]());
                    Step(*m, sign * 0.02, 1);
                    m->CommitState();
                    Step(*m, sign * out, 2);
                    Step(*m, sign * (w.strain - 0.02 - out), 2);
                    EXPECT_NEAR(m->GetStrain(), sign * w.strain, 1e-12);
                    EXPECT_NEAR(m->GetStress(), sign * w.stress, 1e-9);
                    EXPECT_EQ(m->GetStateCode(), w.state);
                    // A buckled brace gathers no plastic strain.
                    const double reverse = law == 2 ? 0.0 : w.neg;
                    const double pos = sign > 0.0 ? w.pos : -reverse, neg = sign > 0.0 ? reverse : -w.pos;
                    EXPECT_NEAR(m->GetPosPlasticStrain(), pos, 1e-12);
                    EXPECT_NEAR(m->GetNegPlasticStrain(), neg, 1e-12);
                    EXPECT_NEAR(m->GetAccumPlasticStrain(), pos + neg, 1e-12);
                }
        }
}

TEST(Bilinear, PlasticStrainsAndYielding)
{
    std::unique_ptr<Material> m(MakeBilinear(200, 0.1, 2));
    Step(*m, 0.02, 1);
    EXPECT_TRUE(m->IsYielded());
    m->CommitState();
    EXPECT_FALSE(m->IsYielded());  // committed after yielding is state 2
    EXPECT_EQ(m->GetStateCode(), 2);
    Step(*m, -0.04, 2);
    EXPECT_NEAR(m->GetPosPlasticStrain(), 0.01, 1e-12);
    EXPECT_NEAR(m->GetNegPlasticStrain(), -0.02, 1e-12);
    EXPECT_NEAR(m->GetAccumPlasticStrain(), -0.01, 1e-12);

    // Retracing gives the plastic strain of the step back.
    std::unique_ptr<Material> r(MakeBilinear(100, 0.1, 1));
    Step(*r, 0.02, 1);
    EXPECT_NEAR(r->GetPosPlasticStrain(), 0.01, 1e-12);
    Step(*r, -0.02, 1);
    EXPECT_NEAR(r->GetPosPlasticStrain(), 0.0, 1e-12);
    EXPECT_NEAR(r->GetAccumPlasticStrain(), 0.0, 1e-12);
}

TEST(Bilinear, HardeningRatioOneIsTheLimitOfRatiosNearOne)
{
    // The same history with SHR = 1 and SHR = 1 - 1e-9 must agree: no 0/0 anywhere.
    std::unique_ptr<Material> exact(MakeBilinear(200, 1.0, 2));
    std::unique_ptr<Material> near(MakeBilinear(200, 1.0 - 1e-9, 2));
    const double history[] = {0.02, -0.05, 0.003, 0.04, -0.001};
    int step = 1;
    for (double de : history) {
        const auto a = Step(*exact, de, step);
        const auto b = Step(*near, de, step);
        ASSERT_EQ(a.size(), b.size()) << step;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_FALSE(std::isnan(a[i].factor) || std::isnan(a[i].stress));
            EXPECT_NEAR(a[i].factor, b[i].factor, 1e-6);
            EXPECT_NEAR(a[i].stress, b[i].stress, 1e-6);
            EXPECT_NEAR(a[i].tangent, b[i].tangent, 1e-5);
            EXPECT_EQ(a[i].state, b[i].state);
        }
        EXPECT_NEAR(exact->GetAccumPlasticStrain(), near->GetAccumPlasticStrain(), 1e-9);
        exact->CommitState();
        near->CommitState();
        ++step;
    }
    // The copy keeps the yield stress; the echo and the parameters tell the input values.
    std::unique_ptr<Material> copy(exact->GetCopy());
    EXPECT_DOUBLE_EQ(copy->GetYieldStrength(), 2.0);
    double p[4] = {};
    int count = 0;
    copy->GetParameters(p, count);
    EXPECT_EQ(count, 4);
    EXPECT_DOUBLE_EQ(p[0], 200.0);
    EXPECT_DOUBLE_EQ(p[1], 1.0);
    EXPECT_DOUBLE_EQ(p[2], 2.0);
    EXPECT_DOUBLE_EQ(p[3], -2.0);
    ExpectSteps(Step(*copy, 0.02, 1), {{0.5, 0.01, 2.0, 200, 1}, {0.5, 0.02, 4.0, 200, 1}}, "copy of SHR = 1");
}

TEST(Bilinear, RatioWithinRoundingOfOneKeepsTheYieldStressInCopies)
{
    std::unique_ptr<Material> m(MakeBilinear(200, 1.0 - 1e-13, 2));
    std::unique_ptr<Material> copy(m->GetCopy());
    EXPECT_NEAR(copy->GetYieldStrength(), 2.0, 1e-12);
    ExpectSteps(Step(*copy, 0.02, 1), {{0.5, 0.01, 2.0, 200, 1}, {0.5, 0.02, 4.0, 200, 1}}, "copy");
}

TEST(Bilinear, CopyParametersYieldStrengthAndEcho)
{
    std::string name = "b1";
    Bilinear m(name, 200.0, 0.1, 2.0, -3.0, 0.3);
    EXPECT_EQ(name, "B1");
    EXPECT_EQ(m.GetInitialTangent(), 200.0);
    EXPECT_DOUBLE_EQ(m.GetYieldStrength(), 2.0);
    Step(m, 0.05, 1);
    std::unique_ptr<Material> copy(m.GetCopy());
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_EQ(copy->GetAccumPlasticStrain(), 0.0);
    EXPECT_EQ(copy->GetName(), "B1");
    double p[4] = {};
    int count = 0;
    copy->GetParameters(p, count);
    ASSERT_EQ(count, 4);
    EXPECT_DOUBLE_EQ(p[0], 200.0);
    EXPECT_DOUBLE_EQ(p[1], 0.1);
    EXPECT_DOUBLE_EQ(p[2], 2.0);
    EXPECT_DOUBLE_EQ(p[3], -3.0);
    EXPECT_EQ(MaterialDriver::Echo(m),
              "   B1        Bilinear       Ei=200.000  SHR=0.10  fyt=2.00  fyc=-3.00 ν=0.30  \n");
}

// Ei = 100, SHR = 0.1, fy = 1: K1 = 90, K2 = 10, fyc1 = -0.9.
TEST(Bilinear02, BucklingModeTakesUpTheSlackBeforeWorkingElastically)
{
    std::unique_ptr<Material> m(MakeBilinear02(100, 0.1, 1, true));
    ExpectSteps(Step(*m, -0.02, 1), {{0.5, -0.01, -1.0, 10, 1}, {0.5, -0.02, -1.1, 10, 1}}, "buckle");
    EXPECT_FALSE(m->IsYielded());
    m->CommitState();
    // Tension: the buckled state stays 1 at the commit's event, the slack 0.01 is taken up along
    // K2, then the brace works elastically from the part's compressive yield value.
    ExpectSteps(Step(*m, 0.02, 2), {{0.0, -0.02, -1.1, 10, 1}, {0.5, -0.01, -1.0, 100, 0}, {0.5, 0.0, 0.0, 100, 0}},
                "take up slack");
    EXPECT_EQ(m->GetAccumPlasticStrain(), 0.0);
    EXPECT_EQ(m->GetPosPlasticStrain(), 0.0);
    EXPECT_EQ(m->GetNegPlasticStrain(), 0.0);
    m->CommitState();
    // Tension yielding counts as yielded and gathers plastic strain.
    ExpectSteps(Step(*m, 0.02, 3), {{0.5, 0.01, 1.0, 10, 1}, {0.5, 0.02, 1.1, 10, 1}}, "tension yield");
    EXPECT_TRUE(m->IsYielded());
    EXPECT_NEAR(m->GetPosPlasticStrain(), 0.01, 1e-12);
}

TEST(Bilinear02, WithoutBucklingModeItIsBilinear)
{
    std::unique_ptr<Material> m(MakeBilinear02(100, 0.1, 1, false));
    ExpectSteps(Step(*m, -0.02, 1), {{0.5, -0.01, -1.0, 10, 1}, {0.5, -0.02, -1.1, 10, 1}}, "compression yield");
    EXPECT_TRUE(m->IsYielded());
    EXPECT_NEAR(m->GetNegPlasticStrain(), -0.01, 1e-12);
    m->CommitState();
    // Unloading event, then the part travels -0.9 -> 0.9 exactly at the end: yield on the tie.
    ExpectSteps(Step(*m, 0.02, 2), {{0.0, -0.02, -1.1, 100, 0}, {1.0, 0.0, 0.9, 10, 1}}, "reverse");
    EXPECT_EQ(m->GetYieldStrength(), 0.0);
}

TEST(Bilinear02, HardeningRatioOneInBucklingMode)
{
    std::unique_ptr<Material> m(MakeBilinear02(100, 1.0, 1, true));
    ExpectSteps(Step(*m, -0.02, 1), {{0.5, -0.01, -1.0, 100, 1}, {0.5, -0.02, -2.0, 100, 1}}, "buckle");
    EXPECT_FALSE(m->IsYielded());
    m->CommitState();
    ExpectSteps(Step(*m, 0.02, 2), {{0.0, -0.02, -2.0, 100, 1}, {0.5, -0.01, -1.0, 100, 0}, {0.5, 0.0, 0.0, 100, 0}},
                "take up slack");
}

TEST(Bilinear02, CopyAndEcho)
{
    std::string name = "br";
    Bilinear02 m(name, 200.0, 0.05, 2.5, -2.0, 0.25, true);
    Step(m, -0.05, 1);
    std::unique_ptr<Material> copy(m.GetCopy());
    EXPECT_STREQ(copy->GetTypeWord(), "Bilinear02");
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_EQ(MaterialDriver::Echo(*copy),
              "   BR        Bilinear02     Ei=200.000  SHR=0.05  fyt=2.50  fyc=-2.00 ν=0.25 (Buckling Mode)\n");
    std::string other = "nb";
    Bilinear02 n(other, 200.0, 0.05, 2.5, -2.0, 0.25, false);
    EXPECT_EQ(MaterialDriver::Echo(n),
              "   NB        Bilinear02     Ei=200.000  SHR=0.05  fyt=2.50  fyc=-2.00 ν=0.25 (No Buckling Mode)\n");
}

TEST(Bilinear02, DrivenAloneThroughAWholeIncrement)
{
    std::unique_ptr<Material> m(MakeBilinear02(100, 0.1, 1, false));
    static_cast<Bilinear02&>(*m).UpdateStateFully(0.02, 1);
    EXPECT_NEAR(m->GetStrain(), 0.02, 1e-12);
    EXPECT_NEAR(m->GetStress(), 1.1, 1e-12);
}
