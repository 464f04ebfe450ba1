// Beam-column joints run by the engine: a cantilever on a rotational spring at its base, for
// every way of giving the spring's axis, against the closed form; the sign of the relative
// rotation; the scaling of the material to Ki; and refused input.

#include "AnalysisMethod/StaticResults.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace static_results;

using namespace input_lines;

namespace {

constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
constexpr double Ar = 0.02, Iz = 4.0e-4, Iy = 1.5e-4, Jt = 2.0e-4, Avy = 0.012, Avz = 0.008;
constexpr double L = 3.0, P = 10.0, Ki = 5.0e3;

// A cantilever from C (at the base B, the same point) to the tip T; the joint J1 joins B (fixed)
// and C. C keeps its translations fixed and only the rotation about the joint's axis free, so
// the joint alone holds the column up. The joint's material has modulus 7: the joint must scale
// it to Ki.
struct Case {
    const char* what;
    std::string axisTokens;  // axis and what follows it on the joint's line
    const char* freeAtC;     // the DOF line of C
    double tip[3];           // T
    int loadDof;             // 0 UX, 1 UY, 2 UZ
    double I;                // the moment of inertia that bends
    double Av;               // the shear area that shears
    double rotationSign;     // sign of the joint's relative rotation (I minus J about its axis)
};

const Case kCases[] = {
    {"RZ", "RZ 1 0", "-1 -1 -1 -1 -1 0", {L, 0, 0}, 1, Iz, Avy, -1},
    {"rz in lower case", "rz 1 0", "-1 -1 -1 -1 -1 0", {L, 0, 0}, 1, Iz, Avy, -1},
    {"0 with K above on Z", "0 1 0 0 0 5", "-1 -1 -1 -1 -1 0", {L, 0, 0}, 1, Iz, Avy, -1},
    {"0 with K below on Z", "0 1 0 0 0 -0.5", "-1 -1 -1 -1 -1 0", {L, 0, 0}, 1, Iz, Avy, 1},
    {"RY", "RY", "-1 -1 -1 -1 0 -1", {L, 0, 0}, 2, Iy, Avz, 1},
    {"0 with K on Y", "0 1 0 0 2 0", "-1 -1 -1 -1 0 -1", {L, 0, 0}, 2, Iy, Avz, 1},
    {"RX", "RX", "-1 -1 -1 0 -1 -1", {0, L, 0}, 2, Iy, Avz, -1},
};

std::vector<std::string> Cantilever(const Case& c)
{
    std::string load = "LoadPattern NodalLoad TIP T";
    for (int k = 0; k < 6; ++k) load += k == c.loadDof ? " " + Num(P) : " 0";
    return {"Material Elastic STEEL " + Num(E) + " " + Num(nu),
            "Material Elastic SPR 7 0",
            "Section BCSection S STEEL 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " + Num(Jt) + " 1e-3 1e-3 " +
                Num(Avy) + " " + Num(Avz),
            "Node B 0 0 0",
            "Node C 0 0 0",
            "Node T " + Num(c.tip[0]) + " " + Num(c.tip[1]) + " " + Num(c.tip[2]),
            "DOF B -1 -1 -1 -1 -1 -1",
            std::string("DOF C ") + c.freeAtC,
            "Element Joint J1 B C SPR " + Num(Ki) + " " + c.axisTokens,
            "Element BeamColumn COL C T S",
            load,
            "Analysis LoadControl TIP 1.0 1"};
}

}  // namespace

// Tip deflection P L^3 / 3 E I + P L / G Av + P L^2 / Ki; the joint carries the base moment P L
// and turns by P L / Ki, its relative rotation being the base's minus the column's about its
// axis.
TEST(JointEndToEnd, CantileverOnAJointDeflectsByBendingShearAndTheSpring)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(InputFile(Cantilever(c)));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 3);
        const ElementSteps elements(run, 2);
        const double spring = P * L * L / Ki;
        ASSERT_GT(spring, 0.5 * P * L * L * L / (3 * E * c.I));  // the spring's part is worth checking
        const double expected = P * L * L * L / (3 * E * c.I) + P * L / (G * c.Av) + spring;
        EXPECT_NEAR(nodes.Disp(0, 2, c.loadDof), expected, 1e-12 * expected / 1e-3);
        using R = Format::JointRecord;
        EXPECT_NEAR(elements.At(0, 0, R::kMoment), c.rotationSign * P * L, 1e-9);
        EXPECT_NEAR(elements.At(0, 0, R::kRotation), c.rotationSign * P * L / Ki, 1e-15);
        EXPECT_NEAR(elements.At(0, 0, R::kStrainEnergy), 0.5 * P * L * P * L / Ki, 1e-12);
        EXPECT_EQ(elements.At(0, 0, R::kTime), 1.0);
    }
}

