// The fracture laws driven through whole histories, checked against the backbone points, the
// segment slopes and the unloading and reloading lines worked out by hand.

#include "Material/Fracture.h"
#include "Material/Fracture02.h"
#include "Material/MaterialDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;
using MaterialDriver::SubStep;

namespace {

// Ei = 1 and fy = 1, so strains are in yield strains and stresses in units of fy; the points
// B (1, 1), C (3, 1.5), D (5, 1), E (6, 0.5) and F (6.1, 1e-7), mirrored on the negative side.
// Slopes: O-B 1, B-C 0.25, C-D -0.25, D-E -0.5, E-F (1e-7 - 0.5) / 0.1. The numbers are chosen
// so that the event fractions are exact binary fractions.
const double kPoints[16] = {1, 1, 3, 1.5, 5, 1, 6, 0.5, -1, -1, -3, -1.5, -5, -1, -6, -0.5};
const double kSlopeEF = (1e-7 - 0.5) / (6.1 - 6.0);

std::unique_ptr<Material> MakeFracture(double UFac, const double* points = kPoints)
{
    std::string name = "f1";
    return std::make_unique<Fracture>(name, 1.0, 1.0, 0.3, UFac, points);
}

struct HistoryStep {
    double de;
    bool commit;
    std::vector<SubStep> want;
};

void RunHistory(const char* title, const std::function<std::unique_ptr<Material>()>& make,
                const std::vector<HistoryStep>& steps)
{
    std::unique_ptr<Material> m = make();
    int step = 1;
    for (const HistoryStep& s : steps) {
        ExpectSteps(Step(*m, s.de, step), s.want, std::string(title) + ", step " + std::to_string(step));
        if (s.commit) m->CommitState();
        ++step;
    }
}

// Loading to the middle of C-D: yield at a fraction 1/4, C at 1/2 more, then (4, 1.25).
const HistoryStep kIntoCD = {
    4.0, true, {{0.25, 1.0, 1.0, 0.25, 1}, {0.5, 3.0, 1.5, -0.25, 2}, {0.25, 4.0, 1.25, -0.25, 2}}};

}  // namespace

TEST(Fracture, TheBackboneLeadsThroughEverySegmentToTheDropAtF)
{
    RunHistory("monotonic push past F", [] { return MakeFracture(1.0); },
               {{8.0,
                 true,
                 {{0.125, 1.0, 1.0, 0.25, 1},
                  {0.25, 3.0, 1.5, -0.25, 2},
                  {0.25, 5.0, 1.0, -0.5, 3},
                  {0.125, 6.0, 0.5, kSlopeEF, 4},
                  // F: the stress drops to 1e-7 of the yield stress and stays there: the tangent
                  // is 0, so that a member whose spring has fractured carries no force beyond it.
                  {0.0125, 6.1, 1e-7, 0.0, 5},
                  {0.2375, 8.0, 1e-7, 0.0, 5}}},
                // The commit makes it an unloading; going on outward finds the fractured branch
                // again at once.
                {1.0, true, {{0.0, 8.0, 1e-7, 0.0, 5}, {1.0, 9.0, 1e-7, 0.0, 5}}}});
}

TEST(Fracture, UnloadingFromTheBackboneFollowsUFac)
{
    // From (4, 1.25) on C-D. UFac 1: slope 1 (parallel to O-B), zero stress at 2.75, then the
    // reloading line aims at C' (-3, -1.5) with slope 1.5 / 5.75 and goes on along C'-D'.
    RunHistory(
        "UFac 1", [] { return MakeFracture(1.0); },
        {kIntoCD,
         {-8.0,
          true,
          {{0.15625, 2.75, 0.0, 1.5 / 5.75, 7}, {0.71875, -3.0, -1.5, -0.25, 2}, {0.125, -4.0, -1.25, -0.25, 2}}}});
    // UFac 0: the unloading line aims at the origin (slope 1.25 / 4), then the reloading line
    // from the origin to C' has slope 0.5.
    RunHistory(
        "UFac 0", [] { return MakeFracture(0.0); },
        {kIntoCD,
         {-8.0, true, {{0.5, 0.0, 0.0, 0.5, 7}, {0.375, -3.0, -1.5, -0.25, 2}, {0.125, -4.0, -1.25, -0.25, 2}}}});
    // The unloading slope right after the commit.
    for (double UFac : {1.0, 0.0}) {
        std::unique_ptr<Material> m = MakeFracture(UFac);
        Step(*m, 4.0, 1);
        m->CommitState();
        EXPECT_EQ(m->GetStateCode(), 6);
        EXPECT_DOUBLE_EQ(m->GetTangent(), UFac == 1.0 ? 1.0 : 1.25 / 4.0);
    }
}

