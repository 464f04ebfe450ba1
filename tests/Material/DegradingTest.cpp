#include "Material/Degrading.h"
#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"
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

TEST(Degrading, AReversalWithinTheStepRetracesTheEnvelopeAndTheElasticLineBackToTheStart)
{
    // Within the step the reversal from (0.02, 1.1) goes back along the envelope (slope 10) to
    // the point where it was entered, (0.01, 1), then down the elastic line (slope 100) to where
    // the step began, (0, 0); from there on as from rest: to the compression yield (-0.01, -1)
    // and along the envelope to (-0.015, -1.05), as one increment to -0.015 would.
    std::unique_ptr<Degrading> m = Make(Law{});
    Step(*m, 0.02, 1);
    ExpectSteps(Step(*m, -0.035, 1),
                {{2.0 / 7, 0.01, 1.0, 100, 0},
                 {2.0 / 7, 0.0, 0.0, 100, 0},
                 {2.0 / 7, -0.01, -1.0, 10, 4},
                 {1.0 / 7, -0.015, -1.05, 10, 4}},
                "retrace");
    // The strength and the largest strain the step gained are taken back with it: the next step
    // up unloads towards the pivot, pinches through (0.5 x 0.01, 0.5 x 0.8 x 1) = (0.005, 0.4)
    // and reaches the degraded envelope at (0.01, 0.8), then slope 10 to (0.03, 1.0), as after one
    // increment to -0.015; it does not aim at the strain 0.02 the retraced envelope had reached.
    m->CommitState();
    const auto up = Step(*m, 0.045, 2);
    EXPECT_NEAR(up.back().strain, 0.03, 1e-12);
    EXPECT_NEAR(up.back().stress, 1.0, 1e-9);
    EXPECT_EQ(up.back().state, 4);
}

namespace {

// Where one increment takes the default law from each starting point of the tests below, by
// hand from its corners (the loop above and its mirror image, and for the reloading starts the
// branches of the loop's second half).
struct Start {
    const char* name;
    std::vector<double> steps;  // committed one by one from rest
    double (*curve)(double e);  // the stress one increment to the strain e gives
};

double FromRest(double e) { return std::fabs(e) <= 0.01 ? 100 * e : std::copysign(1 + 10 * (std::fabs(e) - 0.01), e); }

// Committed on the envelope at (0.02, 1.1).
double FromPositiveEnvelope(double e) { return e >= 0.02 ? 1.1 + 10 * (e - 0.02) : Loop{}.Down(e); }

// Committed on the envelope at (-0.02, -1.1): the mirror image.
double FromNegativeEnvelope(double e) { return -FromPositiveEnvelope(-e); }

// Committed on the pinched reloading at strain 0, on the way down from (0.02, 1.1). Upwards:
// elastic unloading (slope 100) to zero stress at e1, then straight towards the largest point
// reached, (0.02, 1.1), then the envelope.
double FromPinched(double e)
{
    const Loop loop;
    if (e <= 0.0) return loop.Down(e);
    const double s0 = loop.Down(0.0), e1 = -s0 / 100;
    if (e <= e1) return s0 + 100 * e;
    if (e <= 0.02) return 1.1 * (e - e1) / (0.02 - e1);
    return 1.1 + 10 * (e - 0.02);
}

// Committed on the degraded reloading at (-0.008, -0.64). Upwards: unloading towards the pivot
// of the negative side (0.0099, 0.99) to zero stress at ez, pinched towards (0.01, 0.44), on to
// the degraded envelope (0.02, 0.88), then slope 10.
double FromDegradedReloading(double e)
{
    if (e <= -0.008) return Loop{}.Down(e);
    const double Kr = 1.63 / 0.0179, ez = -0.008 + 0.64 / Kr;
    if (e <= ez) return -0.64 + Kr * (e + 0.008);
    if (e <= 0.01) return 0.44 * (e - ez) / (0.01 - ez);
    if (e <= 0.02) return 0.44 + 44 * (e - 0.01);
    return 0.88 + 10 * (e - 0.02);
}

const Start kRest{"rest", {}, FromRest};
const Start kPositiveEnvelope{"on the positive envelope", {0.02}, FromPositiveEnvelope};
const Start kNegativeEnvelope{"on the negative envelope", {-0.02}, FromNegativeEnvelope};
const Start kPinched{"on the pinched reloading", {0.02, -0.02}, FromPinched};
const Start kDegraded{"on the degraded reloading", {0.02, -0.028}, FromDegradedReloading};

// A law driven from rest through the start's committed steps; returns the next step number.
int Drive(Degrading& m, const Start& start)
{
    int step = 1;
    for (double de : start.steps) {
        Step(m, de, step++);
        m.CommitState();
    }
    return step;
}

double Strain(const Start& start)
{
    double e = 0.0;
    for (double de : start.steps) e += de;
    return e;
}

// Two laws agree to rounding: strain, stress, tangent and state.
void ExpectSame(Degrading& a, Degrading& b, const std::string& where)
{
    EXPECT_NEAR(a.GetStrain(), b.GetStrain(), 1e-12) << where;
    EXPECT_NEAR(a.GetStress(), b.GetStress(), 1e-9) << where;
    EXPECT_NEAR(a.GetTangent(), b.GetTangent(), 1e-6 * (1 + std::fabs(b.GetTangent()))) << where;
    EXPECT_EQ(a.GetStateCode(), b.GetStateCode()) << where;
}

// Steps after a case, the same for both laws compared: what each case left behind (strengths,
// largest strains, pinching points) shows in a full cycle.
const double kCycle[] = {-0.045, 0.07, -0.03};

}  // namespace

