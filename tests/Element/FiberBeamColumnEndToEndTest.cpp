// Fibre beam-columns run by the engine program from an input file, checked against closed-form
// results: elastic cantilevers in every orientation and roll (bending with shear, axial, torsion,
// against the textbook formulas and against a BeamColumn of the same properties), rigid end zones
// on a member drawn either way, a member without torsional rigidity, an elastic-perfectly-plastic
// rectangle pushed to its plastic moment at the first integration point, P-delta, a time history
// against the average-acceleration recurrence, and refused input.
//
// Element records hold, by the FiberBeamColumn layout, the basic forces Q (N, Mx, MzI, MzJ, MyI,
// MyJ) and deformations q; BeamColumn records are read by theirs.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/StaticResults.h"
#include "Element/Gauss_Legendre.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace static_results;
using R = Format::FiberBeamColumnRecord;

using namespace input_lines;

namespace {

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Scaled(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

enum Basic { N = 0, Mx, MzI, MzJ, MyI, MyJ };

const std::string kFixed = " -1 -1 -1 -1 -1 -1";

// Elastic steel and a four-fibre section with fibres at (+-a, +-b), each of area Af:
// EA = 4 E Af, EIz = sum E A y^2 = 4 E Af a^2, EIy = 4 E Af b^2, so Iz differs from Iy. The
// twin BeamColumn takes a BCSection of the same A, Iz, Iy and J = GJ / G, Avy, Avz.
constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
constexpr double a = 0.15, b = 0.08, Af = 0.005;
constexpr double Ar = 4 * Af, Iz = 4 * Af * a * a, Iy = 4 * Af * b * b;
constexpr double Jt = 2.0e-4, Avy = 0.012, Avz = 0.008;

std::vector<std::string> ElasticSectionLines()
{
    return {"Material Elastic STEEL " + Num(E) + " " + Num(nu),
            "Fiber UniaxialFiber F1 " + Num(a) + " " + Num(b) + " " + Num(Af) + " STEEL",
            "Fiber UniaxialFiber F2 " + Num(-a) + " " + Num(b) + " " + Num(Af) + " STEEL",
            "Fiber UniaxialFiber F3 " + Num(a) + " " + Num(-b) + " " + Num(Af) + " STEEL",
            "Fiber UniaxialFiber F4 " + Num(-a) + " " + Num(-b) + " " + Num(Af) + " STEEL",
            "Section FiberSection FS 4 F1 F4",
            "Section BCSection BC STEEL 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " + Num(Jt) + " 1e-3 1e-3 " +
                Num(Avy) + " " + Num(Avz)};
}

// "Element FiberBeamColumn name I J points section GJ yGA zGA" with the rest of the line appended.
std::string FiberLine(const std::string& name, const std::string& I, const std::string& J, int points,
                      const std::string& rest = "", const std::string& section = "FS")
{
    return "Element FiberBeamColumn " + name + " " + I + " " + J + " " + std::to_string(points) + " " + section + " " +
           Num(G * Jt) + " " + Num(G * Avy) + " " + Num(G * Avz) + rest;
}

// Member orientations with the local axes worked out by hand from the documented rule (see the
// BeamColumn frame tests): a member off the Y axis takes y in the plane of its axis and global Y,
// a member along Y takes z in the plane of its axis and global Z; the roll turns both about x.
struct Orientation {
    const char* what;
    Vec dir;
    double roll;
    Vec y, z;
};

const double c30 = std::sqrt(3.0) / 2, s45 = std::sqrt(0.5);
const Orientation kOrientations[] = {
    {"along +X", {1, 0, 0}, 0, {0, 1, 0}, {0, 0, 1}},
    {"along +Y", {0, 1, 0}, 0, {-1, 0, 0}, {0, 0, 1}},
    {"along -Y", {0, -1, 0}, 0, {1, 0, 0}, {0, 0, 1}},
    {"along +Z", {0, 0, 1}, 0, {0, 1, 0}, {-1, 0, 0}},
    {"along +X rolled 30", {1, 0, 0}, 30, {0, c30, 0.5}, {0, -0.5, c30}},
    {"along +Z rolled 45", {0, 0, 1}, 45, {-s45, s45, 0}, {-s45, -s45, 0}},
    {"along -X rolled -90", {-1, 0, 0}, -90, {0, 0, 1}, {0, 1, 0}},
};

enum LoadKind { ForceY, ForceZ, MomentZ, AxialAndTwist };
constexpr int kLoadKinds = 4;

Vec Translation(const NodeSteps& nodes, int s, int n)
{
    return {nodes.Disp(s, n, 0), nodes.Disp(s, n, 1), nodes.Disp(s, n, 2)};
}
Vec Rotation(const NodeSteps& nodes, int s, int n)
{
    return {nodes.Disp(s, n, 3), nodes.Disp(s, n, 4), nodes.Disp(s, n, 5)};
}

}  // namespace

// Cantilevers fixed at node I and loaded at node J along their local axes, with 2 and with 5
// integration points, each beside a BeamColumn twin on its own nodes, all in one load step
// (L = 3, P = 10, M = 7, T = 5, N = 40):
//   force P along y:  v = P L^3 / 3 E Iz + P L / (G Avy),  rotation about z  P L^2 / 2 E Iz
//   force P along z:  w = P L^3 / 3 E Iy + P L / (G Avz),  rotation about y -P L^2 / 2 E Iy
//   moment M about z: rotation M L / E Iz,  v = M L^2 / 2 E Iz
//   axial N, torque T: elongation N L / E A, twist T L / G J
// The force interpolation is exact for end loads, so both point counts give the closed form to
// the stored ten places of the weights, and the same tip motion as the BeamColumn.
TEST(FiberBeamColumnEndToEnd, ElasticCantileverMatchesClosedFormAndBeamColumnInEveryOrientation)
{
    const double L = 3.0, P = 10.0, M = 7.0, T = 5.0, Nx = 40.0;
    const Vec base = {1, 2, 3};
    const int pointCounts[] = {2, 5};
    std::vector<std::string> lines = ElasticSectionLines();
    int count = 0;
    for (int points : pointCounts)
        for (const Orientation& o : kOrientations)
            for (int kind = 0; kind < kLoadKinds; ++kind, ++count) {
                const Vec tipAt = {base[0] + L * o.dir[0], base[1] + L * o.dir[1], base[2] + L * o.dir[2]};
                const std::string c = std::to_string(count);
                lines.push_back(NodeLine("A" + c, base));
                lines.push_back(NodeLine("B" + c, tipAt));
                lines.push_back(NodeLine("C" + c, base));
                lines.push_back(NodeLine("D" + c, tipAt));
                lines.push_back("DOF A" + c + kFixed);
                lines.push_back("DOF C" + c + kFixed);
                const std::string roll = Num(o.roll);
                lines.push_back(FiberLine("F" + c, "A" + c, "B" + c, points, " 0 0 1 0 0 0 0 " + roll));
                lines.push_back("Element BeamColumn E" + c + " C" + c + " D" + c + " BC 0 0 1 0 0 0 0 " + roll);
                const Vec zero = {0, 0, 0};
                Vec f = zero, m = zero;
                switch (kind) {
                case ForceY: f = Scaled(o.y, P); break;
                case ForceZ: f = Scaled(o.z, P); break;
                case MomentZ: m = Scaled(o.z, M); break;
                case AxialAndTwist:
                    f = Scaled(o.dir, Nx);
                    m = Scaled(o.dir, T);
                    break;
                }
                lines.push_back(LoadLine("TIP", "B" + c, f, m));
                lines.push_back(LoadLine("TIP", "D" + c, f, m));
            }
    lines.push_back("Analysis LoadControl TIP 1.0 1");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 4 * count);
    const ElementSteps elements(run, 2 * count);
    ASSERT_EQ(nodes.Steps(), 1);

