#include "Section/BCSection.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "Material/Fracture02.h"
#include "Section/BCSection03.h"
#include "Section/SteelYieldSurface.h"
#include "SectionDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using SectionDriver::Vector;

namespace {

constexpr double E = 200.0, nu = 0.25, L = 3.0;
constexpr double A = 0.02, Iz = 2e-4, Iy = 1e-4, Sz = 1e-3, Sy = 6e-4, J = 5e-5, Avy = 0.01, Avz = 0.012;

std::unique_ptr<Section> Copy(Section& prototype, double czii = 4, double czjj = 4, double czij = 2, double cyii = 4,
                              double cyjj = 4, double cyij = 2, double La = L)
{
    return std::unique_ptr<Section>(prototype.GetCopy(L, La, EndStiffness{czii, czjj, czij, cyii, cyjj, cyij}));
}

std::unique_ptr<BCSection> Prototype(Material& m, InteractionSurface* surface = nullptr, double avy = Avy,
                                     double avz = Avz)
{
    std::string name = "bc1";
    const SectionProperties p{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = avy, .Avz = avz};
    return std::make_unique<BCSection>(name, std::vector<Material*>(5, &m), surface, p);
}

// The end-rotation stiffness of one plane with shear: inverse of the dimensionless flexibility
// of the coefficients plus the shear flexibility in all four entries.
void PlaneStiffness(double EI, double cii, double cjj, double cij, double fs, double K[3])
{
    const double k = EI / L;
    const double D = cii * cjj * k * k - cij * cij * k * k;
    const double f11 = cjj * k / D + fs, f12 = -cij * k / D + fs, f22 = cii * k / D + fs;
    const double Dp = f11 * f22 - f12 * f12;
    K[0] = f22 / Dp;
    K[1] = -f12 / Dp;
    K[2] = f11 / Dp;
}

void ExpectBlock(const Matrix& s, int r, const double K[3], double tol)
{
    EXPECT_NEAR(s(r, r), K[0], tol);
    EXPECT_NEAR(s(r, r + 1), K[1], tol);
    EXPECT_NEAR(s(r + 1, r), K[1], tol);
    EXPECT_NEAR(s(r + 1, r + 1), K[2], tol);
}

// The 90 cm captive member of the school building's 40 x 40 cm column section (kgf, cm): its
// two end bending springs on Fracture02 laws of the given points, every other spring elastic,
// and the elastic member's end flexibilities f11 and f12 (bending and shear).
struct CaptiveMember {
    static constexpr double E = 217371.0, nu = 0.2, L = 90.0, I = 74666.7, S = 10666.7, Av = 1333.33, fy = 197.52;
    // A long plateau (to 30 yield strains), and one that ends at 3.298 and drops to 0.2 fy
    // within 0.005 yield strains: a snap-back inside the member.
    static constexpr double kPlateau[16] = {1, 1, 30, 1, 31, 0.2, 60, 0.2, -1, -1, -30, -1, -31, -0.2, -60, -0.2};
    static constexpr double kSnap[16] = {1,  1,  3.29833,  1,  3.30333,  0.2,  33.0333,  0.2,
                                         -1, -1, -3.29833, -1, -3.30333, -0.2, -33.0333, -0.2};
    static constexpr double fs = 2.0 * (1.0 + nu) / (E * Av * L), f11 = L / (3 * E * I) + fs,
                            f12 = fs - L / (6 * E * I);

    CaptiveMember(const double* atIPoints, const double* atJPoints)
        : atI(nameI, E, fy, nu, 1.0, atIPoints), atJ(nameJ, E, fy, nu, 1.0, atJPoints), el(nameEl, E, nu)
    {
        const SectionProperties p{.A = 1600, .Iz = I, .Iy = I, .Sz = S, .Sy = S, .J = 360107, .Avy = Av, .Avz = Av};
        std::string name = "C40";
        BCSection03 prototype(name, {&atI, &atJ, &el, &el, &el, &el, &el, &el, &el}, nullptr, p);
        section.reset(prototype.GetCopy(L, L, EndStiffness{}));
    }
    std::string nameI = "ATI", nameJ = "ATJ", nameEl = "EL";
    Fracture02 atI, atJ;
    Elastic el;
    std::unique_ptr<Section> section;
};

}  // namespace

