// The bundled example models run and give the closed-form answers written in their comments.

#include "AnalysisMethod/StaticResults.h"
#include "Format/InputText.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace static_results;

namespace {

EngineRun RunExample(const char* name)
{
    return EngineRun::Run(ReadFileText(TestPaths::Examples() + "/" + name + ".ipt"), name);
}

}  // namespace

TEST(Examples, TrussUnderGravityThenALateralLoad)
{
    const EngineRun run = RunExample("truss_gravity");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 3);
    const ElementSteps bars(run, 2);
    const EnergySteps energy(run);
    ASSERT_EQ(nodes.Steps(), 11);  // gravity's step 0, then ten load steps
    EXPECT_NEAR(nodes.Disp(0, 2, 1), -120.0 * 5.0 / (2.0 * 2.0e5 * 0.36), 1e-15);
    EXPECT_NEAR(nodes.Disp(0, 2, 0), 0.0, 1e-15);
    EXPECT_NEAR(bars.At(0, 0, 2), -100.0, 1e-9);
    EXPECT_NEAR(bars.At(0, 1, 2), -100.0, 1e-9);
    EXPECT_NEAR(nodes.Disp(10, 2, 0), 30.0 * 5.0 / (2.0 * 2.0e5 * 0.64), 1e-15);
    EXPECT_NEAR(nodes.Disp(10, 2, 1), -120.0 * 5.0 / (2.0 * 2.0e5 * 0.36), 1e-15);
    EXPECT_NEAR(bars.At(10, 0, 2), -81.25, 1e-9);
    EXPECT_NEAR(bars.At(10, 1, 2), -118.75, 1e-9);
    EXPECT_NEAR(energy.Input(0), 0.25, 1e-12);
    EXPECT_NEAR(energy.Strain(10), 0.25 + 0.5 * 30.0 * 30.0 * 5.0 / (2.0 * 2.0e5 * 0.64), 1e-12);
    EXPECT_NEAR(energy.Input(10), energy.Strain(10), 1e-15);

    // The named history files: the apex at every output step, both bars.
    ASSERT_TRUE(std::filesystem::exists(run.folder / "apex.txt"));
    ASSERT_TRUE(std::filesystem::exists(run.folder / "bars.txt"));
    const std::string apex = ReadFileText(run.folder / "apex.txt");
    EXPECT_NE(apex.find("  3        0.000     0.000E+00   -4.167E-03"), std::string::npos) << apex;
    EXPECT_NE(apex.find("  3       10.000     5.859E-04   -4.167E-03"), std::string::npos) << apex;
    const std::string barText = ReadFileText(run.folder / "bars.txt");
    EXPECT_NE(barText.find("  T1 : Truss Element"), std::string::npos) << barText;
    EXPECT_NE(barText.find("  T2 : Truss Element"), std::string::npos) << barText;
    EXPECT_NE(barText.find("    10.000    0     -1.188E+02"), std::string::npos) << barText;
}

TEST(Examples, BilinearBarPushedPastYield)
{
    const EngineRun run = RunExample("bilinear_bar_pushed");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps bar(run, 1);
    ASSERT_EQ(nodes.Steps(), 20);
    for (int s = 0; s < 20; ++s) {
        const double u = 5e-4 * (s + 1);
        EXPECT_NEAR(nodes.Disp(s, 1, 0), u, 1e-15);
        EXPECT_NEAR(bar.At(s, 0, 2), u <= 2.5e-3 ? 1e5 * u : 250.0 + 0.02 * 1e5 * (u - 2.5e-3), 1e-9) << s;
    }
    EXPECT_NE(run.out.find(" K is modified at step 5   (25.0%) \n"), std::string::npos) << run.out;
    const EnergySteps energy(run);
    EXPECT_NEAR(energy.Strain(19), 0.5 * 250.0 * 2.5e-3 + (250.0 + 265.0) / 2.0 * 0.0075, 1e-9);
}

