// Mode-shape analyses run by the engine program from an input file, against closed form: the
// period 2 pi sqrt(m / k) of a one-storey frame, the periods of two- and three-storey shear
// buildings, Rayleigh coefficients that give the chosen damping ratios at the chosen modes, and
// the ".Eigen" / ".showMode" blocks with their messages.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/ModeShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kE = 2.0e8;
constexpr double kH = 3.0;

double StoreyStiffness(double I) { return 12.0 * kE * I / (kH * kH * kH); }

// Periods of n equal storeys of stiffness k and floor mass m: omega_j^2 = 4 k/m sin^2((2j-1) pi /
// (2 (2n+1))).
std::vector<double> EqualStoreyPeriods(int n, double k, double m)
{
    std::vector<double> T;
    for (int j = 1; j <= n; ++j) {
        const double s = std::sin((2.0 * j - 1.0) * kPi / (2.0 * (2.0 * n + 1.0)));
        T.push_back(2.0 * kPi / std::sqrt(4.0 * k / m * s * s));
    }
    return T;
}

// A frame of two columns (B1-T1, B2-T2, fixed at the base, 6 apart) whose tops a rigid diaphragm
// ties to the master M, which carries the mass m in X; the column tops cannot rotate about Z, so
// each column gives 12 E I / h^3 against sway in X.
std::vector<std::string> OneStoreyFrame(double m, double I)
{
    char mass[64], section[160];
    std::snprintf(mass, sizeof mass, "Mass M %.17g", m);
    std::snprintf(section, sizeof section, "Section BCSection COL E 0 0.01 %.17g %.17g 1e-4 1e-3 1e-3 0 0", I, I);
    return {"Node B1 0 0 0",
            "Node B2 6 0 0",
            "Node T1 0 3 0",
            "Node T2 6 3 0",
            "Node M 3 3 0",
            "DOF B1 -1 -1 -1 -1 -1 -1",
            "DOF B2 -1 -1 -1 -1 -1 -1",
            "DOF T1 0 -1 0 -1 0 -1",
            "DOF T2 0 -1 0 -1 0 -1",
            "DOF M 0 -1 0 -1 0 -1",
            mass,
            "Constraint Diaphragm F1 M T1 T2",
            "Material Elastic E 2.0e8",
            section,
            "Element BeamColumn C1 B1 T1 COL",
            "Element BeamColumn C2 B2 T2 COL"};
}

}  // namespace

TEST(ModeShapeEndToEnd, OneStoreyFramePeriodIsTwoPiRootMOverK)
{
    struct Case {
        double m, I;
    };
    for (const Case c : {Case{10.0, 1e-4}, Case{250.0, 3e-4}}) {
        SCOPED_TRACE(c.m);
        const EngineRun run =
            EngineRun::Run(InputFile(With(OneStoreyFrame(c.m, c.I), {"Analysis ModeShape 1 1 1 0 0"})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const double k = 2.0 * StoreyStiffness(c.I);
        const double T = 2.0 * kPi * std::sqrt(c.m / k);
        const std::vector<ModeRecord> records = ModeRecords(run, 5);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].numModes, 1);
        // The diaphragm is a penalty link 1e4 times stiffer than the structure, not a rigid one.
        EXPECT_NEAR(records[0].periods[0], T, 2e-4 * T);
        const std::vector<double> printed = EigenPeriods(run.ReadText(".Eigen"));
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_NEAR(printed[0], T, 1e-4 * T);
        // Mass-normalised: m phi^2 = 1 at the master.
        EXPECT_NEAR(std::fabs(records[0].Shape(0, 4, 0, 5)), 1.0 / std::sqrt(c.m), 1e-6);
        EXPECT_NE(run.out.find("\n Starting ModeShape Analysis...\n"), std::string::npos);
        EXPECT_NE(run.out.find(" ModeShape Analysis has succeeded!\n"), std::string::npos);
    }
}

