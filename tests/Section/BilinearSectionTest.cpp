#include "Section/BilinearSection.h"
#include "Material/Bilinear.h"
#include "Section/SteelYieldSurface.h"
#include "SectionDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using SectionDriver::Vector;

namespace {

constexpr double E = 200.0, nu = 0.25, L = 3.0, fy = 500.0;
constexpr double A = 0.02, Iz = 2e-4, Iy = 1e-4, Sz = 1e-3, Sy = 6e-4, J = 5e-5;

// A hinge section without shear areas (no shear flexibility), coefficients 4, 4, 2.
std::unique_ptr<BilinearSection> Hinged(double SHR, InteractionSurface* surface = nullptr, double sz = Sz)
{
    std::string mn = "bl";
    Bilinear bl(mn, E, SHR, fy, -fy, nu);
    std::string name = "h1";
    const SectionProperties p{.A = A, .Iz = Iz, .Iy = Iy, .Sz = sz, .Sy = Sy, .J = J, .Avy = 0.0, .Avz = 0.0};
    BilinearSection prototype(name, &bl, surface, p);
    return std::unique_ptr<BilinearSection>(static_cast<BilinearSection*>(prototype.GetCopy(L, 1e-12, EndStiffness{})));
}

}  // namespace

// End I turning alone: elastic slope 4 E I / L up to the yield moment fy Sz, then the hardening
// slope SHR x 4 E I / L; the plastic rotation is the rotation beyond yield.
TEST(BilinearSection, HingeYieldsAtItsYieldMomentAndHardensWithTheRatio)
{
    const double k = 4 * E * Iz / L;
    const double My = fy * Sz, thetaY = My / k;
    for (double SHR : {0.0, 0.05, 0.2}) {
        SCOPED_TRACE(SHR);
        auto s = Hinged(SHR);
        EXPECT_NEAR(s->GetStiffness()(2, 2), k, 1e-9 * k);
        EXPECT_NEAR(s->GetStiffness()(2, 3), k / 2, 1e-9 * k);
        EXPECT_NEAR(s->GetYieldMoment(0, true), (1 - SHR) * My, 1e-15);
        const Matrix dD = Vector({0, 0, 3 * thetaY, 0, 0, 0});
        const std::vector<double> fr = SectionDriver::Step(*s, dD, 1);
        EXPECT_NEAR(fr.front(), 1.0 / 3, 1e-9);
        EXPECT_EQ(s->GetHingeCode(0), 1);
        EXPECT_EQ(s->GetHingeCode(1), 0);
        EXPECT_TRUE(s->IsYielded());
        EXPECT_EQ(s->GetStateCodes()[0], 1);
        EXPECT_NEAR(s->GetForce()(0, 0), My + SHR * k * 2 * thetaY, 1e-9 * My);
        // J end: elastic carry-over k/2 up to yield, then the condensed K1 carry-over is gone and
        // the K2 part carries SHR x k/2.
        EXPECT_NEAR(s->GetForce()(1, 0), My / 2 + SHR * k / 2 * 2 * thetaY, 1e-9 * My);
        EXPECT_NEAR(s->GetStiffness()(2, 2), SHR * k, 1e-9 * k);
        EXPECT_NEAR(s->GetStiffness()(3, 3), (1 - SHR) * 3 * E * Iz / L + SHR * k, 1e-9 * k);
        EXPECT_NEAR(s->GetAccumPlasticDeform()[0], 2 * thetaY, 1e-9 * thetaY);
        EXPECT_NEAR(s->GetPosPlasticDeform()[0], 2 * thetaY, 1e-9 * thetaY);
        // shears from the end moments
        EXPECT_NEAR(s->GetForce()(4, 0), (s->GetForce()(0, 0) + s->GetForce()(1, 0)) / L, 1e-9 * My);
        EXPECT_NEAR(s->GetForce()(5, 0), -s->GetForce()(4, 0), 1e-15);

        // Commit: code 2; the next step's first update takes fraction 0 and decides unloading.
        s->CommitState();
        EXPECT_EQ(s->GetHingeCode(0), 2);
        EXPECT_FALSE(s->IsYielded());
        const Matrix back = Vector({0, 0, -thetaY, 0, 0, 0});
        const std::vector<double> fb = SectionDriver::Step(*s, back, 2);
        EXPECT_EQ(fb.front(), 0.0);
        EXPECT_EQ(s->GetHingeCode(0), 0);
        EXPECT_NEAR(s->GetForce()(0, 0), My + SHR * k * 2 * thetaY - k * thetaY, 1e-9 * My);
        EXPECT_NEAR(s->GetStiffness()(2, 2), k, 1e-9 * k);
        EXPECT_NEAR(s->GetAccumPlasticDeform()[0], 2 * thetaY, 1e-9 * thetaY);
    }
}