TEST(Fracture, HardeningMovesTheElasticRangeAndReversalsUnloadOrRetrace)
{
    // Hardening to (2, 1.25) moves the elastic range to (-0.75, 1.25); after the commit the
    // reversal runs elastically through zero to the new compressive limit -0.75 at strain 0 and
    // hardens towards C' with slope (1.5 - 0.75) / 3.
    RunHistory(
        "kinematic hardening", [] { return MakeFracture(1.0); },
        {{2.0, true, {{0.5, 1.0, 1.0, 0.25, 1}, {0.5, 2.0, 1.25, 0.25, 1}}},
         {-4.0, true, {{0.3125, 0.75, 0.0, 1.0, 0}, {0.1875, 0.0, -0.75, 0.25, 1}, {0.5, -2.0, -1.25, 0.25, 1}}}});
    // Without a commit, a reversal in a new step is an unloading event.
    RunHistory("reversal in a new step", [] { return MakeFracture(1.0); },
               {{2.0, false, {{0.5, 1.0, 1.0, 0.25, 1}, {0.5, 2.0, 1.25, 0.25, 1}}},
                {-1.0, false, {{0.0, 2.0, 1.25, 1.0, 0}, {1.0, 1.0, 0.25, 1.0, 0}}}});

    // Within the same step the reversal retraces the hardening back to the yield point and gives
    // the plastic strain back.
    std::unique_ptr<Material> m = MakeFracture(1.0);
    Step(*m, 2.0, 1);
    EXPECT_TRUE(m->IsYielded());
    EXPECT_DOUBLE_EQ(m->GetPosPlasticStrain(), 1.0);
    ExpectSteps(Step(*m, -2.0, 1), {{0.5, 1.0, 1.0, 1.0, 0}, {0.5, 0.0, 0.0, 1.0, 0}}, "retrace");
    EXPECT_DOUBLE_EQ(m->GetPosPlasticStrain(), 0.0);
    EXPECT_DOUBLE_EQ(m->GetAccumPlasticStrain(), 0.0);
    EXPECT_FALSE(m->IsYielded());
}

TEST(Fracture, AReversalWithinTheStepRetracesRisingSegmentsAndUnloadsFromAFall)
{
    // On D-E, which falls (1 to 0.5), up to (5.5, 0.75), then back within the same step: the
    // strength lost stays lost. The law unloads from the point reached (UFac 1: slope 1) to zero
    // stress at 4.75 and reloads towards C' (-3, -1.5), slope 1.5 / 7.75, as in a new step.
    std::unique_ptr<Material> m = MakeFracture(1.0);
    Step(*m, 5.5, 1);
    ASSERT_EQ(m->GetStateCode(), 3);
    ExpectSteps(Step(*m, -5.5, 1),
                {{0.0, 5.5, 0.75, 1.0, 6},
                 {0.75 / 5.5, 4.75, 0.0, 1.5 / 7.75, 7},
                 {4.75 / 5.5, 0.0, -4.75 * 1.5 / 7.75, 1.5 / 7.75, 7}},
                "reversal on a fall");

    // C-D falls (1.5 to 0.5) and D-E rises again (0.5 to 0.75, slope 1 / 16): pushed to (6,
    // 0.625) on D-E and back within the step, the law retraces D-E to D, the foot of the fall,
    // and unloads from there (slope 1, zero stress at 3.5), reloading towards C' with slope
    // 1.5 / 6.5: it never climbs the fall back.
    const double rising[16] = {1, 1, 3, 1.5, 4, 0.5, 8, 0.75, -1, -1, -3, -1.5, -4, -0.5, -8, -0.75};
    m = MakeFracture(1.0, rising);
    Step(*m, 6.0, 1);
    ASSERT_EQ(m->GetStateCode(), 3);
    ASSERT_DOUBLE_EQ(m->GetStress(), 0.625);
    ExpectSteps(Step(*m, -6.0, 1),
                {{2.0 / 6.0, 4.0, 0.5, 1.0, 6},
                 {0.5 / 6.0, 3.5, 0.0, 1.5 / 6.5, 7},
                 {3.5 / 6.0, 0.0, -3.5 * 1.5 / 6.5, 1.5 / 6.5, 7}},
                "retrace to the foot of the fall");

    // Hardening B-C rises: a reversal within the step retraces it all the way back (see the
    // test above), and so does one on a rising C-D.
    const double hardening[16] = {1, 1, 3, 1.5, 5, 1.75, 6, 0.5, -1, -1, -3, -1.5, -5, -1.75, -6, -0.5};
    m = MakeFracture(1.0, hardening);
    Step(*m, 4.0, 1);
    ASSERT_EQ(m->GetStateCode(), 2);
    ExpectSteps(Step(*m, -4.0, 1),
                {{1.0 / 4.0, 3.0, 1.5, 0.25, 1}, {2.0 / 4.0, 1.0, 1.0, 1.0, 0}, {1.0 / 4.0, 0.0, 0.0, 1.0, 0}},
                "retrace of rising segments");
}