TEST(ModeShapeEndToEnd, ShearBuildingPeriods)
{
    struct Case {
        const char* name;
        std::vector<double> I, m;
        std::vector<double> periods;
    };
    const double k = StoreyStiffness(1e-4);
    // Two storeys with k1 = 2k, k2 = k and equal masses: omega^2 = (k/m)(2 -+ sqrt 2).
    const double m = 20.0;
    const std::vector<double> unequal = {2.0 * kPi / std::sqrt(k / m * (2.0 - std::sqrt(2.0))),
                                         2.0 * kPi / std::sqrt(k / m * (2.0 + std::sqrt(2.0)))};
    const Case cases[] = {
        {"two equal storeys", {1e-4, 1e-4}, {m, m}, EqualStoreyPeriods(2, k, m)},
        {"two storeys, the lower twice as stiff", {2e-4, 1e-4}, {m, m}, unequal},
        {"three equal storeys", {1e-4, 1e-4, 1e-4}, {m, m, m}, EqualStoreyPeriods(3, k, m)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.I.size());
        const EngineRun run =
            EngineRun::Run(InputFile(With(ShearBuilding(c.I, c.m), {"Analysis ModeShape " + std::to_string(n) + " 1 " +
                                                                    std::to_string(n) + " 0 0"})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::vector<ModeRecord> records = ModeRecords(run, n + 1);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].numModes, n);
        for (int j = 0; j < n; ++j) EXPECT_NEAR(records[0].periods[j], c.periods[j], 1e-6 * c.periods[j]) << j;
        // Mass-orthonormal shapes: sum m phi_i phi_j = delta_ij.
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                double dot = 0.0;
                for (int f = 1; f <= n; ++f)
                    dot += c.m[f - 1] * records[0].Shape(a, f, 0, n + 1) * records[0].Shape(b, f, 0, n + 1);
                EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-6);
            }
    }
}