TEST(Degrading, APathOutAndBackWithinOneStepEndsWhereOneIncrementEnds)
{
    // The engine's corrections within a step overshoot and come back. Whatever branches the
    // step passes on the way out, the way back retraces them to where the step began and goes on
    // from there as the step would have: the law ends on its own curve, in the state, and with the
    // memory one increment to the same strain leaves.
    struct Case {
        const Start& start;
        std::vector<double> legs;  // increments within one step
        int state;                 // the state at the end
    };
    const Case cases[] = {
        {kRest, {0.005, -0.025}, 4},                     // elastic, back through rest to compression yield
        {kRest, {-0.005, 0.02}, 4},                      // the same towards tension
        {kRest, {0.02, -0.035}, 4},                      // the envelope and the elastic line back
        {kRest, {0.03, -0.015}, 4},                      // part of the envelope back
        {kRest, {0.005, -0.008, 0.006}, 0},              // three legs around rest
        {kPositiveEnvelope, {0.005, -0.025}, 2},         // re-entered envelope back, unloading on
        {kPositiveEnvelope, {-0.005, 0.01}, 4},          // unloading back, the envelope re-entered
        {kPositiveEnvelope, {-0.028, 0.018}, 5},         // degraded and pinched reloading back
        {kPositiveEnvelope, {-0.035, 0.04}, 4},          // the whole half loop back
        {kPositiveEnvelope, {0.01, -0.005}, 4},          // part of the envelope back
        {kPositiveEnvelope, {-0.035, 0.02, -0.012}, 3},  // down, half back, down again
        {kNegativeEnvelope, {0.005, -0.025}, 4},
        {kNegativeEnvelope, {0.03, -0.025}, 5},
        {kPinched, {0.002, -0.009}, 3},   // elastic unloading and reloading back
        {kPinched, {-0.007, 0.012}, 0},   // degraded reloading back, then elastic unloading
        {kDegraded, {0.003, -0.006}, 4},  // unloading towards the pivot back
        {kDegraded, {-0.004, 0.02}, 2},   // the envelope back, then the unloading and pinching
    };
    for (const Case& c : cases) {
        std::string where = std::string(c.start.name) + ", legs";
        double total = 0.0;
        for (double de : c.legs) {
            where += " " + std::to_string(de);
            total += de;
        }
        SCOPED_TRACE(where);
        std::unique_ptr<Degrading> path = Make(Law{}), once = Make(Law{});
        int step = Drive(*path, c.start);
        Drive(*once, c.start);
        for (double de : c.legs) Step(*path, de, step);
        Step(*once, total, step);
        const double e = Strain(c.start) + total;
        EXPECT_NEAR(path->GetStrain(), e, 1e-12);
        EXPECT_NEAR(path->GetStress(), c.start.curve(e), 1e-9);
        EXPECT_EQ(path->GetStateCode(), c.state);
        ExpectSame(*path, *once, "at the end of the step");
        for (double de : kCycle) {
            path->CommitState();
            once->CommitState();
            ++step;
            Step(*path, de, step);
            Step(*once, de, step);
            ExpectSame(*path, *once, "cycle step " + std::to_string(de));
        }
    }
}

