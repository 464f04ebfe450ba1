#include "Element/BeamColumn.h"
#include "Format/ElementLayouts.h"
#include "FrameFixture.h"
#include "Link/OSigCategory.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/FixedEndForce.h"
#include "Material/Bilinear.h"
#include "ModelPart/SpaceREZ.h"
#include "Section/BilinearSection.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Section of the cantilever tests: Iz differs from Iy and the shear areas differ so that a mix-up
// of the planes shows.
constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
constexpr double Ar = 0.02, Iz = 4.0e-4, Iy = 1.5e-4, Jt = 2.0e-4, Avy = 0.012, Avz = 0.008;

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Orientation {
    const char* what;
    std::array<double, 3> dir;  // node J = node I + L x dir
    double roll;
};

const Orientation kOrientations[] = {
    {"along +X", {1, 0, 0}, 0},
    {"along +Y", {0, 1, 0}, 0},
    {"along +Z", {0, 0, 1}, 0},
    {"along -Y", {0, -1, 0}, 0},
    {"along +Y rolled 90", {0, 1, 0}, 90},
    {"along +X rolled 30", {1, 0, 0}, 30},
    {"inclined rolled 45", {0.6, 0.48, 0.64}, 45},
};

// A cantilever fixed at node I (at (1, 2, 3)) with free node J.
struct Cantilever : FrameFixture {
    Cantilever(const Orientation& o, double L, double avy = Avy, double avz = Avz)
    {
        AddNode("n1", 1, 2, 3, kFixed);
        AddNode("n2", 1 + L * o.dir[0], 2 + L * o.dir[1], 3 + L * o.dir[2]);
        element = AddElement(0, 1, ElasticSection(E, nu, Ar, Iz, Iy, Jt, avy, avz), nullptr, o.roll);
        Number();
    }
    // Tip translation and rotation (global) under a tip force f and moment m (global).
    void Load(const double f[3], const double m[3], double u[3], double r[3])
    {
        Matrix P;
        P.Resize(neq, 1);
        for (int c = 0; c < 3; ++c) {
            P(Equation(1, c) - 1, 0) = f[c];
            P(Equation(1, 3 + c) - 1, 0) = m[c];
        }
        Matrix du = Tangent().Inverse() * P;
        for (int c = 0; c < 3; ++c) {
            u[c] = du(Equation(1, c) - 1, 0);
            r[c] = du(Equation(1, 3 + c) - 1, 0);
        }
    }
    BeamColumn* element;
};

}  // namespace

// A cantilever in any orientation and roll: tip deflection under an end load with shear
// deformation, PL^3/3EI + PL/(G Av) in each plane, tip rotation PL^2/2EI, end moment ML/EI and
// ML^2/2EI, axial PL/EA and twist TL/GJ, each in the member's own local axes.
TEST(BeamColumn, CantileverTipDisplacementsInEveryOrientation)
{
    const double L = 3.0, P = 10.0, M = 7.0;
    for (const auto& o : kOrientations) {
        SCOPED_TRACE(o.what);
        Cantilever c(o, L);
        const double* x = c.element->GetAxisX();
        const double* y = c.element->GetAxisY();
        const double* z = c.element->GetAxisZ();
        EXPECT_NEAR(c.element->GetLength(), L, 1e-12);
        const double zero[3] = {0, 0, 0};
        double u[3], r[3];

        const double fy[3] = {P * y[0], P * y[1], P * y[2]};
        c.Load(fy, zero, u, r);
        EXPECT_NEAR(Dot(u, y), P * L * L * L / (3 * E * Iz) + P * L / (G * Avy), 1e-12);
        EXPECT_NEAR(Dot(u, z), 0.0, 1e-14);
        EXPECT_NEAR(Dot(r, z), P * L * L / (2 * E * Iz), 1e-12);

        const double fz[3] = {P * z[0], P * z[1], P * z[2]};
        c.Load(fz, zero, u, r);
        EXPECT_NEAR(Dot(u, z), P * L * L * L / (3 * E * Iy) + P * L / (G * Avz), 1e-12);
        EXPECT_NEAR(Dot(u, y), 0.0, 1e-14);
        EXPECT_NEAR(Dot(r, y), -P * L * L / (2 * E * Iy), 1e-12);

        const double mz[3] = {M * z[0], M * z[1], M * z[2]};
        c.Load(zero, mz, u, r);
        EXPECT_NEAR(Dot(r, z), M * L / (E * Iz), 1e-12);
        EXPECT_NEAR(Dot(u, y), M * L * L / (2 * E * Iz), 1e-12);

        const double fx[3] = {P * x[0], P * x[1], P * x[2]};
        const double mx[3] = {M * x[0], M * x[1], M * x[2]};
        c.Load(fx, mx, u, r);
        EXPECT_NEAR(Dot(u, x), P * L / (E * Ar), 1e-14);
        EXPECT_NEAR(Dot(r, x), M * L / (G * Jt), 1e-12);
    }
}

