#include "Material/Hardening.h"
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
    double Ei = 128.0;
    double fyt = 1.0, fyc = -1.0;
    double Hi1p = 0.5, Hi2p = 0.0, Hi1m = 0.5, Hi2m = 0.0;
    double Hk1 = 1.0, Hk2 = 0.0, BSYS = 1.0;
    int Step = 4;
};

std::unique_ptr<Hardening> Make(const Law& l)
{
    std::string name = "h";
    const double p[9] = {l.fyt, l.fyc, l.Hi1p, l.Hi2p, l.Hi1m, l.Hi2m, l.Hk1, l.Hk2, l.BSYS};
    return std::make_unique<Hardening>(name, l.Ei, l.Step, p, 0.3);
}

}  // namespace

// Ei = 128, fy = +-1, BS/YS = 1, Hi2 = 0 (so exp(-x) = 1 and H = 1: the bound's slope is
// 1 / (1/Ei + 1/Ei) = 64), Hk2 = 0 (inside the bound the slope is 64 as well, but 128 at the
// very start of yielding), Step = 4 (sub-steps of at most a quarter while yielding).
TEST(Hardening, BoundEventWhenYieldAndBoundCoincideAndTheSubStepCap)
{
    std::unique_ptr<Hardening> m = Make(Law{});
    // de = 1/64: dS = 2, the bound 1 is 0.5 away; then slope 64 in quarters (dS = 1 each),
    // the bound growing with the stress on both sides: [-1.5, 1.5], yield range [-0.5, 1.5].
    ExpectSteps(Step(*m, 1.0 / 64, 1),
                {{0.5, 1.0 / 128, 1.0, 64, 2}, {0.25, 3.0 / 256, 1.25, 64, 2}, {0.25, 1.0 / 64, 1.5, 64, 2}},
                "first yield on the bound");
    EXPECT_TRUE(m->IsYielded());
    EXPECT_NEAR(m->GetAccumPlasticStrain(), 2 * 0.25 * 1.0 / 128, 1e-15);  // dS Cp f, twice
    m->CommitState();
    EXPECT_EQ(m->GetStateCode(), 0);
    EXPECT_EQ(m->GetTangent(), 128.0);
    // Back: elastic (dS = -4) over 2 to the yield range's end -0.5, which lies inside the bound
    // -1.5 (d0 = 1): a yield with Cp = 0 at its start although Hk2 = 0; a quarter later the
    // stress is on the bound (dS = -4 x 0.25 = -1), and the last quarter runs on it with 64.
    ExpectSteps(Step(*m, -1.0 / 32, 2),
                {{0.5, 0.0, -0.5, 128, 1}, {0.25, -1.0 / 128, -1.5, 64, 2}, {0.25, -1.0 / 64, -2.0, 64, 2}},
                "reverse yield inside the bound");
    EXPECT_NEAR(m->GetNegPlasticStrain(), -0.25 * 4 * (1.0 / 128) * 0.25 * 2, 1e-15);
    m->CommitState();
    // Bound [-2, 2], yield range [-2, 0]: reloading is elastic up to 0 and yields there (d0 = 2).
    ExpectSteps(Step(*m, 1.0 / 64, 3), {{1.0, 0.0, 0.0, 128, 1}}, "elastic back to the yield range");
    // A zero increment while yielding takes Step sub-steps.
    const auto zero = Step(*m, 0.0, 3);
    ASSERT_EQ(zero.size(), 4u);
    for (const SubStep& s : zero) EXPECT_EQ(s.factor, 0.25);
}

TEST(Hardening, ContinuingOnTheBoundAfterACommitReyieldsAtOnce)
{
    std::unique_ptr<Hardening> m = Make(Law{});
    Step(*m, 1.0 / 64, 1);
    m->CommitState();
    ExpectSteps(Step(*m, 1.0 / 128, 2),
                {{0.0, 1.0 / 64, 1.5, 64, 2},
                 {0.25, 1.0 / 64 + 1.0 / 512, 1.625, 64, 2},
                 {0.25, 1.0 / 64 + 2.0 / 512, 1.75, 64, 2},
                 {0.25, 1.0 / 64 + 3.0 / 512, 1.875, 64, 2},
                 {0.25, 1.0 / 64 + 4.0 / 512, 2.0, 64, 2}},
                "continued loading");
}

