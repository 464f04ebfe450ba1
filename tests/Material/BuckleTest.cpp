// The brace buckling law: whole sub-step histories computed by hand from the law's breakpoints.

#include "Material/Buckle.h"
#include "Material/MaterialDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;
using MaterialDriver::SubStep;

namespace {

// Einit = 1000 and fy = 1, so ey = 0.001 and stresses are multiples of fy:
//   buckling at ecr = PCR / Einit = -0.0008, stress -0.8; plateau to e34 = -3 ey = -0.003;
//   segment to (e45, s45) = (-0.008, -0.3), slope (-0.3 + 0.8) / (-0.008 + 0.003) = -100;
//   beyond it slope E5 x Einit = 5; tension hardening SHR x Einit = 20;
//   point 6 (0, 0.2), point 7 (0.001, 0.14), point 8 (0.0015, 0.5) with slope 0.5 x Einit = 500.
struct Backbone {
    double PCR = -0.8, U34 = -3, U45 = -8, P45 = -0.3, E5 = 0.005, SHR = 0.02, GF = 1.0, PCRF = -0.5;
    double U6 = 0, P6 = 0.2, U7 = 1, P7 = 0.14, U8 = 1.5, P8 = 0.5, E8 = 0.5;
};

std::unique_ptr<Material> MakeBuckle(const Backbone& b = {})
{
    std::string name = "b";
    return std::make_unique<Buckle>(name, 1000.0, b.PCR, b.U34, b.U45, b.P45, b.E5, b.E8, b.U8, b.P8, b.U6, b.P6, b.U7,
                                    b.P7, 1.0, b.SHR, b.GF, b.PCRF, 0.3);
}

struct HistoryStep {
    double de;
    bool commit;
    std::vector<SubStep> want;
};

void RunHistory(Material& m, const std::vector<HistoryStep>& steps, const std::string& title, int step = 1)
{
    for (const HistoryStep& s : steps) {
        ExpectSteps(Step(m, s.de, step), s.want, title + ", step " + std::to_string(step));
        if (s.commit) {
            m.CommitState();
            ++step;
        }
    }
}

}  // namespace

TEST(Buckle, CompressionBackboneElasticPlateauSegmentAndSlopeBeyond)
{
    std::unique_ptr<Material> m = MakeBuckle();
    EXPECT_EQ(m->GetStateCode(), 1);
    EXPECT_EQ(m->GetTangent(), 1000.0);
    RunHistory(*m,
               {// Elastic to ecr = -0.0008 (0.4 of -0.002), then the plateau at -0.8 with tangent 0.
                {-0.002, true, {{0.4, -0.0008, -0.8, 0, 3}, {0.6, -0.002, -0.8, 0, 3}}},
                // The plateau ends at e34 = -0.003 (0.25 of -0.004); the segment goes on to -0.006:
                // -0.8 - 100 x (-0.003) = -0.5.
                {-0.004, true, {{0.25, -0.003, -0.8, -100, 4}, {0.75, -0.006, -0.5, -100, 4}}},
                // Point 45 at -0.008 (0.5 of -0.004) with stress -0.3, then slope 5: -0.3 - 5 x 0.002.
                {-0.004, true, {{0.5, -0.008, -0.3, 5, 5}, {0.5, -0.010, -0.31, 5, 5}}},
                {-0.002, true, {{1.0, -0.012, -0.32, 5, 5}}}},
               "compression");
    EXPECT_TRUE(m->IsYielded());
    // All of it past the buckling strain is plastic: -0.012 + 0.0008.
    EXPECT_NEAR(m->GetNegPlasticStrain(), -0.0112, 1e-15);
    EXPECT_NEAR(m->GetAccumPlasticStrain(), -0.0112, 1e-15);
    EXPECT_EQ(m->GetPosPlasticStrain(), 0.0);
}

