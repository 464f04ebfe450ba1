// Newmark time histories run by the engine program from an input file, against independent
// truth: an undamped and a damped elastic SDOF under a step and a harmonic ground acceleration
// against the textbook average-acceleration recurrence and, for a small time step, against the
// closed-form response; an elastic-plastic SDOF whose force never exceeds its yield force; the
// energy balance of damped elastic runs; progress and definition lines.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;
using static_results::Count;
using static_results::ElementSteps;

namespace {

constexpr double kPi = std::numbers::pi;

// Every time-history method integrates a linear model by the same average-acceleration rule.
const char* const kSchemes[] = {"Newmark", "Newmark02", "OS"};

// Linear SDOF m u'' + c u' + k u = -m ag(t), at rest at t = 0, by the average-acceleration
// method in its textbook incremental form (gamma 1/2, beta 1/4). ag[i] is the ground
// acceleration at t = i dt (ag[0] the value at 0). Returns u, v, a at t = 0, dt, ...
struct History {
    std::vector<double> u, v, a;
};
History AverageAcceleration(double m, double c, double k, double dt, const std::vector<double>& ag)
{
    History h;
    double u = 0.0, v = 0.0, a = (-m * ag[0] - c * v - k * u) / m;
    h.u.push_back(u), h.v.push_back(v), h.a.push_back(a);
    const double kHat = k + 2.0 * c / dt + 4.0 * m / (dt * dt);
    for (std::size_t i = 1; i < ag.size(); ++i) {
        const double dp = -m * (ag[i] - ag[i - 1]);
        const double dpHat = dp + (4.0 * m / dt + 2.0 * c) * v + 2.0 * m * a;
        const double du = dpHat / kHat;
        const double dv = 2.0 / dt * du - 2.0 * v;
        const double da = 4.0 / (dt * dt) * du - 4.0 / dt * v - 2.0 * a;
        u += du, v += dv, a += da;
        h.u.push_back(u), h.v.push_back(v), h.a.push_back(a);
    }
    return h;
}

// Node 2 on a bar along X from the fixed node 1, of length 1 and area A, carrying the mass m in
// UX; by default an elastic bar of EA/L = k.
std::vector<std::string> BarSDOF(double k, double m, const std::string& material = "", double area = 1.0)
{
    char text[160];
    std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1"};
    std::snprintf(text, sizeof text, "Mass 2 %.17g", m);
    lines.push_back(text);
    if (material.empty()) {
        std::snprintf(text, sizeof text, "Material Elastic E %.17g", k / area);
        lines.push_back(text);
    } else {
        lines.push_back(material);
    }
    std::snprintf(text, sizeof text, "Element Truss T 1 2 E %.17g", area);
    lines.push_back(text);
    return lines;
}

std::string NewmarkLine(const std::string& scheme, double dt, int steps, double alpha = 0.0, double beta = 0.0,
                        double factor = 1.0)
{
    char text[200];
    std::snprintf(text, sizeof text, "Analysis Dynamic %s EQ %.17g None 0 None 0 %.17g %d %.17g %.17g", scheme.c_str(),
                  factor, dt, steps, alpha, beta);
    return text;
}

// Samples t = 0, dt, ... up to (and a little past) the end, so that every step time lies inside.
std::vector<std::pair<double, double>> Sampled(double dt, int steps, double (*f)(double))
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= steps + 2; ++i) samples.push_back({i * dt, f(i * dt)});
    return samples;
}

double Step(double) { return 1.0; }
double Harmonic(double t) { return 2.0 * std::sin(7.0 * t); }

}  // namespace