    const double vP = P * L * L * L / (3 * E * Iz) + P * L / (G * Avy);
    const double wP = P * L * L * L / (3 * E * Iy) + P * L / (G * Avz);
    ASSERT_GT(P * L / (G * Avy), 0.02 * vP);  // the shear part is worth checking
    const double tol = 1e-9 * wP;
    int at = 0;
    for (int points : pointCounts)
        for (const Orientation& o : kOrientations)
            for (int kind = 0; kind < kLoadKinds; ++kind, ++at) {
                SCOPED_TRACE(std::to_string(points) + " points " + o.what + " load " + std::to_string(kind));
                const Vec u = Translation(nodes, 0, 4 * at + 1), r = Rotation(nodes, 0, 4 * at + 1);
                const Vec uBC = Translation(nodes, 0, 4 * at + 3), rBC = Rotation(nodes, 0, 4 * at + 3);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(u[k], uBC[k], tol);
                    EXPECT_NEAR(r[k], rBC[k], tol);
                }
                const auto Q = [&](int j) { return elements.At(0, 2 * at, R::Force(j)); };
                const auto q = [&](int j) { return elements.At(0, 2 * at, R::Deformation(j)); };
                switch (kind) {
                case ForceY:
                    EXPECT_NEAR(Dot(u, o.y), vP, tol);
                    EXPECT_NEAR(Dot(r, o.z), P * L * L / (2 * E * Iz), tol);
                    EXPECT_NEAR(Dot(u, o.z), 0.0, tol);
                    EXPECT_NEAR(Dot(u, o.dir), 0.0, tol);
                    EXPECT_NEAR(Q(MzI), -P * L, 1e-8);
                    EXPECT_NEAR(Q(MzJ), 0.0, 1e-8);
                    break;
                case ForceZ:
                    EXPECT_NEAR(Dot(u, o.z), wP, tol);
                    EXPECT_NEAR(Dot(r, o.y), -P * L * L / (2 * E * Iy), tol);
                    EXPECT_NEAR(Dot(u, o.y), 0.0, tol);
                    EXPECT_NEAR(std::fabs(Q(MyI)), P * L, 1e-8);
                    break;
                case MomentZ:
                    EXPECT_NEAR(Dot(r, o.z), M * L / (E * Iz), tol);
                    EXPECT_NEAR(Dot(u, o.y), M * L * L / (2 * E * Iz), tol);
                    EXPECT_NEAR(Q(MzI), -M, 1e-8);
                    EXPECT_NEAR(Q(MzJ), M, 1e-8);
                    EXPECT_NEAR(q(MzJ) - q(MzI), M * L / (E * Iz), tol);
                    break;
                case AxialAndTwist:
                    EXPECT_NEAR(Dot(u, o.dir), Nx * L / (E * Ar), 1e-14);
                    EXPECT_NEAR(Dot(r, o.dir), T * L / (G * Jt), 1e-14);
                    EXPECT_NEAR(Q(N), Nx, 1e-8);
                    EXPECT_NEAR(Q(Mx), T, 1e-8);
                    EXPECT_NEAR(q(N), Nx * L / (E * Ar), 1e-14);
                    EXPECT_NEAR(q(Mx), T * L / (G * Jt), 1e-14);
                    break;
                }
                // Elastic strain energy: half the work of the tip load.
                const double work = 0.5 * (Dot(u, kind == ForceY          ? Scaled(o.y, P)
                                                  : kind == ForceZ        ? Scaled(o.z, P)
                                                  : kind == AxialAndTwist ? Scaled(o.dir, Nx)
                                                                          : Vec{0, 0, 0}) +
                                           Dot(r, kind == MomentZ         ? Scaled(o.z, M)
                                                  : kind == AxialAndTwist ? Scaled(o.dir, T)
                                                                          : Vec{0, 0, 0}));
                EXPECT_NEAR(elements.At(0, 2 * at, R::kStrainEnergy), work, 1e-9 * std::max(work, 1e-6));
                EXPECT_EQ(elements.At(0, 2 * at, R::kHystereticEnergy), 0.0);
            }
}

