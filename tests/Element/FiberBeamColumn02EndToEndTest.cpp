// FiberBeamColumn02 members run by the engine program from an input file, checked against
// closed-form results: a pinned column under axial load and a small midspan load (the amplified
// deflection of beam-column theory through the updated-Lagrangian transformation, approached as
// the column is divided), a cantilever under a tip moment rolling into a circle, an axial member's
// forces, deformations and strain energy in its records and text lines, and its echo.
//
// Element records hold, by the FiberBeamColumn layout, the basic forces Q (N, Mx, MzI, MzJ, MyI,
// MyJ), the deformations q and the energies.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace static_results;

using namespace input_lines;

namespace {

using Vec = std::array<double, 3>;
using R = Format::FiberBeamColumnRecord;

// Elastic steel and four fibres of area Af at (y, z) = (+-a, +-b): EA = 4 E Af, EIz = 4 E Af a^2,
// EIy = 4 E Af b^2. No shear flexibility (yGA = zGA = 0), torsional rigidity GJ.
constexpr double E = 2.0e8, nu = 0.25;
constexpr double a = 0.15, b = 0.08, Af = 0.005;
constexpr double A = 4 * Af, Iz = 4 * Af * a * a, Iy = 4 * Af * b * b, GJ = 3.0e4;

std::vector<std::string> SectionLines()
{
    return {"Material Elastic STEEL " + Num(E) + " " + Num(nu),
            "Fiber UniaxialFiber F1 " + Num(a) + " " + Num(b) + " " + Num(Af) + " STEEL",
            "Fiber UniaxialFiber F2 " + Num(-a) + " " + Num(b) + " " + Num(Af) + " STEEL",
            "Fiber UniaxialFiber F3 " + Num(a) + " " + Num(-b) + " " + Num(Af) + " STEEL",
            "Fiber UniaxialFiber F4 " + Num(-a) + " " + Num(-b) + " " + Num(Af) + " STEEL",
            "Section FiberSection FS 4 F1 F4"};
}

// "Element FiberBeamColumn02 name I J points FS GJ 0 0" and the rest of the line.
std::string MemberLine(const std::string& name, const std::string& I, const std::string& J, int points,
                       const std::string& rest)
{
    return "Element FiberBeamColumn02 " + name + " " + I + " " + J + " " + std::to_string(points) + " FS " + Num(GJ) +
           " 0 0" + rest;
}

}  // namespace

