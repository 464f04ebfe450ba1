// Beam-column frames run by the engine program from an input file, checked against closed-form
// results: cantilevers with shear deformation in every orientation and roll, beams under element
// loads given as fixed-end forces, a portal frame's sway stiffness, rigid end zones, a fixed-fixed
// beam whose plastic hinges form and collapse under load control, displacement control and
// pushover, yielding end springs, an interaction surface under axial force, P-delta, the portal
// frame example, and refused input.
//
// Element records (200 doubles per element per output step) hold the hinge codes at 1 to 8 and,
// for component i, the deformation at 9 + 2i and the force at 10 + 2i; the components are
// Mz_I, Mz_J, My_I, My_J, Vy_I, Vy_J, Vz_I, Vz_J, axial, torsion. The end moments are the basic
// forces: counterclockwise about the local axis at both ends, like the end rotations.

#include "AnalysisMethod/StaticResults.h"

#include "support/InputLines.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace static_results;

using namespace input_lines;

namespace {

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Scaled(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

// Record positions of component i.
int ForceAt(int i) { return 10 + 2 * i; }
int DeformationAt(int i) { return 9 + 2 * i; }
enum Component { MzI = 0, MzJ, MyI, MyJ, VyI, VyJ, VzI, VzJ, Axial, Torsion };

// Steel section of the elastic tests: Iz differs from Iy and the shear areas differ, so a mix-up
// of the two planes shows. G = E / (2 (1 + nu)).
constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
constexpr double Ar = 0.02, Iz = 4.0e-4, Iy = 1.5e-4, Jt = 2.0e-4, Avy = 0.012, Avz = 0.008;

// "Section BCSection <name> <material> 0 A Iz Iy J Sz Sy Avy Avz"
std::string SectionLine(const std::string& name, const std::string& material, double A, double iz, double iy, double J,
                        double sz, double sy, double avy, double avz)
{
    return "Section BCSection " + name + " " + material + " 0 " + Num(A) + " " + Num(iz) + " " + Num(iy) + " " +
           Num(J) + " " + Num(sz) + " " + Num(sy) + " " + Num(avy) + " " + Num(avz);
}

const std::string kFixed = " -1 -1 -1 -1 -1 -1";

// One member orientation: node J = node I + L dir; y and z are the member's local axes worked out
// by hand from the documented rule (a member off the Y axis takes y in the plane of its axis and
// global Y; a member along Y takes z in the plane of its axis and global Z), then turned by the
// roll angle about the member's axis.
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
    {"along +Y rolled 90", {0, 1, 0}, 90, {0, 0, 1}, {1, 0, 0}},
    {"along +Z rolled 45", {0, 0, 1}, 45, {-s45, s45, 0}, {-s45, -s45, 0}},
    {"along -X rolled -90", {-1, 0, 0}, -90, {0, 0, 1}, {0, 1, 0}},
};

// The four load cases at the free end of a cantilever, along the member's local axes.
enum LoadKind { ForceY, ForceZ, MomentZ, AxialAndTwist };
constexpr int kLoadKinds = 4;

// Tip translation and rotation (global) of node n at output step s.
Vec Translation(const NodeSteps& nodes, int s, int n)
{
    return {nodes.Disp(s, n, 0), nodes.Disp(s, n, 1), nodes.Disp(s, n, 2)};
}
Vec Rotation(const NodeSteps& nodes, int s, int n)
{
    return {nodes.Disp(s, n, 3), nodes.Disp(s, n, 4), nodes.Disp(s, n, 5)};
}

}  // namespace

