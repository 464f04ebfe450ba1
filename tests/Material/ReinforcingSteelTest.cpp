// The reinforcing-bar law driven directly through its trial/commit interface: backbone points in
// natural strain, the fitted curves' ends, the plateau reversal, the reversal modulus, the branch
// rules over nested reversals, bar buckling and fatigue failure, each against values worked out
// from the law's closed-form expressions.

#include "Material/ReinforcingSteel.h"
#include "Material/ReinforcingSteelCurve.h"
#include "Material/ReinforcingSteelReference.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace reinforcing_steel_reference;

namespace {

// Trial and commit at each strain in turn; every status must be 0.
void Drive(ReinforcingSteel& bar, const std::vector<double>& strains)
{
    for (double s : strains) {
        ASSERT_EQ(bar.setTrialStrain(s), 0) << "strain " << s;
        bar.commitState();
    }
}

// Strains from a to b in n equal steps (b included, a not).
std::vector<double> Ramp(double a, double b, int n)
{
    std::vector<double> out;
    for (int i = 1; i <= n; ++i) out.push_back(a + (b - a) * i / n);
    return out;
}

void ExpectRelative(double got, double want, double tolerance, const std::string& where)
{
    EXPECT_NEAR(got, want, tolerance * (std::fabs(want) + 1e-12)) << where;
}

}  // namespace

TEST(ReinforcingSteel, MonotonicLoadingFollowsTheBackboneInNaturalStrainOnBothSides)
{
    const Backbone k;
    // Natural strains in each region: elastic, plateau, transition, hardening curve, at eup and
    // beyond it.
    const double transitionMiddle = 0.5 * (k.eshpa() + k.eshp + 0.0002);
    const std::vector<std::pair<const char*, double>> points = {{"elastic", 0.4 * k.eyp},
                                                                {"plateau", 0.5 * (k.eyp + k.eshp)},
                                                                {"transition", transitionMiddle},
                                                                {"hardening", 0.05},
                                                                {"at eup", k.eup},
                                                                {"beyond eup", k.eup + 0.02}};
    ASSERT_LT(k.eshpa(), k.eshp + 0.0002);
    ASSERT_GT(k.eshpa(), k.eyp);
    for (const double side : {1.0, -1.0}) {
        ReinforcingSteel bar(Bar());
        double previous = 0.0;
        for (const auto& [region, en] : points) {
            const double target = Engineering(side * en);
            std::vector<double> path = Ramp(previous, target, 20);
            Drive(bar, path);
            previous = target;
            const double stretch = std::exp(side * en);
            const double f = k.Stress(side * en);
            const std::string where = std::string(region) + (side > 0 ? " in tension" : " in compression");
            EXPECT_EQ(bar.Branch(), side > 0 ? 1 : 2) << where;
            ExpectRelative(bar.getStrain(), target, 1e-12, where);
            ExpectRelative(bar.getStress(), f / stretch, 1e-10, where);
            ExpectRelative(bar.getTangent(), (k.Tangent(side * en) - f) / (stretch * stretch), 1e-8, where);
        }
    }
    // Independent landmarks of the same backbone: elastic at Esp, the plateau line through
    // (eyp, fyp) and (eshp, fshp), the engineering ultimate stress fu exactly at eult, and beyond
    // it the true stress fup (1 + en - eup).
    auto stressAt = [](double en) {
        ReinforcingSteel bar(Bar());
        Drive(bar, Ramp(0.0, Engineering(en), 40));
        return bar.getStress() * std::exp(en);
    };
    ExpectRelative(stressAt(0.4 * k.eyp), k.Esp * 0.4 * k.eyp, 2e-5, "elastic");  // 0.4^10 / 10 of rounding
    const double mid = 0.5 * (k.eyp + k.eshp);
    ExpectRelative(stressAt(mid), 0.5 * (k.fyp + k.fshp), 1e-5, "plateau");
    ExpectRelative(stressAt(k.eup) / 1.1, 600.0, 1e-12, "fu at eult");
    ExpectRelative(stressAt(k.eup + 0.02), k.fup * 1.02, 1e-12, "beyond eult");
}

