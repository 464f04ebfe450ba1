// Steel01 against the closed-form bilinear loop: kinematic hardening, and the isotropic shift
// of each yield line set at the reversals; directly and behind the adapter.

#include "Material/Steel01.h"
#include "Material/AdaptedLawDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using AdaptedLawDriver::Adapted;
using AdaptedLawDriver::Go;

namespace {

// fy = 250, E0 = 2e5, b = 0.01: yield strain 0.00125, hardening modulus 2000, yield lines
// 2000 e +/- k 247.5.
constexpr double fy = 250.0, E0 = 2e5, b = 0.01, Esh = 2000.0, epsy = 0.00125;

struct Point {
    double strain;
    double stress;
    double tangent;
};

void ExpectPath(const std::vector<double>& parameters, const std::vector<Point>& path)
{
    const auto& p = parameters;
    Steel01 law(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    Adapted adapted("Steel01", parameters);
    for (const Point& at : path) {
        SCOPED_TRACE(at.strain);
        Go(law, at.strain);
        EXPECT_NEAR(law.getStress(), at.stress, 1e-9);
        EXPECT_EQ(law.getTangent(), at.tangent);
        adapted.To(at.strain);
        EXPECT_NEAR(adapted.Strain(), at.strain, 1e-15);
        EXPECT_NEAR(adapted.Stress(), at.stress, 1e-8);
        EXPECT_EQ(adapted.Tangent(), at.tangent);
    }
}

}  // namespace

TEST(Steel01, KinematicLoopReversesYieldAfterTwiceTheYieldStrainAndTwiceTheYieldStress)
{
    // Up to 0.005: fy + Esh (e - epsy) = 257.5. Back: elastic for 2 epsy = 0.0025 (down by
    // 2 fy = 500 to -242.5), then on 2000 e - 247.5. Up again from 0.002 (-243.5): elastic to
    // 0.0045, then on 2000 e + 247.5.
    ExpectPath({fy, E0, b, 0, 1, 0, 1}, {
                                            {0.001, 200.0, E0},
                                            {0.005, 257.5, Esh},
                                            {0.0026, 257.5 - 2e5 * 0.0024, E0},
                                            {0.002, Esh * 0.002 - 247.5, Esh},
                                            {-0.004, Esh * -0.004 - 247.5, Esh},
                                            {-0.002, Esh * -0.004 - 247.5 + 2e5 * 0.002, E0},
                                            {0.001, Esh * 0.001 + 247.5, Esh},
                                        });
    // A first step into compression yields at -fy.
    ExpectPath({fy, E0, b, 0, 1, 0, 1}, {{-0.002, -250.0 - Esh * 0.00075, Esh}});
}

TEST(Steel01, IsotropicShiftMovesTheYieldLineApproachedAfterAReversal)
{
    // a1 = 0.5, a2 = 1: after the reversal at 0.005 (excursion 0.005 = 2 a2 epsy x 2) the
    // compressive line is 2000 e - kN 247.5, kN = 1 + 0.5 x 2^0.8. a3 = 0.4, a4 = 2: after the
    // reversal at -0.006 (excursion 0.011 = 2 a4 epsy x 2.2) the tensile line is 2000 e + kP
    // 247.5, kP = 1 + 0.4 x 2.2^0.8. The shift is set by the call that reverses and bounds the
    // calls after it, so each reversal starts with a small elastic step.
    const double kN = 1.0 + 0.5 * std::pow(0.005 / (2.0 * 1.0 * epsy), 0.8);
    const double kP = 1.0 + 0.4 * std::pow(0.011 / (2.0 * 2.0 * epsy), 0.8);
    // The elastic range down from (0.005, 257.5) ends where 257.5 - E0 d meets the shifted line.
    const double d = (257.5 - Esh * 0.005 + kN * 247.5) / (E0 - Esh);
    const double low = Esh * -0.006 - kN * 247.5;
    ExpectPath({fy, E0, b, 0.5, 1, 0.4, 2}, {
                                                {0.005, 257.5, Esh},
                                                {0.0049, 257.5 - 20.0, E0},
                                                {0.005 - 0.98 * d, 257.5 - E0 * 0.98 * d, E0},
                                                {-0.006, low, Esh},
                                                {-0.0059, low + 20.0, E0},
                                                {0.004, Esh * 0.004 + kP * 247.5, Esh},
                                            });
    // Without the shift the first point would already be on the line 2000 e - 247.5.
    EXPECT_LT(257.5 - E0 * 0.98 * d, Esh * (0.005 - 0.98 * d) - 247.5);
}

TEST(Steel01, ZeroA1OrA3KeepsTheLineWhateverA2OrA4)
{
    // a2 = a4 = 0 with a1 = a3 = 0: purely kinematic, as with any a2, a4 (no NaN shift).
    ExpectPath({fy, E0, b, 0, 0, 0, 0}, {
                                            {0.005, 257.5, Esh},
                                            {0.002, Esh * 0.002 - 247.5, Esh},
                                            {0.006, Esh * 0.006 + 247.5, Esh},
                                            {-0.004, Esh * -0.004 - 247.5, Esh},
                                        });
}

TEST(Steel01, AStrainWithinEpsilonOfTheCommittedOneKeepsStressAndTangent)
{
    Steel01 law(fy, E0, b, 0, 1, 0, 1);
    Go(law, 0.005);
    ASSERT_EQ(law.setTrialStrain(0.005 + 1e-16), 0);
    EXPECT_EQ(law.getStress(), 257.5);
    EXPECT_EQ(law.getTangent(), Esh);
    EXPECT_EQ(law.getStrain(), 0.005 + 1e-16);
}

TEST(Steel01, RevertCopyAndInitialState)
{
    Steel01 law(fy, E0, b, 0.5, 1, 0, 1);
    Go(law, 0.005);
    ASSERT_EQ(law.setTrialStrain(-0.01), 0);
    // The copy carries the trial state too.
    const auto copy = law.getCopy();
    EXPECT_EQ(copy->getStress(), law.getStress());
    EXPECT_EQ(copy->getStrain(), -0.01);
    law.revertToCommitted();
    EXPECT_EQ(law.getStress(), 257.5);
    EXPECT_EQ(law.getStrain(), 0.005);
    law.revertToInitial();
    EXPECT_EQ(law.getStress(), 0.0);
    EXPECT_EQ(law.getTangent(), E0);
    Go(law, 0.001);
    EXPECT_NEAR(law.getStress(), 200.0, 1e-12);
    EXPECT_EQ(law.getInitialTangent(), E0);
    EXPECT_EQ(law.getSecant(), law.getStress() / 0.001);
}
