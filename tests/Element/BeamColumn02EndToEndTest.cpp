// BeamColumn02 frames run by the engine program from an input file, checked against closed-form
// results: a cantilever under a tip moment that rolls into a circle (large rotations through the
// updated-Lagrangian transformation), a pinned column under axial load and a small midspan load
// (the amplified deflection of beam-column theory, approached as the column is divided), the
// axial and torsional flexibility of the member, a one-storey frame's period and time history,
// its echo and text output, and refused input.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace static_results;

using namespace input_lines;

namespace {

using Vec = std::array<double, 3>;
using R = Format::BeamColumn02Record;

// Elastic steel; no shear areas, so the members have no shear flexibility and the bending
// results are those of Euler-Bernoulli beams. G = E / (2 (1 + nu)).
constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
constexpr double A = 0.01, Iz = 1.0e-4, Iy = 0.6e-4, J = 1.5e-4;

// "Section BCSection <name> STEEL 0 A Iz Iy J Sz Sy 0 0"
std::string SectionLine(double iz, double iy)
{
    return "Section BCSection S STEEL 0 " + Num(A) + " " + Num(iz) + " " + Num(iy) + " " + Num(J) + " 1 1 0 0";
}

const std::string kSteel = "Material Elastic STEEL " + Num(E) + " " + Num(nu);

Vec Along(const Vec& v, double s) { return {v[0] * s, v[1] * s, v[2] * s}; }
Vec Plus(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

int AxisOf(const Vec& v)
{
    for (int k = 0; k < 3; ++k)
        if (v[k] != 0.0) return k;
    return 0;
}

// A cantilever drawn along `dir` and bent by a moment about `axis`: its tip curls towards
// `towards` = axis x dir. The plane's DOFs are free (the two translations in it and the rotation
// about the moment's axis), all others restrained.
struct Bending {
    const char* what;
    Vec dir, axis, towards;
    // Whether the moment bends the member about its local z axis (else about local y).
    bool aboutZ;
};

const Bending kBendings[] = {
    {"along +X, moment about Z", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, true},
    {"along +Y, moment about X", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, false},
    {"along +Z, moment about Y", {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, false},
};

}  // namespace

// A cantilever of length L divided into N BeamColumn02 members, loaded by a tip moment M in 40
// equal steps up to M = pi EI / L. Each member then carries the constant moment M and no axial
// or shear force; its ends turn by phi = M (L/N) / EI relative to each other while its chord keeps
// its length L/N, so the nodes lie on a circle of radius (L/N) / (2 sin(phi/2)):
//   tip rotation theta = M L / EI, tip at R sin(theta) along the member, R (1 - cos theta) across,
// which tends to (EI/M) (sin theta, 1 - cos theta) as N grows; at theta = pi the tip has come
// back over the base, 2R above it. Checked at a quarter, half and the whole of the moment, in
// three orientations and with 2 and 8 members.
TEST(BeamColumn02EndToEnd, CantileverUnderTipMomentRollsIntoACircle)
{
    const double L = 10.0;
    const int steps = 40;
    for (const Bending& b : kBendings)
        for (int N : {2, 8}) {
            SCOPED_TRACE(std::string(b.what) + ", " + std::to_string(N) + " members");
            const double EI = E * (b.aboutZ ? Iz : Iy);
            const double M = M_PI * EI / L;
            std::vector<std::string> lines = {kSteel, SectionLine(Iz, Iy)};
            const int d = AxisOf(b.dir), t = AxisOf(b.towards), a = AxisOf(b.axis);
            std::array<bool, 6> fixed = {true, true, true, true, true, true};
            fixed[static_cast<size_t>(d)] = fixed[static_cast<size_t>(t)] = fixed[static_cast<size_t>(3 + a)] = false;
            for (int i = 0; i <= N; ++i) {
                lines.push_back(NodeLine("N" + std::to_string(i), Along(b.dir, L * i / N)));
                lines.push_back(DofLine("N" + std::to_string(i),
                                        i == 0 ? std::array<bool, 6>{true, true, true, true, true, true} : fixed));
            }
            for (int i = 0; i < N; ++i)
                lines.push_back("Element BeamColumn02 E" + std::to_string(i) + " N" + std::to_string(i) + " N" +
                                std::to_string(i + 1) + " S");
            lines.push_back(LoadLine("TIP", "N" + std::to_string(N), {0, 0, 0}, Along(b.axis, M)));
            lines.push_back("Analysis LoadControl TIP 1.0 " + std::to_string(steps));
            const EngineRun run = EngineRun::Run(InputFile(lines));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, N + 1);
            const ElementSteps elements(run, N);
            ASSERT_EQ(nodes.Steps(), steps);
            for (int s : {steps / 4 - 1, steps / 2 - 1, steps - 1}) {
                const double m = M * (s + 1) / steps;
                const double theta = m * L / EI;
                const double phi = theta / N;
                const double radius = (L / N) / (2 * std::sin(phi / 2));
                const Vec tip =
                    Plus(Along(b.dir, radius * std::sin(theta)), Along(b.towards, radius * (1 - std::cos(theta))));
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(nodes.Disp(s, N, k) + (k == d ? L : 0.0), tip[static_cast<size_t>(k)], 1e-6 * L)
                        << "step " << s + 1 << " component " << k;
                EXPECT_NEAR(nodes.Disp(s, N, 3 + a), theta, 1e-6);
                // Every node on the circle: node i turned by i phi.
                for (int i = 1; i < N; ++i) EXPECT_NEAR(nodes.Disp(s, i, 3 + a), i * phi, 1e-6);
                // Constant moment, no axial force, in every member.
                for (int e = 0; e < N; ++e) {
                    const int mJ = b.aboutZ ? 1 : 3;
                    EXPECT_NEAR(std::fabs(elements.At(s, e, R::Force(mJ))), m, 1e-6 * M) << "member " << e;
                    EXPECT_NEAR(elements.At(s, e, R::Force(8)), 0.0, 1e-6 * M) << "member " << e;
                }
            }
            // Half a turn: the tip is back above the base, at twice the radius across.
            if (N == 8) {
                const double radius = (L / N) / (2 * std::sin(M_PI / N / 2));
                EXPECT_NEAR(nodes.Disp(steps - 1, N, d), -L, 1e-6 * L);
                EXPECT_NEAR(nodes.Disp(steps - 1, N, t), 2 * radius, 1e-6 * L);
                // Within 1 % of the continuous circle's diameter 2 EI / M.
                EXPECT_NEAR(nodes.Disp(steps - 1, N, t), 2 * EI / M, 0.01 * 2 * EI / M);
            }
        }
}

// A pinned column of length L along Z, divided into N BeamColumn02 members, first loaded by an
// axial compression P = 0.5 pi^2 EI / L^2 (10 steps), then by a small lateral load H at midspan
// (one step). Beam-column theory gives the midspan deflection
//   (H L^3 / 48 EI) 3 (tan u - u) / u^3,  u = (L/2) sqrt(P/EI),
// about twice the first-order H L^3 / 48 EI here. The members follow the chord rotations, so the
// answer approaches the closed form as the column is divided: each halving of the members at
// least halves the error, and 16 members are within 1 %. With GeoK 0 (the linear
// transformation) the column gives the first-order deflection whatever the axial load. The
// column bends about its local y axis (load along X, EI = E Iy) and about z (load along Y).
TEST(BeamColumn02EndToEnd, PinnedColumnUnderAxialLoadAmplifiesAMidspanLoad)
{
    const double L = 6.0;
    for (int side : {0, 1}) {
        SCOPED_TRACE(side == 0 ? "load along X, bending about local y" : "load along Y, bending about local z");
        const double EI = E * (side == 0 ? Iy : Iz);
        const double P = 0.5 * M_PI * M_PI * EI / (L * L), H = 0.01 * P;
        const double u = (L / 2) * std::sqrt(P / EI);
        const double firstOrder = H * L * L * L / (48 * EI);
        const double exact = firstOrder * 3 * (std::tan(u) - u) / (u * u * u);

        auto midspan = [&](int N, const std::string& geoK) {
            std::vector<std::string> lines = {kSteel, SectionLine(Iz, Iy)};
            // The bending plane's translation across the column and rotation are free; pinned
            // base, top guided along Z.
            const bool x = side == 0;
            for (int i = 0; i <= N; ++i) {
                const std::string n = "N" + std::to_string(i);
                lines.push_back(NodeLine(n, {0, 0, L * i / N}));
                const bool across = i == 0 || i == N;
                lines.push_back(DofLine(n, {x ? across : true, x ? true : across, i == 0, x, !x, true}));
            }
            for (int i = 0; i < N; ++i)
                lines.push_back("Element BeamColumn02 E" + std::to_string(i) + " N" + std::to_string(i) + " N" +
                                std::to_string(i + 1) + " S" + geoK);
            lines.push_back(LoadLine("AXIAL", "N" + std::to_string(N), {0, 0, -P}, {0, 0, 0}));
            lines.push_back(LoadLine("LATERAL", "N" + std::to_string(N / 2), {x ? H : 0, x ? 0 : H, 0}, {0, 0, 0}));
            lines.push_back("Analysis LoadControl AXIAL 1.0 10");
            lines.push_back("Analysis LoadControl LATERAL 1.0 1");
            const EngineRun run = EngineRun::Run(InputFile(lines));
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            const NodeSteps nodes(run, N + 1);
            EXPECT_EQ(nodes.Steps(), 11);
            if (nodes.Steps() != 11) return 0.0;
            const int dof = x ? 0 : 1;
            // Nothing moves sideways under the axial load alone.
            EXPECT_NEAR(nodes.Disp(9, N / 2, dof), 0.0, 1e-12);
            return nodes.Disp(10, N / 2, dof) - nodes.Disp(9, N / 2, dof);
        };

        double previousError = 1.0;
        for (int N : {2, 4, 8, 16}) {
            SCOPED_TRACE(std::to_string(N) + " members");
            const double error = std::fabs(midspan(N, "") / exact - 1);
            EXPECT_LT(error, 0.5 * previousError);
            previousError = error;
        }
        EXPECT_LT(previousError, 0.01);
        EXPECT_NEAR(midspan(4, " 0 0"), firstOrder, 1e-6 * firstOrder);
    }
}

// Axial force N and torque T at the free end of a cantilever: elongation N L / EA and twist
// T L / GJ with either transformation, as for a BeamColumn of the same section (its section
// copy works over the node-to-node length; a copy bound to a vanishing length would leave the
// member rigid). In three orientations, the member drawn both ways along X.
TEST(BeamColumn02EndToEnd, AxialAndTorsionalFlexibilityAsBeamColumn)
{
    const double L = 4.0, N = 50.0, T = 3.0;
    const Vec dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<std::string> lines = {kSteel, SectionLine(Iz, Iy)};
    // The element word and the tokens after the section: the default GeoK (updated-Lagrangian),
    // GeoK 0 (linear), and BeamColumn.
    const std::pair<std::string, std::string> kinds[] = {
        {"BeamColumn02", ""}, {"BeamColumn02", " 0 0"}, {"BeamColumn", ""}};
    int count = 0;
    for (const Vec& dir : dirs)
        for (const auto& [word, rest] : kinds) {
            const std::string a = "A" + std::to_string(count), b = "B" + std::to_string(count);
            lines.push_back(NodeLine(a, {0, 0, 0}));
            lines.push_back(NodeLine(b, Along(dir, L)));
            lines.push_back(DofLine(a, {true, true, true, true, true, true}));
            lines.push_back("Element " + word + " E" + std::to_string(count) + " " + a + " " + b + " S" + rest);
            lines.push_back(LoadLine("TIP", b, Along(dir, N), Along(dir, T)));
            ++count;
        }
    lines.push_back("Analysis LoadControl TIP 1.0 4");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2 * count);
    const ElementSteps elements(run, count);
    for (int c = 0; c < count; ++c) {
        SCOPED_TRACE("member " + std::to_string(c));
        const Vec& dir = dirs[c / 3];
        double along = 0.0, twist = 0.0;
        for (int k = 0; k < 3; ++k) {
            along += nodes.Disp(3, 2 * c + 1, k) * dir[static_cast<size_t>(k)];
            twist += nodes.Disp(3, 2 * c + 1, 3 + k) * dir[static_cast<size_t>(k)];
        }
        EXPECT_NEAR(along, N * L / (E * A), 1e-9);
        EXPECT_NEAR(twist, T * L / (G * J), 1e-9);
        EXPECT_NEAR(elements.At(3, c, R::Force(8)), N, 1e-6);
        EXPECT_NEAR(elements.At(3, c, R::Deformation(8)), N * L / (E * A), 1e-9);
        EXPECT_NEAR(elements.At(3, c, R::Force(9)), T, 1e-6);
    }
}

