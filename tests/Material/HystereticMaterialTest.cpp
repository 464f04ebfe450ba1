// The tri-linear hysteretic law driven directly through its trial/commit interface, against its
// backbone and hand-traced cycles.
//
// Backbone used throughout: positive (0.01, 10), (0.03, 15), (0.06, 18): slopes 1000, 250, 100;
// negative (-0.012, -12), (-0.032, -16), (-0.052, -17): slopes 1000, 200, 50.

#include "Material/HystereticMaterial.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

HystereticMaterial MakeLaw(double pinchX = 1.0, double pinchY = 1.0, double damfc1 = 0.0, double damfc2 = 0.0,
                           double beta = 0.0, double m3p = 18.0, double m3n = -17.0)
{
    return HystereticMaterial(10.0, 0.01, 15.0, 0.03, m3p, 0.06, -12.0, -0.012, -16.0, -0.032, m3n, -0.052, pinchX,
                              pinchY, damfc1, damfc2, beta);
}

void Drive(UniaxialMaterial& law, double strain)
{
    ASSERT_EQ(law.setTrialStrain(strain), 0);
    ASSERT_EQ(law.commitState(), 0);
}

// Stress at e on the straight line through (e0, s0) and (e1, s1).
double Line(double e0, double s0, double e1, double s1, double e) { return s0 + (s1 - s0) / (e1 - e0) * (e - e0); }

struct Point {
    double strain;
    double stress;
    double tangent;
};

}  // namespace

TEST(HystereticMaterial, MonotonicLoadingFollowsTheTrilinearBackbone)
{
    // Hardening third segments continue past r3; softening ones stop at m3 with 1e-9 E1.
    struct Case {
        const char* name;
        double m3p;
        double m3n;
        std::vector<Point> positive;
        std::vector<Point> negative;
    };
    const std::vector<Case> cases = {
        {"hardening",
         18.0,
         -17.0,
         {{0.005, 5.0, 1000.0}, {0.01, 10.0, 1000.0}, {0.02, 12.5, 250.0}, {0.05, 17.0, 100.0}, {0.08, 20.0, 100.0}},
         {{-0.006, -6.0, 1000.0}, {-0.022, -14.0, 200.0}, {-0.042, -16.5, 50.0}, {-0.072, -18.0, 50.0}}},
        {"softening",
         12.0,
         -13.0,
         // E3p = (12 - 15) / 0.03 = -100, E3n = (-13 + 16) / -0.02 = -150.
         {{0.02, 12.5, 250.0}, {0.05, 13.0, -100.0}, {0.08, 12.0, 1000.0 * 1e-9}},
         {{-0.022, -14.0, 200.0}, {-0.042, -14.5, -150.0}, {-0.072, -13.0, 1000.0 * 1e-9}}},
    };
    for (const Case& c : cases) {
        for (bool positive : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (positive ? ", positive" : ", negative"));
            HystereticMaterial law = MakeLaw(1.0, 1.0, 0.0, 0.0, 0.0, c.m3p, c.m3n);
            EXPECT_EQ(law.getInitialTangent(), 1000.0);
            for (const Point& p : positive ? c.positive : c.negative) {
                Drive(law, p.strain);
                EXPECT_NEAR(law.getStress(), p.stress, 1e-12) << "strain " << p.strain;
                EXPECT_NEAR(law.getTangent(), p.tangent, 1e-9 * std::fabs(p.tangent)) << "strain " << p.strain;
            }
        }
    }
}