TEST(BilinearSection, ContinuedLoadingAfterACommitKeepsYielding)
{
    const double k = 4 * E * Iz / L, My = fy * Sz, thetaY = My / k;
    auto s = Hinged(0.1);
    SectionDriver::Step(*s, Vector({0, 0, 2 * thetaY, 0, 0, 0}), 1);
    s->CommitState();
    const std::vector<double> fr = SectionDriver::Step(*s, Vector({0, 0, thetaY, 0, 0, 0}), 2);
    EXPECT_EQ(fr.front(), 0.0);
    EXPECT_EQ(s->GetHingeCode(0), 1);
    EXPECT_NEAR(s->GetForce()(0, 0), My + 0.1 * k * 2 * thetaY, 1e-9 * My);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[0], 2 * thetaY, 1e-9 * thetaY);
}

// Without a section modulus the z hinges never yield; SHR = 1 leaves a linear section of slope Ei.
TEST(BilinearSection, LimitsOfTheHingeRule)
{
    const double k = 4 * E * Iz / L, thetaY = fy * Sz / k;
    auto noModulus = Hinged(0.1, nullptr, 0.0);
    EXPECT_EQ(noModulus->GetYieldMoment(0, true), 1e50);
    SectionDriver::Step(*noModulus, Vector({0, 0, 100 * thetaY, 0, 0, 0}), 1);
    EXPECT_EQ(noModulus->GetHingeCode(0), 0);
    EXPECT_NEAR(noModulus->GetForce()(0, 0), k * 100 * thetaY, 1e-9 * k * 100 * thetaY);

    auto linear = Hinged(1.0);
    SectionDriver::Step(*linear, Vector({0, 0, 10 * thetaY, 0, 0, 0}), 1);
    EXPECT_NEAR(linear->GetForce()(0, 0), k * 10 * thetaY, 1e-6 * k * 10 * thetaY);
    EXPECT_NEAR(linear->GetStiffness()(2, 2), k, 1e-6 * k);
}

// Yield rotations: |b x negative bound / (E I / L) / 6| with b = 1 under tension and
// b = 1 - P / (fyc A) under compression.
TEST(BilinearSection, YieldRotations)
{
    auto s = Hinged(0.1);
    double rot[4] = {};
    SectionDriver::Step(*s, Vector({1e-6, 0, 0, 0, 0, 0}), 1);
    s->GetYieldRotations(rot);
    const double z = 0.9 * Sz * fy / (E * Iz / L) / 6, y = 0.9 * Sy * fy / (E * Iy / L) / 6;
    EXPECT_NEAR(rot[0], z, 1e-12 * z);
    EXPECT_NEAR(rot[1], z, 1e-12 * z);
    EXPECT_NEAR(rot[2], y, 1e-12 * y);
    EXPECT_NEAR(rot[3], y, 1e-12 * y);
    s->CommitState();
    // shortening to P = -0.25 A fy (the step stops 1e-12 short of its end)
    const double shortening = -0.25 * A * fy / (E * A / L) - 1e-6;
    SectionDriver::Step(*s, Vector({shortening, 0, 0, 0, 0, 0}), 2);
    s->GetYieldRotations(rot);
    EXPECT_NEAR(rot[0], 0.75 * z, 1e-9 * z);
    EXPECT_NEAR(rot[3], 0.75 * y, 1e-9 * y);
}