// The echo names the transformation after GeoK= (the updated-Lagrangian one without a GeoK
// token, the linear one for GeoK 0) and writes no coefficient line; the text output has the
// BeamColumn lines and the history file the element's history lines.
TEST(BeamColumn02EndToEnd, EchoAndTextOutput)
{
    const std::vector<std::string> lines = {kSteel,
                                            SectionLine(Iz, Iy),
                                            NodeLine("1", {0, 0, 0}),
                                            NodeLine("2", {3, 0, 0}),
                                            DofLine("1", {true, true, true, true, true, true}),
                                            "Element BeamColumn02 B1 1 2 S",
                                            "Element BeamColumn02 B2 1 2 S 0 0 1 0 0 0 0 30",
                                            "LoadPattern NodalLoad P 2 0 -10 0 0 0 0",
                                            "Output OutFlag 1 1 0 2 1",
                                            "Output ElementFile hist.txt B1",
                                            "Analysis LoadControl P 1.0 2"};
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find("   B1        BeamColumn02   I=1 J=2 Sec.=S REZ=None E_Gp=0 F_Gp=0\n"
                        "                            GeoK=UpdatedLagrangian OutCode=1 FEFCase=None LFac=0.0 PhiY=0 \n"),
              std::string::npos)
        << echo;
    EXPECT_NE(echo.find("   B2        BeamColumn02   I=1 J=2 Sec.=S REZ=None E_Gp=0 F_Gp=0\n"
                        "                            GeoK=Linear OutCode=1 FEFCase=None LFac=0.0 PhiY=30\n"),
              std::string::npos)
        << echo;
    EXPECT_EQ(echo.find("KZii="), std::string::npos);
    const std::string text = run.ReadText(".Element");
    EXPECT_NE(text.find("\n  BeamColumn Element\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  B1     "), std::string::npos) << text;
    ASSERT_TRUE(std::filesystem::exists(run.folder / "hist.txt"));
    const std::string history = ReadFileText(run.folder / "hist.txt");
    EXPECT_NE(history.find("  B1 : BeamColumn Element\n"), std::string::npos) << history;
    EXPECT_EQ(Count(history, "     2.000   "), 1) << history;
}

