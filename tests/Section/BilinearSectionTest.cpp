#include "Section/BilinearSection.h"
#include "Material/Bilinear.h"
#include "Section/SteelYieldSurface.h"
#include "SectionDriver.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Large turns of both ends about both axes with large axial changes, back and forth, steps
// committed now and then (a history the corrections of a step far from balance may give): in the
// last of them every hinge yields on the interaction surface at 0.73 of the squash load while the
// axial force still grows. A hinge whose rotation turns back retraces towards its onset, and the
// capacity the axial force lowers holds it back at once by as little as that sliver moved it.
// The section now takes such a hinge to be at its onset and goes on, where it used to creep by
// slivers of 9E-16 of the increment until its 1000 passes ran out (the element stops the run
// there).
TEST(BilinearSection, AHingeHeldBackAtItsOnsetByAShrinkingCapacityDoesNotCreep)
{
    std::string sn = "s1";
    SteelYieldSurface surface(sn, 1, 0.2, 1, 0.2, 1, 0.2, 1, 0.2, 2, 2);
    std::string mn = "bl";
    Bilinear bl(mn, E, 0.02, fy, -fy, nu);
    std::string name = "h1";
    const SectionProperties p{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = 0.0, .Avz = 0.0};
    BilinearSection prototype(name, &bl, &surface, p);
    std::unique_ptr<Section> s(prototype.GetCopy(L, 1e-12, EndStiffness{}));
    struct Turn {
        double d[6];  // axial, torsion, the end rotations about z and y
        bool commit;
    };
    const Turn turns[] = {
        {{0, -6.5151652656442254, -17.751517526319006, 0, 0, 15.359769944299066}, false},
        {{3.5665576378752997, 0, -3.4157395287863928, -9.0024488566406582, 12.047613771021052, -11.411509783637062},
         true},
        {{0, 12.275121535737602, -10.359294047467564, 0, 12.637410791450053, 0}, true},
        {{4.7484447306141568, 0, 0, 0, 18.486863361032533, 0}, true},
        {{0, 0, 0.41492263067086638, -0.53659430881962666, -1.6867469813874545, -12.159192548957463}, true},
        {{0, 1.5714934211580098, -3.3497076171590336, -9.0344831869441933, -10.311509631867958, -13.195844268554694},
         false},
        {{2.8888917654492854, 0, 0, -16.949905979676746, 0, 14.038572243211165}, false},
        {{-0.31673616259611403, -8.6292207394792637, 12.175965169523915, -1.9492292518969165, -13.299813203885902, 0},
         true},
        {{1.1164032873757852, 0, 0, 17.993727259840341, 0, 0}, true},
        {{0, -6.6899486013531524, 0, 5.8633020191002521, -10.304551735559086, 18.247147472632477}, true},
        {{-1.005622051268992, 9.0544722460739173, -13.784870757530408, 3.0568004829273545, -14.669218319127797,
          1.8226330770551855},
         false},
        {{-5.6785697100186789, 0, 0, 16.424726743266358, -10.001679391369231, 10.068846314302391}, false},
        {{-3.6096958830384467, -18.328249164072055, 16.682108876023889, 12.127146744657411, -13.438205693513572, 0},
         false},
        {{-2.7470974246976105, -7.675016646454992, 16.847095590207026, 4.2470833176021454, -3.3875061781268916,
          -15.539597037276316},
         false},
        {{0, 0, 0, -0.028810960339659127, 6.7523971974327237, -14.863299479960768}, true},
        {{0, 2.0000283945026784, 5.4916277062634764, 0, 12.437161771602765, -13.359311903563002}, true},
        {{0, 17.219516762525718, 7.4618502174825228, 0, -11.565650715041155, 0}, false},
        {{3.0986677250397578, -3.1776122336146622, 14.785410255807621, 0, -10.245048936311616, -3.5700489641357076},
         false},
        {{-2.117936001773272, -15.448066891322691, 12.028542147115521, -0.1317003295983776, 9.7662191070492224, 0},
         false},
        {{-5.4019638251486795, 15.202502670956145, -7.4755873131400099, 2.0430046373164865, -15.135614324219906,
          -0.75677213060378601},
         true},
        {{-6.043249781417078, 15.514575618100343, 0, 10.612336358629818, 7.8209851246791571, -16.208829842705349},
         false}};
    int step = 1, n = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE("increment " + std::to_string(n++));
        const std::vector<double> fractions =
            SectionDriver::Step(*s, Vector({t.d[0], t.d[1], t.d[2], t.d[3], t.d[4], t.d[5]}), step);
        EXPECT_LT(fractions.size(), 100u);
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(std::isfinite(s->GetForce()(i, 0)));
        if (t.commit) {
            s->CommitState();
            ++step;
        }
    }
}
