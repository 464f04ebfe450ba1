#include "Material/Degrading.h"
#include "Material/MaterialDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;
using MaterialDriver::SubStep;

namespace {

struct Law {
    double Ei = 100.0;
    double fyt = 1.0, fyc = -1.0, SHRp = 0.1, SHRn = 0.1;
    double Fstiff1 = 1.0, Fstrength1 = 0.8, Fpinch1 = 0.5, BV = 0.0;
    double Fstiff2 = 1.0, Fstrength2 = 0.8, Fpinch2 = 0.5;
};

std::unique_ptr<Degrading> Make(const Law& l)
{
    std::string name = "d";
    const double p[11] = {l.fyt,     l.fyc, l.SHRp,    l.SHRn,       l.Fstiff1, l.Fstrength1,
                          l.Fpinch1, l.BV,  l.Fstiff2, l.Fstrength2, l.Fpinch2};
    return std::make_unique<Degrading>(name, l.Ei, p, 0.2);
}

// The hand-computed loop of the default law (Ei = 100, fy = +-1, SHR = 0.1 (slope 10),
// Fstiff = 1, Fstrength = 0.8, Fpinch = 0.5):
//  - envelope to strain 0.02: yield at (0.01, 1), then 1.1;
//  - unloading towards the pivot (-0.0099, -0.99) with slope Ku = 2.09 / 0.0299, through zero
//    stress at e0 = 0.02 - 1.1 / Ku;
//  - pinched reloading from (e0, 0) to the pinching point (0.5 x -0.01, 0.5 x 0.8 x -1) =
//    (-0.005, -0.4) with slope 0.4 / (0.005 + e0);
//  - on to the degraded envelope (-0.01, 0.8 x -1) with slope 0.4 / 0.005 = 80;
//  - the envelope with slope 10.
struct Loop {
    double Ku = 2.09 / 0.0299;
    double e0 = 0.02 - 1.1 / Ku;
    double Kp = 0.4 / (0.005 + e0);

    // The stress on the way down from (0.02, 1.1) at strain e.
    double Down(double e) const
    {
        if (e >= e0) return 1.1 - Ku * (0.02 - e);
        if (e >= -0.005) return Kp * (e - e0);
        if (e >= -0.01) return -0.4 + 80 * (e + 0.005);
        return -0.8 + 10 * (e + 0.01);
    }
};

}  // namespace

TEST(Degrading, EnvelopePivotUnloadingPinchedAndDegradedReloading)
{
    std::unique_ptr<Degrading> m = Make(Law{});
    const Loop loop;
    ExpectSteps(Step(*m, 0.02, 1), {{0.5, 0.01, 1.0, 10, 4}, {0.5, 0.02, 1.1, 10, 4}}, "envelope");
    EXPECT_TRUE(m->IsYielded());
    m->CommitState();
    // Committed as the unloading towards the pivot of the positive side.
    EXPECT_EQ(m->GetStateCode(), 5);
    EXPECT_NEAR(m->GetTangent(), loop.Ku, 1e-9);
    EXPECT_FALSE(m->IsYielded());

    const double f1 = (0.02 - loop.e0) / 0.04, f2 = (loop.e0 + 0.005) / 0.04;
    ExpectSteps(Step(*m, -0.04, 2),
                {{f1, loop.e0, 0.0, loop.Kp, 2},
                 {f2, -0.005, -0.4, 80, 3},
                 {0.125, -0.01, -0.8, 10, 4},
                 {0.25, -0.02, -0.9, 10, 4}},
                "unloading, pinched and degraded reloading");
    m->CommitState();

    // Back up: pivot (0.0099, 0.99) from (-0.02, -0.9); zero at e1; pinching point
    // (0.5 x 0.02, 0.5 x 0.8 x 1.1) = (0.01, 0.44); degraded envelope (0.02, 0.88) with slope
    // 0.44 / 0.01 = 44; then slope 10 to (0.03, 0.98).
    const double Ku = 1.89 / 0.0299, e1 = -0.02 + 0.9 / Ku;
    const double g1 = (e1 + 0.02) / 0.05, g2 = (0.01 - e1) / 0.05;
    ExpectSteps(Step(*m, 0.05, 3),
                {{g1, e1, 0.0, 0.44 / (0.01 - e1), 2},
                 {g2, 0.01, 0.44, 44, 3},
                 {0.2, 0.02, 0.88, 10, 4},
                 {0.2, 0.03, 0.98, 10, 4}},
                "the other side");
    EXPECT_EQ(m->GetYieldStrength(), 1.0);
}