// With 4, 4, 2 and elastic materials the bending blocks are the inverse of
// [[L/(3EI) + fs, -L/(6EI) + fs], [-L/(6EI) + fs, L/(3EI) + fs]], fs = 1 / (G Av L), the axial
// and torsional entries E A / La and G J / La; updates and commits leave them as they are.
TEST(BCSection, ElasticCopyOfAPrismaticMember)
{
    std::string mn = "el";
    Elastic el(mn, E, nu);
    auto proto = Prototype(el);
    auto s = Copy(*proto, 4, 4, 2, 4, 4, 2, 2.5);
    const double G = E * 0.5 / (nu + 1);
    const double fsy = 1 / (G * Avy * L), fsz = 1 / (G * Avz * L);
    auto expectPlanes = [&](const Matrix& k) {
        double Kz[3], Ky[3];
        const double a = L / (3 * E * Iz), b = -L / (6 * E * Iz);
        const double D = (a + fsy) * (a + fsy) - (b + fsy) * (b + fsy);
        Kz[0] = Kz[2] = (a + fsy) / D;
        Kz[1] = -(b + fsy) / D;
        ExpectBlock(k, 2, Kz, 1e-9 * Kz[0]);
        PlaneStiffness(E * Iy, 4, 4, 2, fsz, Ky);
        ExpectBlock(k, 4, Ky, 1e-9 * Ky[0]);
        EXPECT_NEAR(k(0, 0), E * A / 2.5, 1e-12);
        EXPECT_NEAR(k(1, 1), G * J / 2.5, 1e-12);
    };
    expectPlanes(s->GetStiffness());
    SectionDriver::Step(*s, Vector({1e-4, 2e-4, 1e-3, -5e-4, 2e-3, 1e-3}), 1);
    expectPlanes(s->GetStiffness());
    s->CommitState();
    expectPlanes(s->GetStiffness());

    // forces of the elastic step: moments K x rotations, shears from equilibrium, axial and torque
    const Matrix& k = s->GetStiffness();
    const Matrix& f = s->GetForce();
    const double Mzi = k(2, 2) * 1e-3 + k(2, 3) * -5e-4, Mzj = k(3, 3) * -5e-4 + k(2, 3) * 1e-3;
    const double Myi = k(4, 4) * 2e-3 + k(4, 5) * 1e-3, Myj = k(5, 5) * 1e-3 + k(4, 5) * 2e-3;
    EXPECT_NEAR(f(0, 0), Mzi, 1e-12);
    EXPECT_NEAR(f(1, 0), Mzj, 1e-12);
    EXPECT_NEAR(f(2, 0), Myi, 1e-12);
    EXPECT_NEAR(f(3, 0), Myj, 1e-12);
    EXPECT_NEAR(f(4, 0), (Mzi + Mzj) / L, 1e-12);
    EXPECT_NEAR(f(5, 0), -(Mzi + Mzj) / L, 1e-12);
    EXPECT_NEAR(f(7, 0), (Myi + Myj) / L, 1e-12);
    EXPECT_NEAR(f(6, 0), -(Myi + Myj) / L, 1e-12);
    EXPECT_NEAR(f(8, 0), E * A / 2.5 * 1e-4, 1e-15);
    EXPECT_NEAR(f(9, 0), G * J / 2.5 * 2e-4, 1e-15);
    // the bending deformations exclude the shear part, the shear ones are the shear deformation
    const double* d = s->GetDeformation();
    EXPECT_NEAR(d[0], (L / (3 * E * Iz)) * Mzi - (L / (6 * E * Iz)) * Mzj, 1e-12);
    EXPECT_NEAR(d[4], fsy * (Mzi + Mzj), 1e-15);
    EXPECT_EQ(d[5], d[4]);
    EXPECT_EQ(d[8], 1e-4);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s->GetStateCodes()[i], 0);
}