TEST(ModeShapeEndToEnd, RayleighCoefficientsGiveTheChosenRatiosAtTheChosenModes)
{
    struct Case {
        int mode1, mode2;
        double c1, c2;
    };
    const Case cases[] = {{1, 3, 0.05, 0.02}, {2, 1, 0.03, 0.05}, {1, 2, 0.05, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode1) + "," + std::to_string(c.mode2));
        char line[128];
        std::snprintf(line, sizeof line, "Analysis ModeShape 3 %d %d %g %g", c.mode1, c.mode2, c.c1, c.c2);
        const EngineRun run = EngineRun::Run(InputFile(With(ShearBuilding({1e-4, 1e-4, 1e-4}, {20, 20, 20}), {line})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string eigen = run.ReadText(".Eigen");
        double alpha = 0.0, beta = 0.0;
        EigenAlphaBeta(eigen, 0, alpha, beta);
        EXPECT_GT(alpha, 0.0);
        EXPECT_GT(beta, 0.0);
        const std::vector<ModeRecord> records = ModeRecords(run, 4);
        ASSERT_EQ(records.size(), 1u);
        // Damping ratio of a Rayleigh damping at omega: alpha / (2 omega) + beta omega / 2.
        auto ratio = [&](int mode) {
            const double w = 2.0 * kPi / records[0].periods[mode - 1];
            return alpha / (2.0 * w) + beta * w / 2.0;
        };
        EXPECT_NEAR(ratio(c.mode1), c.c1, 1e-7);
        EXPECT_NEAR(ratio(c.mode2), c.c2, 1e-7);
        char header[128];
        std::snprintf(header, sizeof header, "    %-5d  %-5d    %-13.3f  %-13.3f\n", c.mode1, c.mode2, c.c1, c.c2);
        EXPECT_NE(eigen.find(header), std::string::npos);
    }
}

TEST(ModeShapeEndToEnd, ModesBeyondTheReportedOnesOrEqualModesGiveNoCoefficients)
{
    struct Case {
        const char* line;
        const char* message;
        int reported;
    };
    const Case cases[] = {
        // Two equations: three modes asked, two reported; mode 3 does not exist.
        {"Analysis ModeShape 3 1 3 0.05 0.05",
         "\n Input ID of Mode is greater than number of modes in Mode Shape analysis!\n Alpha & Beta would not be "
         "calculated!\n\n",
         2},
        {"Analysis ModeShape 2 2 2 0.05 0.05",
         "\n Input IDs of Modes are identical in Mode Shape analysis!\n Alpha & Beta would not be calculated!\n\n", 2},
        // Zero ratios give zero coefficients.
        {"Analysis ModeShape 2 1 2 0 0", nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(InputFile(With(ShearBuilding({1e-4, 1e-4}, {20, 20}), {c.line})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        if (c.message != nullptr) {
            EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
            EXPECT_NE(run.ReadText(".Echo").find(c.message), std::string::npos);
        }
        const std::string eigen = run.ReadText(".Eigen");
        EXPECT_NE(eigen.find("       Alpha                 Beta\n       N/A                   N/A\n"),
                  std::string::npos);
        EXPECT_EQ(EigenPeriods(eigen).size(), static_cast<std::size_t>(c.reported));
        EXPECT_EQ(ModeRecords(run, 3).at(0).numModes, c.reported);
    }
}

TEST(ModeShapeEndToEnd, TwoAnalysesWriteTwoNumberedBlocksAndTwoRecords)
{
    const EngineRun run =
        EngineRun::Run(InputFile(With(ShearBuilding({1e-4, 1e-4}, {20, 20}),
                                      {"Analysis ModeShape 2 1 2 0.05 0.05", "Analysis ModeShape 1 1 1 0.05 0.05"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string eigen = run.ReadText(".Eigen");
    EXPECT_NE(eigen.find("\n\n  1st Mode Shape Analysis Method\n ----------------------------------\n\n"),
              std::string::npos);
    EXPECT_NE(eigen.find("\n\n  2nd Mode Shape Analysis Method\n"), std::string::npos);
    const std::vector<ModeRecord> records = ModeRecords(run, 3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].numModes, 2);
    EXPECT_EQ(records[1].numModes, 1);
    EXPECT_DOUBLE_EQ(records[0].periods[0], records[1].periods[0]);
    // A mode-shape run adds no output steps: the step totals are all 0.
    const Format::StepTotals totals = static_results::StepTotals(run);
    EXPECT_EQ(totals.node + totals.element + totals.energy + totals.forceGroup, 0);
    // Only the eigen files: no step files of a static or dynamic run.
    EXPECT_FALSE(run.HasResult(".showNode1"));
    EXPECT_FALSE(run.HasResult(".NodeVelRecord"));
}

TEST(ModeShapeEndToEnd, DefinitionLineInTheEcho)
{
    const EngineRun run = EngineRun::Run(
        InputFile(With(ShearBuilding({1e-4, 1e-4, 1e-4}, {20, 20, 20}), {"Analysis ModeShape 3 1 3 0.05 0.02"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find("ModeShape Analysis: RequiredModes=3  ID_M1=1 C1=0.050   ID_M2=3 C2=0.020 \n"),
              std::string::npos);
}

TEST(ModeShapeCommand, NonPositiveCountsAndNegativeRatiosAreFatal)
{
    struct Case {
        const char* values;
        const char* token;  // the token the message names, or null when the line passes
    };
    const Case cases[] = {
        {"0 1 2 0.05 0.05", "0"},      {"2 1 0 0.05 0.05", "0"},      {"2 -1 2 0.05 0.05", "-1"},
        {"2 1 2 -0.02 0.05", "-0.02"}, {"2 1 2 0.05 -1e-9", "-1e-9"}, {"x 1 2 0.05 0.05", "x"},
        {"2 1 2 0.0 0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        const EngineRun run = EngineRun::Run(
            InputFile(With(ShearBuilding({1e-4, 1e-4}, {20, 20}), {std::string("Analysis ModeShape ") + c.values})));
        if (c.token == nullptr) {
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.exitStatus, 1);
        const std::string text = std::string("Error parameter defined in ModeShape analysis command!\n\"") + c.token +
                                 "\" should be positive!\nExit execute!";
        EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(text), std::string::npos);
    }
}

TEST(ModeShapeMethod, SubspaceSize)
{
    EXPECT_EQ(ModeShape::SubspaceSize(10, 100), 15);
    EXPECT_EQ(ModeShape::SubspaceSize(2, 100), 4);
    EXPECT_EQ(ModeShape::SubspaceSize(3, 100), 6);
    EXPECT_EQ(ModeShape::SubspaceSize(3, 2), 2);
    EXPECT_EQ(ModeShape::SubspaceSize(10, 12), 12);
    // Counts whose double does not fit an int (the largest a line holds, 2147483647, among them).
    EXPECT_EQ(ModeShape::SubspaceSize(1 << 30, 12), 12);
    EXPECT_EQ(ModeShape::SubspaceSize(2147483647, 30), 30);
}

// A count beyond what an int holds reads as 2147483647, with the reader's warning; the analysis
// then reports every mode the model has, here the two of a two-storey shear building at their
// closed-form periods, where it used to end on a segmentation fault.
TEST(ModeShapeEndToEnd, AModeCountBeyondTheEquationsGivesEveryModeTheModelHas)
{
    const EngineRun run = EngineRun::Run(
        InputFile(With(ShearBuilding({1e-4, 1e-4}, {20, 20}), {"Analysis ModeShape 999999999999 1 2 0.05 0.05"})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("Token 2: 999999999999 is out of range; it reads as 2147483647"), std::string::npos)
        << run.err;
    const std::vector<ModeRecord> records = ModeRecords(run, 3);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].numModes, 2);
    const std::vector<double> T = EqualStoreyPeriods(2, StoreyStiffness(1e-4), 20.0);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(records[0].periods[i], T[i], 1e-6 * T[i]);
    EXPECT_NE(run.out.find(" ModeShape Analysis has succeeded!\n"), std::string::npos);
}

// The one-storey frame's columns tied by a diaphragm (a penalty link) to a master that alone has
// mass, asked for as many modes as it has equations or more: the subspace then spans the whole
// problem, and its projections mixed the penalty's stiffness with the token masses of the massless
// equations beyond what double precision keeps apart. The run said the subspace failed to converge
// and wrote a first period and Rayleigh coefficients that were not numbers. Now the sway period
// comes first at its closed form, every period is a positive number, lowest frequency first, and
// the coefficients for modes 1 and 2 are those of the run asked for two modes.
TEST(ModeShapeEndToEnd, EveryModeOfAFrameOnADiaphragmPutsItsSwayFirst)
{
    const double T = 2.0 * kPi * std::sqrt(10.0 / (2.0 * StoreyStiffness(1e-4)));
    double alpha2 = 0.0, beta2 = 0.0;
    for (const int modes : {2, 5, 9, 20}) {
        SCOPED_TRACE(std::to_string(modes) + " modes");
        const EngineRun run = EngineRun::Run(InputFile(
            With(OneStoreyFrame(10.0, 1e-4), {"Analysis ModeShape " + std::to_string(modes) + " 1 2 0.05 0.05"})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out.find("failed to converge"), std::string::npos) << run.out;
        const std::vector<ModeRecord> records = ModeRecords(run, 5);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_GE(records[0].numModes, 2);
        EXPECT_NEAR(records[0].periods[0], T, 2e-4 * T);
        for (int i = 0; i < records[0].numModes; ++i) {
            EXPECT_TRUE(records[0].periods[i] > 0.0 && std::isfinite(records[0].periods[i])) << "mode " << i + 1;
            if (i > 0) {
                EXPECT_LE(records[0].periods[i], records[0].periods[i - 1]) << "mode " << i + 1;
            }
        }
        double alpha = 0.0, beta = 0.0;
        EigenAlphaBeta(run.ReadText(".Eigen"), 0, alpha, beta);
        if (modes == 2) {
            alpha2 = alpha;
            beta2 = beta;
        }
        EXPECT_NEAR(alpha, alpha2, 1e-6 * std::fabs(alpha2));
        EXPECT_NEAR(beta, beta2, 1e-6 * std::fabs(beta2));
    }
}