TEST(Degrading, AZeroIncrementLeavesTheLawWhereItIs)
{
    // A member that does not move (a load elsewhere in the model) gives its law zero increments,
    // as whole steps or as one correction within a step. From every state the law takes the
    // increment in one sub-step (the whole remaining fraction) and changes nothing: no branch
    // switches, nothing becomes NaN, and what follows is as if the zero had never come.
    struct Case {
        const char* name;
        std::vector<double> steps;   // committed one by one from rest
        std::vector<double> within;  // then these within one more step, not committed
        int state;
        double stress;  // by hand
    };
    const Loop loop;
    const double s0 = loop.Down(0.0), e1 = -s0 / 100, reload = 1.1 * (0.005 - e1) / (0.02 - e1);
    const Case cases[] = {
        {"rest", {}, {}, 0, 0.0},
        {"elastic in tension", {0.005}, {}, 0, 0.5},
        {"elastic in compression", {-0.005}, {}, 0, -0.5},
        {"committed on the positive envelope", {0.02}, {}, 5, 1.1},
        {"committed on the negative envelope", {-0.02}, {}, 5, -1.1},
        {"unloading from the envelope", {0.02, -0.005}, {}, 5, loop.Down(0.015)},
        {"pinched reloading", {0.02, -0.02}, {}, 2, s0},
        {"degraded reloading", {0.02, -0.028}, {}, 3, -0.64},
        {"elastic unloading of a pinched reloading", {0.02, -0.02, 0.001}, {}, 1, s0 + 0.1},
        {"reloading towards the largest strain", {0.02, -0.02, 0.005}, {}, 0, reload},
        {"elastic unloading of that reloading", {0.02, -0.02, 0.005, -0.001}, {}, 1, reload - 0.1},
        {"on the envelope within a step", {}, {0.03}, 4, 1.2},
        {"on the envelope after a retrace within the step", {}, {0.02, -0.035}, 4, -1.05},
        {"degraded reloading within a step", {0.02}, {-0.028}, 3, -0.64},
        {"unloading within a step", {0.02}, {-0.005}, 5, loop.Down(0.015)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Degrading> m = Make(Law{}), twin = Make(Law{});
        int step = 1;
        for (Degrading* d : {m.get(), twin.get()}) {
            step = 1;
            for (double de : c.steps) {
                Step(*d, de, step++);
                d->CommitState();
            }
            for (double de : c.within) Step(*d, de, step);
        }
        ASSERT_EQ(m->GetStateCode(), c.state);
        ASSERT_NEAR(m->GetStress(), c.stress, 1e-9);
        const double strain = m->GetStrain(), stress = m->GetStress(), tangent = m->GetTangent();
        // Within a step the zero is one more correction of it; else a whole step of its own.
        const bool withinStep = !c.within.empty();
        const int zeroStep = withinStep ? step : step++;
        ExpectSteps(Step(*m, 0.0, zeroStep), {{1.0, strain, stress, tangent, c.state}}, "the zero increment");
        if (withinStep) {
            // The step goes on (back a little) as it would have.
            Step(*m, -0.004, zeroStep);
            Step(*twin, -0.004, zeroStep);
            ExpectSame(*m, *twin, "the step going on");
            ++step;
        } else {
            twin->CommitState();
        }
        for (double de : kCycle) {
            m->CommitState();
            twin->CommitState();
            Step(*m, de, step);
            Step(*twin, de, step);
            ++step;
            ExpectSame(*m, *twin, "cycle step " + std::to_string(de));
        }
    }
}

TEST(Degrading, AMemberThatStaysStillKeepsItsExtensionWhileALoadActsElsewhere)
{
    // A degrading bar pushed onto its envelope (extension 0.025, force 1 + 10 x 0.015 = 1.15),
    // then a load on a separate elastic bar: the degrading bar's law gets zero increments in every
    // step of the second analysis and keeps its extension and force, on its unloading branch
    // (state 5) as committed.
    using namespace static_results;
    using Format::TrussRecord;
    const EngineRun run = EngineRun::Run(
        InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "Node 3 0 1 0", "Node 4 1 1 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                   "DOF 2 0 -1 -1 -1 -1 -1", "DOF 3 -1 -1 -1 -1 -1 -1", "DOF 4 0 -1 -1 -1 -1 -1",
                   "Material Degrading D 100 1 1 0.1 0.1 1 0.8 0.5", "Material Elastic E 100",
                   "Element Truss A 1 2 D 1", "Element Truss B 3 4 E 1", "LoadPattern NodalLoad PUSH 2 1 0 0 0 0 0",
                   "LoadPattern NodalLoad PULL 4 0.5 0 0 0 0 0", "Analysis AbsDispControl PUSH 1.0 0.025 2 2 UX",
                   "Analysis LoadControl PULL 1.0 2"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, 2);
    ASSERT_EQ(elements.Steps(), 4);
    for (int s = 1; s < 4; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        EXPECT_NEAR(elements.At(s, 0, TrussRecord::kExtension), 0.025, 1e-12);
        EXPECT_NEAR(elements.At(s, 0, TrussRecord::kAxialForce), 1.15, 1e-9);
    }
    EXPECT_EQ(elements.At(3, 0, TrussRecord::kStateCode), 5);
    EXPECT_NEAR(elements.At(3, 1, TrussRecord::kAxialForce), 0.5, 1e-9);
}
