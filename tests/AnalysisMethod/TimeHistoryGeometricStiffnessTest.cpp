// A time history keeps the geometric stiffness of the members' axial forces, during its steps
// and in the K it hands to the next analysis, whichever method runs it and however many load
// steps brought the axial force before it.
//
// The model is the second-order cantilever column: ten beam-column elements, L = 5 m, E I =
// 14000 kN m2, fixed base, axial load P = 700 kN at the top (about half the buckling load
// pi^2 E I / (4 L^2) = 1382 kN). With k = sqrt(P / E I) its top carries a lateral force H with
// the sway H (tan kL - kL) / (P k), twice the first-order H L^3 / (3 E I): the lateral stiffness
// at the top is kP = P k / (tan kL - kL) against k0 = 3 E I / L^3.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

constexpr double kL = 5.0, kEI = 14000.0, kP = 700.0, kH = 4.5;
constexpr int kElements = 10;
constexpr int kNodes = kElements + 1;
constexpr double kTopMass = 4.0;  // t, in UX at the top

double PDeltaStiffness()
{
    const double k = std::sqrt(kP / kEI);
    return kP * k / (std::tan(k * kL) - k * kL);
}

std::vector<std::string> Column(int code)
{
    std::vector<std::string> lines = {"ControlData GeometricNL " + std::to_string(code),
                                      "Material Elastic STEEL 2.0e8 0.3",
                                      "Section BCSection S STEEL 0 0.01 7.0e-5 7.0e-5 1.0e-5 1.0e-3 1.0e-3 0 0"};
    for (int i = 0; i <= kElements; ++i) {
        lines.push_back("Node N" + std::to_string(i) + " 0 " + std::to_string(kL * i / kElements) + " 0");
        lines.push_back("DOF N" + std::to_string(i) + (i == 0 ? " -1 -1 -1 -1 -1 -1" : " 0 0 -1 -1 -1 0"));
    }
    for (int i = 1; i <= kElements; ++i)
        lines.push_back("Element BeamColumn C" + std::to_string(i) + " N" + std::to_string(i - 1) + " N" +
                        std::to_string(i) + " S 0 1");
    lines.push_back("Mass N10 " + std::to_string(kTopMass));
    lines.push_back("LoadPattern NodalLoad P N10 0 -700");
    lines.push_back("LoadPattern NodalLoad H N10 4.5");
    lines.push_back("LoadPattern GroundAccel EQ eq.txt 1 1");
    return lines;
}

// A short triangular pulse of ground acceleration, then rest.
const std::vector<std::pair<std::string, std::string>> kPulse = {
    {"eq.txt", Record({{0.0, 0.0}, {0.05, 1.0}, {0.1, 0.0}, {100.0, 0.0}})}};

struct Case {
    const char* method;
    int code;
    const char* axial;  // the analysis that brings P
    int axialSteps;     // its output steps
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const char* method : {"Newmark", "Newmark02", "OS"})
        for (int code : {1, 2}) {
            cases.push_back({method, code, "Analysis Gravity P 1.0", 1});
            cases.push_back({method, code, "Analysis LoadControl P 1.0 10", 10});
        }
    return cases;
}

std::string Name(const Case& c) { return std::string(c.method) + ", code " + std::to_string(c.code) + ", " + c.axial; }

}  // namespace

TEST(TimeHistoryGeometricStiffness, KeepsTheWholeGeometricStiffnessForTheNextAnalysis)
{
    // P, then a time history with no ground motion, then H by load control: the sway is that of
    // the same column loaded by P and H with nothing in between, the second-order sway.
    const double exact = kH / PDeltaStiffness();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Name(c));
        const std::string timeHistory =
            std::string("Analysis Dynamic ") + c.method + " None 0 None 0 None 0 0.01 20 0 0";
        const EngineRun without =
            EngineRun::Run(InputFile(With(Column(c.code), {c.axial, "Analysis LoadControl H 1.0 4"})), "MODEL", kPulse);
        const EngineRun with = EngineRun::Run(
            InputFile(With(Column(c.code), {c.axial, timeHistory, "Analysis LoadControl H 1.0 4"})), "MODEL", kPulse);
        ASSERT_EQ(without.exitStatus, 0) << without.err;
        ASSERT_EQ(with.exitStatus, 0) << with.err;
        const NodeSteps a(without, kNodes), b(with, kNodes);
        const double reference = a.Disp(a.Steps() - 1, kElements, 0);
        const double sway = b.Disp(b.Steps() - 1, kElements, 0);
        EXPECT_NEAR(reference, exact, 0.01 * exact);
        EXPECT_NEAR(sway, reference, 1e-9 * reference);
    }
}

