// Dampers in whole time-history runs, against closed-form results of structural dynamics:
// a viscous damper on its own spring is the textbook damped oscillator; a damper between the
// ground and a node of very large mass sees the relative velocity that the ground acceleration
// alone imposes, so the energy it dissipates per cycle is that of its force-velocity law.

#include "AnalysisMethod/DynamicResults.h"
#include "Format/ElementLayouts.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace dynamic_results;
using static_results::ElementSteps;
using R = Format::DamperRecord;

using namespace input_lines;

namespace {

constexpr double kPi = std::numbers::pi;

// Node 1 fixed at the origin, node 2 at (1, 0, 0) free in UX only with mass m; the damper line
// joins them (its axis is X and its length 1, so a spring of modulus E and area 1 has k = E).
std::vector<std::string> Oscillator(double m, const std::string& materialLine, const std::string& damperLine)
{
    return {"Node 1 0 0 0",
            "Node 2 1 0 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 -1 -1 -1 -1 -1",
            "Mass 2 " + Num(m),
            materialLine,
            damperLine,
            "LoadPattern GroundAccel EQ eq.txt 1 1"};
}

struct Outcome {
    std::vector<double> u, v;                  // UX and its velocity of node 2 per step
    std::vector<std::vector<double>> records;  // the damper's record per step
    int exitStatus = -1;
    std::string err, echo;
};

Outcome RunHarmonic(const std::vector<std::string>& lines, double (*ag)(double, double, double), double A, double Omega,
                    double dt, int N, const std::string& scheme = "Newmark")
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= N + 2; ++i) samples.push_back({i * dt, ag(A, Omega, i * dt)});
    const std::string analysis =
        "Analysis Dynamic " + scheme + " EQ 1 None 0 None 0 " + Num(dt) + " " + std::to_string(N) + " 0 0";
    const EngineRun run = EngineRun::Run(InputFile(With(lines, {analysis})), "MODEL", {{"eq.txt", Record(samples)}});
    Outcome r;
    r.exitStatus = run.exitStatus;
    r.err = run.err;
    r.echo = run.HasResult(".Echo") ? run.ReadText(".Echo") : "";
    if (run.exitStatus != 0) return r;
    const NodeSteps nodes(run, 2);
    for (int s = 0; s < nodes.Steps(); ++s) {
        r.u.push_back(nodes.Disp(s, 1, 0));
        r.v.push_back(nodes.Vel(s, 1, 0));
    }
    const ElementSteps elements(run, 1);
    for (int s = 0; s < elements.Steps(); ++s) {
        std::vector<double> rec(R::kUsed);
        for (int f = 0; f < R::kUsed; ++f) rec[f] = elements.At(s, 0, f);
        r.records.push_back(rec);
    }
    return r;
}

double SinWave(double A, double Omega, double t) { return A * std::sin(Omega * t); }
double CosWave(double A, double Omega, double t) { return A * std::cos(Omega * t); }

// Over the last `steps` output steps: the damper's dissipated energy, half the peak-to-peak
// displacement and half the peak-to-peak velocity of node 2.
struct Cycle {
    double energy, X, V;
};

Cycle LastCycle(const Outcome& r, int steps)
{
    const int last = static_cast<int>(r.records.size()) - 1;
    Cycle c{};
    c.energy = r.records[last][R::kDampingEnergy] - r.records[last - steps][R::kDampingEnergy];
    const auto u0 = r.u.end() - steps, v0 = r.v.end() - steps;
    c.X = 0.5 * (*std::max_element(u0, r.u.end()) - *std::min_element(u0, r.u.end()));
    c.V = 0.5 * (*std::max_element(v0, r.v.end()) - *std::min_element(v0, r.v.end()));
    return c;
}

}  // namespace

