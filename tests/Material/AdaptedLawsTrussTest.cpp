// A truss of length 1 and area 1 (force = stress, extension = strain) on the adapted laws,
// pushed back and forth by successive displacement-controlled analyses of the engine program;
// the element output is checked step by step against the laws' closed forms.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// The bar on material BAR: node 2 moves along X only.
std::vector<std::string> Bar(const std::vector<std::string>& materials)
{
    std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1"};
    lines.insert(lines.end(), materials.begin(), materials.end());
    lines.push_back("Element Truss T1 1 2 BAR 1");
    lines.push_back("LoadPattern NodalLoad LP 2 1 0");
    return lines;
}

// Pushes node 2 to each target in steps of h, one "AbsDispControl" line per target; returns
// the strain of every step.
std::vector<double> Pushes(std::vector<std::string>& lines, const std::vector<double>& targets, double h)
{
    std::vector<double> strains;
    double at = 0.0;
    for (const double target : targets) {
        const int n = static_cast<int>(std::lround(std::fabs(target - at) / h));
        char line[96];
        std::snprintf(line, sizeof line, "Analysis AbsDispControl LP 1.0 %.10g %d 2 UX", target - at, n);
        lines.push_back(line);
        for (int s = 1; s <= n; ++s) strains.push_back(at + (target - at) * s / n);
        at = target;
    }
    return strains;
}

// Runs the bar and compares the force of every step with expected(strain of the step, the
// strain of the step before).
void ExpectRun(std::vector<std::string> lines, const std::vector<double>& targets, double h,
               const std::function<double(double)>& expected, double tolerance)
{
    const std::vector<double> strains = Pushes(lines, targets, h);
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), static_cast<int>(strains.size()));
    for (int s = 0; s < elements.Steps(); ++s) {
        ASSERT_NEAR(elements.At(s, 0, 3), strains[static_cast<std::size_t>(s)], 1e-14) << s;
        EXPECT_NEAR(elements.At(s, 0, 2), expected(strains[static_cast<std::size_t>(s)]), tolerance)
            << "step " << s << ", strain " << strains[static_cast<std::size_t>(s)];
    }
}

}  // namespace

TEST(AdaptedLawsTruss, Steel01TracesTheKinematicBilinearLoop)
{
    // fy = 250, E0 = 2e5, b = 0.01: between the lines 2000 e -/+ 247.5 the stress moves with E0.
    double stress = 0.0, strain = 0.0;
    const auto kinematic = [&](double e) {
        stress = std::clamp(stress + 2e5 * (e - strain), 2000.0 * e - 247.5, 2000.0 * e + 247.5);
        strain = e;
        return stress;
    };
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial Steel01 BAR 250 2e5 0.01 0 1 0 1"});
    ExpectRun(lines, {0.005, -0.004, 0.002}, 2.5e-4, kinematic, 1e-8);
}

TEST(AdaptedLawsTruss, Steel01WithIsotropicShiftMovesTheCompressiveLine)
{
    // a1 = 0.5, a2 = 1: after the reversal at 0.005 the compressive line is 2000 e - kN 247.5
    // with kN = 1 + 0.5 x 2^0.8; the tensile line stays (a3 = 0).
    const double kN = 1.0 + 0.5 * std::pow(2.0, 0.8);
    double stress = 0.0, strain = 0.0;
    bool reversed = false;
    const auto shifted = [&](double e) {
        if (e < strain) reversed = true;
        const double k = reversed ? kN : 1.0;
        stress = std::clamp(stress + 2e5 * (e - strain), 2000.0 * e - k * 247.5, 2000.0 * e + 247.5);
        strain = e;
        return stress;
    };
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial Steel01 BAR 250 2e5 0.01 0.5 1 0 1"});
    ExpectRun(lines, {0.005, -0.004}, 2.5e-4, shifted, 1e-8);
}