// State determination: after the solved increment the element's resisting force balances the
// applied tip load, and the section forces are the cantilever's end moments and shear.
TEST(BeamColumn, CantileverStateDeterminationBalancesTheLoad)
{
    const double L = 2.5, P = 4.0;
    Cantilever c(kOrientations[1], L);  // a column along +Y: local y = -X
    Matrix load = c.Unit(1, 0, -P);     // -X is +y local
    c.SolveAndApply(load);
    const Matrix& R = c.element->GetResistingForce();
    const auto& la = c.element->GetLocationArray();
    for (int a = 6; a < 12; ++a) EXPECT_NEAR(R(a, 0), load(la[a] - 1, 0), 1e-9) << a;
    // Fixed end moment P L, free end 0 (both about local z, section sign convention).
    EXPECT_NEAR(std::fabs(c.element->GetResponse(0, 0)), P * L, 1e-9);
    EXPECT_NEAR(c.element->GetResponse(0, 1), 0.0, 1e-9);
    EXPECT_NEAR(c.element->GetResponse(0, 8), 0.0, 1e-9);
    EXPECT_FALSE(c.modified);
    // Strain energy = 1/2 P delta: the end moments times the basic rotations, which hold the
    // shear deformation of the chord; the shear forces themselves carry none.
    const double work = P * (P * L * L * L / (3 * E * Iz) + P * L / (G * Avy)) / 2;
    EXPECT_NEAR(c.element->GetStrainEnergy(), work, 1e-12);
    EXPECT_NEAR(c.strainEnergy, work, 1e-12);
    EXPECT_EQ(c.element->GetHystereticEnergy(), 0.0);
}

namespace {

// A uniform load w along -Y on a beam of length L along +X (local y = +Y), as fixed-end forces:
// the forces the loaded member exerts on its fixed ends are stored negated (the element adds
// -values as nodal loads).
std::unique_ptr<FixedEndForce> UniformLoadAlongLocalY(double w, double L, int isGlobal)
{
    const double v[12] = {0, w * L / 2, 0, 0, 0, w * L * L / 12, 0, w * L / 2, 0, 0, 0, -w * L * L / 12};
    return std::make_unique<FixedEndForce>("u", isGlobal, v);
}

}  // namespace