TEST(ReinforcingSteel, FittedCurvesJoinTheirEndPointsWithTheirEndSlopes)
{
    struct Case {
        double er, fr, Er, ea, fa, Ea, R;
    };
    const std::vector<Case> cases = {
        {0.01, 400.0, 180000.0, -0.005, -420.0, 5000.0, 15.0},  // unloading from tension
        {0.0, 0.0, 200000.0, 0.01, 500.0, 1000.0, 20.0},        // loading towards a plateau
        {0.003, -300.0, 190000.0, 0.02, 450.0, 2000.0, 5.0},    // a long reloading curve
        {-0.004, -410.0, 190000.0, 0.0, 300.0, 60000.0, 8.0},   // a short one, steep at its end (R raised)
    };
    for (const Case& c : cases) {
        ReinforcingSteelCurve curve{c.R, 0.0, 0.0, (c.fa - c.fr) / (c.ea - c.er), c.er, c.fr, c.Er, c.ea, c.fa, c.Ea};
        ASSERT_EQ(curve.Fit(), 0);
        const std::string where = "curve from " + std::to_string(c.er) + " to " + std::to_string(c.ea);
        EXPECT_DOUBLE_EQ(curve.Stress(c.er), c.fr) << where;
        EXPECT_EQ(curve.Tangent(c.er), c.Er) << where;
        ExpectRelative(curve.Stress(c.ea), c.fa, 1e-12, where);
        ExpectRelative(curve.Tangent(c.ea), c.Ea, 1e-5, where);
        // Between its ends the curve stays between the two tangent lines' envelope: below the
        // start tangent and on the far side of the end point's secant.
        const double m = 0.5 * (c.er + c.ea);
        const double onSecant = c.fr + curve.Esec * (m - c.er);
        EXPECT_GT((curve.Stress(m) - onSecant) * (c.ea - c.er), 0.0) << where;
    }
    // An end slope equal to the secant makes the curve the straight line through both points.
    ReinforcingSteelCurve line{10.0, 0.0, 0.0, 1000.0, 0.0, 0.0, 1000.0, 0.01, 10.0, 1000.0};
    ASSERT_EQ(line.Fit(), 0);
    EXPECT_EQ(line.Q, 1.0);
    EXPECT_EQ(line.fch, 10.0);
    for (const double e : {0.0, 0.0025, 0.005, 0.01}) {
        EXPECT_NEAR(line.Stress(e), 1000.0 * e, 1e-12);
        EXPECT_NEAR(line.Tangent(e), 1000.0, 1e-9);
    }
}

TEST(ReinforcingSteel, PlateauReversalAimsAtTheSameFractionOfTheCompressivePlateau)
{
    const Backbone k;
    for (const double v : {0.25, 0.4, 0.7}) {
        ReinforcingSteel bar(Bar());
        const double en = k.eyp + v * (k.eshp - k.eyp);
        Drive(bar, Ramp(0.0, Engineering(en), 30));
        ASSERT_EQ(bar.Branch(), 1);
        const double fc = k.Stress(en);
        ASSERT_EQ(bar.setTrialStrain(Engineering(en - 0.0001)), 0);
        ASSERT_EQ(bar.Branch(), 3);
        const ReinforcingSteelCurve& c = bar.Curve();
        const std::string where = "v = " + std::to_string(v);
        ExpectRelative(c.er, en, 1e-12, where);
        ExpectRelative(c.fr, fc, 1e-12, where);
        // Starts with the reversal modulus of the largest strain reached.
        ExpectRelative(c.Er, k.Esp * (0.82 + 1.0 / (5.55 + 1000.0 * en)), 1e-12, where);
        // Ends at the fraction v of the compressive plateau, on the compression backbone shifted
        // by the elastic rebound fc / Esp, with the end slope interpolated in compliance.
        const double t = -(k.eyp + v * (k.eshp - k.eyp));
        ExpectRelative(c.ea, en - fc / k.Esp + t, 1e-12, where);
        ExpectRelative(c.fa, k.Stress(t), 1e-12, where);
        ExpectRelative(c.Ea, 1.0 / (1.0 / k.Esp + v * (1.0 / k.Eshp - 1.0 / k.Esp)), 1e-12, where);
        // The curve leaves with Er and arrives at (ea, fa) with slope Ea.
        ExpectRelative(c.Tangent(c.ea), c.Ea, 1e-5, where);
        ExpectRelative(c.Stress(c.ea), c.fa, 1e-12, where);
        // Going on to the target hands over to the compression backbone at the same stress.
        bar.commitState();
        ASSERT_EQ(bar.setTrialStrain(Engineering(c.ea)), 0);
        EXPECT_EQ(bar.Branch(), 2) << where;
        ExpectRelative(bar.getStress() * std::exp(c.ea), k.Stress(t), 1e-12, where);
    }
}