// Copies of one prototype on an Elastic law share that law: each copy's springs keep their own
// strains (forces k x its own rotations, summed over its own steps), the shared law is never
// driven, and only a section whose eight springs are all linear for good says it is.
TEST(BCSection, CopiesSharingAnElasticLawKeepTheirOwnStrains)
{
    std::string mn = "el";
    Elastic el(mn, E, nu);
    auto proto = Prototype(el);
    auto a = Copy(*proto);
    auto b = Copy(*proto);
    EXPECT_TRUE(a->IsLinearForGood());
    SectionDriver::Step(*a, Vector({0, 0, 1e-3, -5e-4, 0, 0}), 1);
    SectionDriver::Step(*b, Vector({0, 0, -2e-3, 0, 0, 0}), 1);
    SectionDriver::Step(*a, Vector({0, 0, 1e-3, 0, 0, 0}), 2);
    a->CommitState();
    b->CommitState();
    const Matrix& k = a->GetStiffness();
    const double thetaI = 2e-3, thetaJ = -5e-4;  // copy a: the sums of its two steps
    EXPECT_NEAR(a->GetForce()(0, 0), k(2, 2) * thetaI + k(2, 3) * thetaJ, 1e-12);
    EXPECT_NEAR(a->GetForce()(1, 0), k(3, 3) * thetaJ + k(2, 3) * thetaI, 1e-12);
    EXPECT_NEAR(b->GetForce()(0, 0), k(2, 2) * -2e-3, 1e-12);
    EXPECT_NEAR(b->GetForce()(1, 0), k(2, 3) * -2e-3, 1e-12);
    EXPECT_EQ(el.GetStrain(), 0.0);
    EXPECT_EQ(el.GetStress(), 0.0);

    std::string bn = "bl";
    Bilinear hinge(bn, E, 0.02, 0.5, -0.5, nu);
    std::string name = "bc2";
    const SectionProperties p{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = Avy, .Avz = Avz};
    BCSection mixed(name, {&hinge, &el, &el, &el, &el}, nullptr, p);
    EXPECT_FALSE(Copy(mixed)->IsLinearForGood());
}

// An element's own end-stiffness coefficients stay in force through updates and commits while
// the springs are elastic (the refresh measures hinge flexibility from the prismatic member's
// end flexibility, not from the coefficients').
TEST(BCSection, ElementCoefficientsSurviveTheStiffnessRefresh)
{
    std::string mn = "el";
    Elastic el(mn, E, nu);
    auto proto = Prototype(el);
    struct Case {
        double c[6];
    } cases[] = {{{6, 5, 3, 4.5, 4.2, 2.1}}, {{4, 4, 2, 4, 4, 2}}, {{0, 4, 0, 12, 12, 6}}};
    const double G = E * 0.5 / (nu + 1);
    for (const Case& c : cases) {
        auto s = Copy(*proto, c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]);
        double Kz[3], Ky[3];
        const auto floored = [](double v, double k) { return v * k > 1e-10 ? v : 1e-10 / k; };
        PlaneStiffness(E * Iz, floored(c.c[0], E * Iz / L), floored(c.c[1], E * Iz / L), c.c[2], 1 / (G * Avy * L), Kz);
        PlaneStiffness(E * Iy, c.c[3], c.c[4], c.c[5], 1 / (G * Avz * L), Ky);
        ExpectBlock(s->GetStiffness(), 2, Kz, 1e-9 * std::fabs(Kz[2]));
        ExpectBlock(s->GetStiffness(), 4, Ky, 1e-9 * Ky[0]);
        SectionDriver::Step(*s, Vector({0, 0, 1e-3, 1e-3, -1e-3, 2e-3}), 1);
        ExpectBlock(s->GetStiffness(), 2, Kz, 1e-9 * std::fabs(Kz[2]));
        ExpectBlock(s->GetStiffness(), 4, Ky, 1e-9 * Ky[0]);
        s->CommitState();
        ExpectBlock(s->GetStiffness(), 2, Kz, 1e-9 * std::fabs(Kz[2]));
        ExpectBlock(s->GetStiffness(), 4, Ky, 1e-9 * Ky[0]);
    }
}