// A simply supported beam under a uniform load given as fixed-end forces: end rotations
// wL^3/24EI (clockwise at I, anticlockwise at J under a downward load), in the global frame and,
// for a member along Z with the load in local axes, about the member's local z.
TEST(BeamColumn, SimplySupportedBeamUnderFixedEndForces)
{
    const double L = 6.0, w = 3.0;
    struct Case {
        const char* what;
        std::array<double, 3> j;
        int rotationDof;  // the global DOF of rotations about local z
        double sign;      // local z along +1 or -1 times that global axis
        std::array<bool, 6> pin, roller;
    } cases[] = {
        {"along X", {6, 0, 0}, 5, 1.0, {true, true, true, true, true, false}, {false, true, true, true, true, false}},
        {"along Z", {0, 0, 6}, 3, -1.0, {true, true, true, false, true, true}, {true, true, false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameFixture f;
        f.AddNode("a", 0, 0, 0, c.pin);
        f.AddNode("b", c.j[0], c.j[1], c.j[2], c.roller);
        auto load = UniformLoadAlongLocalY(w, L, 0);
        ElemLoadCase lc("lc");
        lc.AddLoad(load.get(), 1.0);
        Section* s = f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0);
        BeamColumn* e = f.AddElement(0, 1, s, nullptr, 0.0, &lc, 1.0);
        f.Number();
        f.SolveAndApply(f.ElementLoads());
        const double theta = w * L * L * L / (24 * E * Iz);
        EXPECT_NEAR(c.sign * f.U(0, c.rotationDof), -theta, 1e-12);
        EXPECT_NEAR(c.sign * f.U(1, c.rotationDof), theta, 1e-12);
        // The element's load vector: -wL/2 in Y at both ends.
        const Matrix& P = e->GetElementLoadVector();
        EXPECT_NEAR(P(1, 0), -w * L / 2, 1e-12);
        EXPECT_NEAR(P(7, 0), -w * L / 2, 1e-12);
    }
}

// A fixed-fixed beam in two members under a uniform load as fixed-end forces: zero end rotation,
// midspan deflection wL^4/384EI and support moments wL^2/12 (member end force = K u + fixed-end
// force); a load case factor and the element's load factor multiply.
TEST(BeamColumn, FixedFixedBeamUnderFixedEndForces)
{
    const double L = 8.0, w = 2.0, a = L / 2;
    FrameFixture f;
    f.AddNode("a", 0, 0, 0, kFixed);
    f.AddNode("m", a, 0, 0, {true, false, true, true, true, false});
    f.AddNode("b", L, 0, 0, kFixed);
    auto load = UniformLoadAlongLocalY(w, a, 1);  // global directions: taken without rotation
    ElemLoadCase lc("lc");
    lc.AddLoad(load.get(), 0.5);
    lc.AddLoad(load.get(), 0.5);
    Section* s = f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0);
    BeamColumn* left = f.AddElement(0, 1, s, nullptr, 0.0, &lc, 2.0);
    f.AddElement(1, 2, s, nullptr, 0.0, &lc, 2.0);
    f.Number();
    f.SolveAndApply(f.ElementLoads());
    const double wt = 2.0 * w;  // factors 0.5 + 0.5, LFac 2
    EXPECT_NEAR(f.U(1, 1), -wt * std::pow(L, 4) / (384 * E * Iz), 1e-12);
    EXPECT_NEAR(f.U(1, 5), 0.0, 1e-14);
    // Support moment at a (RZ of the left member's node I): resisting force minus load vector.
    const double MzA = left->GetResistingForce()(5, 0) - left->GetElementLoadVector()(5, 0);
    EXPECT_NEAR(MzA, wt * L * L / 12, 1e-9);
    const double FyA = left->GetResistingForce()(1, 0) - left->GetElementLoadVector()(1, 0);
    EXPECT_NEAR(FyA, wt * L / 2, 1e-9);
}

// Lateral stiffness of a fixed-base portal frame (columns along Y): 24 E Ic / h^3 x (1 + 6r) /
// (4 + 6r), r = (Ib / L) / (Ic / h), with axially rigid members and no shear deformation.
TEST(BeamColumn, PortalFrameLateralStiffness)
{
    const double h = 3.0, L = 5.0, Ic = 3.0e-4;
    for (double Ib : {1.0e-4, 6.0e-4, 1.0}) {
        SCOPED_TRACE(Ib);
        FrameFixture f;
        f.AddNode("a", 0, 0, 0, kFixed);
        f.AddNode("b", 0, h, 0, {false, false, true, true, true, false});
        f.AddNode("c", L, h, 0, {false, false, true, true, true, false});
        f.AddNode("d", L, 0, 0, kFixed);
        Section* column = f.ElasticSection(E, nu, 1e6, Ic, Ic, Jt, 0.0, 0.0);
        Section* beam = f.ElasticSection(E, nu, 1e6, Ib, Ib, Jt, 0.0, 0.0);
        f.AddElement(0, 1, column);
        f.AddElement(1, 2, beam);
        f.AddElement(3, 2, column);
        f.Number();
        const double H = 100.0;
        Matrix P = f.Unit(1, 0, H);
        f.SolveAndApply(P);
        const double r = (Ib / L) / (Ic / h);
        const double k = 24 * E * Ic / (h * h * h) * (1 + 6 * r) / (4 + 6 * r);
        EXPECT_NEAR(H / f.U(1, 0), k, 1e-6 * k);
        EXPECT_NEAR(f.U(2, 0), f.U(1, 0), 1e-6 * f.U(1, 0));
    }
}