TEST(ReinforcingSteel, ReversalModulusFollowsTheLargestStrainReached)
{
    const Backbone k;
    // A reversal after a largest natural strain of 0.01 (in the hardening range, no slope guard
    // on its start), and after a smallest one of -0.02.
    struct Case {
        double extreme;
        double want;
    };
    for (const Case& c : {Case{0.01, k.Esp * (0.82 + 1.0 / 15.55)}, Case{-0.02, k.Esp * (0.82 + 1.0 / 25.55)}}) {
        ReinforcingSteel bar(Bar());
        Drive(bar, Ramp(0.0, Engineering(c.extreme), 40));
        ASSERT_EQ(bar.setTrialStrain(Engineering(c.extreme * 0.9)), 0);
        ASSERT_EQ(bar.Branch(), c.extreme > 0 ? 3 : 4);
        ExpectRelative(bar.Curve().Er, c.want, 1e-12, "extreme " + std::to_string(c.extreme));
        ExpectRelative(bar.ReversalModulus(), c.want, 1e-12, "extreme " + std::to_string(c.extreme));
    }
}

TEST(ReinforcingSteel, ReversalsFollowTheBranchRulesAndReturnToTheCurvesTheyLeft)
{
    // Each row: the strain reached (in small steps) and the branch the bar is then on.
    struct Row {
        double strain;
        int branch;
    };
    const std::vector<Row> rows = {
        {0.02, 1},     // tension backbone into hardening
        {0.0, 3},      // reversal towards compression
        {0.01, 5},     // re-reversal towards the tension backbone
        {0.005, 7},    // reversal on 5
        {0.008, 9},    // re-reversal on 7
        {0.0065, 11},  // reversal on 9
        {0.0075, 13}, {0.007, 15},  {0.0073, 17},
        {0.0071, 19}, {0.0072, 17},  // the deepest level folds back instead of going deeper
        {0.0, 3},                    // down past every target: 17, 13, 9 and 7 give way, back on branch 3
        {-0.03, 2},                  // past branch 3's target onto the compression backbone
        {0.03, 1},                   // reversal from compression, up past branch 4's target onto the tension backbone
    };
    ReinforcingSteel bar(Bar());
    double previous = 0.0;
    for (const Row& r : rows) {
        Drive(bar, Ramp(previous, r.strain, 25));
        previous = r.strain;
        EXPECT_EQ(bar.Branch(), r.branch) << "at strain " << r.strain;
        EXPECT_TRUE(std::isfinite(bar.getStress()));
    }
}

TEST(ReinforcingSteel, TwentyNestedReversalsStayWithinTheDeepestLevel)
{
    // Cycles of shrinking amplitude about 0.0045: every reversal nests one level deeper until the
    // deepest level, where the branches fold back between 18 and 20.
    const std::vector<double> peaks = {0.02,  -0.01,  0.015,  -0.005, 0.012,  -0.002, 0.01,   0.0,
                                       0.008, 0.002,  0.007,  0.003,  0.006,  0.0035, 0.0055, 0.004,
                                       0.005, 0.0042, 0.0048, 0.0044, 0.0047, 0.0045, 0.0046};
    ReinforcingSteel bar(Bar());
    double previous = 0.0;
    int deepest = 0;
    std::vector<int> atPeaks;
    for (double peak : peaks) {
        for (double s : Ramp(previous, peak, 40)) {
            ASSERT_EQ(bar.setTrialStrain(s), 0);
            ASSERT_TRUE(std::isfinite(bar.getStress()) && std::isfinite(bar.getTangent()));
            bar.commitState();
            deepest = std::max(deepest, bar.Branch());
            ASSERT_LE(bar.Branch(), 20);
        }
        atPeaks.push_back(bar.Branch());
        previous = peak;
    }
    EXPECT_EQ(deepest, 20);
    EXPECT_EQ(atPeaks.back(), 20);
    EXPECT_EQ(atPeaks[atPeaks.size() - 2], 18);
}

namespace {

// The buckled true stress of a compressed bar that never yielded in tension (the largest shifted
// strain 0, so the reference strain is -fint / Esp), from the two models' expressions.
double BuckledModel1(const Backbone& k, double lsr, double r, double gama, double e, double f)
{
    const double ref = -k.fint / k.Esp;
    if (e >= ref) return f;
    const double x = std::sqrt(32.0 / (ref - e)) / (3.0 * M_PI * lsr);
    const double k1 = std::fabs(x - 1.0) <= 0.25 ? 1.0 - 0.4 * (0.25 - std::fabs(x - 1.0)) : 1.0;
    return k.fint * gama - (gama + r + k1 * (1.0 - r) * std::min(x, 1.0)) * (k.fint * gama - f) / (gama + 1.0);
}

// Model 2 on the compression backbone (branch 2).
double BuckledModel2(const Backbone& k, double lsr, double alpha, double e, double f)
{
    const double x = e + k.fint / k.Esp;
    if (x >= -k.eyp) return f;
    const double c = std::sqrt(2000.0 * k.eyp);  // fyp / Esp is eyp
    const double eb = -k.eyp * std::max(55.0 - 2.3 * c * lsr, 7.0);
    const double fbk = k.Stress(eb);
    const double fres = std::min((1.1 - 0.016 * c * lsr) * alpha * fbk, -0.2 * k.fyp);
    if (x >= eb) return f * (1.0 - (1.0 - fres / fbk) * (x + k.eyp) / (k.eyp + eb));
    return std::min(f * (fres - 0.02 * k.Esp * (x - eb)) / fbk, -0.2 * k.fyp);
}

}  // namespace

