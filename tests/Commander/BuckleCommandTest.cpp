// "Material Buckle" lines: the token order, the number rules and the lines refused because their
// compression backbone is no backbone.

#include "Material/Material.h"
#include "support/ModelBuild.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every parameter distinct, so that a value passed in the wrong place shows in the echo:
// Einit 2000 (given as -2000), PCR -1.6, fy 2 (ey = 0.001), SHR 0.02, U34 -3, U45 -8, P45 -0.3,
// E5 0.005, U6 0.25, P6 0.2, U7 1, P7 0.14, U8 1.5, P8 0.45, E8 0.55, PCRF -0.4, GF 1.25.
std::string Line(const std::string& name, const std::vector<std::string>& replace = {},
                 const std::string& tail = " 0.3")
{
    std::vector<std::string> tokens = {"-2000", "-1.6", "2",    "0.02", "-3",   "-8",   "-0.3", "0.005", "0.25",
                                       "0.2",   "1",    "0.14", "1.5",  "0.45", "0.55", "-0.4", "1.25"};
    for (std::size_t i = 0; i + 1 < replace.size(); i += 2) tokens[std::stoi(replace[i]) - 3] = replace[i + 1];
    std::string line = "Material Buckle " + name;
    for (const std::string& t : tokens) line += " " + t;
    return line + tail;
}

}  // namespace

TEST(BuckleCommand, TokensReachTheirPlacesInTheLaw)
{
    ModelBuild build({Line("br"), Line("b2", {}, ""), Line("b3", {"18", "-0.1"}, " 0.7")});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numMaterials, 3);
    Material& m = *build.model->materials[0];
    EXPECT_EQ(m.GetName(), "BR");
    EXPECT_STREQ(m.GetTypeWord(), "Buckle");
    EXPECT_EQ(m.GetInitialTangent(), 2000.0);
    EXPECT_DOUBLE_EQ(m.GetPoissonRatio(), 0.3);
    EXPECT_EQ(PrintedText(m), "   BR        Buckle         Einit=2000.000 PCR=-1.60 U34=-3.000  U45=-8.000 \n"
                              "                            P45=-0.300  E5=0.005   U6=0.250   P6=0.200   U7=1.000  \n"
                              "                            P7=0.140   U8=1.500   P8=0.450   E8=0.550   fy=2.000  \n"
                              "                            SHR=0.020   GF=1.250   PCRF=-0.400   ν=0.30  \n");
    // Without the Poisson token, and with one above 0.5: 0.
    EXPECT_EQ(build.model->materials[1]->GetPoissonRatio(), 0.0);
    EXPECT_EQ(build.model->materials[2]->GetPoissonRatio(), 0.0);
    // PCRF is held at P45 at most.
    EXPECT_NE(PrintedText(*build.model->materials[2]).find(" PCRF=-0.300 "), std::string::npos);
    EXPECT_EQ(build.Err(), "");
}

TEST(BuckleCommand, ABackboneOutOfOrderOrOnTheTensionSideIsRefused)
{
    struct Case {
        std::vector<std::string> replace;  // token index, text
        const char* message;
    };
    const Case cases[] = {
        {{"4", "1.6"}, "PCR = 1.6 must not be positive: compression is negative!\n"},
        {{"5", "0"}, "fy = 0 must be positive!\n"},
        {{"5", "-2"}, "fy = -2 must be positive!\n"},
        {{"7", "3"}, "U34 = 3 must not be positive: compression is negative!\n"},
        {{"8", "8"}, "U45 = 8 must not be positive: compression is negative!\n"},
        {{"9", "0.3"}, "P45 = 0.3 must not be positive: compression is negative!\n"},
        // ecr = -1.6 / 2000 = -0.0008; U34 = -0.5 puts e34 at -0.0005, short of it.
        {{"7", "-0.5"}, "U34 = -0.5 must lie beyond the buckling strain: U34 x fy below PCR!\n"},
        {{"7", "-0.8"}, "U34 = -0.8 must lie beyond the buckling strain: U34 x fy below PCR!\n"},
        {{"8", "-2"}, "U45 = -2 must lie beyond point 34: U45 below U34!\n"},
        {{"8", "-3"}, "U45 = -3 must lie beyond point 34: U45 below U34!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ModelBuild build({"Material Elastic E 1", Line("brace", c.replace)});
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_EQ(build.Err(), build.Said(2, std::string("Parameter error in Material BRACE (Buckle)!\n") + c.message +
                                                 "Exit execute!"));
    }
    // The limits themselves are a backbone: PCR 0 with the plateau beyond it, P45 0.
    ModelBuild edge({Line("brace", {"4", "0", "9", "0"})});
    EXPECT_TRUE(edge.Build()) << edge.Err();
}
