// A truss of length 1 and area 1 (so force = stress and extension = strain) on the concrete and
// fracture laws, pushed back and forth by successive displacement-controlled analyses of the
// engine program; the element output is checked against corner points worked out by hand and
// the energy of a closed cycle against its closed form.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// The bar: node 2 moves along X only. A soft elastic spring in parallel keeps the structure
// stiff where the law has no tangent (open, slack or fractured); its force is k x strain.
std::vector<std::string> Bar(const std::string& material, double soft)
{
    return {"Node 1 0 0 0",
            "Node 2 1 0 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 -1 -1 -1 -1 -1",
            material,
            "Material Elastic SOFT " + std::to_string(soft),
            "Material Parallel BAR LAW SOFT",
            "Element Truss T1 1 2 BAR 1",
            "LoadPattern NodalLoad LP 2 1 0"};
}

// One displacement-controlled push of node 2 by d in n equal steps.
std::string Push(double d, int n)
{
    char line[96];
    std::snprintf(line, sizeof line, "Analysis AbsDispControl LP 1.0 %.10g %d 2 UX", d, n);
    return line;
}

// Concrete Ec = 30000, fc = -30, ec = -0.002: r = 2, stress = -60 x / (1 + x^2), x = strain / ec.
double ConcreteEnvelope(double strain)
{
    const double x = strain / -0.002;
    return -60.0 * x / (1.0 + x * x);
}

}  // namespace

TEST(ConcreteTruss, ACyclicPushTracesTheEnvelopeTheUnloadingLineAndCarriesNothingInTension)
{
    // Compress to x = 2 in 100 steps of 4e-5, come back to 0 in 100 steps and pull on to 0.002 in
    // 50 steps, then compress again to 0.
    constexpr double h = 4e-5, k = 30.0;
    std::vector<std::string> lines = Bar("Material Concrete LAW 30000 -30 -0.002 -0.006", k);
    lines.push_back(Push(-0.004, 100));
    lines.push_back(Push(0.004, 100));
    lines.push_back(Push(0.002, 50));
    lines.push_back(Push(-0.002, 50));
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), 300);
    const auto force = [&](int s) { return elements.At(s, 0, 2); };
    const auto strain = [&](int s) { return elements.At(s, 0, 3); };

    // The envelope on the way down, the peak -30 at step 50 (strain ec).
    for (int s = 0; s < 100; ++s) {
        const double e = -h * (s + 1);
        ASSERT_NEAR(strain(s), e, 1e-15) << s;
        EXPECT_NEAR(force(s), ConcreteEnvelope(e) + k * e, 1e-9) << s;
    }
    EXPECT_NEAR(force(49), -30.0 - k * 0.002, 1e-9);
    // Unloading from (-0.004, -24) with slope 24 / (0.002 (2 - 0.84)) to zero stress at the
    // plastic strain 0.84 ec = -0.00168 (step 58 of the second push), then open down to 0.
    const double slope = 24.0 / (0.002 * 1.16);
    for (int s = 100; s < 200; ++s) {
        const double e = -0.004 + h * (s - 99);
        ASSERT_NEAR(strain(s), e, 1e-15) << s;
        const double concrete = e < -0.00168 ? -24.0 + slope * (e + 0.004) : 0.0;
        EXPECT_NEAR(force(s), concrete + k * e, 1e-9) << s;
    }
    // In tension and back: the concrete carries nothing, only the soft spring is left.
    for (int s = 200; s < 300; ++s) {
        const double e = s < 250 ? h * (s - 199) : 0.002 - h * (s - 249);
        ASSERT_NEAR(strain(s), e, 1e-15) << s;
        EXPECT_NEAR(force(s), k * e, 1e-9) << s;
    }

    // The closed cycle (back at zero strain and stress after the second push) dissipates
    // |fc ec| ln(1 + x^2) - s (e - xp ec) / 2 = 0.06 ln 5 - (-24)(-0.004 + 0.00168) / 2; the
    // spring gives its energy back. The engine integrates by the trapezoidal rule, whose error
    // on the curved envelope is about h^2 / 12 x (tangent at the start - tangent at the end).
    const EnergySteps energy(run);
    ASSERT_EQ(energy.Steps(), 300);
    const double dissipated = 0.06 * std::log(5.0) - 24.0 * 0.00232 / 2.0;
    const double trapezoidError = h * h / 12.0 * (30000.0 + 3600.0);
    EXPECT_NEAR(energy.Strain(199), dissipated, 2.0 * trapezoidError);
    EXPECT_NEAR(energy.Strain(299), dissipated, 2.0 * trapezoidError);
}

TEST(FractureTruss, APushPastFractureDropsTheForceToPracticallyZeroAndThePullReloadsTowardsCPrime)
{
    // Ei = 2e5, fy = 250 (yield strain 0.00125); B (1, 1), C (3, 1.5), D (5, 1), E (6, 0.5) give
    // the backbone (0.00125, 250), (0.00375, 375), (0.00625, 250), (0.0075, 125) and the fracture
    // point F (0.007625, 2.5e-5), after which the stress stays at 2.5e-5.
    constexpr double h = 1.25e-4, k = 200.0;
    std::vector<std::string> lines = Bar("Material Fracture LAW 2e5 250 0.3 1 1 1 3 1.5 5 1 6 0.5", k);
    lines.push_back(Push(0.01, 80));
    lines.push_back(Push(-0.01, 80));
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), 160);

    const double ue[] = {0.0, 0.00125, 0.00375, 0.00625, 0.0075, 0.007625};
    const double pe[] = {0.0, 250.0, 375.0, 250.0, 125.0, 2.5e-5};
    const auto backbone = [&](double e) {
        for (int i = 1; i < 6; ++i)
            if (e <= ue[i]) return pe[i - 1] + (pe[i] - pe[i - 1]) * (e - ue[i - 1]) / (ue[i] - ue[i - 1]);
        return 2.5e-5;
    };
    for (int s = 0; s < 80; ++s) {
        const double e = h * (s + 1);
        ASSERT_NEAR(elements.At(s, 0, 3), e, 1e-15) << s;
        EXPECT_NEAR(elements.At(s, 0, 2), backbone(e) + k * e, 1e-7) << s;
    }
    // Practically nothing is left of the bar's strength past F.
    EXPECT_NEAR(elements.At(79, 0, 2) - k * 0.01, 2.5e-5, 1e-9);

    // Back towards 0: the unloading (UFac 1, slope 2e5) reaches zero stress after 2.5e-5 / 2e5,
    // then the reloading line runs from there to C' (-0.00375, -375).
    const double e0 = 0.01 - 2.5e-5 / 2e5;
    for (int s = 80; s < 160; ++s) {
        const double e = 0.01 - h * (s - 79);
        ASSERT_NEAR(elements.At(s, 0, 3), e, 1e-15) << s;
        EXPECT_NEAR(elements.At(s, 0, 2), -375.0 * (e0 - e) / (e0 + 0.00375) + k * e, 1e-7) << s;
    }
}
