// A truss of length 1 and area 1 (force = stress, extension = strain) on BoucWenMaterial,
// HystereticMaterial and Bond_SP01, pushed back and forth by successive displacement-controlled
// analyses of the engine program; the element output is checked step by step against the laws'
// closed forms. Each step crosses the law in 20 events of a twentieth of the step's increment.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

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

struct Step {
    int push;       // which push (target) the step belongs to
    double strain;  // the strain at its end
};

// Pushes node 2 to each target in steps of h, one "AbsDispControl" line per target, runs the
// bar and compares the force of every step with expected(push, strain).
void ExpectRun(std::vector<std::string> lines, const std::vector<double>& targets, double h,
               const std::function<double(int, double)>& expected, double tolerance)
{
    std::vector<Step> steps;
    double at = 0.0;
    for (int p = 0; p < static_cast<int>(targets.size()); ++p) {
        const double target = targets[static_cast<std::size_t>(p)];
        const int n = static_cast<int>(std::lround(std::fabs(target - at) / h));
        char line[96];
        std::snprintf(line, sizeof line, "Analysis AbsDispControl LP 1.0 %.10g %d 2 UX", target - at, n);
        lines.push_back(line);
        for (int s = 1; s <= n; ++s) steps.push_back({p, at + (target - at) * s / n});
        at = target;
    }
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), static_cast<int>(steps.size()));
    for (int s = 0; s < elements.Steps(); ++s) {
        const Step& step = steps[static_cast<std::size_t>(s)];
        ASSERT_NEAR(elements.At(s, 0, 3), step.strain, 1e-14) << s;
        EXPECT_NEAR(elements.At(s, 0, 2), expected(step.push, step.strain), tolerance)
            << "step " << s << ", strain " << step.strain;
    }
}

// Stress at e on the straight line through (e0, s0) and (e1, s1).
double Line(double e0, double s0, double e1, double s1, double e) { return s0 + (s1 - s0) / (e1 - e0) * (e - e0); }

}  // namespace

TEST(BoucWenHystereticBondTruss, BoucWenFollowsTheBackwardEulerClosedFormEventByEvent)
{
    // alpha = 0.1, ko = 100, n = 1, gamma = beta = 1/2, Ao = 0.02, no degradation. Over an event
    // of strain d from z: w = z + Ao d; z = w / (1 + |d|) when w d > 0 (loading), else z = w.
    constexpr double alpha = 0.1, ko = 100.0, Ao = 0.02;
    double z = 0.0, strain = 0.0;
    const auto boucWen = [&](int, double e) {
        const double d = (e - strain) / 20.0;
        for (int event = 0; event < 20; ++event) {
            const double w = z + Ao * d;
            z = w * d > 0.0 ? w / (1.0 + std::fabs(d)) : w;
        }
        strain = e;
        return alpha * ko * e + (1.0 - alpha) * ko * z;
    };
    std::vector<std::string> lines =
        Bar({"Material OpenSeesMaterial BoucWenMaterial BAR 0.1 100 1 0.5 0.5 0.02 0 0 0 1e-12 20"});
    ExpectRun(lines, {0.05, -0.05, 0.02}, 0.005, boucWen, 1e-10);
}

TEST(BoucWenHystereticBondTruss, HystereticReloadsFromTheZeroCrossingToTheOppositeExtreme)
{
    // Backbone (0.01, 10), (0.03, 15), (0.06, 18); (-0.012, -12), (-0.032, -16), (-0.052, -17);
    // pinchX = pinchY = 1, no damage, beta = 0: unloading at 1000 down to zero stress, then a
    // straight line to the opposite extreme point (at least (r1, m1)), then the backbone.
    const auto positive = [](double e) { return e <= 0.01 ? 1000.0 * e : 10.0 + 250.0 * (e - 0.01); };
    const auto negative = [](double e) { return e >= -0.012 ? 1000.0 * e : -12.0 + 200.0 * (e + 0.012); };
    const auto hysteretic = [&](int push, double e) {
        switch (push) {
        case 0:  // up the backbone to (0.02, 12.5)
            return positive(e);
        case 1:  // zero crossing 0.0075, aiming at (-0.012, -12), then the backbone to -13.6
            if (e >= 0.0075) return 12.5 - 1000.0 * (0.02 - e);
            return e > -0.012 ? Line(0.0075, 0.0, -0.012, -12.0, e) : negative(e);
        case 2:  // zero crossing -0.0064, aiming at (0.02, 12.5), then the backbone to 13.75
            if (e <= -0.0064) return -13.6 + 1000.0 * (e + 0.02);
            return e < 0.02 ? Line(-0.0064, 0.0, 0.02, 12.5, e) : positive(e);
        default:  // zero crossing 0.025 - 0.01375, aiming at (-0.02, -13.6)
            if (e >= 0.01125) return 13.75 - 1000.0 * (0.025 - e);
            return Line(0.01125, 0.0, -0.02, -13.6, e);
        }
    };
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial HystereticMaterial BAR 10 0.01 15 0.03 18 0.06 "
                                          "-12 -0.012 -16 -0.032 -17 -0.052 1 1 0 0 0"});
    ExpectRun(lines, {0.02, -0.02, 0.025, 0.0}, 0.001, hysteretic, 1e-9);
}

TEST(BoucWenHystereticBondTruss, BondSlipIsElasticBelowYieldThenFollowsTheEnvelopeAndUnloadsDegraded)
{
    // fy = 60, sy = 0.02, fu = 90, su = 0.42, b = 0.5, R = 0.8: E0 = 3000; past sy the envelope
    // 60 + 30 c / (c^1.01 + 0.1^1.01)^(1 / 1.01), c = g / (20 - g), g = (s - sy) / sy; unloading
    // from (0.1, 81.555697) at 3000 / 5^0.38.
    const auto envelope = [](double s) {
        if (s <= 0.02) return 3000.0 * s;
        const double g = (s - 0.02) / 0.02, c = g / (20.0 - g);
        return 60.0 + 30.0 * c / std::pow(std::pow(c, 1.01) + std::pow(0.1, 1.01), 1.0 / 1.01);
    };
    const double K = 3000.0 / std::pow(5.0, 0.38);
    const auto bond = [&](int push, double s) {
        if (push < 2) return 3000.0 * s;
        if (push == 2) return envelope(s);
        return envelope(0.1) - K * (0.1 - s);
    };
    std::vector<std::string> lines = Bar({"Material OpenSeesMaterial Bond_SP01 BAR 60 0.02 90 0.42 0.5 0.8"});
    ExpectRun(lines, {0.015, -0.015, 0.1, 0.06}, 0.005, bond, 1e-9);
}
