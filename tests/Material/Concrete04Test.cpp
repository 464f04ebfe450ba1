// Concrete04 against its closed form: Popovics points in compression, the linear and exponential
// tensile envelope, unloading along the secants; directly and behind the adapter.

#include "Material/Concrete04.h"
#include "Material/AdaptedLawDriver.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using AdaptedLawDriver::Adapted;
using AdaptedLawDriver::Go;

namespace {

// fpc = -30, epsc0 = -0.002, epscu = -0.006, Ec = 30000 (r = 30000 / (30000 - 15000) = 2, so
// stress = -60 x / (1 + x^2), x = e / epsc0); fct = 3, etu = 0.001, beta = 0.1 (et = 1e-4).
const std::vector<double> kGiven = {-30, -0.002, -0.006, 30000, 3, 0.001, 0.1};

Concrete04 Law(const std::vector<double>& p) { return Concrete04(p[0], p[1], p[2], p[3], p[4], p[5], p[6]); }

struct Point {
    double e, stress, tangent;
};

void ExpectPath(const std::vector<double>& parameters, const std::vector<Point>& path)
{
    Concrete04 law = Law(parameters);
    Adapted adapted("Concrete04", parameters);
    for (const Point& p : path) {
        SCOPED_TRACE(p.e);
        Go(law, p.e);
        adapted.To(p.e);
        EXPECT_NEAR(law.getStress(), p.stress, 1e-9);
        EXPECT_NEAR(law.getTangent(), p.tangent, 1e-9 * (1.0 + std::fabs(p.tangent)));
        EXPECT_NEAR(adapted.Stress(), p.stress, 1e-9);
        EXPECT_NEAR(adapted.Tangent(), p.tangent, 1e-6 * (1.0 + std::fabs(p.tangent)));
    }
}

}  // namespace

TEST(Concrete04, PopovicsPointsInCompression)
{
    // x = 0.5: -24, tangent fpc r (r - 1)(1 - x^2) / ((1 + x^2)^2 epsc0) = 14400; the peak; x = 2
    // and 3 on the descending branch; nothing past epscu.
    for (const Point& p : std::vector<Point>{{-0.001, -24.0, 14400.0},
                                             {-0.002, -30.0, 0.0},
                                             {-0.004, -24.0, -30.0 * 2.0 * -3.0 / (25.0 * -0.002)},
                                             {-0.006, -18.0, -30.0 * 2.0 * -8.0 / (100.0 * -0.002)},
                                             {-0.0061, 0.0, 0.0}})
        ExpectPath(kGiven, {p});

    // Ec = 10000 is below fpc / epsc0 = 15000: r = 400, the peak stays at (epsc0, fpc).
    std::vector<double> stiff = kGiven;
    stiff[3] = 10000.0;
    ExpectPath(stiff, {{-0.001, -30.0 * 0.5 * 400.0 / (399.0 + std::pow(0.5, 400.0)),
                        30.0 * 400.0 * 399.0 / (399.0 * 399.0 * 0.002)}});
    ExpectPath(stiff, {{-0.002, -30.0, 0.0}});
}

TEST(Concrete04, TensileEnvelopeAndSecantUnloading)
{
    // Ec e up to et = 1e-4; then 3 x 0.1^((e - et) / 0.0009); nothing past etu.
    const double mid = 3.0 * std::sqrt(0.1);
    const double midSlope = mid * std::log(0.1) / 0.0009;
    ExpectPath(kGiven,
               {{5e-5, 1.5, 30000.0},
                {5.5e-4, mid, midSlope},
                {2.75e-4, 0.5 * mid, mid / 5.5e-4},     // back along the secant
                {4e-4, mid * 4.0 / 5.5, mid / 5.5e-4},  // and up again along it
                {7e-4, 3.0 * std::pow(0.1, 6.0 / 9.0), 3.0 * std::pow(0.1, 6.0 / 9.0) * std::log(0.1) / 0.0009},
                {0.00095, 3.0 * std::pow(0.1, 8.5 / 9.0), 3.0 * std::pow(0.1, 8.5 / 9.0) * std::log(0.1) / 0.0009},
                {0.0012, 0.0, 0.0}});
}

TEST(Concrete04, CompressiveUnloadingThenTensionFromTheUnloadedState)
{
    // From x = 2 (-24): end strain 0.834 epsc0 = -0.001668, slope 24 / 0.002332. Then tension
    // starts on the tensile envelope, which the law has never reached.
    const double slope = 24.0 / 0.002332;
    ExpectPath(kGiven, {{-0.004, -24.0, -30.0 * 2.0 * -3.0 / (25.0 * -0.002)},
                        {-0.003, slope * (-0.003 + 0.001668), slope},
                        {-0.001, 0.0, 0.0},
                        {5e-5, 1.5, 30000.0},
                        {-0.0035, slope * (-0.0035 + 0.001668), slope}});
}

TEST(Concrete04, BackToExactlyZeroFromCompressionThenIntoTensionStaysFinite)
{
    // From -0.001 (-24; the secant would be steeper than Ec, so Ec to zero stress at -0.0002)
    // to exactly 0, where the tensile envelope is met at zero strain: its unloading slope there
    // is the limit Ec of the secant, not 0 / 0. Then tension and back along the secant.
    Concrete04 law = Law(kGiven);
    const Point path[] = {{-0.001, -24.0, 14400.0}, {-0.0006, -12.0, 30000.0}, {0.0, 0.0, 30000.0},
                          {5e-5, 1.5, 30000.0},     {2.5e-5, 0.75, 30000.0},   {0.0, 0.0, 0.0}};
    for (const Point& p : path) {
        SCOPED_TRACE(p.e);
        Go(law, p.e);
        EXPECT_NEAR(law.getStress(), p.stress, 1e-12);
        EXPECT_EQ(law.getTangent(), p.tangent);
        EXPECT_TRUE(std::isfinite(law.getSecant()));
    }
    // A copy carries the committed state, the tensile unloading slope with it.
    Go(law, 5e-5);
    const auto copy = law.getCopy();
    Go(*copy, 2e-5);
    EXPECT_NEAR(copy->getStress(), 0.6, 1e-12);
}

TEST(Concrete04, WithoutTensileStrengthAPositiveStrainCarriesNothing)
{
    std::vector<double> none = kGiven;
    none[4] = 0.0;
    ExpectPath(none, {{0.0005, 0.0, 0.0}, {-0.001, -24.0, 14400.0}, {0.0001, 0.0, 0.0}});

    // A negative fct is set to 0 with a warning.
    CaptureConsole console;
    Concrete04 law(-30, -0.002, -0.006, 30000, -3, 0.001, 0.1);
    EXPECT_EQ(console.Err(), "warning: fct less than 0.0 so the tensile response part is being set to 0\n");
    Go(law, 5e-5);
    EXPECT_EQ(law.getStress(), 0.0);
    EXPECT_EQ(law.getTangent(), 0.0);
}

TEST(Concrete04, PositiveCompressiveParametersAreReportedOnTheErrorStream)
{
    CaptureConsole console;
    Concrete04 law(30, -0.002, -0.006, 30000, 3, 0.001, 0.1);
    EXPECT_EQ(console.Err(), "error: negative values required for concrete stress-strain model\n");
}