// m u'' + c u' + k u = -m a_g with a_g = A sin(Omega t), integrated here by the textbook
// constant-average-acceleration rule; the engine must give the same displacements to round-off.
// Past the transient the damper dissipates pi c Omega X^2 per cycle.
TEST(DamperEndToEnd, ViscousDamperOnItsOwnSpringIsTheDampedOscillator)
{
    const double m = 1.0, k = 400.0, c = 8.0;  // omega = 20, damping ratio 0.2
    const double Omega = 4.0 * kPi, A = 3.0, dt = 0.005;
    const int perCycle = 100, N = 1200;
    const Outcome r = RunHarmonic(Oscillator(m, "Material Elastic S " + Num(k), "Element Damper D 1 2 S 1 " + Num(c)),
                                  SinWave, A, Omega, dt, N);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    ASSERT_EQ(static_cast<int>(r.u.size()), N);

    double u = 0.0, v = 0.0, a = 0.0, peak = 0.0;
    const double kEff = k + 2.0 * c / dt + 4.0 * m / (dt * dt);
    for (int i = 1; i <= N; ++i) {
        const double p = -m * SinWave(A, Omega, i * dt);
        const double rhs = p + m * (4.0 * u / (dt * dt) + 4.0 * v / dt + a) + c * (2.0 * u / dt + v);
        const double uNew = rhs / kEff;
        const double vNew = 2.0 * (uNew - u) / dt - v;
        a = 4.0 * (uNew - u) / (dt * dt) - 4.0 * v / dt - a;
        u = uNew;
        v = vNew;
        peak = std::max(peak, std::fabs(u));
        ASSERT_NEAR(r.u[i - 1], u, 1e-9 * peak + 1e-15) << "step " << i;
        ASSERT_NEAR(r.v[i - 1], v, 1e-9 * peak * Omega + 1e-15) << "step " << i;
        // The dashpot force is c v, the spring force k u.
        EXPECT_NEAR(r.records[i - 1][R::kDampingForce], c * v, 1e-9 * c * peak * Omega);
        EXPECT_NEAR(r.records[i - 1][R::kSpringForce], k * u, 1e-9 * k * peak);
        EXPECT_NEAR(r.records[i - 1][R::kTotalForce], c * v + k * u, 1e-9 * k * peak * 2.0);
    }

    const Cycle cycle = LastCycle(r, perCycle);
    const double Xclosed = m * A / std::hypot(k - m * Omega * Omega, c * Omega);
    EXPECT_NEAR(cycle.X, Xclosed, 2e-3 * Xclosed);
    const double dissipated = kPi * c * Omega * cycle.X * cycle.X;
    EXPECT_NEAR(cycle.energy, dissipated, 5e-3 * dissipated);
}

// A node of mass 1e10 under a_g = A cos(Omega t) moves relative to the ground with the velocity
// -(A / Omega) sin(Omega t) whatever the damper does, amplitude X = A / Omega^2.
TEST(DamperEndToEnd, NonlinearDashpotForceIsCTimesVelocityToTheExponent)
{
    const double Omega = 2.0 * kPi, A = 0.5 * Omega, dt = 0.01;
    struct Case {
        double C, eta;
    };
    for (const Case cs : {Case{3.0, 0.3}, Case{3.0, 0.5}, Case{2.0, 1.5}, Case{0.5, 2.0}}) {
        SCOPED_TRACE("eta " + Num(cs.eta));
        const Outcome r = RunHarmonic(
            Oscillator(1e10, "Material Elastic S 1.0", "Element Damper D 1 2 S 1 " + Num(cs.C) + " " + Num(cs.eta)),
            CosWave, A, Omega, dt, 150);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        ASSERT_EQ(r.records.size(), r.v.size());
        int checked = 0;
        for (std::size_t s = 0; s < r.v.size(); ++s) {
            const double vel = r.v[s];
            const double expected = (vel >= 0 ? 1.0 : -1.0) * cs.C * std::pow(std::fabs(vel), cs.eta);
            EXPECT_NEAR(r.records[s][R::kVelocity], vel, 1e-12);
            EXPECT_NEAR(r.records[s][R::kDampingForce], expected, 1e-12 * cs.C + 1e-9 * std::fabs(expected)) << s;
            checked += std::fabs(vel) > 0.1;
        }
        EXPECT_GT(checked, 100);
        // The velocity the ground imposes.
        const Cycle cycle = LastCycle(r, 100);
        EXPECT_NEAR(cycle.V, A / Omega, 0.01 * A / Omega);
    }
}

