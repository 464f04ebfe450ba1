// The time-history analysis commands: time step and step-count checks, the damping values a line
// may or may not carry, the three ground motions ("None", a ground-acceleration record, a pattern
// of another kind, a name that names nothing), the ground-acceleration increments, and the
// dynamic state carried from one time history to the next across a mode-shape analysis.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/Newmark.h"
#include "LoadPattern/LoadPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

struct Scheme {
    const char* word;     // token 2
    const char* command;  // C of the messages
    const char* warning;  // W of the messages
    const char* method;   // in the echo definition
};

void PrintTo(const Scheme& scheme, std::ostream* os) { *os << scheme.word; }

std::vector<std::string> Bar()
{
    return {"Node 1 0 0 0",
            "Node 2 1 0 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 0 0 -1 -1 -1",
            "Mass 2 10 10 10",
            "Material Elastic E 1000",
            "Element Truss T 1 2 E 1",
            "Spring 2 0 1000 1000 0 0 0",
            "LoadPattern GroundAccel EQ eq.txt 1 1",
            "LoadPattern NodalLoad P 2 1 0 0"};
}

const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"eq.txt", Record({{0.0, 0.0}, {0.05, 1.0}, {0.1, -1.0}, {10.0, 0.0}})}};

EngineRun RunLine(const std::string& line) { return EngineRun::Run(InputFile(With(Bar(), {line})), "MODEL", kFiles); }

}  // namespace

class DynamicCommand : public ::testing::TestWithParam<Scheme> {
protected:
    std::string Line(const std::string& rest) const
    {
        return std::string("Analysis Dynamic ") + GetParam().word + " " + rest;
    }
};

TEST_P(DynamicCommand, TimeStepAndStepCountMustBePositive)
{
    struct Case {
        const char* rest;
        const char* token;  // named in the message, or null when the line passes
        int steps;
    };
    const Case cases[] = {
        {"EQ 1 None 0 None 0 0 10 0 0", "0", 0},           {"EQ 1 None 0 None 0 0.01 0 0 0", "0", 0},
        {"EQ 1 None 0 None 0 -0.01 10 0 0", "-0.01", 0},   {"EQ 1 None 0 None 0 dt 10 0 0", "dt", 0},
        {"EQ 1 None 0 None 0 0.01 1e-11 0 0", "1e-11", 0}, {"EQ 1 None 0 None 0 0.01 10.7 0 0", nullptr, 10},
        {"EQ 1 None 0 None 0 0.01 1.0 0 0", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        const EngineRun run = RunLine(Line(c.rest));
        if (c.token == nullptr) {
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_NE(run.ReadText(".Echo").find(" totalSteps=" + std::to_string(c.steps) + "\n"), std::string::npos);
            EXPECT_EQ(static_results::NodeSteps(run, 2).Steps(), c.steps);
            continue;
        }
        EXPECT_EQ(run.exitStatus, 1);
        const std::string text = std::string("Error parameter defined in") + GetParam().command + "\"" + c.token +
                                 "\" should be positive!\nExit execute!";
        EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    }
}

// A count that passes as a real but holds no whole step would run no step and call the analysis
// done: it stops the run, after the warning of the number read.
TEST_P(DynamicCommand, AStepCountOfNoWholeStepIsFatal)
{
    for (const char* token : {"0.5", "0.99", ".5"}) {
        SCOPED_TRACE(token);
        const EngineRun run = RunLine(Line(std::string("EQ 1 None 0 None 0 0.01 ") + token + " 0 0"));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(std::string("Token 10: ") + token + " is not an integer; it reads as 0"),
                  std::string::npos)
            << run.err;
        const std::string text = std::string("Error parameter defined in") + GetParam().command + "\"" + token +
                                 "\" reads as 0 steps: the number of steps should be at least 1!\nExit execute!";
        EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Dynamic Analysis has succeeded!"), std::string::npos) << run.out;
    }
}

