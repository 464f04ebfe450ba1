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
                  // F: the stress drops to 1e-7 of the yield stress, the tangent to 0.001 of O-B.
                  {0.0125, 6.1, 1e-7, 0.001, 5},
                  {0.2375, 8.0, 1e-7, 0.001, 5}}},
                // The commit makes it an unloading; going on outward finds the fractured branch
                // again at once.
                {1.0, true, {{0.0, 8.0, 1e-7, 0.001, 5}, {1.0, 9.0, 1e-7, 0.001, 5}}}});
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

TEST(Fracture, AReversalWithinTheStepRetracesTheBackboneSegmentBySegment)
{
    // Up to (5.5, 0.75) on D-E, then back within the same step: D-E back to D, C-D back to C,
    // B-C back to B, then elastic. Every sub-step moves; nothing bounces between two branches.
    std::unique_ptr<Material> m = MakeFracture(1.0);
    Step(*m, 5.5, 1);
    ASSERT_EQ(m->GetStateCode(), 3);
    ExpectSteps(Step(*m, -5.5, 1),
                {{0.5 / 5.5, 5.0, 1.0, -0.25, 2},
                 {2.0 / 5.5, 3.0, 1.5, 0.25, 1},
                 {2.0 / 5.5, 1.0, 1.0, 1.0, 0},
                 {1.0 / 5.5, 0.0, 0.0, 1.0, 0}},
                "retrace through the backbone");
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

TEST(Fracture02, PushingOnFromCDoesNotBounceBetweenBranches)
{
    // Pushed forward in one step past C, whose segment runs back: the reversal of C-D with
    // nothing to retrace is an unloading, and the step ends (with a finite stress).
    const double points[16] = {1, 1, 3, 1.5, 2, 1.25, 6, 0.5, -1, -1, -3, -1.5, -2, -1.25, -6, -0.5};
    std::string name = "f2";
    Fracture02 m(name, 1.0, 1.0, 0.0, 1.0, points);
    const auto subSteps = Step(m, 4.0, 1);
    ASSERT_LT(subSteps.size(), 20u);
    EXPECT_DOUBLE_EQ(m.GetStrain(), 4.0);
    EXPECT_TRUE(std::isfinite(m.GetStress()));
}

TEST(Fracture02, ARetraceThroughAZeroStressPointStaysOnItsBackbone)
{
    // The column moment hinge of the report: B (1, 1), C (3.29833, 1 -> 1.001), D = C + 0.005 at
    // zero stress, E (33.0333, 0 -> 0.001), mirrored; Ei and fy as the report writes them. Pushed
    // to -a yield strains (onto D'-E'), then back by b within the same step: the retrace passes
    // D', where the stress is zero, and goes on back along C'-D' (and B'-C'). The strain is the
    // sum of the increments throughout, and the point stays on the negative backbone: a stress a
    // round-off away from zero at D' must not put it on the positive one.
    const double Ei = 217371.0, fy = 197.52, ey = fy / Ei;
    const double points[16] = {1,  1,  3.29833,  1,  3.30333,  0, 33.0333,  0,
                               -1, -1, -3.29833, -1, -3.30333, 0, -33.0333, 0};
    // The negative backbone (strain in yield strains, stress in fy) after the corrections.
    const double u[4] = {-1.0, -3.29833, -3.30333, -33.0333};
    const double p[4] = {-1.0, -1.001, 0.0, -0.001};
    const auto backbone = [&](double e) {  // e in yield strains, between B' and E'
        int i = 0;
        while (i < 2 && e < u[i + 1]) ++i;
        return p[i] + (e - u[i]) * (p[i + 1] - p[i]) / (u[i + 1] - u[i]);
    };
    struct Case {
        double a, b;
        int state;  // where the retrace ends: 1 B'-C', 2 C'-D'
    };
    const Case cases[] = {{3.31, 0.0092, 2}, {3.31, 0.0781, 1}, {3.31, 0.3705, 1}, {3.5, 0.2, 2},
                          {3.4, 0.0985, 2},  {4.2, 0.8975, 2},  {4.2, 1.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a " + std::to_string(c.a) + ", b " + std::to_string(c.b));
        std::string name = "mz";
        Fracture02 m(name, Ei, fy, 0.2, 1.0, points);
        Step(m, -c.a * ey, 1);
        ASSERT_EQ(m.GetStateCode(), 3);
        const std::vector<SubStep> back = Step(m, c.b * ey, 1);
        EXPECT_LE(back.size(), 3u);
        for (const SubStep& s : back) EXPECT_LE(s.strain, 0.0);
        const double e = -c.a + c.b;
        EXPECT_NEAR(m.GetStrain() / ey, e, 1e-9);
        EXPECT_NEAR(m.GetStress() / fy, backbone(e), 1e-9);
        EXPECT_EQ(m.GetStateCode(), c.state);
    }
}
