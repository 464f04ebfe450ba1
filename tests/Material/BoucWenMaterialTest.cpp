// The Bouc-Wen law driven directly through its trial/commit interface. Without degradation and
// with n = 1, beta = gamma = 1/2 the backward-Euler step has a closed form:
//   loading (de z > 0):   z <- (z + Ao de) / (1 + de), so from z = 0 in equal steps d
//                         z_k = Ao (1 - (1 + d)^-k), tending to Ao;
//   unloading (de z < 0): z <- z + Ao de, a straight line of slope (alpha + (1 - alpha) Ao) ko;
// and the tangent is alpha ko + (1 - alpha) ko dz/de with dz/de = (Ao - z) / (1 + de) while
// loading.

#include "Material/BoucWenMaterial.h"
#include "Utility/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr double kAlpha = 0.1;
constexpr double kKo = 100.0;
constexpr double kAo = 0.02;

BoucWenMaterial MakeLaw(double deltaA = 0.0, double deltaNu = 0.0, double deltaEta = 0.0, double n = 1.0,
                        double tolerance = 1.0e-12, int maxNumIter = 50)
{
    return BoucWenMaterial(kAlpha, kKo, n, 0.5, 0.5, kAo, deltaA, deltaNu, deltaEta, tolerance, maxNumIter);
}

void Drive(UniaxialMaterial& law, double strain)
{
    ASSERT_EQ(law.setTrialStrain(strain), 0);
    ASSERT_EQ(law.commitState(), 0);
}

double Stress(double strain, double z) { return kAlpha * kKo * strain + (1.0 - kAlpha) * kKo * z; }

// Captures the error stream for the life of the object.
struct ErrCapture {
    std::ostringstream err;
    ErrCapture() { Console::SetStreams(nullptr, &err); }
    ~ErrCapture() { Console::SetStreams(nullptr, nullptr); }
};

}  // namespace

TEST(BoucWenMaterial, LoadingFollowsTheClosedFormAndTendsToTheAmplitudeLimit)
{
    BoucWenMaterial law = MakeLaw();
    EXPECT_DOUBLE_EQ(law.getInitialTangent(), (kAlpha + (1.0 - kAlpha) * kAo) * kKo);
    EXPECT_DOUBLE_EQ(law.getTangent(), law.getInitialTangent());

    const double d = 0.005;
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const double strain = k * d;
        Drive(law, strain);
        const double z = kAo * (1.0 - std::pow(1.0 + d, -k));
        const double zPrevious = kAo * (1.0 - std::pow(1.0 + d, -(k - 1)));
        EXPECT_NEAR(law.getStrain(), strain, 1e-15);
        EXPECT_NEAR(law.getStress(), Stress(strain, z), 1e-12);
        EXPECT_NEAR(law.getTangent(), kAlpha * kKo + (1.0 - kAlpha) * kKo * (kAo - z) / (1.0 + d), 1e-10);
        // The same z from the recursion of one step.
        EXPECT_NEAR(z, (zPrevious + kAo * d) / (1.0 + d), 1e-15);
    }

    // Far along the loading branch the stress runs parallel to alpha ko e + (1 - alpha) ko Ao.
    for (int k = 41; k <= 4000; ++k) {
        Drive(law, k * d);
    }
    // (1.005)^-4000 is about 2e-9: the limit is reached to that fraction of Ao.
    EXPECT_NEAR(law.getStress(), Stress(4000 * d, kAo), 1e-7);
    EXPECT_NEAR(law.getTangent(), kAlpha * kKo, 1e-7);
}

TEST(BoucWenMaterial, UnloadingIsLinearAtTheInitialStiffnessWhileZIsPositive)
{
    BoucWenMaterial law = MakeLaw();
    Drive(law, 0.01);  // one loading step: z = Ao 0.01 / 1.01
    const double z0 = kAo * 0.01 / 1.01;
    ASSERT_NEAR(law.getStress(), Stress(0.01, z0), 1e-13);

    const double slope = (kAlpha + (1.0 - kAlpha) * kAo) * kKo;
    const double stress0 = law.getStress();
    // Three unloading steps of 0.002 leave z = z0 - 3 Ao 0.002 > 0.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const double strain = 0.01 - 0.002 * k;
        Drive(law, strain);
        EXPECT_NEAR(law.getStress(), stress0 - slope * 0.002 * k, 1e-12);
        EXPECT_NEAR(law.getTangent(), slope, 1e-10);
    }
}

