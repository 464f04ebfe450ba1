#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "Section/BCSection.h"
#include "Section/BCSection02.h"
#include "Section/BCSection03.h"
#include "SectionDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using SectionDriver::Vector;

namespace {

// The values all differ, so a swapped axis or property changes a result instead of cancelling out.
constexpr double E = 200.0, nu = 0.25, L = 3.0;
constexpr double A = 0.02, Iz = 2e-4, Iy = 1e-4, Sz = 1e-3, Sy = 6e-4, J = 5e-5, Avy = 0.01, Avz = 0.012;
constexpr SectionProperties kProperties{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = Avy, .Avz = Avz};

// Takes ownership of the raw pointer GetCopy returns; L serves as both lengths.
std::unique_ptr<Section> Copy(Section& prototype)
{
    return std::unique_ptr<Section>(prototype.GetCopy(L, L, EndStiffness{}));
}

}  // namespace

// Five copies of one material: the same response as BCSection, number for number.
TEST(BCSection02, FiveCopiesOfOneMaterialBehaveAsBCSection)
{
    std::string mn = "bl";
    Bilinear bl(mn, E, 0.05, 0.5, -0.4, nu);
    const std::vector<Material*> five(5, &bl);
    std::string n1 = "a", n2 = "b";
    BCSection p1(n1, five, nullptr, kProperties);
    BCSection02 p2(n2, five, nullptr, kProperties);
    auto s1 = Copy(p1);
    auto s2 = Copy(p2);
    // An end turned alone, shear aside, yields near 5e-4 / (4 E Iz / L) = 0.0094, so 4e-2 goes
    // well past yield. The signs turn around later to cover reversal.
    const Matrix steps[] = {Vector({1e-4, 1e-4, 4e-2, 1e-2, -2e-2, 3e-2}), Vector({0, 0, 6e-2, -2e-2, -5e-2, 1e-2}),
                            Vector({-2e-4, 0, -9e-2, 2e-2, 8e-2, -4e-2})};
    int step = 0;
    for (const Matrix& dD : steps) {
        ++step;
        // Compares the lists of event fractions, so both sections must split the increment at the
        // same points.
        EXPECT_EQ(SectionDriver::Step(*s1, dD, step), SectionDriver::Step(*s2, dD, step));
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(s1->GetForce()(i, 0), s2->GetForce()(i, 0)) << step << " " << i;
            EXPECT_EQ(s1->GetDeformation()[i], s2->GetDeformation()[i]);
            EXPECT_EQ(s1->GetAccumPlasticDeform()[i], s2->GetAccumPlasticDeform()[i]);
            EXPECT_EQ(s1->GetStateCodes()[i], s2->GetStateCodes()[i]);
        }
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_EQ(s1->GetStiffness()(r, c), s2->GetStiffness()(r, c));
        // Commit only after comparing, and on both copies, so the next step starts from matching
        // histories.
        s1->CommitState();
        s2->CommitState();
    }
    EXPECT_TRUE(s1->GetAccumPlasticDeform()[0] != 0.0);  // the history did yield

    EXPECT_EQ(SectionDriver::Echo(p2),
              "   B         BCSection02    Mat.= BL, BL, BL, BL, BL\n"
              "                            A=2.000E-02 Iz=2.000E-04 Iy=1.000E-04 J=5.000E-05\n"
              "                            InterSurf.=None Sz=1.000E-03 Sy=6.000E-04 Avy=1.000E-02 Avz=1.200E-02\n");
    EXPECT_STREQ(s2->GetTypeWord(), "BCSection02");
}

// The yield stress is 1, so each capacity equals its section property; the elastic third material
// leaves entries 4 and 5 at zero. Torsion is scaled by 1 / (2 (1 + nu)): 5e-5 / 2.5 = 2e-5.
TEST(BCSection02, YieldCapacitiesFromTheMaterials)
{
    std::string m1 = "b1", m2 = "el";
    Bilinear b1(m1, E, 0.05, 1.0, -1.0, nu);
    Elastic el(m2, E, nu);
    std::string n = "c";
    BCSection02 p(n, {&b1, &b1, &el, &b1, &b1}, nullptr, kProperties);
    const Matrix caps = Copy(p)->GetYieldCapacities();
    const double want[10] = {Sz, Sz, Sy, Sy, 0.0, 0.0, Avz, Avz, A, J / (2 * (1 + nu))};
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(caps(i, 0), want[i]) << i;
}

// Different materials at the two ends of a plane are driven separately: a moment that yields
// the I-end material leaves the J-end spring elastic.
TEST(BCSection03, EndSpringsAreDrivenSeparately)
{
    std::string weak = "weak", strong = "strong", el = "el";
    Bilinear w(weak, E, 0.1, 0.5, -0.5, nu);
    Bilinear s(strong, E, 0.1, 5.0, -5.0, nu);
    Elastic e(el, E, nu);
    std::string n = "ends";
    BCSection03 p(n, {&w, &s, &e, &e, &e, &e, &e, &e, &e}, nullptr, kProperties);
    EXPECT_EQ(SectionDriver::Echo(p),
              "   ENDS      BCSection03    Mat.= WEAK, STRONG, EL, EL, EL, EL, EL, EL, EL\n"
              "                            A=2.000E-02 Iz=2.000E-04 Iy=1.000E-04 J=5.000E-05\n"
              "                            InterSurf.=None Sz=1.000E-03 Sy=6.000E-04 Avy=1.000E-02 Avz=1.200E-02\n");
    auto sec = Copy(p);
    // Antisymmetric bending: equal moments at both ends, larger than the weak yield moment.
    const double My = 0.5 * Sz;
    const Matrix dD = Vector({0, 0, 1.0, 1.0, 0, 0});
    double f = -1;
    sec->GetEventFactor(f, dD, 1.0, 1);
    const double Mrate = sec->GetStiffness()(2, 2) + sec->GetStiffness()(2, 3);
    EXPECT_NEAR(f, My / Mrate, 1e-9 * f);
    // Yield falls halfway through this step; the strong end would need ten times My.
    const Matrix twice = Vector({0, 0, 2 * f, 2 * f, 0, 0});
    SectionDriver::Step(*sec, twice, 1);
    EXPECT_EQ(sec->GetStateCodes()[0], 1);
    EXPECT_EQ(sec->GetStateCodes()[1], 0);
    EXPECT_GT(sec->GetForce()(1, 0), sec->GetForce()(0, 0));  // J keeps its elastic slope
    EXPECT_EQ(sec->GetAccumPlasticDeform()[1], 0.0);
    EXPECT_GT(sec->GetAccumPlasticDeform()[0], 0.0);
}