// Cantilevers fixed at node I, free at node J, one per orientation and load case, all in one
// model and one load step. In the member's own axes (L = 3, P = 10, M = 7, T = 5, N = 40):
//   force P along y:  v = P L^3 / 3 E Iz + P L / (G Avy),  rotation about z  P L^2 / 2 E Iz
//   force P along z:  w = P L^3 / 3 E Iy + P L / (G Avz),  rotation about y -P L^2 / 2 E Iy
//   moment M about z: rotation M L / E Iz,  v = M L^2 / 2 E Iz (no shear: the shear force is 0)
//   axial N, torque T: elongation N L / E A, twist T L / G J
// Every orientation and roll gives the same local answer, and nothing moves off its plane.
TEST(FrameEndToEnd, CantileverTipUnderEndLoadAndEndMomentWithShearInEveryOrientation)
{
    const double L = 3.0, P = 10.0, M = 7.0, T = 5.0, N = 40.0;
    const Vec base = {1, 2, 3};
    std::vector<std::string> lines = {"Material Elastic STEEL " + Num(E) + " " + Num(nu),
                                      SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, Avy, Avz)};
    int count = 0;
    for (const Orientation& o : kOrientations) {
        const Vec x = o.dir;
        for (int kind = 0; kind < kLoadKinds; ++kind) {
            const std::string a = "A" + std::to_string(count), b = "B" + std::to_string(count);
            lines.push_back(NodeLine(a, base));
            lines.push_back(NodeLine(b, {base[0] + L * x[0], base[1] + L * x[1], base[2] + L * x[2]}));
            lines.push_back("DOF " + a + kFixed);
            std::string element = "Element BeamColumn E" + std::to_string(count) + " " + a + " " + b + " S";
            if (o.roll != 0.0) element += " 0 0 1 0 0 0 0 " + Num(o.roll);
            lines.push_back(element);
            const Vec zero = {0, 0, 0};
            switch (kind) {
            case ForceY: lines.push_back(LoadLine("TIP", b, Scaled(o.y, P), zero)); break;
            case ForceZ: lines.push_back(LoadLine("TIP", b, Scaled(o.z, P), zero)); break;
            case MomentZ: lines.push_back(LoadLine("TIP", b, zero, Scaled(o.z, M))); break;
            case AxialAndTwist: lines.push_back(LoadLine("TIP", b, Scaled(x, N), Scaled(x, T))); break;
            }
            ++count;
        }
    }
    lines.push_back("Analysis LoadControl TIP 1.0 1");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2 * count);
    const ElementSteps elements(run, count);
    ASSERT_EQ(nodes.Steps(), 1);

    const double vP = P * L * L * L / (3 * E * Iz) + P * L / (G * Avy);
    const double wP = P * L * L * L / (3 * E * Iy) + P * L / (G * Avz);
    // The shear part is worth checking: about 3 % of the bending part here.
    ASSERT_GT(P * L / (G * Avy), 0.02 * vP);
    int at = 0;
    for (const Orientation& o : kOrientations) {
        SCOPED_TRACE(o.what);
        const Vec x = o.dir;
        for (int kind = 0; kind < kLoadKinds; ++kind, ++at) {
            SCOPED_TRACE(kind);
            const Vec u = Translation(nodes, 0, 2 * at + 1);
            const Vec r = Rotation(nodes, 0, 2 * at + 1);
            const double tol = 1e-9 * std::max(vP, wP);
            switch (kind) {
            case ForceY:
                EXPECT_NEAR(Dot(u, o.y), vP, tol);
                EXPECT_NEAR(Dot(r, o.z), P * L * L / (2 * E * Iz), tol);
                EXPECT_NEAR(Dot(u, o.z), 0.0, tol);
                EXPECT_NEAR(Dot(u, x), 0.0, tol);
                EXPECT_NEAR(Dot(r, o.y), 0.0, tol);
                // Fixed-end moment P L (clockwise seen from +z at I for a force along +y) and
                // no moment at the free end; the shear force P.
                EXPECT_NEAR(elements.At(0, at, ForceAt(MzI)), -P * L, 1e-9);
                EXPECT_NEAR(elements.At(0, at, ForceAt(MzJ)), 0.0, 1e-9);
                EXPECT_NEAR(std::fabs(elements.At(0, at, ForceAt(VyI))), P, 1e-9);
                break;
            case ForceZ:
                EXPECT_NEAR(Dot(u, o.z), wP, tol);
                EXPECT_NEAR(Dot(r, o.y), -P * L * L / (2 * E * Iy), tol);
                EXPECT_NEAR(Dot(u, o.y), 0.0, tol);
                EXPECT_NEAR(Dot(r, o.z), 0.0, tol);
                EXPECT_NEAR(std::fabs(elements.At(0, at, ForceAt(MyI))), P * L, 1e-9);
                break;
            case MomentZ:
                EXPECT_NEAR(Dot(r, o.z), M * L / (E * Iz), tol);
                EXPECT_NEAR(Dot(u, o.y), M * L * L / (2 * E * Iz), tol);
                EXPECT_NEAR(Dot(u, o.z), 0.0, tol);
                // A uniform moment M along the member.
                EXPECT_NEAR(elements.At(0, at, ForceAt(MzI)), -M, 1e-9);
                EXPECT_NEAR(elements.At(0, at, ForceAt(MzJ)), M, 1e-9);
                break;
            case AxialAndTwist:
                EXPECT_NEAR(Dot(u, x), N * L / (E * Ar), 1e-15);
                EXPECT_NEAR(Dot(r, x), T * L / (G * Jt), 1e-15);
                EXPECT_NEAR(Dot(u, o.y), 0.0, tol);
                EXPECT_NEAR(Dot(u, o.z), 0.0, tol);
                EXPECT_NEAR(elements.At(0, at, ForceAt(Axial)), N, 1e-9);
                EXPECT_NEAR(elements.At(0, at, ForceAt(Torsion)), T, 1e-9);
                EXPECT_NEAR(elements.At(0, at, DeformationAt(Axial)), N * L / (E * Ar), 1e-15);
                break;
            }
        }
    }
}

namespace {

// Index 0..2 of the global axis a unit vector lies along.
int AxisOf(const Vec& v)
{
    for (int a = 0; a < 3; ++a)
        if (std::fabs(std::fabs(v[a]) - 1.0) < 1e-12) return a;
    return -1;
}

// Fixed-end forces of a uniform load w along -y (local, or global when the member's y is +Y) on a
// member of length L: the forces and moments that the fixed supports exert on the loaded member,
// that is wL/2 along +y at both ends, +wL^2/12 about z at I and -wL^2/12 at J. The engine loads
// the nodes with their opposites. Direction flag 1: global axes; 2: the member's local axes.
std::string UniformLoadFEF(const std::string& name, int direction, double w, double L)
{
    const double V = w * L / 2, M = w * L * L / 12;
    return "ElementLoad FEF " + name + " " + std::to_string(direction) + " 0 " + Num(V) + " 0 0 0 " + Num(M) + " 0 " +
           Num(V) + " 0 0 0 " + Num(-M);
}

// An analysis that only records the state the element loads left: gravity with a zero load on a
// node of the model.
std::vector<std::string> RecordOnly(std::vector<std::string> lines, const std::string& node)
{
    lines.push_back("LoadPattern NodalLoad NONE " + node + " 0");
    lines.push_back("Analysis Gravity NONE 1.0");
    return lines;
}

}  // namespace