TEST(Buckle, TensionYieldsOnTheHardeningLineAndAReversalLeavesAPermanentElongation)
{
    std::unique_ptr<Material> m = MakeBuckle();
    RunHistory(
        *m,
        {// Yield at ey = 0.001 (stress 1), then slope 20: 1 + 20 x 0.001.
         {0.002, true, {{0.5, 0.001, 1.0, 20, 2}, {0.5, 0.002, 1.02, 20, 2}}},
         // A reversal at the start of a new step: elastic again, the permanent elongation
         // 0.002 - 1.02 / 1000 = 0.00098 moves the buckling strain to -0.0008 + 0.00098 =
         // 0.00018 and e34 to -0.00202. Buckling at 0.00018 after (0.002 - 0.00018) / 0.003.
         {-0.003,
          true,
          {{0.0, 0.002, 1.02, 1000, 1},
           {0.00182 / 0.003, 0.00018, -0.8, 0, 3},
           {1.0 - 0.00182 / 0.003, -0.001, -0.8, 0, 3}}},
         // The shifted plateau ends at -0.00202.
         {-0.002, true, {{0.00102 / 0.002, -0.00202, -0.8, -100, 4}, {1.0 - 0.51, -0.003, -0.702, -100, 4}}},
         // Unloading in a new step aims at the shifted point 6 (0.00098, 0.2):
         // k6 = (0.2 + 0.702) / (0.00098 + 0.003); zero stress lies beyond this step.
         {0.001,
          true,
          {{0.0, -0.003, -0.702, 0.902 / 0.00398, 6}, {1.0, -0.002, -0.702 + 0.902 / 3.98, 0.902 / 0.00398, 6}}}},
        "tension");
    EXPECT_NEAR(m->GetPosPlasticStrain(), 0.001, 1e-15);
}

TEST(Buckle, UnloadingFromThePlateauReloadsThroughPointsSevenAndEightToTheGrownYieldPoint)
{
    std::unique_ptr<Material> m = MakeBuckle();
    // Unloading from (-0.002, -0.8) aims at point 6 (0, 0.2): k6 = 1.0 / 0.002 = 500, zero stress
    // at e0 = -0.0004. The buckling excursion ecr - e = 0.0012 grows the tension yield strain by
    // GF = 1 to 0.0022.
    // Reloading from e0 aims at point 7: k7 = 0.14 / 0.0014 = 100; it meets the line of slope
    // 500 through point 8 at ea = (0.5 - 0.75 - 0.04) / (100 - 500) = 0.000725, stress 0.1125.
    // From point 8 the line goes to the tension yield point: fy+ = 1 + 20 x (0.0022 - 0.001) =
    // 1.024, slope (1.024 - 0.5) / (0.0022 - 0.0015).
    const double k9 = 0.524 / 0.0007;
    RunHistory(*m,
               {{-0.002, true, {{0.4, -0.0008, -0.8, 0, 3}, {0.6, -0.002, -0.8, 0, 3}}},
                {0.004,
                 true,
                 {{0.0, -0.002, -0.8, 500, 6},
                  {0.4, -0.0004, 0.0, 100, 7},
                  {0.28125, 0.000725, 0.1125, 500, 8},
                  {0.19375, 0.0015, 0.5, k9, 9},
                  {0.125, 0.002, 0.5 + k9 * 0.0005, k9, 9}}},
                // Tension yield at the grown ey+ = 0.0022, stress 1.024, then slope 20.
                {0.001, true, {{0.2, 0.0022, 1.024, 20, 2}, {0.8, 0.003, 1.04, 20, 2}}},
                // Reversal: permanent elongation 0.003 - 1.04 / 1000 = 0.00196; buckling now at
                // -0.0008 + 0.00196 = 0.00116, the plateau ends at -0.003 + 0.00196 = -0.00104.
                {-0.004, true, {{0.0, 0.003, 1.04, 1000, 1}, {0.46, 0.00116, -0.8, 0, 3}, {0.54, -0.001, -0.8, 0, 3}}}},
               "cycle");
    EXPECT_NEAR(m->GetPosPlasticStrain(), 0.0008, 1e-15);
    EXPECT_NEAR(m->GetNegPlasticStrain(), -0.0012 - 0.00216, 1e-15);
    EXPECT_NEAR(m->GetAccumPlasticStrain(), -0.0012 + 0.0008 - 0.00216, 1e-15);
}

TEST(Buckle, AReversalOnTheWayToTheTensionYieldPointReloadsElasticallyToIt)
{
    std::unique_ptr<Material> m = MakeBuckle();
    const double k9 = 0.524 / 0.0007;
    const double s = 0.5 + k9 * 0.0005;  // on the line to the tension yield point at 0.002
    Step(*m, -0.002, 1);
    m->CommitState();
    ExpectSteps({Step(*m, 0.004, 2).back()}, {{0.125, 0.002, s, k9, 9}}, "reloading");
    m->CommitState();
    // Reversal: elastic, the permanent elongation 0.002 - s / 1000 moves the buckling strain to
    // -0.0008 + 0.002 - s / 1000, beyond this step.
    RunHistory(*m,
               {{-0.001, true, {{0.0, 0.002, s, 1000, 1}, {1.0, 0.001, s - 1.0, 1000, 1}}},
                // Back up the same elastic line to the reversal point, then hardening: the strain
                // stays the sum of the increments and the stress never drops below the line.
                {0.002, true, {{0.5, 0.002, s, 20, 2}, {0.5, 0.003, s + 0.02, 20, 2}}}},
               "reversal", 3);
}