TEST(ReinforcingSteel, BucklingModelsReduceTheReportedCompressiveStress)
{
    const Backbone k;
    struct Case {
        const char* title;
        int model;
        double lsr;
        double en;  // natural strain reached
    };
    const double ref = -k.fint / k.Esp;
    const std::vector<Case> cases = {
        {"model 1, slender (x < 1)", 1, 20.0, ref - 0.01},
        {"model 1, x near 1", 1, 6.0, ref - 0.01},
        {"model 1, before the reference strain", 1, 20.0, ref + 0.0005},
        {"model 2, between the buckling strain and -eyp", 2, 5.0, ref - 10.0 * k.eyp},
        {"model 2, beyond the buckling strain", 2, 5.0, ref - 40.0 * k.eyp},
        {"model 2, before -eyp", 2, 5.0, ref - 0.5 * k.eyp},
    };
    for (const Case& c : cases) {
        ReinforcingSteel::Parameters q = Bar();
        q.bucklingModel = c.model;
        q.lsr = c.lsr;
        q.r = 0.5;
        q.gama = 0.5;
        q.alpha = 0.75;
        ReinforcingSteel bar(q);
        Drive(bar, Ramp(0.0, Engineering(c.en), 60));
        ASSERT_EQ(bar.Branch(), 2) << c.title;
        const double f = k.Stress(c.en);
        auto buckled = [&](double e) {
            return c.model == 1 ? BuckledModel1(k, c.lsr, 0.5, 0.5, e, f) : BuckledModel2(k, c.lsr, 0.75, e, f);
        };
        const double b = buckled(c.en);
        const double stretch = std::exp(c.en);
        ExpectRelative(bar.getStress(), b / stretch, 1e-10, c.title);
        // The buckled tangent: the central difference of the buckled stress at fixed natural
        // stress plus the natural tangent, converted with the unbuckled stress.
        const double tb = (buckled(c.en + 0.00005) - buckled(c.en - 0.00005)) * 10000.0 + k.Tangent(c.en);
        ExpectRelative(bar.getTangent(), (tb - f) / (stretch * stretch), 1e-7, c.title);
    }
    // The hand-worked model 2 point: c = sqrt(2000 eyp) = 1.99900..., the buckling strain is
    // -eyp (55 - 11.5 c) = -32.0115 eyp, and the residual stress 0.75 (1.1 - 0.08 c) fbk.
    const double c2 = std::sqrt(2000.0 * k.eyp);
    EXPECT_NEAR(c2, 1.999, 1e-3);
    EXPECT_NEAR(55.0 - 2.3 * c2 * 5.0, 32.0115, 1e-3);
    // Buckling is off without a slenderness ratio.
    ReinforcingSteel::Parameters q = Bar();
    q.bucklingModel = 2;
    q.lsr = 0.0;
    q.alpha = 0.75;
    ReinforcingSteel bar(q);
    Drive(bar, Ramp(0.0, Engineering(ref - 10.0 * k.eyp), 60));
    ExpectRelative(bar.getStress(), k.Stress(ref - 10.0 * k.eyp) / std::exp(ref - 10.0 * k.eyp), 1e-10, "lsr 0");
}