// A cantilever whose clear span is 3.2 between rigid end zones of 0.3 (fixed end) and 0.5 (free
// end), drawn from its support towards +X and, as a second member, towards -X. The zone lengths
// are magnitudes along the member, so both have the same clear length and the same tip motion
// under a force P across the member: with the zone b at the free end carried rigidly,
//   v = P Lc^3 / 3 E Iz + P b Lc^2 / 2 E Iz + P Lc / G Avy + b (P Lc^2 / 2 E Iz + P b Lc / E Iz).
// (Subtracting the zones as signed offsets would make the member drawn towards -X 4.8 long.)
TEST(FiberBeamColumnEndToEnd, RigidEndZonesGiveTheSameClearLengthWhicheverWayTheMemberIsDrawn)
{
    const double L0 = 4.0, zoneI = 0.3, zoneJ = 0.5, Lc = L0 - zoneI - zoneJ, P = 10.0;
    std::vector<std::string> lines = ElasticSectionLines();
    lines.push_back("RigidEndZone RZ " + Num(zoneI) + " " + Num(zoneJ) + " 0 0 0 0");
    const double sides[] = {1.0, -1.0};
    for (int k = 0; k < 2; ++k) {
        const std::string c = std::to_string(k);
        lines.push_back(NodeLine("A" + c, {0, 0, 0}));
        lines.push_back(NodeLine("B" + c, {sides[k] * L0, 0, 0}));
        lines.push_back("DOF A" + c + kFixed);
        lines.push_back(FiberLine("F" + c, "A" + c, "B" + c, 4, " RZ"));
        lines.push_back(LoadLine("TIP", "B" + c, {0, P, 0}, {0, 0, 0}));
    }
    lines.push_back("Analysis LoadControl TIP 1.0 1");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 4);
    const double EI = E * Iz, bz = zoneJ;
    const double v = P * Lc * Lc * Lc / (3 * EI) + P * bz * Lc * Lc / (2 * EI) + P * Lc / (G * Avy) +
                     bz * (P * Lc * Lc / (2 * EI) + P * bz * Lc / EI);
    EXPECT_NEAR(nodes.Disp(0, 1, 1), v, 1e-9 * v);
    EXPECT_NEAR(nodes.Disp(0, 3, 1), v, 1e-9 * v);
    // The tip turns by the same angle, about +Z for the member towards +X, about -Z for the other.
    const double theta = P * Lc * Lc / (2 * EI) + P * bz * Lc / EI;
    EXPECT_NEAR(nodes.Disp(0, 1, 5), theta, 1e-9 * theta);
    EXPECT_NEAR(nodes.Disp(0, 3, 5), -theta, 1e-9 * theta);
}