// The echo line, the ".Element" line and the envelope line of a joint.
TEST(JointEndToEnd, WritesItsDefinitionResponseAndEnvelopeLines)
{
    std::vector<std::string> lines = Cantilever(kCases[0]);
    lines.push_back("Output OutFlag 1 1 0 0 0");
    lines.push_back("Output ElementFile jh.txt J1");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find("   J1        Joint          I=B J=C Mat.=SPR Ki=5.000E+03  E_Gp=0\n"
                        "                            OutCode=1 LocalDir.=RZ\n"),
              std::string::npos)
        << echo;
    const std::string element = run.ReadText(".Element");
    char line[200];
    std::snprintf(line, sizeof line, "  %-6s  %d  %13.3E%13.3E%13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n", "J1", 0,
                  -P * L, -P * L / Ki, 0.0, 0.0, 0.0, 0.5 * P * L * P * L / Ki, 0.0, 0.0);
    EXPECT_NE(element.find(std::string("\n  Joint Element\n  Elem.  Yield   Internal")), std::string::npos) << element;
    EXPECT_NE(element.find(line), std::string::npos) << element;

    std::snprintf(line, sizeof line,
                  "  %-5s %13.3E%10.3f%13.3E%10.3f %13.3E%10.3f%13.3E%10.3f %13.3E%10.3f%13.3E%10.3f\n", "J1", 0.0, 0.0,
                  -P * L, 1.0, 0.0, 0.0, -P * L / Ki, 1.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_NE(run.ReadText(".ElemEnvelope").find(std::string("\n  Joint Element\n")), std::string::npos);
    EXPECT_NE(run.ReadText(".ElemEnvelope").find(line), std::string::npos) << run.ReadText(".ElemEnvelope");

    std::snprintf(line, sizeof line, " %9.3f    %d  %13.3E%13.3E%13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n", 1.0, 0,
                  -P * L, -P * L / Ki, 0.0, 0.0, 0.0, 0.5 * P * L * P * L / Ki, 0.0, 0.0);
    const std::string history = ReadFileText(run.folder / "jh.txt");
    EXPECT_NE(history.find("\n\n  J1 : Joint Element\n  Analysis   Yield   Internal"), std::string::npos) << history;
    EXPECT_NE(history.find(line), std::string::npos) << history;

    std::vector<std::string> withK = Cantilever(kCases[2]);
    const EngineRun runK = EngineRun::Run(InputFile(withK));
    ASSERT_EQ(runK.exitStatus, 0) << runK.err;
    EXPECT_NE(runK.ReadText(".Echo").find("                            OutCode=1 NodeK(0.00,0.00,5.00)\n"),
              std::string::npos);
}

TEST(JointEndToEnd, RefusesAnAxisWithoutDirection)
{
    struct Refused {
        const char* what;
        std::string axisTokens;
        const char* message;
    };
    const Refused cases[] = {
        {"K at the midpoint of I and J", "0 1 0 0 0 0", "Node K assigned error in Element J1!\nExit execute!"},
        {"axis 0 without K", "0 1 0 0 0", "Node K assigned error in Element J1!\nExit execute!"},
        {"unknown axis", "UX", "Local Axis assigned error in Element J1!\nExit execute!"},
    };
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.what);
        Case c = kCases[0];
        c.axisTokens = r.axisTokens;
        const EngineRun run = EngineRun::Run(InputFile(Cantilever(c)));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    }
}

// Ki given as 0 or below 1e-10 is stored as 1e-10 (a moment of 1e-12 turns the joint by 0.01); a
// given OutCode of 0 is kept.
TEST(JointEndToEnd, StiffnessNeverFallsBelowTheFloor)
{
    for (const char* ki : {"0", "-1e-12"}) {
        SCOPED_TRACE(ki);
        const EngineRun run = EngineRun::Run(
            InputFile({"Material Elastic SPR 7 0", "Node B 0 0 0", "Node C 0 0 0", "DOF B -1 -1 -1 -1 -1 -1",
                       "DOF C -1 -1 -1 -1 0 -1", std::string("Element Joint J1 B C SPR ") + ki + " ry 0 EG",
                       "LoadPattern NodalLoad P C 0 0 0 0 1e-12 0", "Analysis LoadControl P 1.0 1"}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find("Mat.=SPR Ki=1.000E-10  E_Gp=EG\n"
                                             "                            OutCode=0 LocalDir.=RY\n"),
                  std::string::npos)
            << run.ReadText(".Echo");
        EXPECT_NEAR(static_results::NodeSteps(run, 2).Disp(0, 1, 4), 0.01, 1e-12);
    }
}