namespace {

// fpc = -30, epsc0 = -0.002, fpcu = -20, epscu = -0.006 (Concrete01) with a soft spring k.
double Concrete01Envelope(double e)
{
    if (e > -0.002) {
        const double eta = e / -0.002;
        return -30.0 * (2.0 * eta - eta * eta);
    }
    return e > -0.006 ? -30.0 - 2500.0 * (e + 0.002) : -20.0;
}

}  // namespace

TEST(AdaptedLawsTruss, Concrete01TracesEnvelopeUnloadingSecantAndNoTension)
{
    // Down to -0.003 (-27.5), back to 0.001: the secant ends at 0.52125 epsc0 = -0.0010425;
    // down again to -0.004: along the secant to -0.003, then the envelope.
    constexpr double k = 30.0;
    const double end = -0.0010425, slope = 27.5 / (0.003 - 0.0010425);
    double minimum = 0.0;
    const auto concrete = [&](double e) {
        double s;
        if (e <= minimum) {
            minimum = e;
            s = Concrete01Envelope(e);
        } else {
            s = e < end ? slope * (e - end) : 0.0;
        }
        return s + k * e;
    };
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial Concrete01 LAW 30 0.002 20 0.006",
                                          "Material Elastic SOFT 30", "Material Parallel BAR LAW SOFT"});
    ExpectRun(lines, {-0.003, 0.001, -0.004}, 1e-4, concrete, 1e-8);
}

TEST(AdaptedLawsTruss, Concrete04TracesPopovicsTensionAndBothUnloadingSecants)
{
    // Ec = 30000 (r = 2), fct = 3, etu = 0.001, beta = 0.1. Up to 4e-4 in tension, back to
    // -0.0042 (through the tensile secant and the Popovics curve, x = 2.1), back up to 0.0002:
    // the compressive secant to (0.707 x 0.1 + 0.834) epsc0, nothing, then the tensile secant.
    constexpr double k = 30.0;
    const double peakT = 3.0 * std::pow(0.1, 3.0 / 9.0), tSlope = peakT / 4e-4;
    const double cEnd = -0.002 * (0.707 * 0.1 + 0.834), cPeak = -60.0 * 2.1 / (1.0 + 2.1 * 2.1);
    const double cSlope = cPeak / (-0.0042 - cEnd);
    double minimum = 0.0, maximum = 0.0;
    const auto concrete = [&](double e) {
        double s;
        if (e >= 0.0) {
            if (e >= maximum) {
                maximum = e;
                s = e <= 1e-4 ? 30000.0 * e : 3.0 * std::pow(0.1, (e - 1e-4) / 0.0009);
            } else {
                s = tSlope * e;
            }
        } else if (e <= minimum) {
            minimum = e;
            const double x = e / -0.002;
            s = -60.0 * x / (1.0 + x * x);
        } else {
            s = e < cEnd ? cSlope * (e - cEnd) : 0.0;
        }
        return s + k * e;
    };
    std::vector<std::string> lines =
        Bar({"Material OpenSeesMaterial Concrete04 LAW -30 -0.002 -0.006 30000 3 0.001 0.1", "Material Elastic SOFT 30",
             "Material Parallel BAR LAW SOFT"});
    ExpectRun(lines, {4e-4, -0.0042, 2e-4}, 1e-4, concrete, 1e-8);
}

TEST(AdaptedLawsTruss, TheEchoShowsTheAdaptedMaterialAsTyped)
{
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial steel01 bar 250 2e5 0.01 0 1 0 1"});
    lines.push_back("Analysis AbsDispControl LP 1.0 0.001 2 2 UX");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find("   BAR       steel01        250  2e5  0.01  0  1  0  1\n"),
              std::string::npos);
}

TEST(AdaptedLawsTruss, AnUnknownLawEndsTheRunWithStatusOne)
{
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial Steel05 BAR 250 2e5 0.01"});
    lines.push_back("Analysis AbsDispControl LP 1.0 0.001 2 2 UX");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(
        run.out.find("Command error! Command: Material\nUnsupported OpenSees material type: Steel05\nExit execute!"),
        std::string::npos)
        << run.out;
}