// A pinned column of length L along Z, divided into N FiberBeamColumn02 members with GeoK 1 and
// two integration points, slender enough (L = 12) that its shortening under the axial load stays
// below 1e-3, first loaded by an axial compression P = 0.5 pi^2 EI / L^2 (10 steps),
// then by a small lateral load H at midspan (one step). Beam-column theory gives the midspan
// deflection (H L^3 / 48 EI) 3 (tan u - u) / u^3, u = (L/2) sqrt(P/EI), about twice the
// first-order one here; the members follow the chord rotations, so each halving of the members
// at least halves the error, and 16 members are within 1 %. With GeoK 0 the column gives the
// first-order deflection. Bending about local y (load along X) and about local z (along Y).
TEST(FiberBeamColumn02EndToEnd, PinnedColumnUnderAxialLoadAmplifiesAMidspanLoad)
{
    const double L = 12.0;
    for (int side : {0, 1}) {
        SCOPED_TRACE(side == 0 ? "load along X, bending about local y" : "load along Y, bending about local z");
        const double EI = E * (side == 0 ? Iy : Iz);
        const double P = 0.5 * M_PI * M_PI * EI / (L * L), H = 0.01 * P;
        const double u = (L / 2) * std::sqrt(P / EI);
        const double firstOrder = H * L * L * L / (48 * EI);
        const double exact = firstOrder * 3 * (std::tan(u) - u) / (u * u * u);

        auto midspan = [&](int N, const std::string& geoK) {
            std::vector<std::string> lines = SectionLines();
            const bool x = side == 0;
            for (int i = 0; i <= N; ++i) {
                const std::string n = "N" + std::to_string(i);
                lines.push_back(NodeLine(n, {0, 0, L * i / N}));
                const bool across = i == 0 || i == N;
                lines.push_back(DofLine(n, {x ? across : true, x ? true : across, i == 0, x, !x, true}));
            }
            for (int i = 0; i < N; ++i)
                lines.push_back(MemberLine("E" + std::to_string(i), "N" + std::to_string(i),
                                           "N" + std::to_string(i + 1), 2, " 0 " + geoK));
            lines.push_back(LoadLine("AXIAL", "N" + std::to_string(N), {0, 0, -P}, {0, 0, 0}));
            lines.push_back(LoadLine("LATERAL", "N" + std::to_string(N / 2), {x ? H : 0, x ? 0 : H, 0}, {0, 0, 0}));
            lines.push_back("Analysis LoadControl AXIAL 1.0 10");
            lines.push_back("Analysis LoadControl LATERAL 1.0 1");
            const EngineRun run = EngineRun::Run(InputFile(lines));
            EXPECT_EQ(run.exitStatus, 0) << run.err << run.out;
            const NodeSteps nodes(run, N + 1);
            EXPECT_EQ(nodes.Steps(), 11);
            if (nodes.Steps() != 11) return 0.0;
            const int dof = x ? 0 : 1;
            EXPECT_NEAR(nodes.Disp(9, N / 2, dof), 0.0, 1e-12);
            return nodes.Disp(10, N / 2, dof) - nodes.Disp(9, N / 2, dof);
        };

        double previousError = 1.0;
        for (int N : {2, 4, 8, 16}) {
            SCOPED_TRACE(std::to_string(N) + " members");
            const double error = std::fabs(midspan(N, "1") / exact - 1);
            EXPECT_LT(error, 0.5 * previousError);
            previousError = error;
        }
        EXPECT_LT(previousError, 0.01);
        EXPECT_NEAR(midspan(4, "0"), firstOrder, 1e-6 * firstOrder);
    }
}

// A cantilever of length L divided into N FiberBeamColumn02 members (GeoK 1, 3 points) under a
// tip moment M about Z growing in 20 steps to a quarter turn: every member carries M alone, so
// its nodes lie on a circle of radius (L/N) / (2 sin(phi/2)), phi = M (L/N) / EI, and the tip
// turns by M L / EI.
TEST(FiberBeamColumn02EndToEnd, CantileverUnderTipMomentRollsIntoACircle)
{
    const int N = 6, steps = 20;
    const double L = 6.0, EI = E * Iz, M = (M_PI / 2) * EI / L;
    std::vector<std::string> lines = SectionLines();
    for (int i = 0; i <= N; ++i) {
        const std::string n = "N" + std::to_string(i);
        lines.push_back(NodeLine(n, {L * i / N, 0, 0}));
        lines.push_back(DofLine(n, i == 0 ? std::array<bool, 6>{true, true, true, true, true, true}
                                          : std::array<bool, 6>{false, false, true, true, true, false}));
    }
    for (int i = 0; i < N; ++i)
        lines.push_back(
            MemberLine("E" + std::to_string(i), "N" + std::to_string(i), "N" + std::to_string(i + 1), 3, " 0 1"));
    lines.push_back(LoadLine("TIP", "N" + std::to_string(N), {0, 0, 0}, {0, 0, M}));
    lines.push_back("Analysis LoadControl TIP 1.0 " + std::to_string(steps));
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, N + 1);
    const ElementSteps elements(run, N);
    ASSERT_EQ(nodes.Steps(), steps);
    for (int s : {steps / 2 - 1, steps - 1}) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        const double m = M * (s + 1) / steps, theta = m * L / EI, phi = theta / N;
        const double radius = (L / N) / (2 * std::sin(phi / 2));
        EXPECT_NEAR(nodes.Disp(s, N, 0) + L, radius * std::sin(theta), 1e-6 * L);
        EXPECT_NEAR(nodes.Disp(s, N, 1), radius * (1 - std::cos(theta)), 1e-6 * L);
        EXPECT_NEAR(nodes.Disp(s, N, 5), theta, 1e-6);
        for (int e = 0; e < N; ++e) {
            EXPECT_NEAR(elements.At(s, e, R::Force(3)), m, 1e-6 * M) << "member " << e;
            EXPECT_NEAR(elements.At(s, e, R::Force(0)), 0.0, 1e-6 * M) << "member " << e;
        }
    }
}