TEST(Fracture, PointsAreCorrectedBeforeUse)
{
    // C at the strain of B moves 0.0024 yield strains beyond it; D at the stress of C moves
    // 0.001 fy above it. Ei = 1 and fy = 1 keep the points in input units.
    const double points[16] = {1, 1, 1, 1.2, 2, 1.2, 3, 0.5, -1, -1, -1, -1.2, -2, -1.2, -3, -0.5};
    std::unique_ptr<Material> m = MakeFracture(1.0, points);
    const double slopeBC = 0.2 / 0.0024, slopeCD = 0.001 / 0.9976;
    ExpectSteps(Step(*m, 1.5, 1),
                {{1.0 / 1.5, 1.0, 1.0, slopeBC, 1},
                 {0.0024 / 1.5, 1.0024, 1.2, slopeCD, 2},
                 {0.4976 / 1.5, 1.5, 1.2 + 0.4976 * slopeCD, slopeCD, 2}},
                "corrected C and D");

    // A copy is rebuilt from the corrected points and echoes them.
    std::string name = "fr";
    Fracture f(name, 200000.0, 250.0, 0.3, 0.5, points);
    std::unique_ptr<Material> copy(f.GetCopy());
    EXPECT_STREQ(copy->GetTypeWord(), "Fracture");
    EXPECT_EQ(copy->GetName(), "FR");
    EXPECT_EQ(copy->GetStateCode(), 0);
    EXPECT_DOUBLE_EQ(copy->GetInitialTangent(), 200000.0);
    EXPECT_DOUBLE_EQ(copy->GetYieldStrength(), 250.0);
    const std::string echo =
        "   FR        Fracture       Ei=200000.000fy=250.000  ν=0.30  UFac=0.50  \n"
        "                            B=(1.00,1.00) C(1.00,1.20) D(2.00,1.20) E(3.00,0.50)\n"
        "                            B'=(-1.00,-1.00) C'(-1.00,-1.20) D'(-2.00,-1.20) E'(-3.00,-0.50)\n";
    EXPECT_EQ(MaterialDriver::Echo(f), echo);
    EXPECT_EQ(MaterialDriver::Echo(*copy), echo);
    double p[4] = {};
    int count = 9;
    f.GetParameters(p, count);
    EXPECT_EQ(count, 0);
}

TEST(Fracture02, SegmentCDRunsBackInStrain)
{
    // D (2, 1.25) lies before C (3, 1.5): C-D has slope 0.25 and is followed towards smaller
    // strains; D-E then runs forward with slope (0.5 - 1.25) / 4.
    const double points[16] = {1, 1, 3, 1.5, 2, 1.25, 6, 0.5, -1, -1, -3, -1.5, -2, -1.25, -6, -0.5};
    RunHistory("C-D backwards",
               [&] {
                   std::string name = "f2";
                   return std::make_unique<Fracture02>(name, 1.0, 1.0, 0.0, 1.0, points);
               },
               {{2.0, false, {{0.5, 1.0, 1.0, 0.25, 1}, {0.5, 2.0, 1.25, 0.25, 1}}},
                {1.0, false, {{1.0, 3.0, 1.5, 0.25, 2}}},
                {-1.0, false, {{1.0, 2.0, 1.25, -0.1875, 3}}},
                {1.0, false, {{1.0, 3.0, 1.0625, -0.1875, 3}}}});

    // The same points in Fracture move D beyond C (to 3.0024).
    std::string name = "f2";
    Fracture02 f2(name, 1.0, 1.0, 0.0, 1.0, points);
    std::unique_ptr<Material> copy(f2.GetCopy());
    EXPECT_STREQ(copy->GetTypeWord(), "Fracture02");
    EXPECT_NE(MaterialDriver::Echo(*copy).find(" D(2.00,1.25)"), std::string::npos);
    std::unique_ptr<Material> plain = MakeFracture(1.0, points);
    EXPECT_NE(MaterialDriver::Echo(*plain).find(" D(3.00,1.25)"), std::string::npos);
}

