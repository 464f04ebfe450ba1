#include "Section/ConcreteYieldSurface.h"
#include "Section/SteelYieldSurface.h"
#include "support/CaptureConsole.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string EchoOf(InteractionSurface& s) { return PrintedText(s); }

struct Caps {
    double o1, o2, o3, o4;
};

Caps Ask(InteractionSurface& s, double a, double b, double c, double d, double P)
{
    Caps k{};
    s.GetMomentCapacities(k.o1, k.o2, k.o3, k.o4, a, b, c, d, P);
    return k;
}

}  // namespace

TEST(InteractionSurface, InputIsNormalisedAndEchoed)
{
    std::string name = "rc1";
    ConcreteYieldSurface rc(name, -0.8, 1.0, 0.6, 0.0, 0.0004, 1.5, -0.7, 0.3, 0.5, 0.0);
    EXPECT_EQ(name, "RC1");
    EXPECT_STREQ(rc.GetTypeWord(), "RC");
    // MA magnitude; PA 1 -> 0.999; MB stored negative, printed positive; PB 0 -> 0.001;
    // MC at least 0.001; PC above 1 kept; alpha1 0.5 -> 1, alpha2 0 stays 0.
    EXPECT_EQ(EchoOf(rc), "   RC1       RC             MA=0.80  PA=1.00  MB=0.60  PB=0.00 \n"
                          "                            MC=0.00  PC=1.50  MD=0.70  PD=0.30 α1=1.00 α2=0.00 \n");
    std::string sname = "st";
    SteelYieldSurface steel(sname, 0.9, 0.2, 0.85, 0.25, 0.7, 0.15, 0.65, 0.1, 1.2, 2.0);
    EXPECT_EQ(EchoOf(steel), "   ST        Steel          MA=0.90  PA=0.20  MB=0.85  PB=0.25 \n"
                             "                            ME=0.70  PE=0.15  MF=0.65  PF=0.10 α1=1.20 α2=2.00 \n");
    std::unique_ptr<InteractionSurface> copy(steel.GetCopy());
    EXPECT_EQ(EchoOf(*copy), EchoOf(steel));
    EXPECT_STREQ(copy->GetTypeWord(), "Steel");
}