// GJ = 0 gives the member no torsional stiffness at all (and no NaN): beside a BeamColumn between
// the same nodes, the twist under a torque T is T L / (G J) of the BeamColumn alone, and the fibre
// member carries no torque; bending is unaffected.
TEST(FiberBeamColumnEndToEnd, ZeroTorsionalRigidityAddsNoTorsionalStiffness)
{
    const double L = 3.0, T = 5.0, P = 10.0;
    std::vector<std::string> lines = ElasticSectionLines();
    lines.push_back("Node 1 0 0 0");
    lines.push_back("Node 2 " + Num(L) + " 0 0");
    lines.push_back("DOF 1" + kFixed);
    lines.push_back("Element FiberBeamColumn F 1 2 3 FS 0 " + Num(G * Avy) + " " + Num(G * Avz));
    lines.push_back("Element BeamColumn B 1 2 BC");
    lines.push_back(LoadLine("TIP", "2", {0, P, 0}, {T, 0, 0}));
    lines.push_back("Analysis LoadControl TIP 1.0 1");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 2);
    EXPECT_NEAR(nodes.Disp(0, 1, 3), T * L / (G * Jt), 1e-15);
    EXPECT_EQ(elements.At(0, 0, R::Force(Mx)), 0.0);
    EXPECT_NEAR(elements.At(0, 0, R::Deformation(Mx)), T * L / (G * Jt), 1e-15);
    // The tip force is shared by two equal members.
    const double v = (P / 2) * L * L * L / (3 * E * Iz) + (P / 2) * L / (G * Avy);
    EXPECT_NEAR(nodes.Disp(0, 1, 1), v, 1e-9 * v);
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(std::isfinite(elements.At(0, 0, R::Force(j)))) << j;
    EXPECT_NE(run.ReadText(".Echo").find("NoOfIntgPts=3 GJ=0.000     \n"), std::string::npos);
}