// Input the member cannot be built from stops the run with a message naming the element (exit
// status 1), never with a matrix error: a fibre section (three components; the member drives
// six), end nodes at one point, a rigid end zone as long as the member.
TEST(BeamColumn02EndToEnd, InputThatCannotBeBuiltIsRefused)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {"fibre section",
         {"Fiber UniaxialFiber F1 0.1 0.1 0.01 STEEL", "Fiber UniaxialFiber F2 -0.1 0.1 0.01 STEEL",
          "Fiber UniaxialFiber F3 -0.1 -0.1 0.01 STEEL", "Fiber UniaxialFiber F4 0.1 -0.1 0.01 STEEL",
          "Section FiberSection FS 4 F1 F4", "Element BeamColumn02 B 1 2 FS"},
         "Section assigned error in Element B!\nSection: FS is a FiberSection; a BeamColumn02 element takes a "
         "BCSection, BCSection02 or BCSection03!\nExit execute!"},
        {"coincident nodes",
         {"Node 3 3 0 0", SectionLine(Iz, Iy), "Element BeamColumn02 B 2 3 S"},
         "End nodes 2 and 3 of Element B are at the same position!\nExit execute!"},
        {"rigid end zones as long as the member",
         {"RigidEndZone R 1.5 1.5", SectionLine(Iz, Iy), "Element BeamColumn02 B 1 2 S R"},
         "RigidEndZone R of Element B is not shorter than the member!\nExit execute!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 3 0 0",
                                          DofLine("1", {true, true, true, true, true, true}), kSteel};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("LoadPattern NodalLoad P 2 0 -10");
        lines.push_back("Analysis LoadControl P 1.0 1");
        const EngineRun run = EngineRun::Run(InputFile(lines));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.message), std::string::npos);
        EXPECT_EQ(run.err.find("matri"), std::string::npos) << run.err;
    }
}