// Rigid end zones shorten the flexible length: a cantilever along X with a zone at the support
// bends over L0 - a; with a zone at the tip the clear end carries the moment of the arm too.
// The axial spring stays on the node-to-node length.
TEST(BeamColumn, RigidEndZonesShortenTheFlexibleLength)
{
    const double L0 = 4.0, P = 5.0;
    struct Case {
        const char* what;
        double zi, zj;
    } cases[] = {{"at the support", 0.6, 0.0}, {"at the tip", 0.0, 0.5}, {"both", 0.6, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double zone[6] = {c.zi, c.zj, 0, 0, 0, 0};
        SpaceREZ rez("r", zone);
        FrameFixture f;
        f.AddNode("a", 0, 0, 0, kFixed);
        f.AddNode("b", L0, 0, 0);
        BeamColumn* e = f.AddElement(0, 1, f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0), &rez);
        f.Number();
        const double L = L0 - c.zi - c.zj, b = c.zj;
        EXPECT_DOUBLE_EQ(e->GetLength(), L);
        EXPECT_DOUBLE_EQ(e->GetNodeToNodeLength(), L0);
        Matrix K = f.Tangent().Inverse();
        const int uy = f.Equation(1, 1) - 1, rz = f.Equation(1, 5) - 1, ux = f.Equation(1, 0) - 1;
        const double dEnd = P * L * L * L / (3 * E * Iz) + P * b * L * L / (2 * E * Iz);
        const double tEnd = P * L * L / (2 * E * Iz) + P * b * L / (E * Iz);
        EXPECT_NEAR(K(uy, uy) * P, dEnd + tEnd * b, 1e-12);
        EXPECT_NEAR(K(rz, uy) * P, tEnd, 1e-12);
        EXPECT_NEAR(K(ux, ux) * P, P * L0 / (E * Ar), 1e-14);
    }
}

// Coincident end nodes and rigid end zones that take the whole member stop the run with a
// message naming the element instead of giving a huge or reversed stiffness.
TEST(BeamColumn, DegenerateGeometryIsFatal)
{
    {
        FrameFixture f;
        f.AddNode("a", 1, 2, 3);
        f.AddNode("b", 1, 2, 3);
        Section* s = f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0);
        EXPECT_THROW(f.AddElement(0, 1, s), EngineExit);
        EXPECT_NE(f.cap.err.str().find("End nodes A and B of Element E1 are at the same position!"), std::string::npos)
            << f.cap.err.str();
        EXPECT_NE(f.cap.Echo().find("Exit execute!"), std::string::npos);
    }
    struct Case {
        const char* what;
        std::array<double, 6> zone;
        std::array<double, 3> j;
    } cases[] = {
        {"longer than the member", {2.5, 2.0, 0, 0, 0, 0}, {4, 0, 0}},
        {"exactly the member", {2.0, 2.0, 0, 0, 0, 0}, {4, 0, 0}},
        {"across a column", {0.3, 0.3, 0, 0, 0, 0}, {0, 3, 0}},
        {"longer along one axis of an inclined member", {0, 0, 1.0, 2.5, 0, 0}, {4, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameFixture f;
        SpaceREZ rez("r9", c.zone.data());
        f.AddNode("a", 0, 0, 0);
        f.AddNode("b", c.j[0], c.j[1], c.j[2]);
        Section* s = f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0);
        EXPECT_THROW(f.AddElement(0, 1, s, &rez), EngineExit);
        EXPECT_NE(f.cap.err.str().find("RigidEndZone R9 of Element E1 is not shorter than the member!"),
                  std::string::npos)
            << f.cap.err.str();
    }
    // A zone along the member's own axis of a column is fine.
    FrameFixture f;
    const double zone[6] = {0, 0, 0.3, 0.4, 0, 0};
    SpaceREZ rez("r", zone);
    f.AddNode("a", 0, 0, 0);
    f.AddNode("b", 0, 3, 0);
    BeamColumn* e = f.AddElement(0, 1, f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0), &rez);
    EXPECT_NEAR(e->GetLength(), 2.3, 1e-12);
}