TEST(Degrading, AnExcursionGivesTheSameCornersInOneStepOrInTen)
{
    const Loop loop;
    std::unique_ptr<Degrading> m = Make(Law{});
    Step(*m, 0.02, 1);
    m->CommitState();
    for (int k = 1; k <= 10; ++k) {
        const auto subSteps = Step(*m, -0.004, k + 1);
        m->CommitState();
        const double e = 0.02 - 0.004 * k;
        EXPECT_NEAR(m->GetStrain(), e, 1e-12) << k;
        EXPECT_NEAR(m->GetStress(), loop.Down(e), 1e-9) << "step " << k << ", strain " << e;
    }
}

TEST(Degrading, UnloadingStiffnessFromTheStiffnessFactor)
{
    // Fstiff at its cap 1e12: the pivot is so far away that unloading runs at Ei.
    Law far;
    far.Fstiff1 = far.Fstiff2 = 1e12;
    std::unique_ptr<Degrading> m = Make(far);
    Step(*m, 0.02, 1);
    m->CommitState();
    EXPECT_NEAR(m->GetTangent(), 100.0, 1e-6);
    // Fstiff 1: the unloading line from (0.02, 1.1) meets (-0.0099, -0.99); a step that stops
    // half-way lies on it.
    std::unique_ptr<Degrading> n = Make(Law{});
    Step(*n, 0.02, 1);
    n->CommitState();
    Step(*n, -0.01, 2);
    EXPECT_NEAR(n->GetStress(), 1.1 - 0.01 * 2.09 / 0.0299, 1e-12);
    EXPECT_EQ(n->GetStateCode(), 5);
}

TEST(Degrading, ContinuingAfterACommitOnTheEnvelopeReentersItWithTwoZeroFactors)
{
    std::unique_ptr<Degrading> m = Make(Law{});
    Step(*m, 0.02, 1);
    m->CommitState();
    ExpectSteps(Step(*m, 0.01, 2),
                {{0.0, 0.02, 1.1, 2.09 / 0.0299, 0}, {0.0, 0.02, 1.1, 10, 4}, {1.0, 0.03, 1.2, 10, 4}},
                "continued loading");
}

TEST(Degrading, TheSecondFactorSetTakesOverPastBVTimesTheYieldStrain)
{
    // BV = 2: the first set (no strength loss, no pinching) holds on a side until an envelope
    // event finds its largest strain beyond 2 x 0.01; the second set (0.5, 0.5) after.
    Law l;
    l.Fstrength1 = l.Fpinch1 = 1.0;
    l.BV = 2;
    l.Fstrength2 = l.Fpinch2 = 0.5;
    std::unique_ptr<Degrading> m = Make(l);
    const double history[][3] = {
        // increment, strain and stress at the end
        {0.03, 0.03, 1.2},     // envelope from rest (the first event, at 0.01, sets nothing)
        {-0.06, -0.03, -1.2},  // straight back to (-0.01, -1), the undegraded envelope
        {0.07, 0.04, 1.3},     // to (0.03, 1.2): the positive side passes its threshold there
        {-0.08, -0.04, -1.3},  // to (-0.03, -1.2): so does the negative side
    };
    int step = 1;
    for (const auto& h : history) {
        Step(*m, h[0], step++);
        m->CommitState();
        EXPECT_NEAR(m->GetStrain(), h[1], 1e-12) << step;
        EXPECT_NEAR(m->GetStress(), h[2], 1e-9) << step;
    }
    // Now the positive side pinches through (0.5 x 0.04, 0.5 x 0.5 x 1.3) = (0.02, 0.325) and
    // reloads to the degraded envelope (0.04, 0.65), then slope 10 to (0.05, 0.75).
    const auto up = Step(*m, 0.09, step);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_EQ(up[1].state, 3);
    EXPECT_NEAR(up[1].strain, 0.02, 1e-12);
    EXPECT_NEAR(up[1].stress, 0.325, 1e-12);
    EXPECT_EQ(up[2].state, 4);
    EXPECT_NEAR(up[2].strain, 0.04, 1e-12);
    EXPECT_NEAR(up[2].stress, 0.65, 1e-12);
    EXPECT_NEAR(up[3].stress, 0.75, 1e-9);
}