// A simply supported beam (pin at I, roller at J) under a uniform load w given as fixed-end forces
// through an element load case: end rotations -wL^3/24EI at I and +wL^3/24EI at J about the
// member's z (the beam sags: clockwise at I, counterclockwise at J seen from +z). The element
// output holds the member's end forces, those of its deformation (-wL^2/12 at I, +wL^2/12 at J)
// plus its fixed-end forces: the supports carry no moment, and the section's end rotations,
// which go with the end moments, are 0. The same for the load in global
// axes on a beam along X and in local axes on members along Z, along Y and rolled by 90 degrees
// (where local y is global -X or +Z). The case factors (2 and 1) times LFac 1/3 give 1.
TEST(FrameEndToEnd, SimplySupportedBeamUnderFixedEndForcesRotatesItsEndsByWL3Over24EI)
{
    const double L = 6.0, w = 3.0;
    struct Case {
        const char* what;
        Vec dir;
        double roll;
        int direction;  // of the FEF line
        Vec z;          // the member's local z
    } cases[] = {
        {"along X, global directions", {1, 0, 0}, 0, 1, {0, 0, 1}},
        {"along Z, local directions", {0, 0, 1}, 0, 2, {-1, 0, 0}},
        {"along Y, local directions", {0, 1, 0}, 0, 2, {0, 0, 1}},
        {"along X rolled 90, local directions", {1, 0, 0}, 90, 2, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int axis = AxisOf(c.dir), bendAxis = AxisOf(c.z);
        std::array<bool, 6> pin = {true, true, true, true, true, true}, roller = pin;
        pin[3 + bendAxis] = false;
        roller[3 + bendAxis] = false;
        roller[axis] = false;  // the roller slides along the member
        std::vector<std::string> lines = {
            NodeLine("1", {0, 0, 0}),
            NodeLine("2", Scaled(c.dir, L)),
            DofLine("1", pin),
            DofLine("2", roller),
            "Material Elastic STEEL " + Num(E) + " " + Num(nu),
            SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, 0, 0),
            UniformLoadFEF("W", c.direction, w, L),
            "ElemLoadCase LC W 1.5 W 0.5",
            "Element BeamColumn B 1 2 S 0 0 1 LC 0.5 0 0 " + Num(c.roll),
        };
        const EngineRun run = EngineRun::Run(InputFile(RecordOnly(lines, "1")));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        ASSERT_EQ(nodes.Steps(), 1);
        const double theta = w * L * L * L / (24 * E * Iz);
        EXPECT_NEAR(Dot(Rotation(nodes, 0, 0), c.z), -theta, 1e-9 * theta);
        EXPECT_NEAR(Dot(Rotation(nodes, 0, 1), c.z), theta, 1e-9 * theta);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), 0.0, 1e-9);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)), 0.0, 1e-9);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MyI)), 0.0, 1e-9);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)), w * L / 2, 1e-9);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(VyJ)), w * L / 2, 1e-9);
        EXPECT_NEAR(elements.At(0, 0, DeformationAt(MzI)), 0.0, 1e-12);
        EXPECT_NEAR(elements.At(0, 0, DeformationAt(MzJ)), 0.0, 1e-12);
    }
}

// Rigid end zones of length a at both ends of a simply supported beam (supports at the nodes,
// L0 apart) with a uniform load w over the clear span L = L0 - 2a, given as the fixed-end forces
// of the clear span in local axes: the element carries them to its nodes over the rigid arms.
// The support rotation is half the integral of M / EI over the flexible part (the zones do not
// bend), with M = (wL/2) x - w (x - a)^2 / 2: wL^3/24EI + w a L^2/4EI.
TEST(FrameEndToEnd, FixedEndForcesOfAClearSpanReachTheNodesOverTheRigidEndZones)
{
    const double L0 = 7.0, a = 0.5, L = L0 - 2 * a, w = 3.0;
    const std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 " + Num(L0) + " 0 0",
        "DOF 1 -1 -1 -1 -1 -1 0",
        "DOF 2 0 -1 -1 -1 -1 0",
        "RigidEndZone R " + Num(a) + " " + Num(a),
        "Material Elastic STEEL " + Num(E) + " " + Num(nu),
        SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, 0, 0),
        UniformLoadFEF("W", 2, w, L),
        "ElemLoadCase LC W 1.0",
        "Element BeamColumn B 1 2 S R 0 1 LC 1.0",
    };
    const EngineRun run = EngineRun::Run(InputFile(RecordOnly(lines, "1")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const double theta = w * L * L * L / (24 * E * Iz) + w * a * L * L / (4 * E * Iz);
    EXPECT_NEAR(nodes.Disp(0, 0, 5), -theta, 1e-9 * theta);
    EXPECT_NEAR(nodes.Disp(0, 1, 5), theta, 1e-9 * theta);
}

// A fixed-fixed beam of two members, each carrying its share of a uniform load w as fixed-end
// forces: the midspan deflects by wL^4/384EI and does not rotate. The element output holds the
// member end moments: those of the deformation (6 E I delta / a^2 = wL^2/16 for the half length
// a) plus each member's own fixed-end moment (wa^2/12), the beam's end moment wL^2/12 at the
// supports and the midspan moment wL^2/24 (sagging).
TEST(FrameEndToEnd, FixedFixedBeamUnderFixedEndForcesHasEndMomentsWL2Over12)
{
    const double L = 8.0, w = 2.0, a = L / 2;
    std::vector<std::string> lines = {
        "Node A 0 0 0",
        "Node M " + Num(a) + " 0 0",
        "Node B " + Num(L) + " 0 0",
        "DOF A" + kFixed,
        "DOF B" + kFixed,
        "DOF M -1 0 -1 -1 -1 0",
        "Material Elastic STEEL " + Num(E) + " " + Num(nu),
        SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, 0, 0),
        UniformLoadFEF("W", 2, w, a),
        "ElemLoadCase LC W 1.0",
        "Element BeamColumn LEFT A M S 0 0 1 LC 1.0",
        "Element BeamColumn RIGHT M B S 0 0 1 LC 1.0",
    };
    const EngineRun run = EngineRun::Run(InputFile(RecordOnly(lines, "M")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 3);
    const ElementSteps elements(run, 2);
    const double delta = w * std::pow(L, 4) / (384 * E * Iz);
    EXPECT_NEAR(nodes.Disp(0, 1, 1), -delta, 1e-12 * delta);
    EXPECT_NEAR(nodes.Disp(0, 1, 5), 0.0, 1e-15);
    // Left member: I at the support, J at midspan; right member the mirror image.
    EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), w * L * L / 12, 1e-9);
    EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)), w * L * L / 24, 1e-9);
    EXPECT_NEAR(elements.At(0, 1, ForceAt(MzI)), -w * L * L / 24, 1e-9);
    EXPECT_NEAR(elements.At(0, 1, ForceAt(MzJ)), -w * L * L / 12, 1e-9);
    // The end shears: the support takes w L / 2, the midspan nothing.
    EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)), w * L / 2, 1e-9);
    EXPECT_NEAR(elements.At(0, 0, ForceAt(VyJ)), 0.0, 1e-9);
}