TEST(HystereticMaterial, ReloadingAimsAtTheExtremePointStraightOrThroughThePinchPoint)
{
    // Cycle 0.02, 0.01, 0, -0.02, -0.01, 0, 0.01, 0.02, 0.01, 0, -0.01. Loading: 12.5 at 0.02;
    // unloading at 1000 to 2.5 at 0.01 (zero crossing 0.0075, the minimum set to r1n = -0.012);
    // 0 lies on the reload toward (-0.012, -12); -13.6 at -0.02 on the negative envelope. Unloading at 1000 to -3.6 at
    // -0.01 crosses zero at -0.0064, from where the reload aims at (0.02, 12.5). Back at 0.02, unloading to 2.5 at 0.01
    // crosses zero at 0.0075 and the reload aims at (-0.02, -13.6).
    //
    // pinchX = pinchY = 1: straight lines from the zero crossings to the extreme points.
    // pinchX = 0.5, pinchY = 0.25: first reload toward (-0.012, -12): rotmp2 = -0.012 + 0.75 12
    // / 1000 = -0.003, pinch point (0.0075 + 0.5 (-0.003 - 0.0075), -3) = (0.00225, -3); then
    // rotmp2 = 0.02 - 0.75 12.5 / 1000 = 0.010625, the pinch point
    // at (-0.0064 + 0.5 (0.010625 + 0.0064), 0.25 12.5) = (0.0021125, 3.125); negative side:
    // rotmp2 = -0.02 + 0.75 13.6 / 1000 = -0.0098, pinch point (0.0075 + 0.5 (-0.0098 - 0.0075),
    // -3.4) = (-0.00115, -3.4).
    const double pinchP = 0.0021125;
    const double pinchN = -0.00115;
    struct Case {
        double pinchX;
        double pinchY;
        std::array<double, 4> reload;  // stresses at 0 and 0.01, then at 0 and -0.01
        double first;                  // stress at 0 on the first reload
        double firstTangent;
    };
    const std::vector<Case> cases = {
        {1.0,
         1.0,
         {Line(-0.0064, 0.0, 0.02, 12.5, 0.0), Line(-0.0064, 0.0, 0.02, 12.5, 0.01),
          Line(0.0075, 0.0, -0.02, -13.6, 0.0), Line(0.0075, 0.0, -0.02, -13.6, -0.01)},
         Line(0.0075, 0.0, -0.012, -12.0, 0.0),
         12.0 / 0.0195},
        {0.5,
         0.25,
         {Line(-0.0064, 0.0, pinchP, 3.125, 0.0), Line(pinchP, 3.125, 0.02, 12.5, 0.01),
          Line(0.0075, 0.0, pinchN, -3.4, 0.0), Line(pinchN, -3.4, -0.02, -13.6, -0.01)},
         Line(0.00225, -3.0, -0.012, -12.0, 0.0),
         9.0 / 0.01425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pinchX " + std::to_string(c.pinchX) + ", pinchY " + std::to_string(c.pinchY));
        HystereticMaterial law = MakeLaw(c.pinchX, c.pinchY);
        const std::vector<Point> want = {
            {0.02, 12.5, 250.0},
            {0.01, 2.5, 1000.0},
            {0.0, c.first, c.firstTangent},
            {-0.02, -13.6, 200.0},
            {-0.01, -3.6, 1000.0},
            {0.0, c.reload[0], (c.reload[0] - 0.0) / (0.0 + 0.0064)},
            {0.01, c.reload[1], c.pinchY == 1.0 ? 12.5 / 0.0264 : (12.5 - 3.125) / (0.02 - pinchP)},
            {0.02, 12.5, 250.0},
            {0.01, 2.5, 1000.0},
            {0.0, c.reload[2], c.reload[2] / -0.0075},
            {-0.01, c.reload[3], c.pinchY == 1.0 ? 13.6 / 0.0275 : (-13.6 + 3.4) / (-0.02 - pinchN)},
        };
        for (const Point& p : want) {
            Drive(law, p.strain);
            EXPECT_NEAR(law.getStress(), p.stress, 1e-10) << "strain " << p.strain;
            EXPECT_NEAR(law.getTangent(), p.tangent, 1e-9 * std::fabs(p.tangent)) << "strain " << p.strain;
        }
    }
}

TEST(HystereticMaterial, DamageAndUnloadingDegradationOnAHandComputedCycle)
{
    // damfc1 = 0.1, damfc2 = 0.2, beta = 0.5. Strains 0.02, 0.01, 0, -0.02, -0.01, 0.01, 0.005.
    // 0.01: unloading at 1000 kp, kp = (0.02 / 0.01)^-0.5: 5.428932, zero crossing
    //   0.02 - 12.5 / 707.107 = 0.00232233; the minimum becomes r1n = -0.012.
    // 0: on the reload from (0.00232233, 0) toward (-0.012, -12): -1.945770 (the unloading at
    //   1000 would give the lower -4.57).
    // -0.02: negative envelope, -13.6. Energy by the trapezoidal rule of the steps: 0.125
    //   - 0.5 (12.5 + 5.428932) 0.01 - 0.5 (5.428932 - 1.945770) 0.01 + 0.5 (1.945770 + 13.6) 0.02
    //   = 0.1733972.
    // -0.01 (reversal): kn = (0.02 / 0.012)^-0.5 = 0.774597, unloading at 774.597 to -5.854033,
    //   zero crossing -0.02 + 13.6 / 774.597 = -0.00244248; energy left 0.1733972
    //   - 0.5 13.6^2 / 774.597 = 0.0540061; energyA = 1.477; damage 0.2 0.0540061 / 1.477
    //   + 0.1 (0.008 / 0.012) = 0.0739796, so the positive extreme moves to 0.02 x 1.0739796
    //   = 0.0214796 with backbone stress 12.869898.
    // 0.01: the line from (-0.00244248, 0) to (0.0214796, 12.869898) gives 6.693961 (the unloading
    //   slope 1000 kp, kp = (0.0214796 / 0.01)^-0.5 = 0.682318, would give the higher 7.7923).
    // 0.005: unloading at 682.318: 3.282370.
    const double kp0 = 1.0 / std::sqrt(2.0);
    const double unload0 = 12.5 - 1000.0 * kp0 * 0.01;
    const double crossing0 = 0.02 - 12.5 / (1000.0 * kp0);
    const double reload0 = Line(crossing0, 0.0, -0.012, -12.0, 0.0);
    const double energy0 =
        0.125 - 0.5 * (12.5 + unload0) * 0.01 - 0.5 * (unload0 + reload0) * 0.01 + 0.5 * (-reload0 + 13.6) * 0.02;
    const double kn = 1.0 / std::sqrt(0.02 / 0.012);
    const double zeroCrossing = -0.02 + 13.6 / (1000.0 * kn);
    const double energy = energy0 - 0.5 * 13.6 * 13.6 / (1000.0 * kn);
    const double damage = 0.2 * energy / 1.477 + 0.1 * (0.008 / 0.012);
    const double rotMax = 0.02 * (1.0 + damage);
    const double maxmom = 10.0 + 250.0 * (rotMax - 0.01);
    const double kp = 1.0 / std::sqrt(rotMax / 0.01);
    const double reload = Line(zeroCrossing, 0.0, rotMax, maxmom, 0.01);
    const std::vector<Point> want = {
        {0.02, 12.5, 250.0},
        {0.01, unload0, 1000.0 * kp0},
        {0.0, reload0, 12.0 / (0.012 + crossing0)},
        {-0.02, -13.6, 200.0},
        {-0.01, -13.6 + 1000.0 * kn * 0.01, 1000.0 * kn},
        {0.01, reload, maxmom / (rotMax - zeroCrossing)},
        {0.005, reload - 1000.0 * kp * 0.005, 1000.0 * kp},
    };
    // The derivation above in numbers.
    EXPECT_NEAR(reload0, -1.945770, 1e-6);
    EXPECT_NEAR(energy0, 0.1733972, 1e-7);
    EXPECT_NEAR(damage, 0.0739796, 1e-7);
    EXPECT_NEAR(want[4].stress, -5.854033, 1e-6);
    EXPECT_NEAR(want[5].stress, 6.693961, 1e-6);
    EXPECT_NEAR(want[6].stress, 3.282370, 1e-6);

    HystereticMaterial law = MakeLaw(1.0, 1.0, 0.1, 0.2, 0.5);
    for (const Point& p : want) {
        Drive(law, p.strain);
        EXPECT_NEAR(law.getStress(), p.stress, 1e-10) << "strain " << p.strain;
        EXPECT_NEAR(law.getTangent(), p.tangent, 1e-9 * std::fabs(p.tangent)) << "strain " << p.strain;
    }
}

TEST(HystereticMaterial, ZeroStrainFirstAndRevertAndCopy)
{
    HystereticMaterial law = MakeLaw();
    Drive(law, 0.0);
    EXPECT_EQ(law.getStress(), 0.0);
    EXPECT_EQ(law.getTangent(), 1000.0);
    Drive(law, -0.006);
    EXPECT_NEAR(law.getStress(), -6.0, 1e-12);

    law.setTrialStrain(-0.02);
    EXPECT_NEAR(law.getStress(), -13.6, 1e-12);
    law.revertToCommitted();
    EXPECT_NEAR(law.getStress(), -6.0, 1e-12);
    EXPECT_EQ(law.getStrain(), -0.006);

    // The copy continues from the committed state.
    std::unique_ptr<UniaxialMaterial> copy = law.getCopy();
    copy->setTrialStrain(-0.02);
    law.setTrialStrain(-0.02);
    EXPECT_EQ(copy->getStress(), law.getStress());

    law.revertToInitial();
    EXPECT_EQ(law.getStress(), 0.0);
    Drive(law, 0.005);
    EXPECT_NEAR(law.getStress(), 5.0, 1e-12);
}

TEST(HystereticMaterial, ABackboneThatIsNotOneToOneEndsTheRun)
{
    // r1p, r2p, r3p, r1n, r2n, r3n; each row breaks one condition.
    const std::vector<std::array<double, 6>> rotations = {
        {0.0, 0.03, 0.06, -0.012, -0.032, -0.052},  {0.01, 0.01, 0.06, -0.012, -0.032, -0.052},
        {0.01, 0.03, 0.02, -0.012, -0.032, -0.052}, {0.01, 0.03, 0.06, 0.0, -0.032, -0.052},
        {0.01, 0.03, 0.06, -0.012, -0.012, -0.052}, {0.01, 0.03, 0.06, -0.012, -0.032, -0.032},
    };
    for (const auto& r : rotations) {
        std::ostringstream out;
        std::ostringstream err;
        Console::SetStreams(&out, &err);
        try {
            HystereticMaterial law(10.0, r[0], 15.0, r[1], 18.0, r[2], -12.0, r[3], -16.0, r[4], -17.0, r[5], 1.0, 1.0,
                                   0.0, 0.0, 0.0);
            ADD_FAILURE() << "accepted r1p " << r[0] << " r2p " << r[1] << " r3p " << r[2] << " r1n " << r[3];
        } catch (const EngineExit& e) {
            EXPECT_EQ(e.Status(), 1);
        }
        Console::SetStreams(nullptr, nullptr);
        EXPECT_EQ(err.str(), "HystereticMaterial::HystereticMaterial -- input backbone is not unique (one-to-one)\n");
        EXPECT_EQ(out.str(), "");
    }
}