TEST(Examples, ShallowTrussThroughItsLimitPoint)
{
    const EngineRun run = RunExample("shallow_truss_snap");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Count(run.out, "GSP=-"), 1) << run.out;
    const NodeSteps nodes(run, 3);
    ASSERT_EQ(nodes.Steps(), 30);
    EXPECT_NEAR(nodes.Disp(29, 2, 1), -0.3, 5e-3);

    // The comments' curve: at every output step (every tenth step) the bars' axial force of the
    // apex's displacement v and the load F(v) that the group of both bars carries, whatever the
    // steps that brought v.
    const double EA = 2.0e5, b = 1.0, h = 0.1, L = std::sqrt(b * b + h * h);
    const auto load = [&](double v) { return 2.0 * EA / (L * L * L) * (h * h * v - h * b * b * v * v / (L * L)); };
    std::map<int, double> group;  // step -> force of group G along Y, as printed
    std::istringstream lines(run.ReadText(".SectionY"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        int step = 0;
        std::string value;
        if (!(in >> step >> value)) continue;
        const char* end = nullptr;
        group[step] = Format::ParseReal(value.c_str(), &end);
        EXPECT_EQ(*end, '\0') << line;
    }
    ASSERT_EQ(group.size(), 300u);
    const ElementSteps bars(run, 2);
    double peak = 0.0;
    for (int s = 0; s < nodes.Steps(); ++s) {
        SCOPED_TRACE(10 * (s + 1));
        const double v = -nodes.Disp(s, 2, 1);
        EXPECT_NEAR(bars.At(s, 0, Format::TrussRecord::kAxialForce), -EA * h * v / (L * L), 1e-9);
        EXPECT_NEAR(-group.at(10 * (s + 1)), load(v), 5e-4 * std::fabs(load(v)) + 1e-3);
        peak = std::max(peak, -group.at(10 * (s + 1)));
    }
    EXPECT_NEAR(peak, EA * h * h * h / (2.0 * L * b * b), 0.01);  // 99.50 kN at step 50
}

TEST(Examples, BraceBucklingAndPulledBackIntoTension)
{
    const EngineRun run = RunExample("brace_buckle");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps brace(run, 1);
    ASSERT_EQ(brace.Steps(), 21 + 114);
    struct Corner {
        int step;  // output step: 21 of -0.004 m, then 114 of 0.001 m
        double u, force;
    };
    // The brace's corner points from the model's comments; the soft parallel spring adds 200 u.
    const Corner corners[] = {
        {0, -0.004, -800.0},
        {4, -0.020, -800.0},
        {14, -0.060, -200.0},
        {20, -0.084, -200.0},
        {70, -0.034, 0.0},
        {110, 0.006, 100.0},
        {120, 0.016, 500.0},
        {125, 0.021, 1032.0},
        {134, 0.030, 1050.0},
        // between the corners: on the segment, the unloading, the reloading and the yield line
        {9, -0.040, -500.0},
        {45, -0.059, -100.0},
        {90, -0.014, 50.0},
        {123, 0.019, 819.2},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.step);
        EXPECT_NEAR(brace.At(c.step, 0, 3), c.u, 1e-12);
        EXPECT_NEAR(brace.At(c.step, 0, 2), c.force + 200.0 * c.u, 1e-6);
    }
}

TEST(Examples, Steel01BarThroughOneCycleWithIsotropicHardening)
{
    const EngineRun run = RunExample("steel01_cycle");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps bar(run, 1);
    ASSERT_EQ(bar.Steps(), 40);
    // The numbers of the comments: 265 kN at +0.005, -282.063 kN at -0.005, 274.708 kN at 0.
    EXPECT_NEAR(bar.At(9, 0, 2), 265.0, 1e-9);
    EXPECT_NEAR(bar.At(29, 0, 2), -282.063, 5e-4);
    EXPECT_NEAR(bar.At(39, 0, 2), 274.708, 5e-4);
    // Every step: elastic (2e5 kN per unit strain) between the shifted yield lines
    // 4e3 u +/- k 245 kN, kN = 1 + 0.04 x 2^0.8 set at the first reversal and kP = 1 + 0.04 x 4^0.8
    // at the second.
    const double kN = 1.0 + 0.04 * std::pow(2.0, 0.8), kP = 1.0 + 0.04 * std::pow(4.0, 0.8);
    double force = 0.0, u = 0.0;
    for (int s = 0; s < 40; ++s) {
        const double next = s < 10 ? 5e-4 * (s + 1) : s < 30 ? 0.005 - 5e-4 * (s - 9) : -0.005 + 5e-4 * (s - 29);
        const double top = 4e3 * next + (s >= 30 ? kP : 1.0) * 245.0;
        const double bottom = 4e3 * next - (s >= 10 ? kN : 1.0) * 245.0;
        force = std::clamp(force + 2e5 * (next - u), bottom, top);
        u = next;
        EXPECT_NEAR(bar.At(s, 0, 3), u, 1e-15) << s;
        EXPECT_NEAR(bar.At(s, 0, 2), force, 1e-8) << s;
    }
}

TEST(Examples, FibreCantileverPushoverLevelsOffAtMpOverLMinusX1)
{
    const EngineRun run = RunExample("fibre_cantilever_pushover");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps column(run, 1);
    ASSERT_EQ(nodes.Steps(), 30);
    using R = Format::FiberBeamColumnRecord;
    const double L = 3.0, k = 3 * 2.0e8 * 0.007 / (L * L * L), Mp = 9000.0;
    const double x1 = L * (1 - 0.9061798459) / 2;
    for (int s = 0; s < 30; ++s) {
        SCOPED_TRACE(s + 1);
        const double v = 0.005 * (s + 1);
        EXPECT_NEAR(nodes.Disp(s, 1, 1), v, 1e-12);
        // Tip force from the end moments: -(MzI + MzJ) / L.
        const double V = -(column.At(s, 0, R::Force(2)) + column.At(s, 0, R::Force(3))) / L;
        if (s < 3) {
            EXPECT_NEAR(V, k * v, 1e-6);
        }
        if (s >= 25) {
            EXPECT_NEAR(V, Mp / (L - x1), 1e-4 * Mp / L);
        }
    }
    EXPECT_NEAR(Mp / (L - x1), 3147.7, 0.05);  // the number in the comments
    EXPECT_NE(run.ReadText(".Element").find("\n  Fiber BeamColumn Element \n"), std::string::npos);
}

