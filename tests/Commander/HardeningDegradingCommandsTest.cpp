// Material commands of the hardening and the degrading laws: token order, number rules and
// defaults.

#include "Material/Material.h"
#include "Material/MaterialDriver.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// GetParameters fills the array from its start and sets the count, which must stay within the 32
// slots; the two laws here give 10 and 11 values. Cutting the vector to that count lets the
// comparisons check the length as well as the values.
std::vector<double> Parameters(Material& m)
{
    double p[32] = {};
    int count = 0;
    m.GetParameters(p, count);
    return std::vector<double>(p, p + count);
}

}  // namespace

TEST(HardeningCommand, DefaultsNumberRulesAndTheStepGoingFirstToTheLaw)
{
    // H1 stops after five numbers, so its negative-side factors repeat 0.5 and 0.3 and the rest
    // take the defaults 1, 10, 1 and 10.
    ModelBuild build({"Material Hardening H1 200 1 -1 0.5 0.3",
                      "Material Hardening H2 -200 2 3 -0.5 -0.3 0.4 0.2 2 5 0.5 -0.3 -4",
                      "Material Hardening H3 200 0 0 0.5 0.3 0.5 0.3 1 10 2.5 0.6 0",
                      "Material Hardening H4 200 1 1 0.5 0.3 0.5 0.3 1 10 1.5 0.2 20"});
    ASSERT_TRUE(build.Build()) << build.Err();
    auto& m = build.model->materials;
    ASSERT_EQ(build.model->numMaterials, 4);
    EXPECT_STREQ(m[0]->GetTypeWord(), "Hardening");
    // fyt, fyc, Hi1+, Hi2+, Hi1-, Hi2-, Hk1, Hk2, BS/YS, Step.
    EXPECT_EQ(Parameters(*m[0]), (std::vector<double>{1, -1, 0.5, 0.3, 0.5, 0.3, 1, 10, 1, 10}));
    EXPECT_EQ(m[0]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(m[0]->GetInitialTangent(), 200.0);
    // Signs are normalised: fyc 3 becomes -3 and the modulus -200 becomes 200. BS/YS 0.5 is raised
    // to 1. On the command line the Poisson ratio (-0.3) stands between BS/YS and Step, but
    // GetParameters leaves it out.
    EXPECT_EQ(Parameters(*m[1]), (std::vector<double>{2, -3, 0.5, 0.3, 0.4, 0.2, 2, 5, 1, 4}));
    EXPECT_EQ(m[1]->GetInitialTangent(), 200.0);
    EXPECT_EQ(m[1]->GetPoissonRatio(), 0.3);
    // Zero strengths become 1e-6 with their signs, and a step of 0 falls back to 10.
    EXPECT_EQ(Parameters(*m[2]), (std::vector<double>{1e-6, -1e-6, 0.5, 0.3, 0.5, 0.3, 1, 10, 2.5, 10}));
    EXPECT_EQ(m[2]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(Parameters(*m[3]).back(), 20.0);
    EXPECT_EQ(build.Err(), "");
}

TEST(DegradingCommand, DefaultsCapsAndFloors)
{
    // In D1 the factors 5e12 and 3 are cut to 1e12 and 1, and the second set, not given, repeats
    // the first after the cut.
    ModelBuild build({"Material Degrading D1 100 1 1 0.1 0.2 5e12 3 0.5",
                      "Material Degrading D2 -100 2 -3 -0.1 0 2 0.7 0.4 -2 4 0.6 0.3 0.6",
                      "Material Degrading D3 100 1 1 0.1 0.1 1 0 0 0 1 0 -0 0.25"});
    ASSERT_TRUE(build.Build()) << build.Err();
    auto& m = build.model->materials;
    ASSERT_EQ(build.model->numMaterials, 3);
    EXPECT_STREQ(m[0]->GetTypeWord(), "Degrading");
    // fyt, fyc, SHR+, SHR-, Fstiff1, Fstrength1, Fpinch1, BV, Fstiff2, Fstrength2, Fpinch2.
    EXPECT_EQ(Parameters(*m[0]), (std::vector<double>{1, -1, 0.1, 0.2, 1e12, 1, 0.5, 0, 1e12, 1, 0.5}));
    EXPECT_EQ(m[0]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(Parameters(*m[1]), (std::vector<double>{2, -3, 0.1, 1e-6, 2, 0.7, 0.4, 2, 4, 0.6, 0.3}));
    EXPECT_EQ(m[1]->GetInitialTangent(), 100.0);
    EXPECT_EQ(m[1]->GetPoissonRatio(), 0.0);  // 0.6 is no Poisson ratio
    // Strength and pinching factors of 0 are floored at 1e-6.
    EXPECT_EQ(Parameters(*m[2]), (std::vector<double>{1, -1, 0.1, 0.1, 1, 1e-6, 1e-6, 0, 1, 1e-6, 1e-6}));
    EXPECT_EQ(m[2]->GetPoissonRatio(), 0.25);
    EXPECT_EQ(build.Err(), "");
}

TEST(DegradingCommand, ACycleWithoutResidualStrengthOrPinchingStaysFinite)
{
    ModelBuild build({"Material Degrading D 100 1 1 0.1 0.1 1 0 0"});
    ASSERT_TRUE(build.Build()) << build.Err();
    std::unique_ptr<Material> m(build.model->materials[0]->GetCopy());
    // These are strain increments, not totals: the strain goes 0.02, -0.02, 0.03, -0.03, 0.04,
    // each time beyond the yield strain of 1/100.
    const double history[] = {0.02, -0.04, 0.05, -0.06, 0.07};
    int step = 1;
    for (double de : history) {
        for (const MaterialDriver::SubStep& s : MaterialDriver::Step(*m, de, step)) {
            EXPECT_TRUE(std::isfinite(s.strain) && std::isfinite(s.stress) && std::isfinite(s.tangent))
                << "step " << step << ": " << s.strain << " " << s.stress << " " << s.tangent;
        }
        // The committed end of this step is the start of the next, so the final strain is the sum
        // of the increments.
        m->CommitState();
        ++step;
    }
    EXPECT_NEAR(m->GetStrain(), 0.04, 1e-9);
}