// A bilinear bending spring yields at fy x Sz and then adds the flexibility
// L/(3 Et Iz) - L/(3 E Iz) at its end: with Et = E/10 and only end I turning (no shear area, so
// no shear flexibility), the moment grows after yield with K11 = 2 / (39 a), a = L / (6 E Iz).
TEST(BCSection, BendingSpringYieldsAtItsYieldMomentAndHardens)
{
    const double fy = 0.5, SHR = 0.1;
    std::string mn = "bl";
    Bilinear bl(mn, E, SHR, fy, -fy, nu);
    auto proto = Prototype(bl, nullptr, 0.0, 0.0);
    auto s = Copy(*proto);
    const double My = fy * Sz;
    const double K11 = 4 * E * Iz / L;
    EXPECT_NEAR(s->GetStiffness()(2, 2), K11, 1e-9 * K11);  // no shear area: no shear flexibility
    const double thetaY = My / K11;
    const Matrix dD = Vector({0, 0, 2 * thetaY, 0, 0, 0});
    const std::vector<double> fractions = SectionDriver::Step(*s, dD, 1);
    ASSERT_GE(fractions.size(), 2u);
    EXPECT_NEAR(fractions[0], 0.5, 1e-9);  // the yield event
    EXPECT_EQ(s->GetStateCodes()[0], 1);
    EXPECT_EQ(s->GetStateCodes()[1], 0);
    EXPECT_TRUE(s->IsYielded());
    const double a = L / (6 * E * Iz);
    const double K11h = 2 / (39 * a);
    EXPECT_NEAR(s->GetStiffness()(2, 2), K11h, 1e-9 * K11h);
    EXPECT_NEAR(s->GetForce()(0, 0), My + K11h * thetaY, 1e-9 * My);
    // J end: the carry-over of the yielded plane, F12 / D
    EXPECT_NEAR(s->GetForce()(1, 0), 0.5 * My + (a / (39 * a * a)) * thetaY, 1e-9 * My);
    // plastic rotation of the hinge: h0 x moment increment while yielded
    const double h0 = L / (3 * E * Iz) * (1 / SHR - 1);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[0], h0 * K11h * thetaY, 1e-9 * h0 * My);
    EXPECT_NEAR(s->GetPosPlasticDeform()[0], s->GetAccumPlasticDeform()[0], 1e-18);

    // Reversal within the same step: the material retraces and the section takes the plastic
    // rotation back out of the positive array.
    const double before = s->GetPosPlasticDeform()[0];
    SectionDriver::Step(*s, Vector({0, 0, -0.25 * thetaY, 0, 0, 0}), 1);
    EXPECT_LT(s->GetPosPlasticDeform()[0], before);
    EXPECT_EQ(s->GetNegPlasticDeform()[0], 0.0);

    // Commit, then unloading in a new step: an event at the present point, elastic again.
    s->CommitState();
    EXPECT_EQ(s->GetStateCodes()[0], 2);
    const std::vector<double> back = SectionDriver::Step(*s, Vector({0, 0, -0.5 * thetaY, 0, 0, 0}), 2);
    EXPECT_EQ(back.front(), 0.0);
    EXPECT_EQ(s->GetStateCodes()[0], 0);
    EXPECT_NEAR(s->GetStiffness()(2, 2), K11, 1e-9 * K11);
}