// The example's integration points as ".ElemEnvelope" prints them at its last step: the largest
// moment, curvature and plastic curvature about z, each point's line in order.
struct FibrePoint {
    double moment, curvature, plastic;
};
std::vector<FibrePoint> FibrePoints(const EngineRun& run)
{
    std::vector<FibrePoint> points;
    std::istringstream lines(run.ReadText(".ElemEnvelope"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream tokens(line);
        std::string section;
        int point = 0;
        double v[12] = {};
        if (!(tokens >> section >> point) || section != "RECT") continue;
        for (double& x : v) tokens >> x;
        points.push_back({v[0], v[4], v[8]});
    }
    return points;
}

// A fibre section's plastic curvature is its curvature less the elastic one of its moment,
// kappa - M / EI, at every step size: the example pushed in 30 and in 300 steps prints it alike at
// every integration point (a step that drives a fibre past yield and back within itself gives
// back what it took).
TEST(Examples, FibreCantileverPlasticCurvatureWhateverTheStep)
{
    const std::string text = ReadFileText(TestPaths::Examples() + "/fibre_cantilever_pushover.ipt");
    const std::string steps = "0.15 30 2 UY";
    ASSERT_NE(text.find(steps), std::string::npos);
    std::string fine = text;
    fine.replace(fine.find(steps), steps.size(), "0.15 300 2 UY");
    const EngineRun coarse = EngineRun::Run(text, "coarse"), finer = EngineRun::Run(fine, "fine");
    ASSERT_EQ(coarse.exitStatus, 0) << coarse.err;
    ASSERT_EQ(finer.exitStatus, 0) << finer.err;
    const std::vector<FibrePoint> a = FibrePoints(coarse), b = FibrePoints(finer);
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    const double EI = 2.0e8 * 0.007;
    int yielded = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
        SCOPED_TRACE(p + 1);
        // Printed in four digits: half a unit of the fourth of the curvature and of M / EI.
        const double tolerance = 6e-4 * (std::fabs(a[p].curvature) + std::fabs(a[p].moment / EI)) + 1e-12;
        EXPECT_NEAR(a[p].plastic, a[p].curvature - a[p].moment / EI, tolerance);
        EXPECT_EQ(a[p].plastic, b[p].plastic);
        yielded += a[p].plastic > 0.0;
    }
    EXPECT_EQ(yielded, 2);  // the two points nearest the support
}

TEST(Examples, CantileverUnderATipLoad)
{
    const EngineRun run = RunExample("cantilever");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps column(run, 1);
    ASSERT_EQ(nodes.Steps(), 1);
    const double P = 10.0, L = 3.0, EI = 2.0e8 * 1.0e-4;
    EXPECT_NEAR(nodes.Disp(0, 1, 0), P * L * L * L / (3 * EI), 1e-15);
    EXPECT_NEAR(nodes.Disp(0, 1, 5), -P * L * L / (2 * EI), 1e-15);
    using R = Format::BeamColumnRecord;
    EXPECT_NEAR(column.At(0, 0, R::Force(0)), P * L, 1e-9);  // Mz_I, the base moment
    EXPECT_NEAR(column.At(0, 0, R::Force(4)), P, 1e-9);      // Vy_I: local y is -X
    // The lines the comments and the README quote.
    EXPECT_NE(run.ReadText(".NodeAbsDisp")
                  .find("  TIP      4.500E-03    0.000E+00    0.000E+00    0.000E+00    0.000E+00   -2.250E-03\n"),
              std::string::npos)
        << run.ReadText(".NodeAbsDisp");
    EXPECT_NE(run.ReadText(".Element").find("  C1      0   0   0   0   0   0   0   0      3.000E+01"),
              std::string::npos)
        << run.ReadText(".Element");

    // The README shows the model's lines, its comments but one left out.
    auto commandLines = [](const std::string& text) {
        std::istringstream in(text);
        std::string line, lines;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '%') lines += line + "\n";
        return lines;
    };
    const std::string readme = ReadFileText(TestPaths::Examples() + "/../README.md");
    const std::size_t from = readme.find("```\nKORVAL\nCantilever column under a tip load\n");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = readme.find("```", from + 3);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(commandLines(readme.substr(from + 4, to - from - 4)),
              commandLines(ReadFileText(TestPaths::Examples() + "/cantilever.ipt")));
}