// The end-stiffness coefficients of the element line reach the section copy: the basic bending
// stiffness is c E I / L per plane, and it survives an elastic state update and commit.
TEST(BeamColumn, EndStiffnessCoefficientsReachTheSection)
{
    const double L = 5.0;
    FrameFixture f;
    f.AddNode("a", 0, 0, 0, kFixed);
    f.AddNode("b", L, 0, 0);
    BeamColumn* e = f.AddElement(0, 1, f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0), nullptr, 0.0, nullptr, 0.0,
                                 {3, 5, 1.5, 4.5, 3.5, 1});
    f.Number();
    auto check = [&]() {
        const Matrix& k = e->GetBasicStiffness();
        EXPECT_NEAR(k(2, 2), 3 * E * Iz / L, 1e-6);
        EXPECT_NEAR(k(3, 3), 5 * E * Iz / L, 1e-6);
        EXPECT_NEAR(k(2, 3), 1.5 * E * Iz / L, 1e-6);
        EXPECT_NEAR(k(4, 4), 4.5 * E * Iy / L, 1e-6);
        EXPECT_NEAR(k(5, 5), 3.5 * E * Iy / L, 1e-6);
        EXPECT_NEAR(k(4, 5), 1 * E * Iy / L, 1e-6);
    };
    check();
    f.SolveAndApply(f.Unit(1, 1, 3.0));
    check();
    EXPECT_EQ(e->GetCoefficients().zIJ, 1.5);
}

// Geometric stiffness: with GeoK 1 an axial force change N gives the P-delta stiffness N/L across
// the member (between the two end translations); with GeoK 0 nothing.
TEST(BeamColumn, GeometricStiffnessFromTheAxialForceChange)
{
    const double L = 4.0;
    for (int geoK : {0, 1}) {
        FrameFixture f;
        f.AddNode("a", 0, 0, 0, kFixed);
        f.AddNode("b", 0, L, 0);  // column: local x = +Y
        BeamColumn* e = f.AddElement(0, 1, f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0), nullptr, 0.0, nullptr,
                                     0.0, {4, 4, 2, 4, 4, 2}, geoK);
        f.Number();
        const double N = -50.0;
        f.SolveAndApply(f.Unit(1, 1, N));
        const Matrix& dKG = e->GetGeometricStiffness();
        const double g = geoK == 1 ? N / L : 0.0;
        EXPECT_NEAR(dKG(6, 6), g, 1e-9);  // UX at J
        EXPECT_NEAR(dKG(8, 8), g, 1e-9);  // UZ at J
        EXPECT_NEAR(dKG(0, 6), -g, 1e-9);
        EXPECT_NEAR(dKG(7, 7), 0.0, 1e-12);
        EXPECT_NEAR(e->GetSectionForces()(8, 0), N, 1e-9);
    }
}

// The whole geometric stiffness follows the whole axial force brought by several updates: N/L
// across the member, with the increments handed over in between or not.
TEST(BeamColumn, TotalGeometricStiffnessFromTheWholeAxialForce)
{
    const double L = 4.0;
    FrameFixture f;
    f.AddNode("a", 0, 0, 0, kFixed);
    f.AddNode("b", 0, L, 0);  // column: local x = +Y
    BeamColumn* e = f.AddElement(0, 1, f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0), nullptr, 0.0, nullptr, 0.0,
                                 {4, 4, 2, 4, 4, 2}, 1);
    f.Number();
    f.SolveAndApply(f.Unit(1, 1, -30.0));
    e->GetGeometricStiffness();  // the first change handed over
    f.SolveAndApply(f.Unit(1, 1, -20.0));
    f.SolveAndApply(f.Unit(1, 1, 10.0));
    const double N = -40.0, g = N / L;
    EXPECT_NEAR(e->GetSectionForces()(8, 0), N, 1e-9);
    const Matrix& KG = e->GetTotalGeometricStiffness();
    EXPECT_NEAR(KG(6, 6), g, 1e-9);  // UX at J
    EXPECT_NEAR(KG(8, 8), g, 1e-9);  // UZ at J
    EXPECT_NEAR(KG(0, 6), -g, 1e-9);
    EXPECT_NEAR(KG(2, 8), -g, 1e-9);
    EXPECT_NEAR(KG(7, 7), 0.0, 1e-12);
    EXPECT_NEAR(KG(5, 5), 0.0, 1e-12);
}

