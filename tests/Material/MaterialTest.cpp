// Every law of the engine's own, and every adapted law behind its adapter, driven through long
// random histories the way the elements drive it (event-to-event sub-steps; steps that go out and
// come back before their commit, as the corrections of an analysis step do; empty increments),
// keeps the strain it is driven to, a finite stress and tangent, and ends each step within the
// sub-steps an element allows.

#include "Material/AdaptedLawDriver.h"
#include "Material/Bilinear.h"
#include "Material/Bilinear02.h"
#include "Material/Bilinear03.h"
#include "Material/BilinearElastic.h"
#include "Material/Buckle.h"
#include "Material/Concrete.h"
#include "Material/Degrading.h"
#include "Material/Fracture.h"
#include "Material/Fracture02.h"
#include "Material/Hardening.h"
#include "Material/MaterialDriver.h"
#include "Material/TensionOnlyBilinear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using MaterialDriver::Step;

namespace {

struct Law {
    const char* what;
    double yieldStrain;  // the scale of the increments
    std::function<Material*()> make;
};

// The first history of the seed that breaks the law's strain, stress or sub-steps, or "".
std::string BreakingHistory(Material& m, double yieldStrain, unsigned seed)
{
    std::mt19937 random(seed);
    const double reach = 3.0 * (1 + seed % 5);  // increments up to 3 to 15 yield strains
    std::uniform_real_distribution<double> increment(-reach, reach);
    double strain = 0.0;
    int step = 1;
    for (int k = 0; k < 40; ++k) {
        const double de = random() % 4 == 0 ? 0.0 : increment(random) * yieldStrain;
        const auto subSteps = Step(m, de, step);
        strain += de;
        const std::string at = "seed " + std::to_string(seed) + ", increment " + std::to_string(k) + ": ";
        if (!std::isfinite(m.GetStress()) || !std::isfinite(m.GetTangent()) || !std::isfinite(m.GetStrain()))
            return at + "not finite";
        if (std::fabs(m.GetStrain() - strain) > 1e-9 * yieldStrain)
            return at + "strain " + std::to_string(m.GetStrain()) + " where it was driven to " + std::to_string(strain);
        if (subSteps.size() >= 1000) return at + "1000 sub-steps";
        if (random() % 2) {
            m.CommitState();
            ++step;
        }
    }
    return "";
}

}  // namespace

TEST(Material, EveryLawKeepsTheStrainItIsDrivenToThroughRandomHistories)
{
    std::string name = "m";
    const double points[16] = {1, 1, 3, 1.5, 5, 1, 6, 0.5, -1, -1, -3, -1.5, -5, -1, -6, -0.5};
    const double hardening[9] = {1, -1, 0.5, 0, 0.5, 0, 1, 0, 1};
    const double degrading[11] = {1, -1, 0.1, 0.1, 1, 0.8, 0.5, 0, 1, 0.8, 0.5};
    const std::vector<Law> laws = {
        {"Buckle (the bundled brace's)", 0.00125,
         [&] {
             return new Buckle(name, 2.0e8, -2.0e5, -4, -12, -0.2, 0, 0.2, 3.2, 0.5, 3.2, 0.2, 1.2, 0.1, 2.5e5, 0.01,
                               0.2, -0.6, 0.3);
         }},
        {"Buckle (point 8 near the yield strain)", 0.001,
         [&] {
             return new Buckle(name, 1000.0, -0.8, -3, -8, -0.3, 0.005, 0.5, 1.5, 0.5, 0, 0.2, 1, 0.14, 1.0, 0.02, 1.0,
                               -0.5, 0.3);
         }},
        {"Bilinear", 0.01, [&] { return new Bilinear(name, 100, 0.1, 1, -1, 0.3); }},
        {"Bilinear, softening", 0.01, [&] { return new Bilinear(name, 100, -0.05, 1, -1, 0.3); }},
        {"Bilinear02, buckling", 0.01, [&] { return new Bilinear02(name, 100, 0.1, 1, -1, 0.3, true); }},
        {"Bilinear03", 0.01, [&] { return new Bilinear03(name, 100, 0.1, 1, -1, 0.3); }},
        {"BilinearElastic", 0.01, [&] { return new BilinearElastic(name, 100, 0.1, 1, 100, 0.1, -1, 0.3); }},
        {"Hardening", 1.0 / 128, [&] { return new Hardening(name, 128, 4, hardening, 0.3); }},
        {"Degrading", 0.01, [&] { return new Degrading(name, 100, degrading, 0.2); }},
        {"Fracture", 1.0, [&] { return new Fracture(name, 1.0, 1.0, 0.3, 1.0, points); }},
        {"Fracture02", 1.0, [&] { return new Fracture02(name, 1.0, 1.0, 0.0, 1.0, points); }},
        {"TensionOnlyBilinear", 0.01, [&] { return new TensionOnlyBilinear(name, 100, 0.1, 1, 0.3); }},
        {"Concrete", 0.002, [&] { return new Concrete(name, 30000.0, -30.0, -0.002, -0.006, 0.2); }},
    };
    for (const Law& law : laws) {
        int broken = 0;
        std::string first;
        for (unsigned seed = 0; seed < 1000; ++seed) {
            const std::unique_ptr<Material> m(law.make());
            const std::string broke = BreakingHistory(*m, law.yieldStrain, seed);
            if (broke.empty()) continue;
            if (broken++ == 0) first = broke;
        }
        EXPECT_EQ(broken, 0) << law.what << ", first at " << first;
    }
    // The adapted laws behind their adapter, which commits every event it passes.
    struct AdaptedLaw {
        const char* word;
        std::vector<double> values;
        double yieldStrain;
    };
    const AdaptedLaw adapted[] = {
        {"Steel01", {400000, 2.0e8, 0.01, 0, 1, 0, 1}, 0.002},
        {"Concrete01", {-30000, -0.002, -6000, -0.006}, 0.002},
        {"HystereticMaterial",
         {25000, 0.001, 30000, 0.002, 6000, 0.006, -25000, -0.001, -30000, -0.002, -6000, -0.006, 1, 1, 0, 0, 0},
         0.001},
        {"BoucWenMaterial", {0.1, 100, 1, 0.5, 0.5, 0.02, 0, 0, 0, 1e-12, 20}, 0.02},
        {"Bond_SP01", {60, 0.02, 90, 0.42, 0.5, 0.8}, 0.02},
    };
    for (const AdaptedLaw& law : adapted) {
        int broken = 0;
        std::string first;
        for (unsigned seed = 0; seed < 300; ++seed) {
            AdaptedLawDriver::Adapted holder(law.word, law.values);
            const std::string broke = BreakingHistory(holder.Material(), law.yieldStrain, seed);
            if (broke.empty()) continue;
            if (broken++ == 0) first = broke;
        }
        EXPECT_EQ(broken, 0) << law.word << ", first at " << first;
    }
}