// A cantilever (L = 2, fixed at I) on a rectangle b x h = 0.3 x 0.5 of six equal layers of
// elastic-perfectly-plastic steel (two fibres across each layer), its tip pushed along y to ten
// times the first-yield deflection. An even number of equal layers gives sum A |y| = b h^2 / 4
// exactly, so the fully plastic section carries Mp = fy b h^2 / 4. The moment is largest at the
// first integration point, x1 from the support, so that section reaches Mp first and the tip force
// levels off at Mp / (L - x1), not at Mp / L. Before any fibre yields the tip force follows
// 3 E Iz / L^3 v, Iz that of the layers (b h^3 / 12 (1 - 1 / m^2)). The element corrects its end
// forces once per step and carries the section forces not taken to the next step, so on the
// plateau the end forces stand within a few 1e-5 of the sections' Mp; the section itself holds
// Mp exactly (its envelope).
TEST(FiberBeamColumnEndToEnd, PlasticRectangleLevelsOffWhereTheFirstIntegrationPointReachesMp)
{
    const double b = 0.3, h = 0.5, fy = 2.5e5, L = 2.0;
    const int layers = 6;
    const double Mp = fy * b * h * h / 4;
    const double IzLayers = b * h * h * h / 12 * (1 - 1.0 / (layers * layers));
    const double yOuter = h / 2 - h / (2 * layers);
    const double My = fy * IzLayers / yOuter, k = 3 * E * IzLayers / (L * L * L), vy = My / L / k;
    const int steps = 40;
    for (int points : {3, 5}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 " + Num(L) + " 0 0", "DOF 1" + kFixed,
                                          "Material Bilinear S " + Num(E) + " 0 " + Num(fy)};
        int fibres = 0;
        for (int i = 0; i < layers; ++i)
            for (double z : {-b / 4, b / 4})
                lines.push_back("Fiber UniaxialFiber L" + std::to_string(++fibres) + " " +
                                Num(-h / 2 + (i + 0.5) * h / layers) + " " + Num(z) + " " + Num(b * h / layers / 2) +
                                " S");
        lines.push_back("Section FiberSection R " + std::to_string(fibres) + " L1 L" + std::to_string(fibres));
        lines.push_back("Element FiberBeamColumn C 1 2 " + std::to_string(points) + " R 1e5 0 0");
        lines.push_back("LoadPattern NodalLoad P 2 0 1 0 0 0 0");
        lines.push_back("Analysis AbsDispControl P 1.0 " + Num(10 * vy) + " " + std::to_string(steps) + " 2 UY");
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        ASSERT_EQ(elements.Steps(), steps);

        const double x1 = Gauss_Legendre(points, 0.0, L).GetLocations()[0];
        const double plateau = Mp / (L - x1);
        ASSERT_GT(plateau, 1.02 * Mp / L);  // the two answers are told apart
        for (int s = 0; s < steps; ++s) {
            SCOPED_TRACE(s + 1);
            const double v = 10 * vy * (s + 1) / steps;
            EXPECT_NEAR(nodes.Disp(s, 1, 1), v, 1e-12);
            const double MzIs = elements.At(s, 0, R::Force(MzI)), MzJs = elements.At(s, 0, R::Force(MzJ));
            const double V = -(MzIs + MzJs) / L;
            if (v <= 0.75 * vy) {
                EXPECT_NEAR(V, k * v, 1e-9 * k * vy);
            }
            EXPECT_LE(V, plateau * (1 + 1e-4));
            if (s >= steps - 10) {
                EXPECT_NEAR(V, plateau, 1e-4 * plateau);
                const double s1 = x1 / L;
                EXPECT_NEAR((s1 - 1) * MzIs + s1 * MzJs, Mp, 1e-4 * Mp);
                EXPECT_GT(elements.At(s, 0, R::kHystereticEnergy), 0.0);
            }
        }
        // The envelope row of the first point: its largest moment is Mp.
        char row[64];
        std::snprintf(row, sizeof row, "  R     1       %9.3E", Mp);
        EXPECT_NE(run.ReadText(".ElemEnvelope").find(row), std::string::npos) << row;
    }
}