TEST(Buckle, UnloadingThatMeetsTheElasticLineFirstEndsTheBuckledState)
{
    Backbone b;
    b.U6 = 2;  // point 6 (0.002, 0.2): from (-0.002, -0.8) k6 = 1.0 / 0.004 = 250, zero stress at 0.0012
    std::unique_ptr<Material> m = MakeBuckle(b);
    // The elastic line through (-0.0008, -0.8) meets the unloading line first:
    // -0.8 + 250 (e + 0.002) = 1000 e gives eb = -0.0004, sb = -0.4. Then elastic up to ey.
    RunHistory(*m,
               {{-0.002, true, {{0.4, -0.0008, -0.8, 0, 3}, {0.6, -0.002, -0.8, 0, 3}}},
                {0.004,
                 true,
                 {{0.0, -0.002, -0.8, 250, 6},
                  {0.4, -0.0004, -0.4, 1000, 1},
                  {0.35, 0.001, 1.0, 20, 2},
                  {0.25, 0.002, 1.02, 20, 2}}}},
               "unloading to the elastic line");
}

TEST(Buckle, TheBucklingStressIsLoweredAfterAnExcursionPastPointThirtyFour)
{
    struct Case {
        const char* title;
        double PCRF;
        double push;     // from rest, committed, then a small tension step unloads
        double lowered;  // the buckling stress afterwards
    };
    // At -0.004 on the segment the stress is -0.7, at -0.0025 the brace is still on the plateau,
    // at -0.0035 the segment stress is -0.75, beyond point 45 0.85 x -0.8 = -0.68.
    const Case cases[] = {
        {"plateau: not lowered", -0.5, -0.0025, -0.8},
        {"segment, stress beyond PCRF: the stress", -0.5, -0.004, -0.7},
        {"segment, stress within PCRF: PCRF", -0.72, -0.004, -0.72},
        {"beyond point 45: 0.85 of the buckling stress", -0.5, -0.010, -0.68},
        {"beyond point 45, PCRF below it: PCRF", -0.75, -0.010, -0.75},
        // PCRF x fy is held at s45 = -0.3 at most.
        {"beyond point 45, PCRF above s45", -0.1, -0.010, -0.68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Backbone b;
        b.PCRF = c.PCRF;
        std::unique_ptr<Material> m = MakeBuckle(b);
        Step(*m, c.push, 1);
        m->CommitState();
        const auto unload = Step(*m, 1e-4, 2);
        EXPECT_EQ(unload.front().state, 6);
        EXPECT_EQ(unload.front().factor, 0.0);
        // A copy rebuilds from the present buckling stress: it buckles at that stress, at the
        // strain stress / Einit.
        std::unique_ptr<Material> copy(m->GetCopy());
        const double ecr = c.lowered / 1000.0;
        ExpectSteps(Step(*copy, 2.0 * ecr, 1), {{0.5, ecr, c.lowered, 0, 3}, {0.5, 2.0 * ecr, c.lowered, 0, 3}},
                    c.title);
    }
}

TEST(Buckle, TinyPositiveIncrementsOnTheBackboneRetraceInsteadOfUnloading)
{
    std::unique_ptr<Material> m = MakeBuckle();
    Step(*m, -0.002, 1);
    m->CommitState();
    ExpectSteps(Step(*m, 1e-12, 2), {{1.0, -0.002 + 1e-12, -0.8, 0, 3}}, "1e-12 retraces");
    m->CommitState();
    ExpectSteps(Step(*m, 1e-11, 3),
                {{0.0, -0.002 + 1e-12, -0.8, 1.0 / (0.002 - 1e-12), 6},
                 {1.0, -0.002 + 1.1e-11, -0.8 + 1e-11 / (0.002 - 1e-12), 1.0 / (0.002 - 1e-12), 6}},
                "1e-11 unloads");
}

TEST(Buckle, AZeroIncrementIsTakenWholeWithoutAnEvent)
{
    std::unique_ptr<Material> m = MakeBuckle();
    ExpectSteps(Step(*m, 0.0, 1), {{1.0, 0.0, 0.0, 1000, 1}}, "at rest");
    // Standing exactly on the buckling strain: no step of zero length switches to the plateau.
    Step(*m, -0.0008, 1);
    ExpectSteps(Step(*m, 0.0, 1), {{1.0, -0.0008, -0.8, 0, 3}}, "on the plateau");
    m->CommitState();
    ExpectSteps(Step(*m, 0.0, 2), {{1.0, -0.0008, -0.8, 0, 3}}, "committed on the plateau");
}

TEST(Buckle, ReversalWithinAStepRetracesAndACommitMakesItAnUnloading)
{
    std::unique_ptr<Material> m = MakeBuckle();
    // Same step: back up the plateau to the buckling point, then elastic.
    RunHistory(*m,
               {{-0.002, false, {{0.4, -0.0008, -0.8, 0, 3}, {0.6, -0.002, -0.8, 0, 3}}},
                {0.002, true, {{0.6, -0.0008, -0.8, 1000, 1}, {0.4, 0.0, 0.0, 1000, 1}}}},
               "retrace");
    EXPECT_NEAR(m->GetNegPlasticStrain(), 0.0, 1e-18);
    EXPECT_NEAR(m->GetAccumPlasticStrain(), 0.0, 1e-18);

    // Tension yielding retraced within its step goes back to the tension yield point.
    std::unique_ptr<Material> t = MakeBuckle();
    Step(*t, 0.002, 1);
    const auto back = Step(*t, -0.0005, 1);
    EXPECT_NEAR(back.front().factor, 1.0, 1e-12);  // 0.001 above ey: not reached within -0.0005
    EXPECT_NEAR(back.front().stress, 1.01, 1e-12);
    EXPECT_NEAR(t->GetPosPlasticStrain(), 0.0005, 1e-15);
}

TEST(Buckle, CopyStartsAtRestWithTheSameBackboneAndTheEchoShowsTheInput)
{
    std::string name = "b";
    Buckle m(name, 1000.0, -0.8, -3, -8, -0.3, 0.005, 0.5, 1.5, 0.5, 0, 0.2, 1, 0.14, 1.0, 0.02, 1.0, -0.5, 0.3);
    EXPECT_EQ(name, "B");
    EXPECT_STREQ(m.GetTypeWord(), "Buckle");
    EXPECT_EQ(m.GetInitialTangent(), 1000.0);
    EXPECT_EQ(m.GetPoissonRatio(), 0.3);
    EXPECT_EQ(m.GetYieldStrength(), 0.0);
    const std::string echo = "   B         Buckle         Einit=1000.000 PCR=-0.80 U34=-3.000  U45=-8.000 \n"
                             "                            P45=-0.300  E5=0.005   U6=0.000   P6=0.200   U7=1.000  \n"
                             "                            P7=0.140   U8=1.500   P8=0.500   E8=0.500   fy=1.000  \n"
                             "                            SHR=0.020   GF=1.000   PCRF=-0.500   ν=0.30  \n";
    EXPECT_EQ(MaterialDriver::Echo(m), echo);
    double p[4] = {7, 7, 7, 7};
    int count = -5;
    m.GetParameters(p, count);
    EXPECT_EQ(count, -5);
    EXPECT_EQ(p[0], 7.0);

    Step(m, -0.004, 1);
    std::unique_ptr<Material> copy(m.GetCopy());
    EXPECT_EQ(copy->GetName(), "B");
    EXPECT_EQ(copy->GetStateCode(), 1);
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_EQ(copy->GetAccumPlasticStrain(), 0.0);
    EXPECT_EQ(copy->GetTangent(), 1000.0);
    EXPECT_EQ(MaterialDriver::Echo(*copy), echo);
    ExpectSteps(Step(*copy, -0.004, 1),
                {{0.2, -0.0008, -0.8, 0, 3}, {0.55, -0.003, -0.8, -100, 4}, {0.25, -0.004, -0.7, -100, 4}}, "copy");
}

// Corrections within one step go out and come back. Retraced within the step, the brace ends
// where one increment to the same strain ends: back to where the step came onto its branch (the
// end of the elastic range, or the point where the step began) and on from there as a reversal
// at that point goes. By hand from the backbone above: k6 = (0.2 - s) / (0 - e) from the point
// (e, s) the unloading starts at. Before, the tension yielding reached from the elastic range came
// back onto a reloading line never set up (from rest, out to 0.002 and back to -0.0005 ended at a
// strain of 0.0005, not -0.0005), and a retrace ran on past the step's start, taking back the
// buckling an earlier step had committed.
TEST(Buckle, AStepThatGoesOutAndComesBackEndsWhereOneIncrementEnds)
{
    struct Case {
        const char* what;
        double committed;  // strain of a committed step before, or 0 from rest
        double out, back;  // the strains reached within the step
        double stress;     // by hand
        int state;
    };
    const Case cases[] = {
        {"tension yielding from rest, back into the elastic range", 0.0, 0.002, -0.0005, -0.5, 1},
        {"tension yielding from rest, back onto the buckling plateau", 0.0, 0.002, -0.002, -0.8, 3},
        {"a committed tension yielding continued, back past the step's start", 0.002, 0.003, 0.0015, 1.02 - 0.5, 1},
        {"a committed plateau continued, back past the step's start", -0.002, -0.0025, -0.0015, -0.8 + 500 * 0.0005, 6},
        {"a committed post-buckling segment continued, back past the step's start", -0.004, -0.0045, -0.0035,
         -0.7 + 225 * 0.0005, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Material> path = MakeBuckle(), once = MakeBuckle();
        int step = 1;
        if (c.committed != 0.0) {
            for (Material* m : {path.get(), once.get()}) {
                Step(*m, c.committed, 1);
                m->CommitState();
            }
            step = 2;
        }
        Step(*path, c.out - c.committed, step);
        Step(*path, c.back - c.out, step);
        Step(*once, c.back - c.committed, step);
        EXPECT_NEAR(path->GetStrain(), c.back, 1e-15);
        EXPECT_NEAR(path->GetStress(), c.stress, 1e-12);
        EXPECT_EQ(path->GetStateCode(), c.state);
        EXPECT_NEAR(once->GetStress(), c.stress, 1e-12);
        EXPECT_EQ(once->GetStateCode(), c.state);
    }
}

// Two cycles whose lines the brace's strain used to leave (the law's strain jumped away from the
// bar's), by hand from the backbone above:
// - buckled to -0.002 and reloaded onto the line through point 8 (to 0.0012, stress 0.1125 + 500
//   x 0.000475 = 0.35), then shortened in a new step: the reversal heads for point 7, slope
//   (0.14 - 0.35) / (0.001 - 0.0012) = 1050, reaches zero stress at 0.0012 - 0.35 / 1050 and from
//   there heads for the point its unloading started at, (-0.002, -0.8). Before, it jumped back to
//   the zero stress of the first unloading (-0.0004);
// - buckled only to -0.0012, so that the tension yield strain grows by the excursion 0.0004 to
//   0.0014 only, before point 8: reloaded from e0 = -0.2 / (1.0 / 0.0012) = -0.00024 towards point 7
//   and onto the line through point 8, the brace goes on along that line (slope 500) until it
//   meets the tension hardening line through (0.0014, 1 + 20 x 0.0004), at (1.23 / 480, ...), and
//   hardens from there. Before, at point 8 it jumped back to 0.0014 and to the yield stress.
TEST(Buckle, ALaterCycleKeepsTheStrainOfTheBraceAndItsLinesMeetWhereTheyCross)
{
    const double zero = 0.0012 - 0.35 / 1050.0, k6 = 0.8 / (0.002 + zero);
    const double meet = 1.23 / 480.0, yield = 1.008 + 20.0 * (meet - 0.0014);
    struct Case {
        const char* what;
        std::vector<double> steps;  // one committed step each
        double stress;              // at the end, by hand
        int state;
    };
    const Case cases[] = {
        {"a reversal on the line through point 8, past zero stress",
         {-0.002, 0.0032, -0.0015},
         -k6 * (zero + 0.0003),
         6},
        {"the same, stopped on the way to zero stress", {-0.002, 0.0032, -0.0001}, 0.35 - 1050.0 * 0.0001, 7},
        {"a yield point before point 8: on along the line to the hardening",
         {-0.0012, 0.0012 + 0.0022},
         0.5 + 500 * 0.0007,
         9},
        {"a yield point before point 8: hardening beyond the meeting",
         {-0.0012, 0.0012 + 0.003},
         yield + 20.0 * (0.003 - meet),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Material> m = MakeBuckle();
        double strain = 0.0;
        int step = 1;
        for (double de : c.steps) {
            Step(*m, de, step);
            m->CommitState();
            ++step;
            strain += de;
            EXPECT_NEAR(m->GetStrain(), strain, 1e-15);
        }
        EXPECT_NEAR(m->GetStress(), c.stress, 1e-12);
        EXPECT_EQ(m->GetStateCode(), c.state);
    }
}