namespace {

// A fixed-fixed beam of four members of span L with bilinear plastic hinges (plastic moment Mp),
// its three inner nodes loaded by wL/4 each (a uniform load w lumped at the nodes).
struct HingedBeam {
    static constexpr double L = 8.0, fy = 2.5e5, Sz = 1.0e-3, Mp = fy * Sz;
    std::string materialName = "steel", sectionName = "hinged";
    Bilinear steel{materialName, E, 1e-3, fy, -fy, nu};
    BilinearSection section{
        sectionName, &steel, nullptr,
        SectionProperties{.A = Ar, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sz, .J = Jt, .Avy = 0.0, .Avz = 0.0}};
    FrameFixture f;
    Matrix reference;  // the nodal loads of w = 1

    HingedBeam()
    {
        const std::array<bool, 6> inner = {false, false, true, true, true, false};
        f.AddNode("n0", 0, 0, 0, kFixed);
        for (int k = 1; k <= 3; ++k) f.AddNode("n" + std::to_string(k), k * L / 4, 0, 0, inner);
        f.AddNode("n4", L, 0, 0, kFixed);
        for (int k = 0; k < 4; ++k) f.AddElement(k, k + 1, &section);
        f.Number();
        reference.Resize(f.neq, 1);
        for (int k = 1; k <= 3; ++k) reference(f.Equation(k, 1) - 1, 0) = -L / 4;
    }

    // Load control to w with equilibrium iterations on the tangent (hinge states and the tangent
    // are settled by the state determination), then the commit.
    void LoadTo(double w, int step)
    {
        for (int iteration = 0; iteration < 20; ++iteration) {
            Matrix residual = reference * w;
            if (f.total.RowSize() > 0) residual -= f.ResistingForces();
            double largest = 0.0;
            for (int i = 0; i < f.neq; ++i) largest = std::max(largest, std::fabs(residual(i, 0)));
            if (largest < 1e-9 * Mp) break;
            f.Update(f.Tangent().Inverse() * residual, step);
        }
        f.Commit();
    }
};

}  // namespace

// A fixed-fixed beam of four members with bilinear plastic hinges, loaded at its three inner
// nodes by wL/4 each (the uniform load lumped at the nodes) in a load-control loop with
// equilibrium correction: the support hinges form when the support moment 5wL^2/64 reaches Mp,
// the midspan hinge completes the mechanism at w = 16 Mp / L^2 (virtual work of the lumped loads
// equals that of the uniform load), after which the beam has almost no stiffness left.
TEST(BeamColumn, FixedFixedBeamWithBilinearHingesCollapsesAtTheMechanismLoad)
{
    HingedBeam beam;
    FrameFixture& f = beam.f;
    const double L = HingedBeam::L, Mp = HingedBeam::Mp;

    const double w1 = 64 * Mp / (5 * L * L), wc = 16 * Mp / (L * L);
    const double dw = wc / 400;
    double firstSupportHinge = 0.0, midHinge = 0.0, midBefore = 0.0;
    double stiffnessAtStart = 0.0, stiffnessAfterCollapse = 0.0;
    for (int step = 1; step <= 440; ++step) {
        const double w = step * dw;
        const double before = f.U(2, 1);
        beam.LoadTo(w, step);
        const double dMid = f.U(2, 1) - before;
        if (step == 2) stiffnessAtStart = dw * L / std::fabs(dMid);
        if (step == 440) stiffnessAfterCollapse = dw * L / std::fabs(dMid);
        const int* support = f.elements[0]->GetSectionCopy().GetStateCodes();
        const int* centre = f.elements[1]->GetSectionCopy().GetStateCodes();
        if (firstSupportHinge == 0.0 && support[0] != 0) {
            firstSupportHinge = w;
            midBefore = f.elements[1]->GetResponse(0, 1);
        }
        if (midHinge == 0.0 && centre[1] != 0) midHinge = w;
        // Statics of the lumped loads: support plus midspan moment = w L^2 / 8.
        EXPECT_NEAR(std::fabs(f.elements[0]->GetResponse(0, 0)) + std::fabs(f.elements[1]->GetResponse(0, 1)),
                    w * L * L / 8, 1e-6 * Mp);
    }
    EXPECT_NEAR(firstSupportHinge, w1, 2 * dw);
    EXPECT_NEAR(midHinge, wc, 2 * dw);
    // When the support hinges form, midspan carries w L^2 / 8 - 5 w L^2 / 64 = (3/5) Mp.
    EXPECT_NEAR(std::fabs(midBefore), 0.6 * Mp, 0.02 * Mp);
    EXPECT_LT(stiffnessAfterCollapse, 0.01 * stiffnessAtStart);
    // Both end hinges and the midspan hinge yield; the quarter points do not.
    EXPECT_NE(f.elements[3]->GetSectionCopy().GetStateCodes()[1], 0);
    EXPECT_NE(f.elements[2]->GetSectionCopy().GetStateCodes()[0], 0);
    EXPECT_EQ(f.elements[0]->GetSectionCopy().GetStateCodes()[1], 0);
    EXPECT_GT(f.elements[0]->GetHystereticEnergy(), 0.0);
}

