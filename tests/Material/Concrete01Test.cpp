// Concrete01 against its closed form: the parabola to the peak, the straight line to crushing,
// the unloading secant ending at the strain 0.145 eta^2 + 0.13 eta (eta < 2) or 0.707 (eta - 2)
// + 0.834 times epsc0; directly and behind the adapter.

#include "Material/Concrete01.h"
#include "Material/AdaptedLawDriver.h"

#include <gtest/gtest.h>

#include <vector>

using AdaptedLawDriver::Adapted;
using AdaptedLawDriver::Go;

namespace {

// fpc = -30, epsc0 = -0.002, fpcu = -20, epscu = -0.006: Ec0 = 30000; the descending line has
// the slope (-30 + 20) / (-0.002 + 0.006) = -2500.
const std::vector<double> kGiven = {-30, -0.002, -20, -0.006};

double Envelope(double e)
{
    if (e > -0.002) {
        const double eta = e / -0.002;
        return -30.0 * (2.0 * eta - eta * eta);
    }
    return e > -0.006 ? -30.0 - 2500.0 * (e + 0.002) : -20.0;
}

struct Unloading {
    double minStrain;
    double endStrain;  // where unloading reaches zero stress
};

}  // namespace

TEST(Concrete01, EnvelopeParabolaLineAndCrushingPlateau)
{
    struct Point {
        double e, stress, tangent;
    };
    const Point points[] = {
        {-0.001, -22.5, 15000.0},   {-0.0018, -29.7, 3000.0}, {-0.003, -27.5, -2500.0},
        {-0.0055, -21.25, -2500.0}, {-0.008, -20.0, 0.0},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.e);
        Concrete01 law(kGiven[0], kGiven[1], kGiven[2], kGiven[3]);
        Go(law, p.e);
        EXPECT_NEAR(law.getStress(), p.stress, 1e-12);
        EXPECT_NEAR(law.getTangent(), p.tangent, 1e-9);
        EXPECT_NEAR(law.getStress(), Envelope(p.e), 1e-12);
        Adapted adapted("Concrete01", kGiven);
        adapted.To(p.e);
        EXPECT_NEAR(adapted.Stress(), p.stress, 1e-9);
        EXPECT_NEAR(adapted.Tangent(), p.tangent, 1e-6);
    }
}

TEST(Concrete01, ThePeakStrainBelongsToTheLineAndTheCrushingStrainToThePlateau)
{
    Concrete01 law(kGiven[0], kGiven[1], kGiven[2], kGiven[3]);
    Go(law, -0.002);
    EXPECT_EQ(law.getStress(), -30.0);
    EXPECT_EQ(law.getTangent(), -2500.0);
    Go(law, -0.006);
    EXPECT_EQ(law.getStress(), -20.0);
    EXPECT_EQ(law.getTangent(), 0.0);
}

TEST(Concrete01, UnloadingSecantEndsWhereTheRatioOfEtaPutsIt)
{
    // End strains: eta 0.5 -> 0.10125 epsc0; 1.5 -> 0.52125 epsc0; 2.5 -> 1.1875 epsc0; past
    // crushing eta is taken at epscu (3) -> 1.541 epsc0. From a small strain the secant would be
    // steeper than Ec0: the slope is Ec0 and the end strain moves (-0.0001 + 2.925 / 30000).
    const Unloading cases[] = {
        {-0.001, -0.0002025}, {-0.003, -0.0010425}, {-0.005, -0.002375}, {-0.008, -0.003082}, {-0.0001, -2.5e-6},
    };
    for (const Unloading& c : cases) {
        SCOPED_TRACE(c.minStrain);
        const double peak = Envelope(c.minStrain);
        const double slope = peak / (c.minStrain - c.endStrain);
        Concrete01 law(kGiven[0], kGiven[1], kGiven[2], kGiven[3]);
        Adapted adapted("Concrete01", kGiven);
        Go(law, c.minStrain);
        adapted.To(c.minStrain);
        // Halfway back along the secant, then past its end (no stress), into tension (none),
        // and back again to the envelope along the same secant.
        const double half = 0.5 * (c.minStrain + c.endStrain);
        const double path[] = {half, 0.5 * c.endStrain, 0.001, half, c.minStrain};
        const double want[] = {0.5 * peak, 0.0, 0.0, 0.5 * peak, peak};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(path[i]);
            Go(law, path[i]);
            adapted.To(path[i]);
            EXPECT_NEAR(law.getStress(), want[i], 1e-9);
            EXPECT_NEAR(adapted.Stress(), want[i], 1e-9);
            if (i == 0) {
                EXPECT_NEAR(law.getTangent(), slope, 1e-6 * slope);
                EXPECT_NEAR(adapted.Tangent(), slope, 1e-6 * slope);
            }
        }
        // Past the old minimum: the envelope again.
        const double further = c.minStrain - 0.0005;
        Go(law, further);
        adapted.To(further);
        EXPECT_NEAR(law.getStress(), Envelope(further), 1e-9);
        EXPECT_NEAR(adapted.Stress(), Envelope(further), 1e-9);
    }
}

TEST(Concrete01, PositiveParametersBehaveAsTheirNegatives)
{
    Concrete01 given(30, 0.002, 20, 0.006), negative(-30, -0.002, -20, -0.006);
    EXPECT_EQ(given.getInitialTangent(), 30000.0);
    for (const double e : {-0.001, -0.0035, -0.002, 0.0005, -0.0045, -0.007, -0.003}) {
        Go(given, e);
        Go(negative, e);
        EXPECT_EQ(given.getStress(), negative.getStress()) << e;
        EXPECT_EQ(given.getTangent(), negative.getTangent()) << e;
    }
}

TEST(Concrete01, CopyCarriesTheCommittedStateOnly)
{
    Concrete01 law(-30, -0.002, -20, -0.006);
    Go(law, -0.003);
    ASSERT_EQ(law.setTrialStrain(-0.001), 0);
    const auto copy = law.getCopy();
    EXPECT_EQ(copy->getStrain(), 0.0);  // trial state: the initial one
    EXPECT_EQ(copy->getStress(), 0.0);
    // Its committed state is the source's: a step back unloads along the same secant.
    Go(*copy, -0.002);
    ASSERT_EQ(law.setTrialStrain(-0.002), 0);
    EXPECT_EQ(copy->getStress(), law.getStress());
    law.revertToInitial();
    EXPECT_EQ(law.getStress(), 0.0);
    EXPECT_EQ(law.getTangent(), 30000.0);
    EXPECT_EQ(law.getSecant(), 30000.0);  // at a strain of 0: the tangent
}