// A one-storey shear frame on BeamColumn02 columns (the column top moves in X and cannot turn,
// so the storey stiffness is k = 12 E I / h^3) with the floor mass m: the mode-shape analysis
// gives the period 2 pi sqrt(m / k), and a Newmark time history under a ground record (with
// Rayleigh damping on the current and on the initial stiffness) follows the same response as
// the frame on BeamColumn columns, the small-displacement member the linear transformation
// reproduces; the updated-Lagrangian members differ only by the second-order effects of
// millimetre sways. Damping energy is dissipated, and the same in both.
TEST(BeamColumn02EndToEnd, ShearFramePeriodAndTimeHistory)
{
    using namespace dynamic_results;
    const double I = 1e-4, m = 20.0, h = 3.0, k = 12 * 2.0e8 * I / (h * h * h);
    const double dt = 0.002;
    const int steps = 300;
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= steps + 2; ++i)
        samples.push_back({i * dt, std::sin(30.0 * i * dt) + 0.4 * std::sin(71.0 * i * dt)});
    auto run = [&](const std::string& word, const std::string& rest) {
        std::vector<std::string> lines = ShearBuilding({I}, {m});
        for (std::string& line : lines)
            if (line.rfind("Element BeamColumn ", 0) == 0) line = "Element " + word + line.substr(18) + rest;
        lines.push_back("LoadPattern GroundAccel EQ eq.txt 1 1");
        lines.push_back("Analysis ModeShape 1 1 1 0 0");
        char text[200];
        std::snprintf(text, sizeof text, "Analysis Dynamic Newmark EQ 1 None 0 None 0 %.17g %d 0.001 0.4", dt, steps);
        lines.push_back(text);
        return EngineRun::Run(InputFile(lines), "MODEL", {{"eq.txt", Record(samples)}});
    };
    const EngineRun reference = run("BeamColumn", "");
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    const NodeSteps expected(reference, 2);
    ASSERT_EQ(expected.Steps(), steps);
    double peak = 0.0;
    for (int s = 0; s < steps; ++s) peak = std::max(peak, std::fabs(expected.Disp(s, 1, 0)));
    ASSERT_GT(peak, 1e-4);
    for (const std::string rest : {"", " 0 0"}) {
        SCOPED_TRACE(rest.empty() ? "updated-Lagrangian" : "linear");
        const EngineRun r = run("BeamColumn02", rest);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const std::vector<ModeRecord> modes = ModeRecords(r, 2);
        ASSERT_EQ(modes.size(), 1u);
        const double T = 2 * M_PI * std::sqrt(m / k);
        EXPECT_NEAR(modes[0].periods[0], T, 1e-9 * T);
        const NodeSteps nodes(r, 2);
        ASSERT_EQ(nodes.Steps(), steps);
        const double tolerance = rest.empty() ? 1e-4 * peak : 1e-9 * peak;
        for (int s = 0; s < steps; ++s) EXPECT_NEAR(nodes.Disp(s, 1, 0), expected.Disp(s, 1, 0), tolerance) << s;
        const Energies energies(r), expectedEnergies(reference);
        ASSERT_EQ(energies.Steps(), expectedEnergies.Steps());
        const int last = energies.Steps() - 1;
        EXPECT_GT(energies.Damping(last), 0.0);
        EXPECT_NEAR(energies.Damping(last), expectedEnergies.Damping(last), 1e-3 * expectedEnergies.Damping(last));
    }
}

