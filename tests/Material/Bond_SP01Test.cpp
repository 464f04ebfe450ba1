// The bond-slip law driven directly through its trial/commit interface.
//
// fy = 60, sy = 0.02, fu = 90, su = 0.42, b = 0.5, R = 0.8: E0 = 3000, d = (su - sy) / sy = 20,
// m = (1 / (d b))^1.01 = 0.1^1.01. At the slip 0.22, g = 10 and c = g / (d - g) = 1, so the
// envelope stress is 60 + 30 / (1 + 0.1^1.01)^(1 / 1.01) = 87.354522 and its tangent
// 3000 20^-0.01 / 0.5^1.01 / 10^2 / (1 + 0.1^1.01)^(1 / 1.01 + 1) = 48.704162.

#include "Material/Bond_SP01.h"
#include "Utility/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

Bond_SP01 MakeLaw() { return Bond_SP01(60.0, 0.02, 90.0, 0.42, 0.5, 0.8); }

void Drive(UniaxialMaterial& law, double slip)
{
    ASSERT_EQ(law.setTrialStrain(slip), 0);
    ASSERT_EQ(law.commitState(), 0);
}

const double kEnvelope022 = 60.0 + 30.0 / std::pow(1.0 + std::pow(0.1, 1.01), 1.0 / 1.01);
// At 0.1: g = 4, c = 4 / 16 = 0.25.
const double kEnvelope010 = 60.0 + 30.0 * 0.25 / std::pow(std::pow(0.25, 1.01) + std::pow(0.1, 1.01), 1.0 / 1.01);

}  // namespace

TEST(Bond_SP01, BelowTheYieldSlipTheLawIsLinearInBothDirections)
{
    Bond_SP01 law = MakeLaw();
    EXPECT_EQ(law.getInitialTangent(), 3000.0);
    for (double slip : {0.01, -0.015, 0.02, -0.02, 0.005, -0.0199, 0.0}) {
        Drive(law, slip);
        EXPECT_NEAR(law.getStress(), 3000.0 * slip, 1e-12) << "slip " << slip;
        EXPECT_EQ(law.getTangent(), 3000.0) << "slip " << slip;
    }
}

TEST(Bond_SP01, EnvelopeStartsAtBE0AndReachesFuExactlyAtSu)
{
    EXPECT_NEAR(kEnvelope022, 87.354522, 1e-6);
    EXPECT_NEAR(kEnvelope010, 81.555697, 1e-6);
    struct Point {
        double slip;
        double stress;
        double tangent;
        double tangentTolerance;
    };
    const std::vector<Point> points = {
        {0.02, 60.0, 3000.0, 0.0},      {0.02 * (1.0 + 1e-9), 60.0, 0.5 * 3000.0, 1e-5},  // b E0 just past sy
        {0.1, kEnvelope010, 0.0, -1.0}, {0.22, kEnvelope022, 48.704162, 1e-6},
        {0.42, 90.0, 0.0, 0.0},         {0.5, 90.0, 0.0, 0.0},
    };
    for (double sign : {1.0, -1.0}) {
        Bond_SP01 law = MakeLaw();
        for (const Point& p : points) {
            SCOPED_TRACE("slip " + std::to_string(sign * p.slip));
            Drive(law, sign * p.slip);
            EXPECT_NEAR(law.getStress(), sign * p.stress, 1e-7);
            if (p.tangentTolerance >= 0.0) {
                EXPECT_NEAR(law.getTangent(), p.tangent, p.tangentTolerance);
            }
        }
        EXPECT_EQ(law.getStress(), sign * 90.0);
    }
}

TEST(Bond_SP01, UnloadingAtTheDegradedSlopeKeptByARepeatedReversal)
{
    // From (0.22, 87.354522) the unloading slope is 3000 / (0.22 / 0.02)^0.38 = 1206.124.
    const double K = 3000.0 / std::pow(11.0, 0.38);
    Bond_SP01 law = MakeLaw();
    Drive(law, 0.1);
    Drive(law, 0.22);
    Drive(law, 0.2);
    EXPECT_NEAR(law.getStress(), kEnvelope022 - K * 0.02, 1e-9);
    EXPECT_NEAR(law.getTangent(), K, 1e-9);
    // A small reload and a second reversal below the extreme: the slope stays K.
    Drive(law, 0.21);
    const double reversalStress = law.getStress();
    Drive(law, 0.19);
    EXPECT_NEAR(law.getTangent(), K, 1e-9);
    EXPECT_NEAR(law.getStress(), reversalStress - K * 0.02, 1e-9);
}