// An elastic-perfectly-plastic spring has no tangent left: its end releases (K11 -> 0, K22 the
// condensed 3 E I / L) with finite numbers instead of 0 / 0, and the moment stays at yield.
TEST(BCSection, SpringWithoutTangentReleasesItsEnd)
{
    const double fy = 0.5;
    std::string mn = "epp";
    Bilinear epp(mn, E, 0.0, fy, -fy, nu);
    auto proto = Prototype(epp, nullptr, 0.0, 0.0);
    auto s = Copy(*proto);
    const double My = fy * Sz, thetaY = My / (4 * E * Iz / L);
    SectionDriver::Step(*s, Vector({0, 0, 3 * thetaY, 0, 0, 0}), 1);
    const Matrix& k = s->GetStiffness();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) ASSERT_TRUE(std::isfinite(k(r, c))) << r << "," << c;
    EXPECT_NEAR(k(2, 2), 0.0, 1e-6 * E * Iz / L);
    EXPECT_NEAR(k(3, 3), 3 * E * Iz / L, 1e-6 * E * Iz / L);
    EXPECT_NEAR(s->GetForce()(0, 0), My, 1e-9 * My);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(std::isfinite(s->GetDeformation()[i])) << i;
}

TEST(BCSection, EchoAndTheBaseAnswers)
{
    std::string mn = "steel";
    Elastic el(mn, E, nu);
    std::string sn = "s1";
    SteelYieldSurface surf(sn, 1, 0.2, 1, 0.2, 1, 0.2, 1, 0.2, 2, 2);
    auto proto = Prototype(el, &surf);
    EXPECT_EQ(SectionDriver::Echo(*proto),
              "   BC1       BCSection      Mat.=STEEL A=2.000E-02 Iz=2.000E-04 Iy=1.000E-04 J=5.000E-05\n"
              "                            InterSurf.=S1 Sz=1.000E-03 Sy=6.000E-04 Avy=1.000E-02 Avz=1.200E-02\n");
    auto plain = Prototype(el);
    EXPECT_NE(SectionDriver::Echo(*plain).find("InterSurf.=None "), std::string::npos);
    const SectionProperties got = proto->GetProperties();
    const double p[8] = {got.A, got.Iz, got.Iy, got.Sz, got.Sy, got.J, got.Avy, got.Avz};
    const double want[8] = {A, Iz, Iy, Sz, Sy, J, Avy, Avz};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], want[i]) << i;

    auto s = Copy(*proto);
    EXPECT_EQ(s->GetName(), "BC1");
    EXPECT_EQ(s->GetFiberCount(), 0);
    const Matrix caps = s->GetYieldCapacities();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(caps(i, 0), 1e50);
    const Matrix& fl = s->GetFlexibility();
    ASSERT_EQ(fl.RowSize(), 6);
    ASSERT_EQ(fl.ColSize(), 6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(fl(r, c), 0.0);
    // The surface changes nothing but the echo.
    auto t = Copy(*plain);
    const Matrix dD = Vector({1e-4, 1e-4, 2e-3, 1e-3, -1e-3, 5e-4});
    SectionDriver::Step(*s, dD, 1);
    SectionDriver::Step(*t, dD, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s->GetForce()(i, 0), t->GetForce()(i, 0));
}

TEST(BCSection, ZeroIncrementFollowsTheMaterialsRule)
{
    std::string mn = "bl";
    Bilinear bl(mn, E, 0.1, 0.5, -0.5, nu);
    auto proto = Prototype(bl);
    auto s = Copy(*proto);
    const Matrix zero = Vector({0, 0, 0, 0, 0, 0});
    double f = -1;
    s->GetEventFactor(f, zero, 1.0, 1);
    EXPECT_EQ(f, 0.999999999999);
    s->GetEventFactor(f, zero, 0.4, 1);
    EXPECT_EQ(f, 0.4);
}