TEST(Hardening, AContinuingStepKeepsTheCurveOfTheYieldingBeforeIt)
{
    // Between yield and bound (BS/YS = 2): after a step that ends yielding, the next step in the
    // same direction re-yields with factor 0 and goes on with the tangent the step ended with.
    Law l;
    l.Ei = 200;
    l.Hk2 = 10;
    l.BSYS = 2;
    l.Hi2p = l.Hi2m = 0.3;
    l.Step = 10;
    std::unique_ptr<Hardening> m = Make(l);
    const auto first = Step(*m, 0.01, 1);  // yield at 1 (factor 0.5), then inside the bound
    ASSERT_EQ(first.back().state, 1);
    const double endTangent = first.back().tangent;
    ASSERT_LT(endTangent, 200.0);
    m->CommitState();
    const auto next = Step(*m, 0.001, 2);
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0].factor, 0.0);
    EXPECT_EQ(next[0].state, 1);
    EXPECT_DOUBLE_EQ(next[0].tangent, endTangent);
}

TEST(Hardening, AMonotonicPushInSmallStepsFollowsTheIntegralOfTheCompliance)
{
    // Hk1 = 1: Cp = U / ((a U + c) Ei H), U = s - fy, a = 1 - Hk2, c = Hk2 d0, so the strain is
    // e = fy/Ei + U/Ei + (U/a - (c/a^2) ln((a U + c)/c)) / (Ei H).
    Law l;
    l.Ei = 200;
    l.Hi1p = l.Hi1m = 0.5;
    l.Hi2p = l.Hi2m = 0.3;
    l.Hk2 = 10;
    l.BSYS = 1.5;
    l.Step = 10;
    const double d0 = 0.5, a = 1 - l.Hk2, c = l.Hk2 * d0;
    const double H = l.Hi1p + (1 - l.Hi1p) * std::exp(-1.5 * l.Hi2p);
    const auto closedForm = [&](double s) {
        const double U = s - l.fyt;
        return l.fyt / l.Ei + U / l.Ei + (U / a - c / (a * a) * std::log((a * U + c) / c)) / (l.Ei * H);
    };
    for (const double de : {2e-5, 5e-6}) {
        SCOPED_TRACE(de);
        std::unique_ptr<Hardening> m = Make(l);
        int step = 1;
        double worst = 0.0;
        while (m->GetStress() < 1.45) {
            // Every step is committed: the path must not depend on the step size.
            Step(*m, de, step);
            m->CommitState();
            ++step;
            ASSERT_LT(step, 100000);
            // Measured once the plastic strain is not a rounding-sized number any more.
            if (m->GetStress() > l.fyt + 0.1) {
                const double plastic = closedForm(m->GetStress()) - m->GetStress() / l.Ei;
                worst = std::max(worst, std::fabs(m->GetStrain() - closedForm(m->GetStress())) / plastic);
            }
        }
        EXPECT_LT(worst, 0.005);
    }
}

// Newton corrections drive a law out and back within one step before the commit. The law retraces
// the yielding of this step only as far as where the step came onto it and goes on elastically
// from there, so every path ends where one increment to the same strain ends, and what the step
// before committed stays. Strains in yield strains ey = 1/128. Default law: from rest the curve is
// s = e up to 1 and s = 1 + (e - 1) / 2 on the bound beyond, the bound growing with the stress
// and the yield range [s - 2, s] following it. A step after the commit at 2 ey (stress 1.5, bound
// [-1.5, 1.5], yield range [-0.5, 1.5]) is elastic down to -0.5, where it yields inside the bound:
// the first quarter of an increment is then elastic with the yield range following (Cp = 0 at the
// start of yielding), slope 64 after. With the bound at twice the yield stress, 4 ey from rest
// yield at 1, run elastic in that first quarter up to the bound 2 (at 2 ey) and on the bound to 3.
TEST(Hardening, AWithinStepPathOutAndBackEndsWhereOneIncrementEnds)
{
    Law twice;
    twice.BSYS = 2;
    struct Path {
        const char* what;
        Law law;
        double pre;   // committed before the step (0: none)
        bool commit;  // false: the step before goes on without a commit
        double out, end;
        double stress, lowerYield;  // hand values at the end
        int state;                  // -1: the end is an event point, where rounding picks the side
    };
    const Path paths[] = {
        {"yield, back past the start to the other end", Law{}, 0, true, 1.2, -1, -1, -1, -1},
        {"yield, back to the start", Law{}, 0, true, 1.2, 0, 0, -1, 0},
        {"yield, back inside the elastic range", Law{}, 0, true, 2, 0.5, 0.5, -1, 0},
        {"yield, back along the bound", Law{}, 0, true, 2, 1.5, 1.25, -0.75, 2},
        {"yield, back through the elastic range onto the other bound", Law{}, 0, true, 2, -2, -1.5, -1.5, 2},
        {"yield in compression, back onto the upper bound", Law{}, 0, true, -1.2, 1.5, 1.25, -0.75, 2},
        {"continued on the bound, back past the step's start", Law{}, 2, true, 0.5, -1, 0.5, -0.5, 0},
        {"continued on the bound, back into the elastic range", Law{}, 2, true, 2, -0.5, 1, -0.5, 0},
        {"continued on the bound, back to the yield range's lower end", Law{}, 2, true, 1.2, -2, -0.5, -0.5, -1},
        {"continued on the bound, back along it", Law{}, 2, true, 2, 0.5, 1.75, -0.25, 2},
        {"carried on the bound without a commit, back past the step's start", Law{}, 2, false, 0.5, -1, 0.5, -0.5, 0},
        {"yield inside the bound, back to the step's start", Law{}, 2, true, -2.8, 0, 1.5, -0.5, -1},
        {"yield inside the bound, back into its elastic first quarter", Law{}, 2, true, -2.8, -2.4, -0.9, -0.9, 1},
        {"onto the bound from inside it, back below where it met the bound", twice, 0, true, 4, 1.2, 1.2, -0.8, 1},
    };
    const double ey = 1.0 / 128;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        std::unique_ptr<Hardening> outAndBack = Make(path.law), once = Make(path.law);
        int step = 1;
        if (path.pre != 0.0) {
            for (Hardening* m : {outAndBack.get(), once.get()}) {
                Step(*m, path.pre * ey, 1);
                if (path.commit) m->CommitState();
            }
            step = 2;
        }
        Step(*outAndBack, path.out * ey, step);
        Step(*outAndBack, (path.end - path.out) * ey, step);
        Step(*once, path.end * ey, step);
        for (Hardening* m : {outAndBack.get(), once.get()}) {
            EXPECT_NEAR(m->GetStrain(), (path.pre + path.end) * ey, 1e-12);
            EXPECT_NEAR(m->GetStress(), path.stress, 1e-9);
            EXPECT_NEAR(m->GetLowerYieldStress(), path.lowerYield, 1e-9);
            if (path.state >= 0) {
                EXPECT_EQ(m->GetStateCode(), path.state);
            }
            EXPECT_NEAR(m->GetAccumPlasticStrain(), m->GetStrain() - m->GetStress() * ey, 1e-15);
        }
    }
}