TEST(Bond_SP01, ReloadTowardASideNeverLoadedStaysFiniteAndEndsAtItsExtremePoint)
{
    // First movement to 0.1 (positive): the opposite extreme is provisionally -0.1. After 0.22
    // and the reversal at 0.2 the zero-stress slip is G = 0.22 - 87.354522 / 1206.124 = 0.147574;
    // below G the law reloads toward (-0.1, -81.555697), starting with the slope Kmax = 1206.124
    // and reaching that point, where the envelope takes over.
    const double K = 3000.0 / std::pow(11.0, 0.38);
    const double G = 0.22 - kEnvelope022 / K;
    Bond_SP01 law = MakeLaw();
    for (double slip : {0.1, 0.22, 0.2, 0.16}) {
        Drive(law, slip);
    }
    // Just past G, the reload's initial slope.
    std::unique_ptr<UniaxialMaterial> probe = law.getCopy();
    probe->setTrialStrain(G - 1e-9);
    EXPECT_NEAR(probe->getTangent(), K, 1e-3 * K);
    EXPECT_LT(probe->getStress(), 0.0);
    EXPECT_GT(probe->getStress(), -1e-5);

    double previous = 0.0;
    for (double slip : {0.1, 0.05, 0.0, -0.05, -0.09, -0.0999999}) {
        SCOPED_TRACE("slip " + std::to_string(slip));
        Drive(law, slip);
        EXPECT_TRUE(std::isfinite(law.getStress()));
        EXPECT_TRUE(std::isfinite(law.getTangent()));
        EXPECT_LT(law.getStress(), previous);
        EXPECT_GT(law.getStress(), -kEnvelope010);
        EXPECT_GT(law.getTangent(), 0.0);
        previous = law.getStress();
    }
    EXPECT_NEAR(law.getStress(), -kEnvelope010, 1e-3);

    // Replayed to -0.05: still on the reload (the extreme is -0.1), inside the envelope there
    // (g = 1.5, c = 1.5 / 18.5).
    const double c = 1.5 / 18.5;
    const double envelope005 = 60.0 + 30.0 * c / std::pow(std::pow(c, 1.01) + std::pow(0.1, 1.01), 1.0 / 1.01);
    Bond_SP01 replay = MakeLaw();
    for (double slip : {0.1, 0.22, 0.2, 0.16, 0.1, 0.05, 0.0, -0.05}) {
        Drive(replay, slip);
    }
    EXPECT_GT(replay.getStress(), -envelope005 + 1.0);

    Drive(law, -0.22);
    EXPECT_NEAR(law.getStress(), -kEnvelope022, 1e-9);
}

TEST(Bond_SP01, UnitWarningAndCopy)
{
    std::ostringstream err;
    Console::SetStreams(nullptr, &err);
    {
        Bond_SP01 ksi = MakeLaw();
    }
    EXPECT_EQ(err.str(), "");
    {
        Bond_SP01 mpa(420.0, 1.0, 600.0, 20.0, 0.4, 0.7);
    }
    EXPECT_EQ(err.str(), "WARNING: WARNING: For the Strain-Penetration Model: input values in ksi and in.\n");
    err.str("");
    {
        Bond_SP01 mpa(1000.0, 0.5, 1200.0, 20.0, 0.4, 0.7);
    }
    EXPECT_EQ(err.str(), "WARNING: WARNING: For the Strain-Penetration Model: input values in ksi and in.\n");
    Console::SetStreams(nullptr, nullptr);

    Bond_SP01 law = MakeLaw();
    Drive(law, 0.1);
    Drive(law, 0.22);
    law.setTrialStrain(0.2);
    std::unique_ptr<UniaxialMaterial> copy = law.getCopy();
    EXPECT_EQ(copy->getStress(), law.getStress());
    law.revertToCommitted();
    EXPECT_NEAR(law.getStress(), kEnvelope022, 1e-9);
    copy->revertToCommitted();
    copy->setTrialStrain(0.15);
    law.setTrialStrain(0.15);
    EXPECT_EQ(copy->getStress(), law.getStress());
    law.revertToInitial();
    EXPECT_EQ(law.getStress(), 0.0);
    EXPECT_EQ(law.getTangent(), 3000.0);
}