// With an exponent of 0 the capacities are the factors alone: C x m, where m runs 1 -> MA -> 0
// (positive) and -1 -> MB -> 0 (negative) along the axial ratio.
TEST(InteractionSurface, FactorsAlongTheAxialForce)
{
    std::string name = "s";
    SteelYieldSurface steel(name, 0.8, 0.2, 0.6, 0.4, 0.5, 0.5, 0.9, 0.1, 0.0, 2.0);
    // Negative inputs to SetCapacities count by magnitude.
    steel.SetCapacities(1000.0, -2000.0, 10.0, -20.0, 30.0, 40.0);
    struct Case {
        double P;
        Caps want;
    } cases[] = {
        {0.0, {10.0, -20.0, 30.0, -40.0}},
        // at each break point's axial ratio the factor is its moment ratio; P = 200 is p = 0.2
        {200.0,
         {10.0 * 0.8, 20.0 * (0.2 * (-0.6 + 1) / 0.4 - 1), 30.0 * (0.2 * (0.5 - 1) / 0.5 + 1),
          -40.0 * (0.9 - 0.9 * (0.2 - 0.1) / 0.9)}},
        {400.0,
         {10.0 * (0.8 - 0.8 * 0.2 / 0.8), -20.0 * 0.6, 30.0 * (0.4 * (0.5 - 1) / 0.5 + 1),
          -40.0 * (0.9 - 0.9 * 0.3 / 0.9)}},
        {1000.0, {0.0, 0.0, 0.0, 0.0}},
        {5000.0, {0.0, 0.0, 0.0, 0.0}},
        // mirrored on the compression side: P = -400 is p = -0.2
        {-400.0,
         {10.0 * 0.8, 20.0 * (-0.2 * (-0.6 + 1) / -0.4 - 1), 30.0 * (-0.2 * (0.5 - 1) / -0.5 + 1),
          -40.0 * (0.9 - 0.9 * (-0.2 + 0.1) / (0.1 - 1))}},
        {-2000.0, {0.0, 0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const Caps got = Ask(steel, 1.0, -1.0, 1.0, -1.0, c.P);
        EXPECT_NEAR(got.o1, c.want.o1, 1e-12) << c.P;
        EXPECT_NEAR(got.o2, c.want.o2, 1e-12) << c.P;
        EXPECT_NEAR(got.o3, c.want.o3, 1e-12) << c.P;
        EXPECT_NEAR(got.o4, c.want.o4, 1e-12) << c.P;
    }

    // "RC": compression reduces all four linearly to 0 at the compressive capacity.
    std::string rname = "r";
    ConcreteYieldSurface rc(rname, 0.8, 0.2, 0.6, 0.4, 0.5, 0.5, 0.9, 0.1, 0.0, 0.0);
    rc.SetCapacities(1000.0, 2000.0, 10.0, 20.0, 30.0, 40.0);
    const Caps q = Ask(rc, 0, 0, 0, 0, -500.0);
    EXPECT_NEAR(q.o1, 7.5, 1e-12);
    EXPECT_NEAR(q.o2, -15.0, 1e-12);
    EXPECT_NEAR(q.o3, 22.5, 1e-12);
    EXPECT_NEAR(q.o4, -30.0, 1e-12);
    const Caps t = Ask(rc, 0, 0, 0, 0, 200.0);
    EXPECT_NEAR(t.o1, 8.0, 1e-12);
    EXPECT_NEAR(t.o4, -40.0 * (0.9 - 0.9 * 0.1 / 0.9), 1e-12);
}

// Biaxial rule with alpha1 = alpha2 = 2 (a circle in normalised demands): inside keeps the full
// capacities; outside gets the closest point of the circle, along the ray for a circle.
TEST(InteractionSurface, PointsInsideAndOutsideACircle)
{
    std::string name = "c";
    SteelYieldSurface s(name, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 2.0, 2.0);
    s.SetCapacities(100.0, 100.0, 10.0, 10.0, 20.0, 20.0);
    CaptureConsole console;
    // P = 0: factors 1, -1. Inside: (0.3, 0.4) normalised.
    Caps k = Ask(s, 3.0, -3.0, 8.0, -8.0, 0.0);
    EXPECT_DOUBLE_EQ(k.o1, 10.0);
    EXPECT_DOUBLE_EQ(k.o2, -10.0);
    EXPECT_DOUBLE_EQ(k.o3, 20.0);
    EXPECT_DOUBLE_EQ(k.o4, -20.0);
    // Outside: (1.2, 0.9) normalised, radius 1.5 -> closest point (0.8, 0.6).
    k = Ask(s, 12.0, -12.0, 18.0, -18.0, 0.0);
    EXPECT_NEAR(k.o1, 8.0, 0.02);
    EXPECT_NEAR(k.o3, 12.0, 0.03);
    EXPECT_NEAR(k.o2, -8.0, 0.02);
    EXPECT_NEAR(k.o4, -12.0, 0.03);
    // on the circle
    EXPECT_NEAR(std::pow(k.o1 / 10.0, 2) + std::pow(k.o3 / 20.0, 2), 1.0, 1e-9);
    // With an axial force the same holds in demands normalised by the reduced capacities: at
    // P = 25 (p = 0.25) every factor is 0.75.
    k = Ask(s, 0.75 * 12.0, 0.0, 0.75 * 18.0, 0.0, 25.0);
    EXPECT_NEAR(k.o1, 0.75 * 8.0, 0.02);
    EXPECT_NEAR(k.o3, 0.75 * 12.0, 0.03);
    EXPECT_DOUBLE_EQ(k.o2, -0.75 * 10.0);
    EXPECT_DOUBLE_EQ(k.o4, -0.75 * 20.0);
    EXPECT_EQ(console.Out(), "");
}

// A demand on the surface (or inside it) under an axial force is recognised as not outside: the
// demands are compared with the curve once normalised by the reduced capacities, not a second
// time. With alpha = 1 the surface is the line x + y = 1; at p = 0.25 the factors are 0.5.
TEST(InteractionSurface, DemandOnTheSurfaceUnderAxialForceIsOnIt)
{
    std::string name = "rc";
    ConcreteYieldSurface s(name, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 1.0, 1.0);
    s.SetCapacities(100.0, 100.0, 100.0, 100.0, 100.0, 100.0);
    CaptureConsole console;
    // Capacities at P = 25 are 50 each: demands 12.5 and 37.5 lie on 0.25 + 0.75 = 1.
    Caps k = Ask(s, 12.5, -12.5, 37.5, -37.5, 25.0);
    EXPECT_DOUBLE_EQ(k.o1, 50.0);
    EXPECT_DOUBLE_EQ(k.o2, -50.0);
    EXPECT_DOUBLE_EQ(k.o3, 50.0);
    EXPECT_DOUBLE_EQ(k.o4, -50.0);
    // A uniaxial demand at 90 % of the reduced capacity is inside: full capacity, and no note
    // of a root that could not be found.
    k = Ask(s, 45.0, 0.0, 0.0, 0.0, 25.0);
    EXPECT_DOUBLE_EQ(k.o1, 50.0);
    EXPECT_DOUBLE_EQ(k.o3, 50.0);
    EXPECT_EQ(console.Out(), "");
    // Just outside the line: the capacities fall onto it.
    k = Ask(s, 20.0, 0.0, 40.0, 0.0, 25.0);
    EXPECT_NEAR(k.o1 / 50.0 + k.o3 / 50.0, 1.0, 1e-9);
    EXPECT_LT(k.o1, 50.0);
}

// Exponents of 0.5 are stored as 1; an axial force at the capacity with non-zero exponents bounds
// the factors to 1e-6 instead of dividing by zero.
TEST(InteractionSurface, ZeroFactorsAreBoundedWithExponents)
{
    std::string name = "b";
    SteelYieldSurface s(name, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5);
    s.SetCapacities(0.0, 100.0, 10.0, 10.0, 10.0, 10.0);  // capacity 0 -> 0.001
    const Caps k = Ask(s, 0.0, 0.0, 0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(k.o1, 1e-6 * 10.0);
    EXPECT_DOUBLE_EQ(k.o2, -1e-6 * 10.0);
    EXPECT_DOUBLE_EQ(k.o3, 1e-6 * 10.0);
    EXPECT_DOUBLE_EQ(k.o4, -1e-6 * 10.0);
}