TEST(ReinforcingSteel, FatigueScalesTheStressAndBreaksTheBar)
{
    // Cf = 1, af = 1, Cd = 0.01: the damage is the half-cycle plastic strain p = en - fb / Esp of
    // the monotonic tension, Fd = Cf / Cd = 100, so the stress is scaled by 1 - 100 p and the bar
    // breaks once p passes 0.01.
    const Backbone k;
    ReinforcingSteel::Parameters q = Bar();
    q.Cf = 1.0;
    q.af = 1.0;
    q.Cd = 0.01;
    CaptureConsole console;
    ReinforcingSteel bar(q);
    double previous = 0.0;
    const std::vector<double> points = {0.5 * (k.eyp + k.eshp), 0.011, 0.013, 0.02};
    for (const double en : points) {
        for (double s : Ramp(previous, Engineering(en), 20)) {
            ASSERT_EQ(bar.setTrialStrain(s), 0);
            bar.getStress();  // the adapter reads the stress after every event
            bar.commitState();
        }
        previous = Engineering(en);
        const double p = en - k.Stress(en) / k.Esp;
        const double scale = 1.0 - 100.0 * p;
        const std::string where = "en = " + std::to_string(en);
        if (scale >= 0.0) {
            ExpectRelative(bar.getStress(), scale * k.Stress(en) / std::exp(en), 1e-9, where);
            EXPECT_EQ(bar.Branch(), 1) << where;
        } else {
            EXPECT_EQ(bar.getStress(), 0.0) << where;
            EXPECT_EQ(bar.getTangent(), 0.0) << where;
            EXPECT_EQ(bar.Branch(), -1) << where;
        }
    }
    ASSERT_GT(0.011 - k.Stress(0.011) / k.Esp, 0.0);
    ASSERT_LT(0.011 - k.Stress(0.011) / k.Esp, 0.01);
    ASSERT_GT(0.013 - k.Stress(0.013) / k.Esp, 0.01);
    // A broken bar stays broken, in compression too, and says so once.
    Drive(bar, Ramp(previous, -0.01, 20));
    EXPECT_EQ(bar.getStress(), 0.0);
    EXPECT_EQ(bar.Branch(), -1);
    const std::string message = "-------------------------Bar failed---------------------------\n";
    EXPECT_EQ(console.Err(), message);
    // Back to the initial state, the bar carries load again.
    bar.revertToInitial();
    Drive(bar, {0.001});
    EXPECT_GT(bar.getStress(), 0.0);
}

TEST(ReinforcingSteel, RefusedStrainsLeaveTheStateUnchanged)
{
    struct Case {
        double strain;
        const char* message;
    };
    for (const Case& c : {Case{-0.96, "Large trial compressive strain\n"},
                          Case{std::numeric_limits<double>::quiet_NaN(), "bad trial strain\n"},
                          Case{std::numeric_limits<double>::infinity(), "bad trial strain\n"}}) {
        CaptureConsole console;
        ReinforcingSteel bar(Bar());
        ReinforcingSteel untouched(Bar());
        Drive(bar, Ramp(0.0, 0.01, 10));
        Drive(untouched, Ramp(0.0, 0.01, 10));
        EXPECT_EQ(bar.setTrialStrain(c.strain), -1);
        EXPECT_EQ(console.Err(), c.message);
        bar.commitState();
        EXPECT_EQ(bar.getStress(), untouched.getStress());
        EXPECT_EQ(bar.Branch(), 1);
        // The history goes on as if the strain had never been offered.
        Drive(bar, Ramp(0.01, -0.01, 10));
        Drive(untouched, Ramp(0.01, -0.01, 10));
        EXPECT_EQ(bar.getStress(), untouched.getStress());
        EXPECT_EQ(bar.getTangent(), untouched.getTangent());
    }
}

TEST(ReinforcingSteel, CopiesCarryTheStateAndRevertToInitialForgetsIt)
{
    ReinforcingSteel bar(Bar());
    Drive(bar, Ramp(0.0, 0.02, 20));
    Drive(bar, Ramp(0.02, 0.0, 20));
    std::unique_ptr<UniaxialMaterial> copy = bar.getCopy();
    for (double s : Ramp(0.0, 0.015, 15)) {
        ASSERT_EQ(bar.setTrialStrain(s), 0);
        ASSERT_EQ(copy->setTrialStrain(s), 0);
        EXPECT_EQ(copy->getStress(), bar.getStress());
        EXPECT_EQ(copy->getTangent(), bar.getTangent());
        bar.commitState();
        copy->commitState();
    }
    copy->revertToInitial();
    ReinforcingSteel fresh(Bar());
    EXPECT_EQ(copy->getStrain(), 0.0);
    EXPECT_EQ(copy->getStress(), 0.0);
    EXPECT_EQ(copy->getInitialTangent(), 200000.0);
    for (double s : Ramp(0.0, -0.02, 10)) {
        ASSERT_EQ(copy->setTrialStrain(s), 0);
        ASSERT_EQ(fresh.setTrialStrain(s), 0);
        EXPECT_EQ(copy->getStress(), fresh.getStress());
        copy->commitState();
        fresh.commitState();
    }
}