TEST(NewmarkEndToEnd, ElasticSDOFFollowsTheAverageAccelerationRecurrence)
{
    struct Case {
        const char* name;
        double (*ground)(double);
        double alpha, beta;  // Rayleigh coefficients
        double factor;       // of the ground motion
    };
    const Case cases[] = {
        {"undamped, step", Step, 0.0, 0.0, 1.0},
        {"undamped, harmonic", Harmonic, 0.0, 0.0, 0.5},
        {"mass-proportional damping, harmonic", Harmonic, 0.4, 0.0, 1.0},
        {"stiffness-proportional damping, step", Step, 0.0, 0.003, -2.0},
    };
    const double k = 1000.0, m = 10.0, dt = 0.02;
    const int N = 150;
    for (const char* scheme : kSchemes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scheme) + ", " + c.name);
            const EngineRun run =
                EngineRun::Run(InputFile(With(BarSDOF(k, m), {"LoadPattern GroundAccel EQ eq.txt 1 1",
                                                              NewmarkLine(scheme, dt, N, c.alpha, c.beta, c.factor)})),
                               "MODEL", {{"eq.txt", Record(Sampled(dt, N, c.ground))}});
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            std::vector<double> ag(N + 1, 0.0);
            for (int i = 1; i <= N; ++i) ag[i] = c.factor * c.ground(i * dt);
            const History h = AverageAcceleration(m, c.alpha * m + c.beta * k, k, dt, ag);
            const NodeSteps nodes(run, 2);
            ASSERT_EQ(nodes.Steps(), N);
            const double scale = *std::max_element(h.u.begin(), h.u.end(),
                                                   [](double a, double b) { return std::fabs(a) < std::fabs(b); });
            for (int i = 1; i <= N; ++i) {
                EXPECT_NEAR(nodes.Step(i - 1), i * dt, 1e-12);
                EXPECT_NEAR(nodes.Disp(i - 1, 1, 0), h.u[i], 1e-10 * std::fabs(scale)) << i;
                EXPECT_NEAR(Velocity(nodes, i - 1, 1, 0), h.v[i], 1e-9 * std::fabs(scale) / dt) << i;
                EXPECT_NEAR(Acceleration(nodes, i - 1, 1, 0), h.a[i], 1e-8 * std::fabs(scale) / (dt * dt)) << i;
            }
        }
}