// Spring k and dashpot c in series under a harmonic relative motion of amplitude X dissipate
// pi X^2 Omega c k^2 / (k^2 + Omega^2 c^2) per steady cycle.
TEST(DamperEndToEnd, SeriesDamperDissipatesTheMaxwellLoop)
{
    const double Omega = 4.0 * kPi, dt = 0.0025;
    const int perCycle = 200, N = 1600;
    struct Case {
        double k, c;
    };
    for (const Case cs : {Case{100.0, 10.0}, Case{1000.0, 2.0}, Case{200.0, 40.0}}) {
        SCOPED_TRACE("k " + Num(cs.k) + " c " + Num(cs.c));
        const double A = 0.01 * Omega * Omega;
        const Outcome r = RunHarmonic(
            Oscillator(1e10, "Material Elastic S " + Num(cs.k), "Element Damper D 1 2 S 1 " + Num(cs.c) + " 1 1 0 0 1"),
            CosWave, A, Omega, dt, N);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        // The ground record starts from 0 at time 0, so the relative motion carries a small steady
        // drift: the amplitude is taken from the velocity, which the drift does not change.
        const Cycle cycle = LastCycle(r, perCycle);
        const double X = cycle.V / Omega;
        EXPECT_NEAR(X, 0.01, 1e-4);
        const double kk = cs.k * cs.k;
        const double expected = kPi * X * X * Omega * cs.c * kk / (kk + Omega * Omega * cs.c * cs.c);
        EXPECT_NEAR(cycle.energy, expected, 0.01 * expected);
        // No static spring force; the total, damping and spring columns all hold the series force.
        const std::vector<double>& last = r.records.back();
        EXPECT_EQ(last[R::kTotalForce], last[R::kDampingForce]);
        EXPECT_EQ(last[R::kTotalForce], last[R::kSpringForce]);
    }
}

// The bilinear law under the velocity V sin(theta): per cycle
// (4 / Omega) [C1 V^2 I(thy, pi/2) + (Fr - C2 vy) V sin(thy) + C2 V^2 I(0, thy)],
// I(a, b) the integral of cos^2 from a to b, thy = arccos(vy / V).
TEST(DamperEndToEnd, BilinearDamperDissipatesItsLoop)
{
    const double Omega = 2.0 * kPi, dt = 0.0025;
    const int perCycle = 400, N = 1200;
    const double A = 2.0 * Omega;  // V = 2
    auto I = [](double a, double b) { return 0.5 * (b - a) + 0.25 * (std::sin(2.0 * b) - std::sin(2.0 * a)); };
    struct Case {
        double Fr, C1, C2;
    };
    for (const Case cs : {Case{10.0, 20.0, 2.0}, Case{5.0, 5.0, 0.0}, Case{30.0, 25.0, 10.0}}) {
        SCOPED_TRACE("Fr " + Num(cs.Fr) + " C1 " + Num(cs.C1) + " C2 " + Num(cs.C2));
        const Outcome r = RunHarmonic(
            Oscillator(1e10, "Material Elastic S 1.0",
                       "Element BilinearDamper B 1 2 S 1 " + Num(cs.Fr) + " " + Num(cs.C1) + " " + Num(cs.C2)),
            CosWave, A, Omega, dt, N);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const Cycle cycle = LastCycle(r, perCycle);
        const double V = cycle.V, vy = cs.Fr / cs.C1;
        ASSERT_GT(V, vy);
        const double thy = std::acos(vy / V);
        const double expected =
            4.0 / Omega *
            (cs.C1 * V * V * I(thy, kPi / 2) + (cs.Fr - cs.C2 * vy) * V * std::sin(thy) + cs.C2 * V * V * I(0.0, thy));
        EXPECT_NEAR(cycle.energy, expected, 0.01 * expected);
    }
}