TEST_P(DynamicCommand, DampingValuesAbsentAreZero)
{
    struct Case {
        const char* rest;
        const char* echo;
    };
    const Case cases[] = {
        {"EQ 1 None 0 None 0 0.01 10 0.1 0.002", "Alpha=0.10000   Beta=0.00200   Beta0=0.00000 \n"},
        {"EQ 1 None 0 None 0 0.01 10 0.1 0 0.003", "Alpha=0.10000   Beta=0.00000   Beta0=0.00300 \n"},
        {"EQ 1 None 0 None 0 0.01 10 0.1 0 0.003 7 8 9", "Alpha=0.10000   Beta=0.00000   Beta0=0.00300 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        const EngineRun run = RunLine(Line(c.rest));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string echo = run.ReadText(".Echo");
        EXPECT_NE(echo.find(std::string("Dynamic Analysis:") + GetParam().method +
                            "  timeStepLen=0.010  totalSteps=10\n" + "                       " + c.echo),
                  std::string::npos)
            << echo;
    }
}

TEST_P(DynamicCommand, GroundMotionsOfTheThreeDirections)
{
    struct Case {
        const char* rest;
        const char* echo;
    };
    const Case cases[] = {
        {"none 0 EQ 2 NoNe 0 0.01 10 0 0", "                       Load Pattern X-dir: { None }\n"
                                           "                       Load Pattern Y-dir: { EQ 2.000 }\n"
                                           "                       Load Pattern Z-dir: { None }\n"},
        {"NONE 0 None 0 eq -0.5 0.01 10 0 0", "                       Load Pattern X-dir: { None }\n"
                                              "                       Load Pattern Y-dir: { None }\n"
                                              "                       Load Pattern Z-dir: { EQ -0.500}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        const EngineRun run = RunLine(Line(c.rest));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.ReadText(".Echo").find(c.echo), std::string::npos) << run.ReadText(".Echo");
        EXPECT_EQ(run.err, "");
    }
}

TEST_P(DynamicCommand, APatternOfAnotherKindIsFatal)
{
    const EngineRun run = RunLine(Line("EQ 1 P 1 None 0 0.01 10 0 0"));
    EXPECT_EQ(run.exitStatus, 1);
    const std::string text = std::string("Error Load Pattern assigned in") + GetParam().command +
                             "Load Pattern: P is not a GroundMotion Record!\nExit execute!";
    EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find(text), std::string::npos);
}

TEST_P(DynamicCommand, AnUnknownNameWarnsAndLeavesTheDirectionEmpty)
{
    const std::string line = Line("EQQ 1 None 0 EQ 1 0.01 10 0 0");
    const EngineRun run = RunLine(line);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The warning names the analysis line, the file's last before "STOP".
    const std::string input = InputFile(With(Bar(), {line}));
    const auto number =
        std::count(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(input.find(line)), '\n') + 1;
    const std::string text = "\nInput line " + std::to_string(number) + ": " + line +
                             "\nWarning: Load Pattern assigned in\n" + GetParam().warning +
                             "         Load Pattern: EQQ\n\n";
    EXPECT_EQ(run.err, text);
    EXPECT_EQ(run.out.find('\a'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Press any key"), std::string::npos) << run.out;
    EXPECT_NE(run.ReadText(".Echo").find("                       Load Pattern X-dir: { None }\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, DynamicCommand,
    ::testing::Values(Scheme{"Newmark", " dynamic analysis (Newmark) command!\n",
                             "         dynamic analysis (Newmark) command doesn't exist!\n", " Newmark Method"},
                      Scheme{"Newmark02", " dynamic analysis (Newmark02) command!\n",
                             "         dynamic analysis (Newmark02) command doesn't exist!\n", " Newmark02 Method"},
                      Scheme{"OS", " dynamic analysis (OS) command!\n",
                             "         dynamic analysis (OS) command doesn't exist!\n", " OS Method"}));

namespace {

// A pattern whose value at time t is given by a table, for the increments.
class TablePattern : public LoadPattern {
public:
    explicit TablePattern(std::vector<double> v) : LoadPattern("TABLE", "GroundAccel"), values(std::move(v)) {}
    void AddLoad(std::string_view, const double*) override {}
    double GetGroundAccel(double t) override
    {
        const int k = static_cast<int>(std::lround(t / 0.01));
        return k >= 1 && k <= static_cast<int>(values.size()) ? values[k - 1] : 0.0;
    }
    double GetNodalLoad(std::string_view, int) const override { return 0.0; }
    void Print(std::FILE*) const override {}
    std::vector<double> values;
};

}  // namespace

TEST(GroundAccelIncrements, IncrementsOfTheFactoredRecordFromZero)
{
    TablePattern pattern({1.0, 3.0, 2.0});
    std::vector<double> g;
    Newmark::FormGroundAccelIncrements(g, &pattern, 2.0, 0.01, 3);
    EXPECT_EQ(g, (std::vector<double>{2.0, 4.0, -2.0}));
    Newmark::FormGroundAccelIncrements(g, nullptr, 2.0, 0.01, 4);
    EXPECT_EQ(g, (std::vector<double>(4, 0.0)));
}

TEST(GroundAccelIncrements, Coefficients)
{
    const Newmark::Coefficients c = Newmark::FormCoefficients(0.02, 0.5);
    EXPECT_DOUBLE_EQ(c.cM, 4.0 / 0.0004 + 1.0 / 0.02);
    EXPECT_DOUBLE_EQ(c.cC, 100.0);
    EXPECT_DOUBLE_EQ(c.c4, 200.0);
    EXPECT_DOUBLE_EQ(c.cV, 201.0);
    EXPECT_DOUBLE_EQ(c.cD, 0.0001);
    EXPECT_DOUBLE_EQ(c.cH, 0.01);
}

// A time history split in two by a mode-shape analysis continues from where the first part
// stopped (velocities, accelerations, ground motion and energies carry over) and gives the run of
// the whole history in one piece; after a static analysis the dynamic state starts afresh.
TEST(DynamicStateCarriesOver, AcrossAModeShapeAnalysisButNotAcrossAStaticOne)
{
    const double dt = 0.01;
    const int N1 = 40, N2 = 60;
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= 200; ++i) {
        const double t = i * dt;
        samples.push_back({t, t < N1 * dt ? std::sin(std::numbers::pi * t / (N1 * dt)) : 0.0});
    }
    const std::vector<std::pair<std::string, std::string>> files = {{"eq.txt", Record(samples)}};
    char whole[128], first[128], second[128];
    std::snprintf(whole, sizeof whole, "Analysis Dynamic Newmark EQ 3 None 0 None 0 %g %d 0.2 0", dt, N1 + N2);
    std::snprintf(first, sizeof first, "Analysis Dynamic Newmark EQ 3 None 0 None 0 %g %d 0.2 0", dt, N1);
    std::snprintf(second, sizeof second, "Analysis Dynamic Newmark None 0 None 0 None 0 %g %d 0.2 0", dt, N2);

    const EngineRun one = EngineRun::Run(InputFile(With(Bar(), {whole})), "MODEL", files);
    const EngineRun two =
        EngineRun::Run(InputFile(With(Bar(), {first, "Analysis ModeShape 1 1 1 0 0", second})), "MODEL", files);
    const EngineRun afresh =
        EngineRun::Run(InputFile(With(Bar(), {first, "Analysis Gravity P 0", second})), "MODEL", files);
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    ASSERT_EQ(two.exitStatus, 0) << two.err;
    ASSERT_EQ(afresh.exitStatus, 0) << afresh.err;
    const static_results::NodeSteps a(one, 2), b(two, 2), c(afresh, 2);
    ASSERT_EQ(a.Steps(), N1 + N2);
    ASSERT_EQ(b.Steps(), N1 + N2);
    double peak = 0.0;
    for (int s = 0; s < N1 + N2; ++s) peak = std::max(peak, std::fabs(a.Disp(s, 1, 0)));
    for (int s = 0; s < N1 + N2; ++s) {
        EXPECT_NEAR(b.Disp(s, 1, 0), a.Disp(s, 1, 0), 1e-9 * peak) << s;
        EXPECT_NEAR(Velocity(b, s, 1, 0), Velocity(a, s, 1, 0), 1e-7 * peak / dt) << s;
    }
    const Energies ea(one), eb(two);
    EXPECT_NEAR(eb.Input(N1 + N2 - 1), ea.Input(N1 + N2 - 1), 1e-9 * std::fabs(ea.Input(N1 + N2 - 1)));
    // After the static analysis the second part starts at rest: the bar is moved by the first
    // part but has no velocity to swing on with; the gravity step with factor 0 adds one output
    // step.
    ASSERT_EQ(c.Steps(), N1 + 1 + N2);
    EXPECT_NE(std::fabs(Velocity(c, N1 + 1, 1, 0) - Velocity(a, N1, 1, 0)), 0.0);
}