TEST(NewmarkEndToEnd, UndampedSDOFUnderAStepApproachesTheClosedFormForASmallStep)
{
    // u(t) = -(ag / w^2)(1 - cos w t) under a suddenly applied ground acceleration ag.
    const double k = 1000.0, m = 10.0, w = std::sqrt(k / m), dt = 0.0005, ag = 3.0;
    const int N = 1400;  // a little more than one period 0.628
    const EngineRun run = EngineRun::Run(
        InputFile(With(BarSDOF(k, m), {"LoadPattern GroundAccel EQ eq.txt 1 1", NewmarkLine("Newmark", dt, N, 0, 0, ag),
                                       "Output OutFlag 10 10 0 2 2 10 10"})),
        "MODEL", {{"eq.txt", Record({{0.0, 1.0}, {10.0, 1.0}})}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    ASSERT_EQ(nodes.Steps(), N / 10);
    const double peak = 2.0 * ag / (w * w);
    for (int s = 0; s < nodes.Steps(); ++s) {
        const double t = nodes.Step(s);
        // The record reaches its value during the first step, which shifts the response by dt/2.
        const double exact = -(ag / (w * w)) * (1.0 - std::cos(w * (t - dt / 2.0)));
        EXPECT_NEAR(nodes.Disp(s, 1, 0), exact, 1e-4 * peak) << t;
    }
}

TEST(NewmarkEndToEnd, ElasticPlasticSDOFNeverExceedsItsYieldForce)
{
    // EA/L = 2e5 and yield at A fy = 250 (elastic-perfectly plastic), T = 0.5 s, driven by a
    // harmonic ground acceleration whose elastic demand is many times the yield force.
    const double k = 2.0e5, T = 0.5, m = k * (T / (2.0 * kPi)) * (T / (2.0 * kPi)), dt = 0.005, Fy = 250.0;
    const int N = 600;
    const EngineRun run = EngineRun::Run(
        InputFile(With(BarSDOF(k, m, "Material Bilinear E 2.0e8 0 2.5e5", 0.001),
                       {"LoadPattern GroundAccel EQ eq.txt 1 1", NewmarkLine("Newmark", dt, N, 0.5, 0.0, 3.0)})),
        "MODEL", {{"eq.txt", Record(Sampled(dt, N, Harmonic))}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), N);
    // A hardening ratio of 0 is read as the least one, 1e-6: past yield the force may grow by
    // 1e-6 k per unit of extension beyond the yield extension, and no more.
    double largest = 0.0;
    for (int s = 0; s < N; ++s) {
        const double force = std::fabs(elements.At(s, 0, 2));
        const double extension = std::fabs(elements.At(s, 0, 3));
        largest = std::max(largest, force);
        EXPECT_LE(force, Fy * (1.0 + 1e-12) + 1e-6 * k * std::max(0.0, extension - Fy / k)) << s;
    }
    EXPECT_GE(largest, Fy);  // it does yield
    EXPECT_NE(run.out.find(" K is modified at time "), std::string::npos);
    EXPECT_NE(run.ReadText(".Echo").find(" K is modified at time "), std::string::npos);
}

namespace {

// A damped elastic three-storey shear building under a harmonic ground acceleration; the last
// line of the analysis is given by the caller.
std::string DampedBuilding(const std::string& analysis)
{
    return InputFile(With(ShearBuilding({1e-4, 2e-4, 3e-4}, {20, 30, 40}),
                          {"LoadPattern GroundAccel EQ eq.txt 1 1", analysis, "Output OutFlag 1 1 0 2 2 1 1"}));
}

}  // namespace

TEST(NewmarkEndToEnd, EnergyBalanceOfDampedElasticRuns)
{
    struct Case {
        const char* name;
        const char* damping;  // Alpha Beta [Beta0]
    };
    const Case cases[] = {
        {"mass-proportional", "0.6 0"},
        {"current stiffness", "0 0.002"},
        {"initial stiffness", "0 0 0.002"},
        {"Rayleigh", "0.3 0.001"},
    };
    const double dt = 0.01;
    const int N = 300;
    for (const char* scheme : kSchemes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scheme) + ", " + c.name);
            const EngineRun run = EngineRun::Run(DampedBuilding("Analysis Dynamic " + std::string(scheme) +
                                                                " EQ 1.5 None 0 NONE 0 0.01 300 " + c.damping),
                                                 "MODEL", {{"eq.txt", Record(Sampled(dt, N, Harmonic))}});
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const Energies e(run);
            ASSERT_EQ(e.Steps(), N);
            double largest = 0.0;
            for (int s = 0; s < N; ++s) largest = std::max(largest, std::fabs(e.Input(s)));
            ASSERT_GT(largest, 0.0);
            // OS sums its energies along the predicted path (predicted velocities and ground
            // displacements), which balances only to the order of the time step: 2.5 to 3.2% here,
            // halving with the step.
            const double tolerance = std::string(scheme) == "OS" ? 0.04 : 1e-9;
            for (int s = 0; s < N; ++s) {
                const double balance = e.Input(s) - e.Kinetic(s) - e.Damping(s) - e.Strain(s);
                EXPECT_NEAR(balance, 0.0, tolerance * largest) << e.Time(s);
            }
            EXPECT_GT(e.Damping(N - 1), 0.01 * largest);
            // The unbalanced-energy ratio column of ".Energy" shows it.
            if (tolerance < 1e-6) {
                EXPECT_EQ(Count(run.ReadText(".Energy"), "-0.00%") + Count(run.ReadText(".Energy"), " 0.00%"), N);
            }
        }
}