TEST(Fracture02, PushingOnFromCDropsToTheBackboneBeyond)
{
    // Pushed forward past C, whose segment runs back to D (2, 1.25): beyond C's strain the
    // backbone is D-E only (slope -0.1875), so the strength drops there and then, from 1.5 to D-E's
    // 1.0625 at C's strain, and the law goes on along D-E: at strain 4, 0.875; mirrored on the
    // negative side. In one step or in two, the same point.
    const double points[16] = {1, 1, 3, 1.5, 2, 1.25, 6, 0.5, -1, -1, -3, -1.5, -2, -1.25, -6, -0.5};
    const auto onDE = [](double e) { return 1.25 - 0.1875 * (e - 2.0); };
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "positive side" : "negative side");
        std::string name = "f2";
        Fracture02 once(name, 1.0, 1.0, 0.0, 1.0, points);
        const auto subSteps = Step(once, sign * 4.0, 1);
        ASSERT_LT(subSteps.size(), 20u);
        EXPECT_DOUBLE_EQ(once.GetStrain(), sign * 4.0);
        EXPECT_NEAR(once.GetStress(), sign * onDE(4.0), 1e-12);
        EXPECT_EQ(once.GetStateCode(), 3);
        EXPECT_NEAR(once.GetTangent(), -0.1875, 1e-12);

        Fracture02 twice(name, 1.0, 1.0, 0.0, 1.0, points);
        Step(twice, sign * 3.0, 1);
        EXPECT_NEAR(twice.GetStress(), sign * 1.5, 1e-12);  // at C
        Step(twice, sign * 1.0, 1);
        EXPECT_NEAR(twice.GetStress(), sign * onDE(4.0), 1e-12);
        EXPECT_EQ(twice.GetStateCode(), 3);
    }
}

TEST(Fracture02, AStrengthDroppedPastCStaysLost)
{
    // Pushed to 3.5, past C (3, 1.5) onto D-E (0.96875), then back by 0.25 within the step: the
    // law unloads elastically from the point on D-E (no retrace up to C's strength), and pushed
    // on again it reloads to that point and follows D-E: at 3.75, 0.921875. After a commit the
    // same.
    const double points[16] = {1, 1, 3, 1.5, 2, 1.25, 6, 0.5, -1, -1, -3, -1.5, -2, -1.25, -6, -0.5};
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "within the step");
        std::string name = "f2";
        Fracture02 m(name, 1.0, 1.0, 0.0, 1.0, points);
        Step(m, 3.5, 1);
        ASSERT_NEAR(m.GetStress(), 0.96875, 1e-12);
        if (commit) m.CommitState();
        const int step = commit ? 2 : 1;
        Step(m, -0.25, step);
        EXPECT_EQ(m.GetStateCode(), 6);
        EXPECT_NEAR(m.GetStress(), 0.96875 - 0.25, 1e-12);  // along the elastic slope 1
        EXPECT_LT(m.GetStress(), 0.96875);
        Step(m, 0.5, step);
        EXPECT_EQ(m.GetStateCode(), 3);
        EXPECT_NEAR(m.GetStress(), 0.921875, 1e-12);
    }
}

TEST(Fracture02, AReversalPastAZeroStressFootUnloadsFromIt)
{
    // The column moment hinge of the report: B (1, 1), C (3.29833, 1 -> 1.001), D = C + 0.005 at
    // zero stress, E (33.0333, 0 -> 0.001), mirrored; Ei and fy as the report writes them. Pushed
    // to -a yield strains (onto D'-E', which rises by 0.001 fy), then back by b within the same
    // step: the retrace goes back along D'-E' on its backbone; past D', the foot of the drop, the
    // law unloads from D' (at zero stress) and reloads towards C (3.29833, 1.001): the strength
    // lost in the drop stays lost. The strain is the sum of the increments throughout.
    const double Ei = 217371.0, fy = 197.52, ey = fy / Ei;
    const double points[16] = {1,  1,  3.29833,  1,  3.30333,  0, 33.0333,  0,
                               -1, -1, -3.29833, -1, -3.30333, 0, -33.0333, 0};
    const double uD = -3.30333, uE = -33.0333, pE = -0.001, uC = 3.29833, pC = 1.001;
    struct Case {
        double a, b;
        int state;  // where the reversal ends: 3 on D'-E', 7 reloading towards C
    };
    const Case cases[] = {{3.31, 0.0045, 3}, {3.31, 0.0092, 7}, {3.31, 0.3705, 7}, {3.5, 0.15, 3},
                          {3.5, 0.2, 7},     {4.2, 0.8, 3},     {4.2, 0.8975, 7},  {4.2, 1.5, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a " + std::to_string(c.a) + ", b " + std::to_string(c.b));
        std::string name = "mz";
        Fracture02 m(name, Ei, fy, 0.2, 1.0, points);
        Step(m, -c.a * ey, 1);
        ASSERT_EQ(m.GetStateCode(), 3);
        const std::vector<SubStep> back = Step(m, c.b * ey, 1);
        EXPECT_LE(back.size(), 4u);
        const double e = -c.a + c.b;
        EXPECT_NEAR(m.GetStrain() / ey, e, 1e-9);
        const double want = c.state == 3 ? (e - uD) * pE / (uE - uD) : (e - uD) * pC / (uC - uD);
        EXPECT_NEAR(m.GetStress() / fy, want, 1e-9);
        EXPECT_EQ(m.GetStateCode(), c.state);
    }
}