// Back at the strain where the step began, the law is as committed, the plastic strains included,
// also where the bound's hardening depends on how far the bound has grown (Hi2) and differs
// between the sides: the retrace of a side's yielding goes back with that side's hardening and
// takes back no more than the step added.
TEST(Hardening, BackToTheStepsStartLeavesTheCommittedStateAsItWas)
{
    Law hardening;
    hardening.Ei = 200;
    hardening.fyc = -0.8;
    hardening.Hi1p = 0.5, hardening.Hi2p = 0.3, hardening.Hi1m = 0.3, hardening.Hi2m = 0.1;
    hardening.Hk2 = 10, hardening.BSYS = 1.5, hardening.Step = 10;
    Law bounded = hardening;
    bounded.Hk2 = 0, bounded.BSYS = 1, bounded.Step = 4;
    struct Case {
        const char* what;
        Law law;
        double pre, out;  // in yield strains fyt / Ei
    };
    const Case cases[] = {
        {"on the lower bound, further out", hardening, -2, -0.5},
        {"on the lower bound, further out and far", hardening, -2, -2.8},
        {"on the upper bound, further out", hardening, 2, 1.2},
        {"on the lower bound, the other way past its yield range", hardening, -2, 2},
        {"inside the bound, further out", hardening, 1.2, 2},
        {"on the bound, further out", bounded, 2, 2.8},
        {"on the bound, back through the yield range into the bound", bounded, 2, -2.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double ey = c.law.fyt / c.law.Ei;
        std::unique_ptr<Hardening> m = Make(c.law);
        Step(*m, c.pre * ey, 1);
        m->CommitState();
        const double stress = m->GetStress(), lowerYield = m->GetLowerYieldStress();
        const double pos = m->GetPosPlasticStrain(), neg = m->GetNegPlasticStrain();
        Step(*m, c.out * ey, 2);
        Step(*m, -c.out * ey, 2);
        EXPECT_NEAR(m->GetStrain(), c.pre * ey, 1e-15);
        EXPECT_NEAR(m->GetStress(), stress, 1e-12);
        EXPECT_NEAR(m->GetLowerYieldStress(), lowerYield, 1e-12);
        EXPECT_NEAR(m->GetPosPlasticStrain(), pos, 1e-15);
        EXPECT_NEAR(m->GetNegPlasticStrain(), neg, 1e-15);
    }
}

// In a section the law's sub-step is the smallest of all its parts, so a sub-step may end at once
// (factor 0) because another part has an event there, also just as a Newton correction turns the
// law back within the step. Such a sub-step moves nothing: the bound and the yield range stay
// where they are, and the retrace then goes on as without it. Default law, strains in ey = 1/128:
// out to 2 ey from rest ends on the bound 1.5 (yield range [-0.5, 1.5]), and back to 1.5 ey the
// bound shrinks with the stress to [-1.25, 1.25]; after a committed -2 ey, out to 2.8 ey yields
// inside the bound at 0.5 and back to 2.4 ey retraces to 0.9 (yield range [-1.1, 0.9]); the
// lower sides mirror these.
TEST(Hardening, AZeroSubStepAtAWithinStepReversalMovesNothing)
{
    struct Path {
        const char* what;
        double pre, out, end;       // in ey; pre 0: none
        double stress, lowerYield;  // hand values at the end
        int state;
    };
    const Path paths[] = {
        {"on the upper bound, back along it", 0, 2, 1.5, 1.25, -0.75, 2},
        {"on the lower bound, back along it", 0, -2, -1.5, -1.25, -1.25, 2},
        {"yielding up inside the bound, back along it", -2, 2.8, 2.4, 0.9, -1.1, 1},
        {"yielding down inside the bound, back along it", 2, -2.8, -2.4, -0.9, -0.9, 1},
    };
    const double ey = 1.0 / 128;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        std::unique_ptr<Hardening> held = Make(Law{}), free = Make(Law{});
        int step = 1;
        if (path.pre != 0.0) {
            for (Hardening* m : {held.get(), free.get()}) {
                Step(*m, path.pre * ey, 1);
                m->CommitState();
            }
            step = 2;
        }
        const double back = (path.end - path.out) * ey;
        for (Hardening* m : {held.get(), free.get()}) Step(*m, path.out * ey, step);
        held->UpdateState(back, step, 0.0);  // held at the turn by another part's event
        EXPECT_NEAR(held->GetStress(), free->GetStress(), 1e-12);
        EXPECT_NEAR(held->GetLowerYieldStress(), free->GetLowerYieldStress(), 1e-12);
        for (Hardening* m : {held.get(), free.get()}) {
            Step(*m, back, step);
            EXPECT_NEAR(m->GetStrain(), (path.pre + path.end) * ey, 1e-12);
            EXPECT_NEAR(m->GetStress(), path.stress, 1e-9);
            EXPECT_NEAR(m->GetLowerYieldStress(), path.lowerYield, 1e-9);
            EXPECT_EQ(m->GetStateCode(), path.state);
        }
        // The next step goes on from the same state: no cycle of zero sub-steps.
        for (Hardening* m : {held.get(), free.get()}) m->CommitState();
        const auto next = Step(*held, -path.end * ey, step + 1);
        Step(*free, -path.end * ey, step + 1);
        EXPECT_LT(next.size(), 1000u);
        EXPECT_NEAR(held->GetStrain(), path.pre * ey, 1e-12);
        EXPECT_NEAR(held->GetStress(), free->GetStress(), 1e-12);
        EXPECT_NEAR(held->GetLowerYieldStress(), free->GetLowerYieldStress(), 1e-12);
    }
}