// The plastic extremes in the record follow the envelope rule through elastic steps and then
// hinges: the largest accumulated plastic deformation (moved to the later step when equalled)
// and the smallest (kept at the first step that reached it), each with its step. A spring that
// never yields shows 0 at the last update and 0 at step 0.
TEST(BeamColumn, PlasticExtremesFollowTheWholeHistory)
{
    HingedBeam beam;
    FrameFixture& f = beam.f;
    const double L = HingedBeam::L, Mp = HingedBeam::Mp;

    // The rule, kept by hand for every element and spring.
    struct Extreme {
        double max = 0.0, timeMax = 0.0, min = 0.0, timeMin = 0.0;
    };
    std::vector<std::array<Extreme, 8>> expected(4);
    const double dw = 16 * Mp / (L * L) / 400;
    const int steps = 430;
    for (int step = 1; step <= steps; ++step) {
        beam.LoadTo(step * dw, step);
        for (int e = 0; e < 4; ++e) {
            f.elements[static_cast<std::size_t>(e)]->UpdateEnvelope(step);
            const double* P = f.elements[static_cast<std::size_t>(e)]->GetSectionCopy().GetAccumPlasticDeform();
            for (int i = 0; i < 8; ++i) {
                Extreme& x = expected[static_cast<std::size_t>(e)][static_cast<std::size_t>(i)];
                if (P[i] >= x.max) {
                    x.max = P[i];
                    x.timeMax = step;
                } else if (P[i] < x.min) {
                    x.min = P[i];
                    x.timeMin = step;
                }
            }
        }
    }
    using R = Format::BeamColumnRecord;
    int yielded = 0, elastic = 0;
    for (int e = 0; e < 4; ++e) {
        Element::ResultRecord record = {};
        f.elements[static_cast<std::size_t>(e)]->FillResultRecord(record, steps);
        for (int i = 0; i < 8; ++i) {
            const Extreme& x = expected[static_cast<std::size_t>(e)][static_cast<std::size_t>(i)];
            EXPECT_EQ(record[R::MaxAccumPlastic(i)], x.max) << e << " " << i;
            EXPECT_EQ(record[R::TimeMaxAccumPlastic(i)], x.timeMax) << e << " " << i;
            EXPECT_EQ(record[R::MinAccumPlastic(i)], x.min) << e << " " << i;
            EXPECT_EQ(record[R::TimeMinAccumPlastic(i)], x.timeMin) << e << " " << i;
            if (x.max != 0.0 || x.min != 0.0) ++yielded;
            if (x.max == 0.0 && x.min == 0.0 && x.timeMax == steps) ++elastic;
        }
    }
    // Both kinds of spring are in the history: hinges that formed late, and springs that never
    // yielded.
    EXPECT_GE(yielded, 3);
    EXPECT_GE(elastic, 3);
}

namespace {

std::string Written(const std::function<void(std::FILE*)>& fn)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    fn(f);
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

}  // namespace

// Echo lines: definition with "None" for a missing zone and load case, the coefficient line only
// when a coefficient differs from 4, 4, 2, 4, 4, 2 (printed with %-1.0f).
TEST(BeamColumn, DefinitionLines)
{
    FrameFixture f;
    f.AddNode("n1", 0, 0, 0);
    f.AddNode("n2", 0, 3, 0);
    Section* s = f.ElasticSection(E, nu, Ar, Iz, Iy, Jt, 0.0, 0.0);
    BeamColumn* plain = f.AddElement(0, 1, s, nullptr, 90.0);
    EXPECT_EQ(Written([&](std::FILE* file) { plain->PrintDefinition(file); }),
              "   E1        BeamColumn     I=N1 J=N2 Sec.=SEC0 REZ=None E_Gp=0 F_Gp=0\n"
              "                            GeoK=0 OutCode=1 FEFCase=None LFac=0.0 PhiY=90\n");
    const double zone[6] = {0, 0, 0.2, 0.2, 0, 0};
    SpaceREZ rez("z1", zone);
    ElemLoadCase lc("LC1");
    BeamColumn* coef = f.AddElement(0, 1, s, &rez, 0.0, &lc, 1.5, {4, 4, 2, 4, 4, 2.6});
    EXPECT_EQ(Written([&](std::FILE* file) { coef->PrintDefinition(file); }),
              "   E2        BeamColumn     I=N1 J=N2 Sec.=SEC0 REZ=Z1 E_Gp=0 F_Gp=0\n"
              "                            GeoK=0 OutCode=1 FEFCase=LC1 LFac=1.5 PhiY=0 \n"
              "                            KZii=4 KZjj=4 KZij=2 KYii=4 KYjj=4 KYij=3\n");
}