// An axial force N and a torque T at the free end of a cantilever of length L, with either
// transformation: the record holds Q = (N, T, 0, 0, 0, 0), the deformations q = (N L / EA,
// T L / GJ, ...) and the strain energy, which after a linear loading is (N q0 + T q1) / 2; the
// ".Element" text has the FiberBeamColumn line with these numbers, the history file its history
// lines, and the echo names the transformation after GeoK=.
TEST(FiberBeamColumn02EndToEnd, RecordsTextAndEchoFromItsOwnForcesAndEnergies)
{
    const double L = 4.0, Nx = 120.0, T = 6.0;
    std::vector<std::string> lines = SectionLines();
    lines.push_back(NodeLine("1", {0, 0, 0}));
    for (int c = 0; c < 2; ++c) {
        const std::string j = "J" + std::to_string(c);
        lines.push_back(NodeLine(j, {L, 0, 0}));
        lines.push_back(MemberLine("M" + std::to_string(c), "1", j, 3, c == 0 ? " 0 1" : " 0 0 1 0 0 0 0 30"));
        lines.push_back(LoadLine("P", j, {Nx, 0, 0}, {T, 0, 0}));
    }
    lines.push_back(DofLine("1", {true, true, true, true, true, true}));
    lines.push_back("Output OutFlag 1 1 0 2 1");
    lines.push_back("Output ElementFile hist.txt M0");
    lines.push_back("Analysis LoadControl P 1.0 2");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, 2);
    ASSERT_EQ(elements.Steps(), 2);
    const double q0 = Nx * L / (E * A), q1 = T * L / GJ;
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE("member " + std::to_string(c));
        EXPECT_EQ(elements.At(1, c, R::kTime), 2.0);
        // The updated-Lagrangian member is in equilibrium to the analysis's unbalance limit.
        const double tolerance = c == 0 ? 1e-6 : 1e-9;
        EXPECT_NEAR(elements.At(1, c, R::Force(0)), Nx, tolerance * Nx);
        EXPECT_NEAR(elements.At(1, c, R::Force(1)), T, tolerance * T);
        for (int j = 2; j < 6; ++j) EXPECT_NEAR(elements.At(1, c, R::Force(j)), 0.0, tolerance * Nx);
        EXPECT_NEAR(elements.At(1, c, R::Deformation(0)), q0, tolerance * q0);
        EXPECT_NEAR(elements.At(1, c, R::Deformation(1)), q1, tolerance * q1);
        EXPECT_NEAR(elements.At(1, c, R::kStrainEnergy), 0.5 * (Nx * q0 + T * q1), tolerance * (Nx * q0 + T * q1));
        EXPECT_NEAR(elements.At(0, c, R::Force(0)), Nx / 2, tolerance * Nx);
    }
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(
        echo.find("   M0        FiberBeamColumn02  I=1 J=J0 Sec.=FS NoOfIntgPts=3 GJ=30000.000 \n"
                  "                              yGA=0.000     zGA=0.000     \n"
                  "                              REZ=None E_Gp=0 F_Gp=0 GeoK=UpdatedLagrangian OutCode=1 PhiY=0 \n"),
        std::string::npos)
        << echo;
    EXPECT_NE(echo.find("GeoK=Linear OutCode=1 PhiY=30\n"), std::string::npos) << echo;
    const std::string text = run.ReadText(".Element");
    EXPECT_NE(text.find("  Fiber BeamColumn Element"), std::string::npos) << text;
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "%13.3E%13.3E", Nx, T);
    EXPECT_EQ(Count(text, std::string("  M0") + numbers), 1) << text;
    EXPECT_EQ(Count(text, std::string("  M1") + numbers), 1) << text;
    ASSERT_TRUE(std::filesystem::exists(run.folder / "hist.txt"));
    const std::string history = ReadFileText(run.folder / "hist.txt");
    EXPECT_NE(history.find("Fiber BeamColumn Element  M0\n"), std::string::npos) << history;
    std::snprintf(numbers, sizeof numbers, "     2.000   %13.3E%13.3E", Nx, T);
    EXPECT_EQ(Count(history, numbers), 1) << history;
}