// Sway stiffness of a fixed-base portal frame (columns of height h along Y, a beam of span L along
// X) under a lateral load H at a beam end: k = 24 E Ic / h^3 x (1 + 6r) / (4 + 6r) with
// r = (Ib / L) / (Ic / h), for members without axial and shear deformation (their area is made
// large; what is left of the axial shortening is below 1e-6 of the sway). From a beam of no
// stiffness (two cantilevers, 6 E Ic / h^3) to a rigid one (two fixed-fixed columns, 24 E Ic / h^3).
TEST(FrameEndToEnd, PortalFrameSwayStiffness)
{
    const double h = 3.0, L = 5.0, Ic = 3.0e-4, H = 100.0;
    for (double Ib : {1.0e-4, 6.0e-4, 1.0}) {
        SCOPED_TRACE(Ib);
        const std::vector<std::string> lines = {
            "Node 1 0 0 0",
            "Node 2 0 " + Num(h) + " 0",
            "Node 3 " + Num(L) + " " + Num(h) + " 0",
            "Node 4 " + Num(L) + " 0 0",
            "DOF 1" + kFixed,
            "DOF 4" + kFixed,
            "DOF 2 0 0 -1 -1 -1 0",
            "DOF 3 0 0 -1 -1 -1 0",
            "Material Elastic STEEL " + Num(E) + " " + Num(nu),
            SectionLine("COL", "STEEL", 1.0e4, Ic, Ic, Jt, 1e-3, 1e-3, 0, 0),
            SectionLine("BEAM", "STEEL", 1.0e4, Ib, Ib, Jt, 1e-3, 1e-3, 0, 0),
            "Element BeamColumn C1 1 2 COL",
            "Element BeamColumn B1 2 3 BEAM",
            "Element BeamColumn C2 4 3 COL",
            "LoadPattern NodalLoad WIND 2 " + Num(H),
            "Analysis LoadControl WIND 1.0 1",
        };
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 4);
        const double r = (Ib / L) / (Ic / h);
        const double k = 24 * E * Ic / (h * h * h) * (1 + 6 * r) / (4 + 6 * r);
        EXPECT_NEAR(H / nodes.Disp(0, 1, 0), k, 1e-6 * k);
        EXPECT_NEAR(nodes.Disp(0, 2, 0), nodes.Disp(0, 1, 0), 1e-6 * nodes.Disp(0, 1, 0));
        // The work of the load is stored as strain energy.
        const EnergySteps energy(run);
        EXPECT_NEAR(energy.Strain(0), 0.5 * H * nodes.Disp(0, 1, 0), 1e-8 * H * nodes.Disp(0, 1, 0));
        EXPECT_NEAR(energy.Input(0), energy.Strain(0), 1e-8 * energy.Strain(0));
        // The two columns share the shear.
        const ElementSteps elements(run, 3);
        EXPECT_NEAR(std::fabs(elements.At(0, 0, ForceAt(VyI))) + std::fabs(elements.At(0, 2, ForceAt(VyI))), H,
                    1e-6 * H);
    }
}

// Rigid end zones shorten the flexible length of a cantilever of node-to-node length L0 = 4 with a
// tip force P across it: with zones a at the support and b at the tip the member bends and shears
// over L = L0 - a - b, and the tip zone adds the arm b. At the clear end: deflection
// P L^3 / 3EI + P b L^2 / 2EI + P L / (G Av) and rotation P L^2 / 2EI + P b L / EI; at the node
// the rotation times b more. End moments P (L + b) at the support and P b at the clear tip.
// A beam along X takes its zone lengths along X, a column along Y along Y.
TEST(FrameEndToEnd, RigidEndZonesShortenTheFlexibleLength)
{
    const double L0 = 4.0, P = 5.0;
    struct Case {
        const char* what;
        double a, b;
        Vec dir, y;
    } cases[] = {
        {"beam, zone at the support", 0.6, 0.0, {1, 0, 0}, {0, 1, 0}},
        {"beam, zone at the tip", 0.0, 0.5, {1, 0, 0}, {0, 1, 0}},
        {"beam, zones at both ends", 0.6, 0.5, {1, 0, 0}, {0, 1, 0}},
        {"column, zones at both ends", 0.6, 0.5, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int axis = AxisOf(c.dir);
        double zone[6] = {0, 0, 0, 0, 0, 0};
        zone[2 * axis] = c.a;
        zone[2 * axis + 1] = c.b;
        std::string zoneLine = "RigidEndZone R";
        for (double z : zone) zoneLine += " " + Num(z);
        const std::vector<std::string> lines = {
            "Node 1 0 0 0",
            NodeLine("2", Scaled(c.dir, L0)),
            "DOF 1" + kFixed,
            zoneLine,
            "Material Elastic STEEL " + Num(E) + " " + Num(nu),
            SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, Avy, Avz),
            "Element BeamColumn B 1 2 S R",
            LoadLine("TIP", "2", Scaled(c.y, P), {0, 0, 0}),
            "Analysis LoadControl TIP 1.0 1",
        };
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        const double L = L0 - c.a - c.b, b = c.b, EI = E * Iz;
        const double endDeflection = P * L * L * L / (3 * EI) + P * b * L * L / (2 * EI) + P * L / (G * Avy);
        const double endRotation = P * L * L / (2 * EI) + P * b * L / EI;
        EXPECT_NEAR(Dot(Translation(nodes, 0, 1), c.y), endDeflection + endRotation * b, 1e-12);
        EXPECT_NEAR(nodes.Disp(0, 1, 5), endRotation, 1e-12);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), -P * (L + b), 1e-9);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)), P * b, 1e-9);
    }
}