// The stiffness change count: increments that leave every spring on its branch (the first
// refresh after the copy included, which forms the same elastic stiffness again) leave the
// count and the stiffness as they are; a yield event rewrites it, and the mark keeps the
// stiffness of before.
TEST(BCSection, StiffnessChangesAreCountedAgainstTheMark)
{
    const double fy = 0.5, SHR = 0.1;
    std::string mn = "bl";
    Bilinear bl(mn, E, SHR, fy, -fy, nu);
    auto proto = Prototype(bl);
    auto s = Copy(*proto);
    ASSERT_TRUE(s->CountsStiffnessChanges());
    const Matrix elastic = s->GetStiffness();
    const double thetaY = fy * Sz / (4 * E * Iz / L);

    SectionDriver::Step(*s, Vector({1e-4, 1e-4, 0.2 * thetaY, 0, 0.1 * thetaY, 0}), 1);
    s->CommitState();
    s->MarkStiffness();
    const std::uint64_t before = s->GetStiffnessChanges();
    SectionDriver::Step(*s, Vector({0, 0, 0.2 * thetaY, 0.1 * thetaY, 0, 0}), 2);
    EXPECT_EQ(s->GetStiffnessChanges(), before);
    EXPECT_EQ(&s->GetMarkedStiffness(), &s->GetStiffness());
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(s->GetStiffness()(r, c), elastic(r, c)) << r << c;
    s->CommitState();
    EXPECT_EQ(s->GetStiffnessChanges(), before);

    s->MarkStiffness();
    SectionDriver::Step(*s, Vector({0, 0, 2 * thetaY, 0, 0, 0}), 3);
    EXPECT_GT(s->GetStiffnessChanges(), before);
    EXPECT_LT(s->GetStiffness()(2, 2), 0.5 * elastic(2, 2));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(s->GetMarkedStiffness()(r, c), elastic(r, c)) << r << c;
}

// A drop that snaps back inside a member (a near-vertical fall from fy to 0.2 fy at J) while the
// spring at I has only just come onto its plateau: the end moment the jump sheds at I takes that
// spring back along its plateau past its yield point, onto its elastic branch, as soon as the jump
// starts. Stiff again, I lets the member follow the rest of the fall, so the jump ends there, and
// the push carries J down to its residual. Wherever the springs are, the member keeps its end
// rotations: each is the elastic member's flexibility (bending and shear) times the end moments
// plus its own hinge's rotation.
TEST(BCSection, AJumpEndsWhereTheSpringItShedsToTurnsElasticAndTheEndsKeepTheirRotations)
{
    using M = CaptiveMember;
    CaptiveMember member(M::kPlateau, M::kSnap);
    Section* s = member.section.get();
    const double L = M::L, I = M::I, S = M::S, E = M::E, fy = M::fy, f11 = M::f11, f12 = M::f12;

    double rI = 0.0, rJ = 0.0;
    int step = 0;
    const auto turn = [&](double dI, double dJ) {
        SectionDriver::Step(*s, Vector({0, 0, dI, dJ, 0, 0}), ++step);
        rI += dI;
        rJ += dJ;
    };
    const auto expectEndsKeepTheirRotations = [&] {
        const double MI = s->GetForce()(0, 0), MJ = s->GetForce()(1, 0);
        const double* hinge = s->GetAccumPlasticDeform();
        EXPECT_NEAR(f11 * MI + f12 * MJ + hinge[0], rI, 1e-9 * rJ);
        EXPECT_NEAR(f12 * MI + f11 * MJ + hinge[1], rJ, 1e-9 * rJ);
    };
    // J onto its plateau, 2 of its 2.3 yield strains on; then I just past its yield point; then J
    // on to the end of its plateau, where it drops.
    const double hingePerStrain = L * S / (3 * I), ey = fy / E;
    while (s->GetAccumPlasticDeform()[1] < 2 * ey * hingePerStrain && step < 1000) turn(0.0, 1e-4);
    while (s->GetStateCodes()[0] == 0 && step < 1000) turn(1e-5, 0.0);
    ASSERT_EQ(s->GetStateCodes()[1], 1);
    while (s->GetStateCodes()[1] == 1 && step < 1000) turn(0.0, 1e-4);
    ASSERT_LT(step, 1000);
    EXPECT_FALSE(s->CannotFollowDrop());
    EXPECT_EQ(s->GetStateCodes()[0], 0);
    EXPECT_EQ(s->GetStateCodes()[1], 2);
    expectEndsKeepTheirRotations();

    while (s->GetStateCodes()[1] == 2 && step < 1000) turn(0.0, 1e-6);
    EXPECT_EQ(s->GetStateCodes()[1], 3);
    EXPECT_NEAR(s->GetForce()(1, 0), 0.2 * fy * S, 2e-3 * 0.2 * fy * S);
    expectEndsKeepTheirRotations();
}

