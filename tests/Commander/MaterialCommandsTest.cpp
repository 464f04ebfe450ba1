// Material commands of the elastic and bilinear laws and of the parallel material.

#include "Material/Material.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies a material's parameters into a vector, so that a test can compare them in one step.
// GetParameters fills the buffer and sets the count, and only that many values are kept. The
// buffer has room for 32 values, so a law that writes more would run past its end.
std::vector<double> Parameters(Material& m)
{
    double p[32] = {};
    int count = 0;
    m.GetParameters(p, count);
    return std::vector<double>(p, p + count);
}

}  // namespace

TEST(MaterialCommand, NumberRulesOfTheBilinearFamily)
{
    // Materials are stored in the order of their lines, and the indices below rely on it: m[0] is
    // B0 and m[9] is B4.
    ModelBuild build({"Material Bilinear B0 0 0 0", "Material Bilinear B1 2e6 -0.02 2400",
                      "Material Bilinear B2 2e6 0.02 2400 -1800 -0.3", "Material Bilinear02 B3 2e6 0.02 2400 1800 0.6",
                      "Material Elastic E1 -2e8 0.6", "Material Elastic E2 abc -0.3",
                      "Material TensionOnlyBilinear T1 100 0 5 0.2", "Material BilinearElastic BE 100 0.1 5",
                      "Material BilinearElastic BE2 100 0.1 5 0 200 0.2 7", "Material Bilinear03 B4 1 1e-9 1"});
    ASSERT_TRUE(build.Build()) << build.Err();
    auto& m = build.model->materials;
    ASSERT_EQ(build.model->numMaterials, 10);
    // Zeros are lifted to small floors instead of being kept. The missing negative yield then
    // mirrors the floored positive one, 1e-6 giving -1e-6.
    EXPECT_EQ(Parameters(*m[0]), (std::vector<double>{1e-12, 1e-6, 1e-6, -1e-6}));
    EXPECT_DOUBLE_EQ(m[0]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(Parameters(*m[1]), (std::vector<double>{2e6, -0.02, 2400, -2400}));
    // A negative yield that is given is kept, so -1800 does not become -2400. The Poisson ratio
    // -0.3 is read by its magnitude.
    EXPECT_EQ(Parameters(*m[2]), (std::vector<double>{2e6, 0.02, 2400, -1800}));
    EXPECT_DOUBLE_EQ(m[2]->GetPoissonRatio(), 0.3);
    // A ratio of 0.6 is not accepted and falls back to 0, here and for E1 below.
    EXPECT_DOUBLE_EQ(m[3]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(Parameters(*m[4]), (std::vector<double>{2e8}));
    EXPECT_DOUBLE_EQ(m[4]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(Parameters(*m[5]), (std::vector<double>{1e-12}));
    EXPECT_DOUBLE_EQ(m[5]->GetPoissonRatio(), 0.3);
    EXPECT_DOUBLE_EQ(m[6]->GetPoissonRatio(), 0.2);
    // Missing negative branch: Ei-, SHR- and fyc mirror the positive ones.
    const std::vector<double> be = Parameters(*m[7]);
    ASSERT_EQ(be.size(), 6u);
    EXPECT_DOUBLE_EQ(be[3], 100.0);
    EXPECT_NEAR(be[4], 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(be[5], -5.0);
    // With the negative branch given, 200, 0.2 and 7 fill entries 3 to 5, and the yield typed as 7
    // comes back as -7.
    const std::vector<double> be2 = Parameters(*m[8]);
    EXPECT_DOUBLE_EQ(be2[3], 200.0);
    EXPECT_NEAR(be2[4], 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(be2[5], -7.0);
    EXPECT_STREQ(m[9]->GetTypeWord(), "Bilinear03");
    // The modulus written as text runs with the floor, and the user is told.
    EXPECT_EQ(build.Err(), build.Said(6, "Warning: number error in command Material Elastic E2!\nToken 3: abc is not a "
                                         "number; it reads as 0"));
}

TEST(MaterialCommand, RedefinitionReplacesInPlaceWithAWarning)
{
    // Names are upper-cased, so steel and STEEL are one material. The new one takes slot 0, and C
    // keeps its index.
    ModelBuild build({"Material Elastic steel 2e6", "Material Elastic C 1", "Material Elastic STEEL 3e6"});
    ASSERT_TRUE(build.Build());
    ASSERT_EQ(build.model->numMaterials, 2);
    EXPECT_EQ(build.model->materials[0]->GetName(), "STEEL");
    EXPECT_EQ(Parameters(*build.model->materials[0]), (std::vector<double>{3e6}));
    // On the error stream and in the echo, naming the line that redefines it.
    const std::string replaced = "\n\n" + build.Place(3) +
                                 "\n Warning: Material STEEL is redefined!\n"
                                 "          The previous material STEEL would be replaced!\n\n";
    EXPECT_EQ(build.Err(), replaced);
    EXPECT_NE(build.Echo().find(replaced), std::string::npos) << build.Echo();
    EXPECT_EQ(build.Out().find("Warning"), std::string::npos) << build.Out();
    EXPECT_EQ(build.Out().find("Press any key"), std::string::npos) << build.Out();
}

TEST(MaterialCommand, ParallelMembersMustBeDefinedEarlier)
{
    // Members are found whatever their case, and one may be listed twice: 10 + 20 + 10 gives 40.
    ModelBuild ok({"Material Elastic A 10", "Material Elastic B 20", "Material Parallel P a b A"});
    ASSERT_TRUE(ok.Build()) << ok.Err();
    EXPECT_DOUBLE_EQ(ok.model->materials[2]->GetInitialTangent(), 40.0);

    ModelBuild late({"Material Elastic A 10", "Material Parallel P2 A B", "Material Elastic B 20"});
    EXPECT_FALSE(late.Build());
    EXPECT_EQ(late.Err(), late.Said(2, "Unknown material (B) is assigned in Parallel Material (P2)!\nB must be defined "
                                       "before P2!\nExit execute!"));
}