namespace {

std::string SmallRun(int steps, const std::string& outFlag = "", const std::string& damping = "0 0")
{
    std::vector<std::string> lines = With(BarSDOF(1000.0, 10.0), {"LoadPattern GroundAccel EQ eq.txt 1 1",
                                                                  "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 " +
                                                                      std::to_string(steps) + " " + damping});
    if (!outFlag.empty()) lines.push_back(outFlag);
    return InputFile(lines);
}

const std::vector<std::pair<std::string, std::string>>& SmallRecord()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"eq.txt", Record({{0.0, 0.0}, {0.5, 1.0}, {1.0, -1.0}, {100.0, 0.0}})}};
    return files;
}

}  // namespace

TEST(NewmarkEndToEnd, CompletionLineAtEveryHundredthOfTheSteps)
{
    struct Case {
        int steps, lines;
    };
    for (const Case c : {Case{150, 150}, Case{99, 99}, Case{250, 125}}) {
        SCOPED_TRACE(c.steps);
        const EngineRun run =
            EngineRun::Run(SmallRun(c.steps, "Output OutFlag 1000 1000 0 2 2 1000 1000"), "MODEL", SmallRecord());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(Count(run.out, " Completion="), c.lines);
        EXPECT_NE(run.out.find(" Completion= 100.0% \r"), std::string::npos);
        EXPECT_NE(run.out.find("\n Starting Dynamic Analysis...\n"), std::string::npos);
        EXPECT_NE(run.out.find(" Dynamic Analysis has succeeded!\n"), std::string::npos);
        // No output step falls on an interval of 1000: the step files stay empty.
        EXPECT_TRUE(run.HasResult(".showNode1"));
        EXPECT_EQ(NodeSteps(run, 2).Steps(), 0);
    }
}

TEST(NewmarkEndToEnd, EnvelopesAtTheirIntervalOrOnceAtTheEnd)
{
    struct Case {
        const char* outFlag;
        std::vector<std::string> times;
    };
    const Case cases[] = {
        {"Output OutFlag 1 1 0 2 2", {"0.1200"}},
        {"Output OutFlag 1 1 5 2 2", {"0.0500", "0.1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outFlag);
        const EngineRun run = EngineRun::Run(SmallRun(12, c.outFlag), "MODEL", SmallRecord());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string envelope = run.ReadText(".NodeEnvelope");
        EXPECT_EQ(Count(envelope, "\n\n  Time:  "), static_cast<int>(c.times.size()));
        for (const std::string& t : c.times) EXPECT_NE(envelope.find("\n\n  Time:  " + t), std::string::npos) << t;
    }
}

TEST(NewmarkEndToEnd, DefinitionLinesAndTheDoubleDampingWarning)
{
    struct Case {
        const char* damping;
        const char* echo;
        bool warns;
    };
    const Case cases[] = {
        {"0.5 0", "                       Alpha=0.50000   Beta=0.00000   Beta0=0.00000 \n", false},
        {"0 0.002 0.003", "                       Alpha=0.00000   Beta=0.00200   Beta0=0.00300 \n", true},
        {"0 1e-10 1e-10", "                       Alpha=0.00000   Beta=0.00000   Beta0=0.00000 \n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damping);
        const EngineRun run = EngineRun::Run(SmallRun(150, "", c.damping), "MODEL", SmallRecord());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string echo = run.ReadText(".Echo");
        EXPECT_NE(echo.find(std::string("Dynamic Analysis: Newmark Method  timeStepLen=0.010  totalSteps=150\n") +
                            c.echo +
                            "                       Load Pattern X-dir: { EQ 1.000 }\n"
                            "                       Load Pattern Y-dir: { None }\n"
                            "                       Load Pattern Z-dir: { None }\n"),
                  std::string::npos)
            << echo;
        const std::string warning = "\n Warning: Beta and Beta0 are input at the same time!\n"
                                    "          Damping of the system would be taken into account twice!\n\n";
        EXPECT_EQ(run.out.find(warning) != std::string::npos, c.warns) << run.out;
        // No key is awaited without a terminal, so no prompt asks for one.
        EXPECT_EQ(run.out.find("Press any key"), std::string::npos) << run.out;
    }
}