// A cantilever from node I with rigid end zones a at I and b at J bends only over its clear length
// Lc = L - a - b. A tip force P across it at node J is the force P and the moment P b at the clear
// end, so there v = P Lc^3 / 3EI + P b Lc^2 / 2EI and the rotation is P Lc^2 / 2EI + P b Lc / EI,
// and node J moves by v + b times that rotation. With either transformation (the load is small:
// the second-order terms are below the tolerance), the member drawn along +X and along -X.
TEST(BeamColumn02EndToEnd, RigidEndZonesLeaveTheClearLengthToBend)
{
    const double L = 5.0, a = 0.4, b = 0.6, Lc = L - a - b, EI = E * Iz, P = 1.0;
    const double v = P * Lc * Lc * Lc / (3 * EI) + P * b * Lc * Lc / (2 * EI);
    const double rotation = P * Lc * Lc / (2 * EI) + P * b * Lc / EI;
    int count = 0;
    std::vector<std::string> lines = {kSteel, SectionLine(Iz, Iy), "RigidEndZone R " + Num(a) + " " + Num(b)};
    for (double sign : {1.0, -1.0})
        for (const std::string geoK : {"1", "0"}) {
            const std::string i = "I" + std::to_string(count), j = "J" + std::to_string(count);
            lines.push_back(NodeLine(i, {0, 0, 0}));
            lines.push_back(NodeLine(j, {sign * L, 0, 0}));
            lines.push_back(DofLine(i, {true, true, true, true, true, true}));
            lines.push_back(DofLine(j, {false, false, true, true, true, false}));
            lines.push_back("Element BeamColumn02 E" + std::to_string(count) + " " + i + " " + j + " S R " + geoK);
            lines.push_back(LoadLine("TIP", j, {0, P, 0}, {0, 0, 0}));
            ++count;
        }
    lines.push_back("Analysis LoadControl TIP 1.0 1");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2 * count);
    for (int c = 0; c < count; ++c) {
        SCOPED_TRACE("member " + std::to_string(c));
        const double sign = c < 2 ? 1.0 : -1.0;
        EXPECT_NEAR(nodes.Disp(0, 2 * c + 1, 1), v + b * rotation, 1e-6 * (v + b * rotation));
        EXPECT_NEAR(nodes.Disp(0, 2 * c + 1, 5), sign * rotation, 1e-6 * rotation);
    }
}