namespace {

// A fixed-fixed beam of span L = 8 in four members (nodes N0 to N4 along X) on a bilinear
// section: "Section BCSection" on a "Bilinear" material builds plastic hinges at the member ends
// with the yield moment Mp = Sz fy. The uniform load w is lumped at the three inner nodes as
// w L / 4 each, so the closed forms are those of three equal point loads at L/4, L/2 and 3L/4:
//   elastic:   support moment 5 w L^2 / 64, midspan moment 3 w L^2 / 64 (their sum is the simple
//              span moment w L^2 / 8 at every load), midspan deflection w L^4 / 384 EI (as for a
//              uniform load);
//   the support hinges form at w1 = 64 Mp / 5 L^2 (= 0.8 wc);
//   then the beam is simply supported under end moments Mp: the midspan deflects further by
//   19 (w - w1) L^4 / 1536 EI, and the midspan moment w L^2 / 8 - Mp reaches Mp at
//   wc = 16 Mp / L^2, the mechanism load of the uniform load as well (virtual work of the
//   lumped loads: w L^2 theta / 4 = 4 Mp theta).
// The hardening ratio 0 reads as 1e-6: past the mechanism the load grows by a millionth of the
// elastic stiffness only.
constexpr double kSpan = 8.0, kFy = 2.5e5, kSz = 1.0e-3, kMp = kFy * kSz;
constexpr double kWc = 16 * kMp / (kSpan * kSpan), kW1 = 0.8 * kWc;
constexpr double kEI = E * Iz;
constexpr double kDelta1 = kW1 * kSpan * kSpan * kSpan * kSpan / (384 * kEI);
constexpr double kDeltaC = kDelta1 + 19 * (kWc - kW1) * kSpan * kSpan * kSpan * kSpan / (1536 * kEI);

// The closed-form load w that holds the midspan at deflection d (downward, d >= 0).
double LoadAtDeflection(double d)
{
    const double L4 = std::pow(kSpan, 4);
    if (d <= kDelta1) return 384 * kEI * d / L4;
    if (d <= kDeltaC) return kW1 + (d - kDelta1) * 1536 * kEI / (19 * L4);
    return kWc;
}

double DeflectionAtLoad(double w)
{
    const double L4 = std::pow(kSpan, 4);
    if (w <= kW1) return w * L4 / (384 * kEI);
    return kDelta1 + 19 * (w - kW1) * L4 / (1536 * kEI);
}

std::vector<std::string> HingedBeam(const std::string& analysis)
{
    std::vector<std::string> lines;
    for (int k = 0; k <= 4; ++k) lines.push_back("Node N" + std::to_string(k) + " " + Num(k * kSpan / 4) + " 0 0");
    lines.push_back("DOF N0" + kFixed);
    lines.push_back("DOF N4" + kFixed);
    for (int k = 1; k <= 3; ++k) lines.push_back("DOF N" + std::to_string(k) + " -1 0 -1 -1 -1 0");
    lines.push_back("Material Bilinear STEEL " + Num(E) + " 0 " + Num(kFy) + " -" + Num(kFy) + " " + Num(nu));
    lines.push_back(SectionLine("HINGED", "STEEL", Ar, Iz, Iy, Jt, kSz, kSz, 0, 0));
    for (int k = 0; k < 4; ++k)
        lines.push_back("Element BeamColumn M" + std::to_string(k + 1) + " N" + std::to_string(k) + " N" +
                        std::to_string(k + 1) + " HINGED");
    // The reference load: w = wc lumped.
    for (int k = 1; k <= 3; ++k)
        lines.push_back("LoadPattern NodalLoad W N" + std::to_string(k) + " 0 " + Num(-kWc * kSpan / 4));
    lines.push_back(analysis);
    return lines;
}

// The load w that the end moments of a step balance: support plus midspan moment = w L^2 / 8.
double LoadFromMoments(const ElementSteps& elements, int s)
{
    return 8 * (std::fabs(elements.At(s, 0, ForceAt(MzI))) + std::fabs(elements.At(s, 1, ForceAt(MzJ)))) /
           (kSpan * kSpan);
}

}  // namespace

// Load control to 0.96 wc in 32 steps of 0.03 wc: elastic to step 26, the support hinges form in
// step 27 (0.81 wc > w1 = 0.8 wc), and the midspan follows the bilinear deflection path; the
// support moments stay at Mp.
TEST(FrameEndToEnd, FixedFixedBeamWithBilinearHingesUnderLoadControl)
{
    const EngineRun run = EngineRun::Run(InputFile(HingedBeam("Analysis LoadControl W 0.96 32")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "K is modified"), 1) << run.out;
    EXPECT_NE(run.out.find(" K is modified at step 27 "), std::string::npos) << run.out;
    const NodeSteps nodes(run, 5);
    const ElementSteps elements(run, 4);
    ASSERT_EQ(nodes.Steps(), 32);
    for (int s = 0; s < 32; ++s) {
        SCOPED_TRACE(s + 1);
        const double w = 0.03 * (s + 1) * kWc;
        EXPECT_NEAR(-nodes.Disp(s, 2, 1), DeflectionAtLoad(w), 1e-5 * kDeltaC);
        EXPECT_NEAR(LoadFromMoments(elements, s), w, 1e-9 * kWc);
        const double support = std::min(5 * w * kSpan * kSpan / 64, kMp);
        EXPECT_NEAR(elements.At(s, 0, ForceAt(MzI)), support, 1e-5 * kMp);
        EXPECT_NEAR(elements.At(s, 3, ForceAt(MzJ)), -support, 1e-5 * kMp);
        const bool hinged = w > kW1;
        EXPECT_EQ(elements.At(s, 0, 1) != 0.0, hinged);  // Mz_I code at the left support
        EXPECT_EQ(elements.At(s, 3, 2) != 0.0, hinged);  // Mz_J code at the right support
        EXPECT_EQ(elements.At(s, 1, 2), 0.0);            // midspan still elastic
    }
}