// Input that cannot make a fibre member stops the run (status 1) with a message naming the
// element, on the console and in the echo, before any matrix is formed on it.
TEST(FiberBeamColumnEndToEnd, FibreMemberInputThatCannotBeBuiltIsRefused)
{
    // "No rule of n integration points is provided", on standard output.
    const std::string notProvidedText = "目前沒有提供";
    const std::string pointsText = "個積分點";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
        std::string console;  // what standard output must hold as well
    } cases[] = {
        {"a section that is not a fibre section",
         {FiberLine("F", "1", "2", 3, "", "BC")},
         "Section assigned error in Element F!\nSection: BC is a BCSection; a FiberBeamColumn element takes a "
         "FiberSection!\nExit execute!",
         ""},
        {"a section that does not exist",
         {FiberLine("F", "1", "2", 3, "", "XX")},
         "Section assigned error in Element F!\nExit execute!",
         ""},
        {"one integration point",
         {FiberLine("F", "1", "2", 1)},
         "Integration points assigned error in Element F!\nNoOfIntgPts=1 is not provided; give 2 to 9!\nExit execute!",
         notProvidedText + "1" + pointsText + "\n"},
        {"ten integration points (given as -10)",
         {FiberLine("F", "1", "2", -10)},
         "Integration points assigned error in Element F!\nNoOfIntgPts=10 is not provided; give 2 to 9!\nExit "
         "execute!",
         notProvidedText + "10" + pointsText + "\n"},
        {"coincident nodes",
         {"Node 3 3 0 0", FiberLine("F", "2", "3", 3)},
         "End nodes 2 and 3 of Element F are at the same position!\nExit execute!",
         ""},
        {"rigid end zones as long as the member",
         {"RigidEndZone RZ 1.5 1.5", FiberLine("F", "1", "2", 3, " RZ")},
         "RigidEndZone RZ of Element F is not shorter than the member!\nExit execute!",
         ""},
        {"unknown rigid end zone",
         {FiberLine("F", "1", "2", 3, " RQ")},
         "RigidEndZone assigned error in Element F!\nRigidEndZone: RQ doesn't exist!\nExit execute!",
         ""},
        {"unknown load case",
         {FiberLine("F", "1", "2", 3, " 0 0 1 LC 1.0")},
         "ElemLoadCase assigned error in Element F!\nLoadCase: LC doesn't exist!\nExit execute!",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = ElasticSectionLines();
        lines.insert(lines.end(), {"Node 1 0 0 0", "Node 2 3 0 0", "DOF 1" + kFixed});
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("LoadPattern NodalLoad P 2 0 -10");
        lines.push_back("Analysis LoadControl P 1.0 1");
        const EngineRun run = EngineRun::Run(InputFile(lines));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.message), std::string::npos);
        EXPECT_NE(run.out.find(c.console), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("matri"), std::string::npos) << run.err;
    }
}

// P-delta: a fibre cantilever column (h = 3, GeoK 1, no shear deformation) carries N = 1000 in
// compression from a gravity analysis, then a lateral force H. With geometric nonlinearity the
// axial force lowers the sway stiffness by N / h: u = H / (3 E Iz / h^3 - N / h), and the base
// moment is H h + N u; without it (code 0) the stiffness stays 3 E Iz / h^3.
TEST(FiberBeamColumnEndToEnd, AxialCompressionLowersTheSwayStiffnessByNOverH)
{
    const double h = 3.0, Nc = 1000.0, H = 10.0, k = 3 * E * Iz / (h * h * h);
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        std::vector<std::string> lines = ElasticSectionLines();
        lines.insert(lines.end(),
                     {"Node 1 0 0 0", "Node 2 0 " + Num(h) + " 0", "DOF 1" + kFixed, "DOF 2 0 0 -1 -1 -1 0",
                      "Element FiberBeamColumn C 1 2 4 FS " + Num(G * Jt) + " 0 0 0 1",
                      "LoadPattern NodalLoad DEAD 2 0 " + Num(-Nc), "LoadPattern NodalLoad PUSH 2 " + Num(H),
                      "ControlData GeometricNL " + std::to_string(code), "Analysis Gravity DEAD 1.0",
                      "Analysis LoadControl PUSH 1.0 4"});
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        ASSERT_EQ(nodes.Steps(), 5);
        const double u = code == 0 ? H / k : H / (k - Nc / h);
        EXPECT_NEAR(nodes.Disp(4, 1, 0), u, 1e-9 * u);
        EXPECT_NEAR(nodes.Disp(4, 1, 1), -Nc * h / (E * Ar), 1e-15);
        const double base = code == 0 ? H * h : H * h + Nc * u;
        EXPECT_NEAR(elements.At(4, 0, R::Force(MzI)), base, 1e-9 * base);
        EXPECT_NEAR(elements.At(4, 0, R::Force(N)), -Nc, 1e-9);
    }
}