TEST(TimeHistoryGeometricStiffness, TheAxialLoadLengthensTheSwayPeriod)
{
    // The top mass on the lateral stiffness kP: free vibration after a ground pulse has the
    // period 2 pi sqrt(m / kP), 1.41 times the 2 pi sqrt(m / k0) of the column without P. The
    // mode-shape analysis after the time history sees the same period in the K handed on.
    const double T = 2.0 * std::numbers::pi * std::sqrt(kTopMass / PDeltaStiffness());
    const double T0 = 2.0 * std::numbers::pi * std::sqrt(kTopMass * kL * kL * kL / (3.0 * kEI));
    ASSERT_GT(T, 1.35 * T0);
    const double dt = 0.005;
    const int steps = 800;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Name(c));
        char line[160];
        std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ 1 None 0 None 0 %g %d 0 0", c.method, dt, steps);
        const EngineRun run = EngineRun::Run(
            InputFile(With(Column(c.code), {c.axial, line, "Analysis ModeShape 1 1 1 0 0"})), "MODEL", kPulse);
        ASSERT_EQ(run.exitStatus, 0) << run.err;

        // Upward zero crossings of the top sway, relative to its value after P, in the free
        // vibration after the pulse; linear interpolation between the steps.
        const NodeSteps nodes(run, kNodes);
        ASSERT_EQ(nodes.Steps(), c.axialSteps + steps);
        const int first = c.axialSteps;  // the first step of the time history
        const double rest = nodes.Disp(first - 1, kElements, 0);
        std::vector<double> crossings;
        for (int s = first + 1; s < nodes.Steps(); ++s) {
            const double u0 = nodes.Disp(s - 1, kElements, 0) - rest, u1 = nodes.Disp(s, kElements, 0) - rest;
            const double t0 = (s - first) * dt;  // time of step s - 1
            if (t0 > 0.1 && u0 < 0.0 && u1 >= 0.0) crossings.push_back(t0 + dt * u0 / (u0 - u1));
        }
        ASSERT_GE(crossings.size(), 3u);
        const double period = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
        EXPECT_NEAR(period, T, 0.01 * T);

        const std::vector<ModeRecord> modes = ModeRecords(run, kNodes);
        ASSERT_EQ(modes.size(), 1u);
        ASSERT_FALSE(modes[0].periods.empty());
        EXPECT_NEAR(modes[0].periods[0], T, 0.01 * T);
    }
}

TEST(TimeHistoryGeometricStiffness, AColumnBeyondItsBucklingLoadDoesNotEndAsASuccess)
{
    // With P = 2000 kN, above the buckling load, the column has no lateral stiffness left: after
    // the ground pulse its sway grows without bound until it is no longer a finite number. The run
    // stops there, naming the equation, instead of ending "succeeded" with NaN displacements.
    std::vector<std::string> lines = Column(1);
    for (std::string& line : lines)
        if (line.rfind("LoadPattern NodalLoad P", 0) == 0) line = "LoadPattern NodalLoad P N10 0 -2000";
    const EngineRun run =
        EngineRun::Run(InputFile(With(lines, {"Analysis Gravity P 1.0",
                                              "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 20000 0 0"})),
                       "MODEL", kPulse);
    EXPECT_EQ(run.exitStatus, 1) << run.out;
    EXPECT_NE(run.err.find("is not a finite number at equation"), std::string::npos) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find("Structural system is unstable or its loads are not finite numbers!"),
              std::string::npos);
}