// Displacement control of the midspan to three times its deflection at collapse: the load that
// the end moments balance follows the closed-form load-deflection path through both hinge events
// and stays at wc = 16 Mp / L^2 once the midspan hinge has formed; the three hinges yield, the
// quarter points stay elastic.
TEST(FrameEndToEnd, FixedFixedBeamWithBilinearHingesCollapsesUnderDisplacementControl)
{
    const int steps = 60;
    const double target = -3 * kDeltaC;
    const EngineRun run = EngineRun::Run(
        InputFile(HingedBeam("Analysis AbsDispControl W 1.0 " + Num(target) + " " + std::to_string(steps) + " N2 UY")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "K is modified"), 2) << run.out;
    const NodeSteps nodes(run, 5);
    const ElementSteps elements(run, 4);
    ASSERT_EQ(nodes.Steps(), steps);
    double largest = 0.0;
    for (int s = 0; s < steps; ++s) {
        SCOPED_TRACE(s + 1);
        const double d = -target * (s + 1) / steps;
        EXPECT_NEAR(-nodes.Disp(s, 2, 1), d, 1e-12);
        const double w = LoadFromMoments(elements, s);
        EXPECT_NEAR(w, LoadAtDeflection(d), 1e-5 * kWc);
        largest = std::max(largest, w);
    }
    EXPECT_NEAR(largest, kWc, 1e-5 * kWc);
    const int last = steps - 1;
    EXPECT_NEAR(elements.At(last, 0, ForceAt(MzI)), kMp, 1e-5 * kMp);
    EXPECT_NEAR(elements.At(last, 1, ForceAt(MzJ)), kMp, 1e-5 * kMp);  // sagging
    EXPECT_NE(elements.At(last, 0, 1), 0.0);
    EXPECT_NE(elements.At(last, 1, 2), 0.0);
    EXPECT_NE(elements.At(last, 2, 1), 0.0);
    EXPECT_NE(elements.At(last, 3, 2), 0.0);
    EXPECT_EQ(elements.At(last, 0, 2), 0.0);
    EXPECT_EQ(elements.At(last, 3, 1), 0.0);
    // Plastic rotation accumulates at the hinges only.
    EXPECT_GT(std::fabs(elements.At(last, 0, 29)), 0.0);
    EXPECT_EQ(elements.At(last, 0, 32), 0.0);
}

// A pushover of the same beam to three times the collapse deflection in 50 steps of 0.06 of it
// records the capacity curve at its break points only: the first step, the steps in which the
// support hinges (d1 = 0.457 of the collapse deflection, step 8) and the midspan hinge (step 17)
// form, and the last step, each on the closed-form load-deflection path.
TEST(FrameEndToEnd, PushoverOfTheHingedBeamRecordsItsCapacityCurveAtTheHingeEvents)
{
    const int steps = 50;
    const double target = -3 * kDeltaC;
    const EngineRun run = EngineRun::Run(
        InputFile(HingedBeam("Analysis Pushover W 1.0 " + Num(target) + " " + std::to_string(steps) + " N2 UY")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find(" Pushover Analysis has succeeded!\n Total output steps: 4"), std::string::npos) << run.out;
    const NodeSteps nodes(run, 5);
    const ElementSteps elements(run, 4);
    ASSERT_EQ(nodes.Steps(), 4);
    const int recorded[4] = {1, 8, 17, 50};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(recorded[s]);
        EXPECT_EQ(nodes.Step(s), recorded[s]);
        const double d = -target * recorded[s] / steps;
        EXPECT_NEAR(-nodes.Disp(s, 2, 1), d, 1e-12);
        EXPECT_NEAR(LoadFromMoments(elements, s), LoadAtDeflection(d), 1e-5 * kWc);
    }
}

// A cantilever (L = 2, fixed at I) on a "Section BCSection" with a "Bilinear02" material: the end
// springs of the section follow the material with the moment divided by Sz as stress, so the
// spring at the support yields at My = fy Sz, when the tip force reaches Py = My / L. A yielded
// spring with tangent SHR E makes the member as flexible at that end as one of modulus SHR E, so
// the tip stiffness 3 E I / L^3 drops to SHR times that; the spring at the free end carries no
// moment and stays elastic. Displacement control of the tip to five times its yield deflection:
// the tip force (the support moment over L) follows min(k v, Py + SHR k (v - vy)).
TEST(FrameEndToEnd, CantileverOnBilinearEndSpringsYieldsAtFyTimesSz)
{
    const double L = 2.0, fy = 2.5e5, Sz = 1.0e-3, SHR = 0.02, My = fy * Sz, Py = My / L;
    const double k = 3 * E * Iz / (L * L * L), vy = Py / k;
    const int steps = 18;  // yield within step 4
    const std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 " + Num(L) + " 0 0",
        "DOF 1" + kFixed,
        "DOF 2 -1 0 -1 -1 -1 0",
        "Material Bilinear02 SPRING " + Num(E) + " " + Num(SHR) + " " + Num(fy),
        SectionLine("S", "SPRING", Ar, Iz, Iy, Jt, Sz, Sz, 0, 0),
        "Element BeamColumn B 1 2 S",
        "LoadPattern NodalLoad P 2 0 10",
        "Analysis AbsDispControl P 1.0 " + Num(5 * vy) + " " + std::to_string(steps) + " 2 UY",
    };
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "K is modified"), 1) << run.out;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(nodes.Steps(), steps);
    for (int s = 0; s < steps; ++s) {
        SCOPED_TRACE(s + 1);
        const double v = 5 * vy * (s + 1) / steps;
        EXPECT_NEAR(nodes.Disp(s, 1, 1), v, 1e-15);
        const double P = std::min(k * v, Py + SHR * k * (v - vy));
        EXPECT_NEAR(-elements.At(s, 0, ForceAt(MzI)) / L, P, 1e-9 * Py);
        EXPECT_NEAR(elements.At(s, 0, ForceAt(MzJ)), 0.0, 1e-9 * My);
        EXPECT_EQ(elements.At(s, 0, 1) != 0.0, v > vy);  // spring code at the support
        EXPECT_EQ(elements.At(s, 0, 2), 0.0);            // free end
    }
}