// Large rotations with rigid end zones: a cantilever of N members along X, each with rigid zones
// a at I and b at J, under a tip moment M about Z in 20 steps. Every member carries M alone, so
// its clear part keeps its length Lc and its ends turn by phi = M Lc / EI relative to each other
// and by phi/2 against its chord, while the zones stay straight and turn with their nodes. Walking
// from the base: the arm a along the current direction, the chord Lc turned by phi/2, then the
// direction turns by phi and the arm b follows it. The tip rotation is N phi.
TEST(BeamColumn02EndToEnd, RigidEndZonesTurnWithTheirNodesUnderLargeRotations)
{
    const int N = 4, steps = 20;
    const double Lm = 2.5, a = 0.3, b = 0.2, Lc = Lm - a - b, EI = E * Iz;
    const double M = (M_PI / 2) * EI / (N * Lc);  // a quarter turn at the tip
    std::vector<std::string> lines = {kSteel, SectionLine(Iz, Iy), "RigidEndZone R " + Num(a) + " " + Num(b)};
    for (int i = 0; i <= N; ++i) {
        const std::string n = "N" + std::to_string(i);
        lines.push_back(NodeLine(n, {Lm * i, 0, 0}));
        lines.push_back(DofLine(n, i == 0 ? std::array<bool, 6>{true, true, true, true, true, true}
                                          : std::array<bool, 6>{false, false, true, true, true, false}));
    }
    for (int i = 0; i < N; ++i)
        lines.push_back("Element BeamColumn02 E" + std::to_string(i) + " N" + std::to_string(i) + " N" +
                        std::to_string(i + 1) + " S R");
    lines.push_back(LoadLine("TIP", "N" + std::to_string(N), {0, 0, 0}, {0, 0, M}));
    lines.push_back("Analysis LoadControl TIP 1.0 " + std::to_string(steps));
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, N + 1);
    ASSERT_EQ(nodes.Steps(), steps);
    for (int s : {steps / 2 - 1, steps - 1}) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        const double phi = M * (s + 1) / steps * Lc / EI;
        double x = 0.0, y = 0.0, angle = 0.0;
        for (int i = 1; i <= N; ++i) {
            x += a * std::cos(angle) + Lc * std::cos(angle + phi / 2);
            y += a * std::sin(angle) + Lc * std::sin(angle + phi / 2);
            angle += phi;
            x += b * std::cos(angle);
            y += b * std::sin(angle);
            EXPECT_NEAR(nodes.Disp(s, i, 0) + Lm * i, x, 1e-6 * Lm) << "node " << i;
            EXPECT_NEAR(nodes.Disp(s, i, 1), y, 1e-6 * Lm) << "node " << i;
            EXPECT_NEAR(nodes.Disp(s, i, 5), angle, 1e-6) << "node " << i;
        }
    }
}