TEST(DamperEndToEnd, DampersWhoseEndNodesCoincideStopTheRun)
{
    for (const char* line : {"Element Damper DX 1 3 S 1 2", "Element BilinearDamper BX 1 3 S 1 10 2 0.5",
                             "Element Damper DY 1 3 S 1 2 1 1 0 0 1"}) {
        SCOPED_TRACE(line);
        const EngineRun run =
            EngineRun::Run(InputFile({"Node 1 0 0 0", "Node 3 0 0 0", "Material Elastic S 1.0", line}));
        EXPECT_EQ(run.exitStatus, 1);
        const std::string name = std::string(line).substr(std::string(line).find(' ', 9) + 1, 2);
        EXPECT_NE(run.err.find("End nodes of Element " + name + " coincide!"), std::string::npos) << run.err;
    }
}

TEST(DamperEndToEnd, BilinearDamperWithoutFirstSlopeStopsTheRun)
{
    for (const char* model : {"0", "1"}) {
        const EngineRun run =
            EngineRun::Run(InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "Material Elastic S 1.0",
                                      std::string("Element BilinearDamper B7 1 2 S 1 10 0 0.5 1 0 0 ") + model}));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("C1 of Element B7 is 0!"), std::string::npos) << run.err;
    }
}

namespace {

// m u'' + k1 u + F = -m a_g, F' = k2 (u' - F / c): a mass on a spring k1 with a series damper
// (spring k2, dashpot c) beside it, integrated here with classical Runge-Kutta on a step 40
// times finer than the engine's, the ground acceleration interpolated linearly between the
// record's samples as the engine reads it.
std::vector<double> MaxwellOscillator(double m, double k1, double k2, double c, double A, double Omega, double dt,
                                      int N)
{
    const int sub = 40;
    const double h = dt / sub;
    auto ag = [&](double t) {
        const int i = static_cast<int>(std::floor(t / dt + 1e-9));
        const double t0 = i * dt, g0 = SinWave(A, Omega, t0), g1 = SinWave(A, Omega, t0 + dt);
        return g0 + (g1 - g0) * (t - t0) / dt;
    };
    auto rate = [&](double t, const std::array<double, 3>& y) {
        return std::array<double, 3>{y[1], -ag(t) - (k1 * y[0] + y[2]) / m, k2 * (y[1] - y[2] / c)};
    };
    std::array<double, 3> y = {0, 0, 0};
    std::vector<double> u;
    double t = 0.0;
    for (int i = 0; i < N; ++i) {
        for (int s = 0; s < sub; ++s) {
            std::array<double, 3> k[4], z;
            k[0] = rate(t, y);
            for (int j = 0; j < 3; ++j) z[j] = y[j] + 0.5 * h * k[0][j];
            k[1] = rate(t + 0.5 * h, z);
            for (int j = 0; j < 3; ++j) z[j] = y[j] + 0.5 * h * k[1][j];
            k[2] = rate(t + 0.5 * h, z);
            for (int j = 0; j < 3; ++j) z[j] = y[j] + h * k[2][j];
            k[3] = rate(t + h, z);
            for (int j = 0; j < 3; ++j) y[j] += h / 6.0 * (k[0][j] + 2 * k[1][j] + 2 * k[2][j] + k[3][j]);
            t += h;
        }
        u.push_back(y[0]);
    }
    return u;
}

}  // namespace

// The series damper's history force reaches every time integration: without it the damper would
// carry only its small implicit part and the mass would ring almost undamped. Newmark02 corrects
// a step by determining the elements again: the damper's recurrence must still advance once.
class SeriesDamperSDOF : public ::testing::TestWithParam<const char*> {};