// A cantilever column (h = 3 along Y, fixed base) on a bilinear hinge section with a "Steel"
// interaction surface of break points (p, m) = (0.15, 1) in both directions: the yield moment at
// an axial force N is Mp for |N| / Py <= 0.15 and 1.18 Mp (1 - |N| / Py) beyond (a straight line
// from the break point to zero moment at Py = A fy). Gravity puts N on the column first, then
// displacement control pushes the top sideways: the lateral force levels off at M(N) / h, and the
// hinge shows its yield code and plastic rotation whatever the axial force made of its capacity.
TEST(FrameEndToEnd, InteractionSurfaceLowersTheHingeMomentUnderAxialForce)
{
    const double h = 3.0, fy = 2.5e5, Sz = 1.0e-3, Mp = fy * Sz, Py = Ar * fy;
    const double k = 3 * E * Iz / (h * h * h);
    for (double ratio : {0.0, 0.1, 0.5}) {
        SCOPED_TRACE(ratio);
        const double N = ratio * Py;
        const double m = ratio <= 0.15 ? 1.0 : 1.0 - (ratio - 0.15) / 0.85;
        const double Hy = m * Mp / h, target = 4 * Hy / k;
        const std::vector<std::string> lines = {
            "Node 1 0 0 0",
            "Node 2 0 " + Num(h) + " 0",
            "DOF 1" + kFixed,
            "DOF 2 0 0 -1 -1 -1 0",
            "Material Bilinear STEEL " + Num(E) + " 0 " + Num(fy) + " -" + Num(fy) + " " + Num(nu),
            "InteractionSurface Steel AISC 1 0.15 1 0.15",
            "Section BCSection COL STEEL AISC " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " + Num(Jt) + " " +
                Num(Sz) + " " + Num(Sz) + " 0 0",
            "Element BeamColumn C 1 2 COL",
            "LoadPattern NodalLoad DEAD 2 0 " + Num(-N),
            "LoadPattern NodalLoad PUSH 2 10",
            "Analysis Gravity DEAD 1.0",
            "Analysis AbsDispControl PUSH 1.0 " + Num(target) + " 40 2 UX",
        };
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const ElementSteps elements(run, 1);
        ASSERT_EQ(elements.Steps(), 41);  // gravity's step 0, then the pushes
        EXPECT_NEAR(elements.At(0, 0, ForceAt(Axial)), -N, 1e-9 * Py);
        double largest = 0.0;
        for (int s = 1; s < 41; ++s) largest = std::max(largest, std::fabs(elements.At(s, 0, ForceAt(MzI))));
        EXPECT_NEAR(largest / h, Hy, 1e-3 * Hy);
        // The base hinge yields, and the column turns about it as a rigid body: plastic rotation
        // (target - vy) / h with the elastic deflection vy = Hy / k at yield.
        EXPECT_EQ(elements.At(40, 0, 1), 1.0);
        EXPECT_NEAR(elements.At(40, 0, 29), (target - Hy / k) / h, 1e-3 * target / h);
        EXPECT_NEAR(elements.At(40, 0, ForceAt(Axial)), -N, 1e-9 * Py);
    }
}

// P-delta: a cantilever column (h = 3, GeoK 1) carries N = 1000 in compression from a gravity
// analysis, then a lateral force H. With the geometric-nonlinearity code 1 or 2 the axial force
// lowers the sway stiffness by N / h: u = H / (3 E I / h^3 - N / h), and the column's bending
// carries the lateral force plus the P-delta shear N u / h, so the base moment is H h + N u.
// With code 0 the stiffness stays 3 E I / h^3.
TEST(FrameEndToEnd, AxialCompressionLowersTheSwayStiffnessByNOverH)
{
    const double h = 3.0, N = 1000.0, H = 10.0, k = 3 * E * Iz / (h * h * h);
    for (int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        const std::vector<std::string> lines = {
            "Node 1 0 0 0",
            "Node 2 0 " + Num(h) + " 0",
            "DOF 1" + kFixed,
            "DOF 2 0 0 -1 -1 -1 0",
            "Material Elastic STEEL " + Num(E) + " " + Num(nu),
            SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, 0, 0),
            "Element BeamColumn C 1 2 S 0 1",
            "LoadPattern NodalLoad DEAD 2 0 " + Num(-N),
            "LoadPattern NodalLoad PUSH 2 " + Num(H),
            "ControlData GeometricNL " + std::to_string(code),
            "Analysis Gravity DEAD 1.0",
            "Analysis LoadControl PUSH 1.0 4",
        };
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 2);
        const ElementSteps elements(run, 1);
        ASSERT_EQ(nodes.Steps(), 5);
        const double u = code == 0 ? H / k : H / (k - N / h);
        EXPECT_NEAR(nodes.Disp(4, 1, 0), u, 1e-9 * u);
        EXPECT_NEAR(nodes.Disp(4, 1, 1), -N * h / (E * Ar), 1e-15);
        const double base = code == 0 ? H * h : H * h + N * u;
        EXPECT_NEAR(elements.At(4, 0, ForceAt(MzI)), base, 1e-9 * base);
        EXPECT_NEAR(elements.At(4, 0, ForceAt(Axial)), -N, 1e-9);
    }
}