// A fibre column (h = 3, along Y, elastic, no shear deformation) fixed at its base, its top
// guided (only UX free) and carrying a mass m: a single degree of freedom of stiffness
// k = 12 E Iz / h^3 under a ground acceleration along X. Its Newmark history (average
// acceleration) equals the textbook recurrence for m u'' + c u' + k u = -m ag, undamped and with
// stiffness-proportional damping c = beta k, whose damping forces come from the element's basic
// stiffness.
TEST(FiberBeamColumnEndToEnd, GuidedColumnUnderGroundMotionFollowsTheAverageAccelerationRecurrence)
{
    const double h = 3.0, m = 10.0, k = 12 * E * Iz / (h * h * h), dt = 0.005;
    const int steps = 150;
    const auto ground = [](double t) { return 2.0 * std::sin(40.0 * t) + 1.0; };
    for (double beta : {0.0, 0.002}) {
        SCOPED_TRACE(beta);
        std::vector<std::pair<double, double>> samples;
        for (int i = 0; i <= steps + 2; ++i) samples.push_back({i * dt, ground(i * dt)});
        std::vector<std::string> lines = ElasticSectionLines();
        lines.insert(lines.end(),
                     {"Node 1 0 0 0", "Node 2 0 " + Num(h) + " 0", "DOF 1" + kFixed, "DOF 2 0 -1 -1 -1 -1 -1",
                      "Mass 2 " + Num(m), "Element FiberBeamColumn C 1 2 3 FS " + Num(G * Jt) + " 0 0",
                      "LoadPattern GroundAccel EQ eq.txt 1 1",
                      "Analysis Dynamic Newmark EQ 1 None 0 None 0 " + Num(dt) + " " + std::to_string(steps) + " 0 " +
                          Num(beta)});
        const EngineRun run = EngineRun::Run(InputFile(lines), "MODEL", {{"eq.txt", dynamic_results::Record(samples)}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        ASSERT_EQ(nodes.Steps(), steps);

        // u, v, a at rest at t = 0 (the motion starts from the ground's rest, as the method takes
        // it); each step by the incremental average-acceleration rule.
        const auto ag = [&](int i) { return i == 0 ? 0.0 : ground(i * dt); };
        const double c = beta * k, kHat = k + 2 * c / dt + 4 * m / (dt * dt);
        double u = 0, v = 0, a = 0, peak = 0;
        std::vector<double> us;
        for (int i = 1; i <= steps; ++i) {
            const double dpHat = -m * (ag(i) - ag(i - 1)) + (4 * m / dt + 2 * c) * v + 2 * m * a;
            const double du = dpHat / kHat, dv = 2 / dt * du - 2 * v, da = 4 / (dt * dt) * du - 4 / dt * v - 2 * a;
            u += du, v += dv, a += da;
            us.push_back(u);
            peak = std::max(peak, std::fabs(u));
        }
        for (int i = 0; i < steps; ++i)
            EXPECT_NEAR(nodes.Disp(i, 1, 0), us[static_cast<std::size_t>(i)], 1e-9 * peak) << i;
        const double damping = elements.At(steps - 1, 0, R::kDampingEnergy);
        if (beta == 0.0)
            EXPECT_EQ(damping, 0.0);
        else
            EXPECT_GT(damping, 0.0);
    }
}

// The command's tokens reach the element by their rules: the point count and the rigidities as
// magnitudes, GeoK 1 only for "1", OutCode 1 for any non-zero integer, the name and the group
// names in upper case; the echo shows them.
TEST(FiberBeamColumnEndToEnd, CommandTokensReachTheElementAndItsEcho)
{
    struct Case {
        std::string tokens;
        std::string echo;
    } cases[] = {
        {"Element FiberBeamColumn f1 1 2 -3 FS -16000 -9e5 -6e5 0 2 2 0 0 eg fg 30",
         "   F1        FiberBeamColumn  I=1 J=2 Sec.=FS NoOfIntgPts=3 GJ=16000.000 \n"
         "                              yGA=900000.000 zGA=600000.000 \n"
         "                              REZ=None E_Gp=EG F_Gp=FG GeoK=0 OutCode=1 PhiY=30\n"},
        {"Element FiberBeamColumn F2 1 2 9 FS 1 2 3 RZ 1 0",
         "   F2        FiberBeamColumn  I=1 J=2 Sec.=FS NoOfIntgPts=9 GJ=1.000     \n"
         "                              yGA=2.000     zGA=3.000     \n"
         "                              REZ=RZ E_Gp=0 F_Gp=0 GeoK=1 OutCode=0 PhiY=0 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens);
        std::vector<std::string> lines = ElasticSectionLines();
        lines.insert(lines.end(), {"Node 1 0 0 0", "Node 2 3 0 0", "DOF 1" + kFixed, "RigidEndZone RZ 0.2 0.2",
                                   c.tokens, "LoadPattern NodalLoad P 2 0 -10", "Analysis LoadControl P 1.0 1"});
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.echo), std::string::npos) << run.ReadText(".Echo");
    }
}