TEST(BoucWenMaterial, TangentIsTheDerivativeOfTheStressAlsoWithDegradation)
{
    // n = 2 and all three degradations: the tangent must match a central difference of the
    // stress over the trial strain (the committed state fixed).
    for (double direction : {1.0, -1.0}) {
        SCOPED_TRACE(direction > 0 ? "loading" : "unloading");
        BoucWenMaterial law = MakeLaw(0.5, 0.4, 0.3, 2.0);
        Drive(law, 0.008);
        Drive(law, 0.016);
        const double e = 0.016 + direction * 0.004;
        const double h = 1.0e-7;
        law.setTrialStrain(e + h);
        const double up = law.getStress();
        law.setTrialStrain(e - h);
        const double down = law.getStress();
        law.setTrialStrain(e);
        EXPECT_NEAR(law.getTangent(), (up - down) / (2.0 * h), 1e-5 * std::fabs(law.getTangent()));
        EXPECT_GT(std::fabs(law.getTangent() - kAlpha * kKo), 1e-3);  // the hysteretic part counts
    }
}

TEST(BoucWenMaterial, ZeroIncrementConvergesToTheCommittedZ)
{
    BoucWenMaterial law = MakeLaw(0.5, 0.4, 0.3, 2.0);
    Drive(law, 0.01);
    const double stress = law.getStress();
    for (int i = 0; i < 20; ++i) {
        Drive(law, 0.01);
    }
    EXPECT_NEAR(law.getStress(), stress, 1e-12);
}

TEST(BoucWenMaterial, FirstPassStartsFromTheFixedGuessAndTheLimitIsReported)
{
    ErrCapture capture;
    // One pass allowed: from z = 0.01 the (linear) loading equation is solved exactly,
    // z1 = Ao 0.01 / 1.01, and the warning reports |0.01 - z1| = 0.01 - 0.0002 / 1.01.
    BoucWenMaterial law = MakeLaw(0.0, 0.0, 0.0, 1.0, 0.0, 1);
    law.setTrialStrain(0.01);
    EXPECT_NEAR(law.getStress(), Stress(0.01, kAo * 0.01 / 1.01), 1e-13);
    std::ostringstream norm;
    norm << std::fabs(0.01 - kAo * 0.01 / 1.01);
    EXPECT_EQ(capture.err.str(), "WARNING: BoucWenMaterial::setTrialStrain() -- did not\n"
                                 " find the root z_{i+1}, after 1 iterations\n"
                                 " and norm: " +
                                     norm.str() + "\n");
    EXPECT_EQ(norm.str(), "0.00980198");
}

TEST(BoucWenMaterial, RevertCopyAndInitialState)
{
    BoucWenMaterial law = MakeLaw();
    Drive(law, 0.01);
    law.setTrialStrain(0.02);
    const double trialStress = law.getStress();

    // revertToCommitted leaves the trial state as it is.
    EXPECT_EQ(law.revertToCommitted(), 0);
    EXPECT_EQ(law.getStress(), trialStress);
    EXPECT_EQ(law.getStrain(), 0.02);

    // A copy carries the whole state: the same next step gives the same result.
    std::unique_ptr<UniaxialMaterial> copy = law.getCopy();
    EXPECT_EQ(copy->getStress(), trialStress);
    law.setTrialStrain(0.015);
    copy->setTrialStrain(0.015);
    EXPECT_EQ(copy->getStress(), law.getStress());

    law.revertToInitial();
    EXPECT_EQ(law.getStrain(), 0.0);
    EXPECT_EQ(law.getStress(), 0.0);
    EXPECT_DOUBLE_EQ(law.getTangent(), law.getInitialTangent());
    Drive(law, 0.005);
    EXPECT_NEAR(law.getStress(), Stress(0.005, kAo * 0.005 / 1.005), 1e-13);
}
