// Material commands of the concrete and fracture laws: number rules, defaults, echo lines and
// the lines that are refused.

#include "Material/Material.h"
#include "support/ModelBuild.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ConcreteCommand, NumberRulesAndEcho)
{
    // Ec by its magnitude, fc, ec and ecu as minus their magnitudes (floored at 1e-6), the
    // Poisson ratio by its magnitude when within 0.5.
    ModelBuild build({"Material Concrete c1 -30000 30 0.002 -0.006 -0.2", "Material Concrete C2 30000 -30 -0.002 0",
                      "Material Concrete C3 30000 -30 -0.002 -0.0035 0.7"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numMaterials, 3);
    auto& m = build.model->materials;
    EXPECT_STREQ(m[0]->GetTypeWord(), "Concrete");
    EXPECT_EQ(PrintedText(*m[0]), "   C1        Concrete       Ec=30000.000 fc=-30.00 ec=-0.002 ecu=-0.006 ν=0.20  \n");
    EXPECT_EQ(PrintedText(*m[1]), "   C2        Concrete       Ec=30000.000 fc=-30.00 ec=-0.002 ecu=-0.000 ν=0.00  \n");
    EXPECT_DOUBLE_EQ(m[2]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(build.Err(), "");
}

TEST(ConcreteCommand, AModulusNotAboveTheSecantToThePeakIsRefused)
{
    // fc / ec = 15000: Ec = 15000 makes the curve's exponent infinite, Ec = 10000 negative.
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"Material Concrete weak 15000 -30 -0.002 -0.006",
         "Command error! Command: Material WEAK\nThe initial modulus Ec of Concrete material WEAK must exceed "
         "fc/ec = 15000!\nExit execute!"},
        {"Material Concrete soft 10000 30 0.002 0.006",
         "Command error! Command: Material SOFT\nThe initial modulus Ec of Concrete material SOFT must exceed "
         "fc/ec = 15000!\nExit execute!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ModelBuild build({"Material Elastic E 1", c.line});
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_EQ(build.Err(), build.Said(2, c.message));
        EXPECT_EQ(build.model->numMaterials, 1);
    }
}

TEST(FractureCommand, NumberRulesDefaultsAndEcho)
{
    // Ei and fy by magnitude (floored at 1e-10), nu kept only within 0 to 0.5 (no magnitude),
    // UFac only within 0 to 1 (else 1), the positive points by magnitude, the negative ones as
    // minus their magnitude, each missing one mirroring its positive value.
    ModelBuild build({"Material Fracture f1 -2e5 250 -0.3 1.5 1 1 -3 1.5 5 1 6 0.5",
                      "Material Fracture F2 2e5 0 0.3 0.25 1 1 3 1.5 5 1 6 0.5 2 2",
                      "Material Fracture02 F3 2e5 250 0.2 0 1 1 3 1.5 2 1.25 6 0.5 1 1 3 1.5 2 1.25 6 0.5"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numMaterials, 3);
    auto& m = build.model->materials;
    EXPECT_EQ(PrintedText(*m[0]),
              "   F1        Fracture       Ei=200000.000fy=250.000  ν=0.00  UFac=1.00  \n"
              "                            B=(1.00,1.00) C(3.00,1.50) D(5.00,1.00) E(6.00,0.50)\n"
              "                            B'=(-1.00,-1.00) C'(-3.00,-1.50) D'(-5.00,-1.00) E'(-6.00,-0.50)\n");
    // Only B' given: C', D', E' mirror their positive values; fy 0 is floored at 1e-10.
    EXPECT_EQ(PrintedText(*m[1]),
              "   F2        Fracture       Ei=200000.000fy=0.000    ν=0.30  UFac=0.25  \n"
              "                            B=(1.00,1.00) C(3.00,1.50) D(5.00,1.00) E(6.00,0.50)\n"
              "                            B'=(-2.00,-2.00) C'(-3.00,-1.50) D'(-5.00,-1.00) E'(-6.00,-0.50)\n");
    EXPECT_DOUBLE_EQ(m[1]->GetInitialTangent(), 2e5);
    EXPECT_STREQ(m[2]->GetTypeWord(), "Fracture02");
    EXPECT_NE(PrintedText(*m[2]).find(" D(2.00,1.25)"), std::string::npos);
    EXPECT_DOUBLE_EQ(m[2]->GetPoissonRatio(), 0.2);
    EXPECT_DOUBLE_EQ(m[2]->GetYieldStrength(), 250.0);
}

TEST(FractureCommand, ALineWithoutPointEIsRefused)
{
    ModelBuild build({"Material Fracture F1 2e5 250 0.3 1 1 1 3 1.5 5 1 6"});
    EXPECT_FALSE(build.Build());
    EXPECT_EQ(build.Err(),
              build.Said(1, "Material Fracture takes at least 15 tokens, counted from the keyword; the line "
                            "has 14: token 14 <E2> is missing!\nCommand error! Command: Material F1\nThe "
                            "number of parameters is wrong!\nExit execute!"));
}