TEST(Degrading, LargeStressUnitsGiveProportionalResults)
{
    // The same law in pascals: stresses and Ei times 2.5e8. Rounding of stresses of that size
    // must not start the envelope's secant correction.
    const double scale = 2.5e8;
    Law unit;
    unit.Ei = 200, unit.fyt = 2.1, unit.fyc = -1.3, unit.SHRp = 0.03, unit.SHRn = 0.07;
    Law large = unit;
    large.Ei *= scale, large.fyt *= scale, large.fyc *= scale;
    std::unique_ptr<Degrading> a = Make(unit), b = Make(large);
    const double history[] = {0.03, 0.017, -0.05, 0.031, 0.04, -0.07, 0.09};
    int step = 1;
    for (double de : history) {
        const auto x = Step(*a, de, step);
        const auto y = Step(*b, de, step);
        ASSERT_EQ(x.size(), y.size()) << step;
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_NEAR(y[i].factor, x[i].factor, 1e-9) << step << " " << i;
            EXPECT_NEAR(y[i].strain, x[i].strain, 1e-12) << step << " " << i;
            EXPECT_NEAR(y[i].stress / scale, x[i].stress, 1e-9 * (1 + std::fabs(x[i].stress))) << step << " " << i;
            EXPECT_NEAR(y[i].tangent / scale, x[i].tangent, 1e-9 * (1 + std::fabs(x[i].tangent))) << step << " " << i;
            EXPECT_EQ(y[i].state, x[i].state) << step << " " << i;
        }
        a->CommitState();
        b->CommitState();
        ++step;
    }
}

TEST(Degrading, CopyParametersAndEcho)
{
    Law l;
    l.BV = 2;
    l.Fstiff2 = 3;
    std::unique_ptr<Degrading> m = Make(l);
    Step(*m, 0.03, 1);
    std::unique_ptr<Material> copy(m->GetCopy());
    EXPECT_EQ(copy->GetName(), "D");
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_EQ(copy->GetTangent(), 100.0);
    EXPECT_EQ(copy->GetPoissonRatio(), 0.2);
    double p[11] = {};
    int count = 0;
    copy->GetParameters(p, count);
    EXPECT_EQ(std::vector<double>(p, p + count), (std::vector<double>{1, -1, 0.1, 0.1, 1, 0.8, 0.5, 2, 3, 0.8, 0.5}));
    EXPECT_EQ(MaterialDriver::Echo(*m),
              "   D         Degrading      Ei=100.000 fyt=1.00  fyc=-1.00 SHR+=0.10 SHR-=0.10\n"
              "                            Fstiff1=1.00 Fstrength1=0.80 Fpinch1=0.50 ν=0.20\n"
              "                            Fstiff2=3.00 Fstrength2=0.80 Fpinch2=0.50 BV=2.00\n");
    l.BV = 0;
    EXPECT_EQ(MaterialDriver::Echo(*Make(l)),
              "   D         Degrading      Ei=100.000 fyt=1.00  fyc=-1.00 SHR+=0.10 SHR-=0.10\n"
              "                            Fstiff=3.00 Fstrength=0.80 Fpinch=0.50 ν=0.20\n");
}

TEST(Degrading, AReversalWithinTheStepRetracesTheEnvelopeToWhereItWasEntered)
{
    // Within the step the reversal from (0.02, 1.1) goes back along the envelope (slope 10) to
    // the point where it was entered, (0.01, 1), and on along the line from the start of the
    // reloading (0, 0) through it: slope 100, to (-0.01, -1).
    std::unique_ptr<Degrading> m = Make(Law{});
    Step(*m, 0.02, 1);
    ExpectSteps(Step(*m, -0.03, 1), {{1.0 / 3, 0.01, 1.0, 100, 0}, {2.0 / 3, -0.01, -1.0, 100, 0}}, "retrace");
}