// With an interaction surface the yield moments follow the axial force: a tension of half the
// axial capacity with the break point (0.2, 0.8) leaves 0.5 of the moment capacity.
TEST(BilinearSection, InteractionSurfaceLowersTheYieldMomentUnderAxialForce)
{
    std::string sn = "surf";
    SteelYieldSurface surface(sn, 0.8, 0.2, 0.8, 0.2, 0.8, 0.2, 0.8, 0.2, 0.0, 0.0);
    const double SHR = 0.1;
    auto s = Hinged(SHR, &surface);
    const double capacity = (1 - SHR) * fy * Sz;
    EXPECT_NEAR(s->GetYieldMoment(0, true), capacity, 1e-15);
    // P = E A / L x elongation = 0.5 A fy
    const double elongation = 0.5 * A * fy / (E * A / L);
    SectionDriver::Step(*s, Vector({elongation, 0, 0, 0, 0, 0}), 1);
    s->CommitState();
    EXPECT_NEAR(s->GetForce()(8, 0), 0.5 * A * fy, 1e-9);
    const double factor = 0.8 - 0.8 * (0.5 - 0.2) / 0.8;
    EXPECT_NEAR(s->GetYieldMoment(0, true), factor * capacity, 1e-9 * capacity);
    EXPECT_NEAR(s->GetYieldMoment(0, false), -factor * capacity, 1e-9 * capacity);
    // Bending now yields at the reduced K1 moment.
    const double k = 4 * E * Iz / L;
    const double thetaReduced = factor * capacity / ((1 - SHR) * k);
    const std::vector<double> fr = SectionDriver::Step(*s, Vector({0, 0, 2 * thetaReduced, 0, 0, 0}), 2);
    EXPECT_NEAR(fr.front(), 0.5, 1e-9);
    EXPECT_EQ(s->GetHingeCode(0), 1);
    EXPECT_NEAR(s->GetForce()(0, 0), factor * capacity + SHR * k * 2 * thetaReduced, 1e-6 * capacity);
    // The hinge is on its bound at the lowered yield moment: it shows its yield code and the
    // rotation beyond yield is plastic.
    EXPECT_EQ(s->GetStateCodes()[0], 1);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[0], thetaReduced, 1e-9 * thetaReduced);
}

TEST(BilinearSection, EchoAndProtocolAnswers)
{
    std::string mn = "bl";
    Bilinear bl(mn, E, 0.1, fy, -fy, nu);
    std::string name = "hinge";
    const SectionProperties properties{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = 0.01, .Avz = 0.0};
    BilinearSection prototype(name, &bl, nullptr, properties);
    EXPECT_EQ(SectionDriver::Echo(prototype),
              "   HINGE     BC Section     Mat.=BL A=2.000E-02 Iz=2.000E-04 Iy=1.000E-04 J=5.000E-05\n"
              "                            InterSurf.=None Sz=1.000E-03 Sy=6.000E-04 Avy=1.000E-02 Avz=0.000E+00\n");
    const SectionProperties got = prototype.GetProperties();
    const double p[8] = {got.A, got.Iz, got.Iy, got.Sz, got.Sy, got.J, got.Avy, got.Avz};
    const double want[8] = {A, Iz, Iy, Sz, Sy, J, 0.01, 0.0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], want[i]);
    std::unique_ptr<Section> s(prototype.GetCopy(L, 1.0, EndStiffness{}));
    const Matrix caps = s->GetYieldCapacities();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(caps(i, 0), 1e50);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s->GetStateCodes()[i], 0);
    // With a shear area the z plane carries shear flexibility: K11 below 4 E I / L.
    EXPECT_LT(s->GetStiffness()(2, 2), 4 * E * Iz / L);
    EXPECT_NEAR(s->GetStiffness()(4, 4), 4 * E * Iy / L, 1e-12 * E);
    EXPECT_NEAR(s->GetStiffness()(0, 0), E * A / L, 1e-12);  // La is not used
}