TEST(Hardening, CopyParametersAndEcho)
{
    Law l;
    l.Ei = 200;
    l.Hi1p = 0.5, l.Hi2p = 0.3, l.Hi1m = 0.4, l.Hi2m = 0.2;
    l.Hk2 = 10, l.BSYS = 1.5, l.Step = 10;
    std::unique_ptr<Hardening> m = Make(l);
    Step(*m, 0.02, 1);
    std::unique_ptr<Material> copy(m->GetCopy());
    EXPECT_EQ(copy->GetName(), "H");
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_EQ(copy->GetTangent(), 200.0);
    EXPECT_EQ(copy->GetInitialTangent(), 200.0);
    EXPECT_EQ(copy->GetYieldStrength(), 1.0);
    EXPECT_EQ(copy->GetPoissonRatio(), 0.3);
    double p[10] = {};
    int count = 0;
    copy->GetParameters(p, count);
    EXPECT_EQ(std::vector<double>(p, p + count), (std::vector<double>{1, -1, 0.5, 0.3, 0.4, 0.2, 1, 10, 1.5, 10}));
    // The copy yields where the prototype first did: elastic to 1 at strain 0.005.
    EXPECT_EQ(Step(*copy, 0.005, 1).back().stress, 1.0);

    const char* line1 = "   H         Hardening      Ei=200.000 fyt=1.00  fyc=-1.00 Hk1=1.00 Hk2+=10.00 ν=0.30\n";
    EXPECT_EQ(MaterialDriver::Echo(*m),
              std::string(line1) + "                            Hi1+=0.50 Hi2+=0.30 Hi1-=0.40 Hi2-=0.20 BS/YS=1.50\n");
    l.Step = 20;
    std::unique_ptr<Hardening> twenty = Make(l);
    EXPECT_EQ(MaterialDriver::Echo(*twenty),
              std::string(line1) +
                  "                            Hi1+=0.50 Hi2+=0.30 Hi1-=0.40 Hi2-=0.20 BS/YS=1.50 Step=20\n");
}