// The 200-double record holds time, codes, deformation/force pairs, plastic deformations,
// envelopes and energies at their places; the text line and the history line made from the
// record show the same columns; OutCode 0 writes the record only.
TEST(BeamColumn, ResponseRecordTextAndHistoryLines)
{
    Cantilever c(kOrientations[0], 2.0);
    c.SolveAndApply(c.Unit(1, 1, 5.0));
    c.element->UpdateEnvelope(1.0);
    Element::ResultRecord record = {};
    c.element->FillResultRecord(record, 1.0);
    const std::string text = Written([&](std::FILE* file) { c.element->PrintResponse(file, true); });
    const Matrix& F = c.element->GetSectionForces();
    EXPECT_EQ(record[0], 1.0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(record[10 + 2 * i], F(i, 0)) << i;
        EXPECT_EQ(record[9 + 2 * i], c.element->GetResponse(1, i)) << i;
    }
    // largest Mz_I (positive or zero) and its time, smallest and its time
    EXPECT_EQ(record[85], std::max(F(0, 0), 0.0));
    EXPECT_EQ(record[165], c.element->GetStrainEnergy());
    for (int i = 174; i < 200; ++i) EXPECT_EQ(record[i], 0.0);
    EXPECT_EQ(text.rfind("\n  BeamColumn Element\n  Elem.  -- -- Plas Hinge Yied Code -- --", 0), 0u);
    const std::string line = text.substr(text.rfind("  E1 "));
    const std::string history = Written([&](std::FILE* file) { c.element->PrintHistoryLine(file, record, false); });
    // Same columns after the first field.
    EXPECT_EQ(line.substr(9), history.substr(13));
    EXPECT_EQ(history.substr(0, 13), "     1.000   ");

    BeamColumn quiet("q", c.Node(0), c.Node(1), c.sections[0].get(), nullptr, 0, 0, nullptr, 0.0, EndStiffness{}, "0",
                     "0", 0.0, c.cap.recorder.get());
    EXPECT_EQ(Written([&](std::FILE* file) {
                  quiet.PrintResponse(file, true);
                  quiet.PrintEnvelope(file, true);
                  quiet.PrintHistoryLine(file, record, true);
              }),
              "");
    Element::ResultRecord quietRecord = {};
    quiet.FillResultRecord(quietRecord, 2.0);
    EXPECT_EQ(quietRecord[0], 2.0);
}

TEST(BeamColumnOutput, OutputCategoryHasTheThreeResponseGroupsOfTenComponents)
{
    FrameFixture f;
    f.AddNode("I", 0, 0, 0);
    f.AddNode("J", 3, 0, 0);
    BeamColumn* element = f.AddElement(0, 1, f.ElasticSection(2e8, 0.3, 0.01, 1e-4, 1e-4, 2e-4, 0, 0));
    OSigCategory* category = nullptr;
    element->CreateOutputCategory(category);
    std::unique_ptr<OSigCategory> owner(category);
    EXPECT_EQ(category->GetName(), "E1");
    ASSERT_EQ(category->GetChildCount(), 3);
    EXPECT_EQ(category->GetChild(2)->GetName(), "PLASTIC DEFORMATION");
    ASSERT_EQ(category->GetChild(0)->GetLabelCount(), 10);
    EXPECT_EQ(category->GetChild(0)->GetLabel(0), "Bending-Z-I");
    EXPECT_EQ(category->GetChild(1)->GetLabel(9), BeamColumn::kLabels[9]);
}