// The bundled portal frame example gives the closed-form answers written in its comments.
TEST(FrameEndToEnd, ExamplePortalFrameSwaysAsItsCommentsSay)
{
    const EngineRun run = EngineRun::Run(ReadFileText(TestPaths::Examples() + "/frame_portal.ipt"), "frame_portal");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const double h = 4.0, H = 42.0, kc = 2.0e8 * 2.0e-4 / h, r = (2.0e8 * 3.0e-4 / 6.0) / kc;
    const double k = 24 * kc / (h * h) * (1 + 6 * r) / (4 + 6 * r);
    ASSERT_NEAR(k, 10500.0, 1e-9);
    const NodeSteps nodes(run, 4);
    const ElementSteps elements(run, 3);
    ASSERT_EQ(nodes.Steps(), 4);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s + 1);
        const double share = (s + 1) / 4.0;
        const double u = share * H / k;
        for (int n : {1, 2}) {
            EXPECT_NEAR(nodes.Disp(s, n, 0), u, 1e-6 * 4.0e-3);
            EXPECT_NEAR(nodes.Disp(s, n, 5), -3 * (u / h) / (2 + 3 * r), 1e-6 * 6.0e-4);
        }
        const double base = share * H * h / 2 * (1 + 3 * r) / (1 + 6 * r);
        const double top = share * H * h / 2 * 3 * r / (1 + 6 * r);
        for (int column : {0, 2}) {
            EXPECT_NEAR(elements.At(s, column, ForceAt(MzI)), base, 1e-6 * 48.0);
            EXPECT_NEAR(elements.At(s, column, ForceAt(MzJ)), top, 1e-6 * 48.0);
            EXPECT_NEAR(std::fabs(elements.At(s, column, ForceAt(VyI))), share * H / 2, 1e-6 * 21.0);
        }
        EXPECT_NEAR(elements.At(s, 1, ForceAt(MzI)), -top, 1e-6 * 48.0);
        EXPECT_NEAR(elements.At(s, 1, ForceAt(MzJ)), -top, 1e-6 * 48.0);
    }
    // The numbers of the comments, at the last step.
    EXPECT_NEAR(nodes.Disp(3, 1, 0), 4.0e-3, 1e-9);
    EXPECT_NEAR(nodes.Disp(3, 1, 5), -6.0e-4, 1e-9);
    EXPECT_NEAR(elements.At(3, 0, ForceAt(MzI)), 48.0, 1e-4);
    EXPECT_NEAR(elements.At(3, 0, ForceAt(MzJ)), 36.0, 1e-4);
    EXPECT_NEAR(elements.At(3, 1, ForceAt(MzI)), -36.0, 1e-4);
    EXPECT_NEAR(elements.At(3, 0, ForceAt(Axial)), 12.0, 1e-4);
    EXPECT_NEAR(elements.At(3, 2, ForceAt(Axial)), -12.0, 1e-4);
    EXPECT_NEAR(elements.At(3, 1, ForceAt(Axial)), -21.0, 1e-4);
    // The element text output and the named node history.
    const std::string text = run.ReadText(".Element");
    EXPECT_NE(text.find("  BeamColumn Element\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  C1     "), std::string::npos) << text;
    ASSERT_TRUE(std::filesystem::exists(run.folder / "sway.txt"));
    const std::string sway = ReadFileText(run.folder / "sway.txt");
    EXPECT_NE(sway.find("  2        4.000     4.000E-03"), std::string::npos) << sway;
    EXPECT_NE(sway.find("  3        4.000     4.000E-03"), std::string::npos) << sway;
}

// Frame input the engine cannot build stops the run with a message naming the element (exit
// status 1, the message on the error stream and in the echo), never with a crash or a matrix
// error: a fibre section on a beam-column element (it has three components, the element drives
// six), coincident end nodes, rigid end zones as long as the member, an unknown load case.
TEST(FrameEndToEnd, FrameInputThatCannotBeBuiltIsRefused)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {"fibre section",
         {"Fiber UniaxialFiber F1 0.1 0.1 0.01 STEEL", "Fiber UniaxialFiber F2 -0.1 0.1 0.01 STEEL",
          "Fiber UniaxialFiber F3 -0.1 -0.1 0.01 STEEL", "Fiber UniaxialFiber F4 0.1 -0.1 0.01 STEEL",
          "Section FiberSection FS 4 F1 F4", "Element BeamColumn B 1 2 FS"},
         "Section assigned error in Element B!\nSection: FS is a FiberSection; a BeamColumn element takes a "
         "BCSection, BCSection02 or BCSection03!\nExit execute!"},
        {"coincident nodes",
         {"Node 3 3 0 0", SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, Avy, Avz),
          "Element BeamColumn B 2 3 S"},
         "End nodes 2 and 3 of Element B are at the same position!\nExit execute!"},
        {"rigid end zones as long as the member",
         {"RigidEndZone R 1.5 1.5", SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, Avy, Avz),
          "Element BeamColumn B 1 2 S R"},
         "RigidEndZone R of Element B is not shorter than the member!\nExit execute!"},
        {"unknown load case",
         {SectionLine("S", "STEEL", Ar, Iz, Iy, Jt, 1e-3, 1e-3, Avy, Avz), "Element BeamColumn B 1 2 S 0 0 1 LC 1.0"},
         "ElemLoadCase assigned error in Element B!\nLoadCase: LC doesn't exist!\nExit execute!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 3 0 0", "DOF 1" + kFixed,
                                          "Material Elastic STEEL " + Num(E) + " " + Num(nu)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("LoadPattern NodalLoad P 2 0 -10");
        lines.push_back("Analysis LoadControl P 1.0 1");
        const EngineRun run = EngineRun::Run(InputFile(lines));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.message), std::string::npos) << run.ReadText(".Echo");
        EXPECT_EQ(run.err.find("matrices"), std::string::npos) << run.err;
    }
}