// Both ends of the 90 cm member on the snapping law (its plateau ends at 3.298 yield strains and
// drops to 0.2 fy within 0.005), turned back and forth and committed between steps; then, with J
// on its yield plateau, I is turned on past the end of its plateau while J stays put. As I begins
// to fall, J's moment rises and J yields on, which turns I's fall back to an unloading; unloading,
// I lets J unload, which lets I fall again: at the same point, without the increment moving on.
// I then takes its jump past the drop, onto its residual, and J stays on its plateau; the ends
// keep their rotations throughout. Before, the section cycled through those branch changes until
// it gave up after 1000 passes (the element stops the run there).
TEST(BCSection, AFallTheOtherEndsYieldingTurnsBackJumpsInsteadOfCyclingAtTheKink)
{
    using M = CaptiveMember;
    CaptiveMember member(M::kSnap, M::kSnap);
    Section* s = member.section.get();
    const double f11 = M::f11, f12 = M::f12;
    const double My = M::fy * M::S, thetaY = My * f11;
    // End rotations in multiples of thetaY, and whether the step is committed after them.
    struct Turn {
        double dI, dJ;
        bool commit;
    };
    const Turn turns[] = {{1.4829292139552348, -0.54505241829276163, false},
                          {-1.6407158631008014, 1.0636314408823258, false},
                          {-0.81279801625140191, 0, true},
                          {0.5978355175636163, 0, true},
                          {0, 1.0574904094993229, true},
                          {-1.1833810002784371, -0.81568026717836473, true},
                          {0.31935123496099882, 0.92748439460986232, false},
                          {-1.6265478597165217, -0.68974423331529433, false},
                          {0, 1.8320539977081238, true},
                          {-1.6378052207080398, 0, false}};
    double rI = 0.0, rJ = 0.0;
    int step = 1;
    for (const Turn& t : turns) {
        SCOPED_TRACE("turn to " + std::to_string(rI / thetaY + t.dI) + ", " + std::to_string(rJ / thetaY + t.dJ));
        const std::vector<double> fractions =
            SectionDriver::Step(*s, Vector({0, 0, t.dI * thetaY, t.dJ * thetaY, 0, 0}), step);
        EXPECT_LT(fractions.size(), 50u);
        rI += t.dI * thetaY;
        rJ += t.dJ * thetaY;
        const double MI = s->GetForce()(0, 0), MJ = s->GetForce()(1, 0);
        const double* hinge = s->GetAccumPlasticDeform();
        EXPECT_NEAR(f11 * MI + f12 * MJ + hinge[0], rI, 1e-9 * thetaY);
        EXPECT_NEAR(f12 * MI + f11 * MJ + hinge[1], rJ, 1e-9 * thetaY);
        if (t.commit) {
            s->CommitState();
            ++step;
        }
    }
    // I on its residual branch (D-E), J still yielding on its plateau.
    EXPECT_NEAR(s->GetForce()(0, 0), -0.2 * My, 1e-3 * My);
    EXPECT_EQ(s->GetStateCodes()[0], 3);
    EXPECT_NEAR(s->GetForce()(1, 0), My, 2e-3 * My);
    EXPECT_EQ(s->GetStateCodes()[1], 1);
}