TEST_P(SeriesDamperSDOF, FollowsTheMaxwellOscillator)
{
    const double m = 1.0, k1 = 400.0, k2 = 300.0, c = 6.0, A = 2.0, Omega = 15.0, dt = 0.002;
    const int N = 1500;
    std::vector<std::string> lines =
        Oscillator(m, "Material Elastic S " + Num(k2), "Element Damper D 1 2 S 1 " + Num(c) + " 1 1 0 0 1");
    lines.push_back("Material Elastic K " + Num(k1));
    lines.push_back("Element Truss T 1 2 K 1");
    const EngineRun run = [&] {
        std::vector<std::pair<double, double>> samples;
        for (int i = 0; i <= N + 2; ++i) samples.push_back({i * dt, SinWave(A, Omega, i * dt)});
        const std::string analysis = std::string("Analysis Dynamic ") + GetParam() + " EQ 1 None 0 None 0 " + Num(dt) +
                                     " " + std::to_string(N) + " 0 0";
        return EngineRun::Run(InputFile(With(lines, {analysis})), "MODEL", {{"eq.txt", Record(samples)}});
    }();
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    ASSERT_EQ(nodes.Steps(), N);
    const std::vector<double> u = MaxwellOscillator(m, k1, k2, c, A, Omega, dt, N);
    double peak = 0.0;
    for (double x : u) peak = std::max(peak, std::fabs(x));
    double worst = 0.0;
    for (int s = 0; s < N; ++s) worst = std::max(worst, std::fabs(nodes.Disp(s, 1, 0) - u[s]));
    // Newmark and Newmark02 carry the damper's history implicitly through the step (error of
    // second order in the step, 4e-4 of the peak here); OS determines the damper on its predicted
    // velocity (first order, 1e-2 of the peak here, halving with the step). Without the history
    // force the error would be of the order of the peak itself.
    const bool predicted = std::string(GetParam()) == "OS";
    EXPECT_LT(worst, (predicted ? 0.012 : 0.001) * peak) << "peak " << peak;
}

INSTANTIATE_TEST_SUITE_P(TimeHistoryMethods, SeriesDamperSDOF, ::testing::Values("Newmark", "Newmark02", "OS"));

// The command lines' defaults and number rules, as the model echo shows the elements.
TEST(DamperEndToEnd, CommandLinesAndTheirEcho)
{
    const EngineRun run = EngineRun::Run(InputFile(
        {"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1", "Mass 2 1",
         "Material Elastic S 1.0", "Element Damper d1 1 2 S -2 -30", "Element Damper d2 1 2 S 2 30 -0.5 7 eg fg 1",
         "Element Damper d3 1 2 S 2 30 0.5 0 0 0 2", "Element BilinearDamper b1 1 2 S -3 -10 -4 -0.5",
         "Element BilinearDamper b2 1 2 S 3 10 4 0.5 0 0 0 1", "Analysis ModeShape 1 1 1 0 0"}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string echo = run.ReadText(".Echo");
    for (const char* expected :
         {"   D1        Damper         I=1 J=2 Mat.=S A=2.000E+00  E_Gp=0 F_Gp=0\n"
          "                            C=3.00000E+01  η=1.00 OutCode=1 model_type=0\n",
          "   D2        Damper         I=1 J=2 Mat.=S A=2.000E+00  E_Gp=EG F_Gp=FG\n"
          "                            C=3.00000E+01  η=0.50 OutCode=1 model_type=1\n",
          "                            C=3.00000E+01  η=0.50 OutCode=0 model_type=0\n",
          "   B1        BilinearDamper I=1 J=2 Mat.=S A=3.000E+00  E_Gp=0 F_Gp=0\n"
          "                            Fr=1.00000E+01  C1=4.00 C2=-0.50 OutCode=1 model_type=0\n",
          "                            Fr=1.00000E+01  C1=4.00 C2=0.50 OutCode=0 model_type=1\n"}) {
        EXPECT_NE(echo.find(expected), std::string::npos) << expected << "\n--- echo:\n" << echo;
    }
}
