// "Material OpenSeesMaterial" lines: what they build, what they echo and the lines refused.

#include "Material/OpenSeesMaterialAdapter.h"
#include "Section/BCSection.h"
#include "Section/BilinearSection.h"
#include "support/ModelBuild.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(OpenSeesMaterialCommand, BuildsEachLawUnderItsNameAndEchoesTheTokensAsTyped)
{
    // The three lines spell the law in different cases, and the first and second follow no fixed
    // capitals, to show that the law word is matched without regard to case.
    ModelBuild build({"Material OpenSeesMaterial steel01 s1 250 2e5 0.01 0 1 0 1",
                      "Material OpenSeesMaterial CONCRETE01 c1 30 0.002 20 0.006 more",
                      "Material OpenSeesMaterial Concrete04 c4 -30 -0.002 -0.006 30000 3 0.001 0.1"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numMaterials, 3);
    auto& m = build.model->materials;
    // The name is printed in upper case, but the law word and the parameters appear as typed: 2e5
    // is not rewritten as 200000, and the surplus word "more" on the second line is still echoed.
    EXPECT_EQ(PrintedText(*m[0]), "   S1        steel01        250  2e5  0.01  0  1  0  1\n");
    EXPECT_EQ(PrintedText(*m[1]), "   C1        CONCRETE01     30  0.002  20  0.006  more\n");
    EXPECT_EQ(PrintedText(*m[2]), "   C4        Concrete04     -30  -0.002  -0.006  30000  3  0.001  0.1\n");
    EXPECT_EQ(m[0]->GetInitialTangent(), 2e5);
    EXPECT_EQ(m[1]->GetInitialTangent(), 30000.0);  // 2 fpc / epsc0 with both made negative
    EXPECT_EQ(m[2]->GetInitialTangent(), 30000.0);
    // None of the lines gives a Poisson ratio, so the adapted laws all report 0.3.
    for (Material* material : m) EXPECT_EQ(material->GetPoissonRatio(), 0.3);
    EXPECT_EQ(build.Err(), "");
}

TEST(OpenSeesMaterialCommand, LinesWithoutLawNameOrEnoughParametersAreRefusedByTheirCount)
{
    struct Case {
        const char* line;
        const char* name;
        const char* count;  // what the refusal says of the count
    };
    // Tokens are numbered from 0 at the keyword, while the count includes the keyword. A Steel01
    // line with 10 tokens therefore ends at token 9 and lacks token 10. The name stays empty in
    // the error when the line stops before it, and the law word is quoted as typed.
    const Case cases[] = {
        {"Material OpenSeesMaterial", "",
         "Material OpenSeesMaterial takes at least 4 tokens, counted from the keyword; the line has 2: tokens 2 to 3 "
         "<law> <name> are missing!"},
        {"Material OpenSeesMaterial Steel01", "",
         "Material OpenSeesMaterial Steel01 takes at least 11 tokens, counted from the keyword; the line has 3: "
         "tokens 3 to 10 <name> are missing!"},
        {"Material OpenSeesMaterial Steel01 s1 250 2e5 0.01 0 1 0", "s1",
         "Material OpenSeesMaterial Steel01 takes at least 11 tokens, counted from the keyword; the line has 10: "
         "token 10 is missing!"},
        {"Material OpenSeesMaterial Concrete01 c1 30 0.002 20", "c1",
         "Material OpenSeesMaterial Concrete01 takes at least 8 tokens, counted from the keyword; the line has 7: "
         "token 7 is missing!"},
        {"Material OpenSeesMaterial concrete04 c4 -30 -0.002 -0.006 30000 3 0.001", "c4",
         "Material OpenSeesMaterial concrete04 takes at least 11 tokens, counted from the keyword; the line has 10: "
         "token 10 is missing!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ModelBuild build({"Material Elastic E 1", c.line});
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_EQ(build.Err(), build.Said(2, std::string(c.count) + "\nCommand error! Command: Material " + c.name +
                                                 "\nThe number of parameters is wrong!\nExit execute!"));
        EXPECT_EQ(build.model->numMaterials, 0);  // refused while the lines are read
    }
}

TEST(OpenSeesMaterialCommand, AnUnknownLawWordIsRefusedOnStandardOutputAndInTheEchoWhateverItsTokenCount)
{
    // Standard output keeps the message where it has always been; the echo file ends with it as
    // with every fatal error.
    const std::string message =
        "Command error! Command: Material\nUnsupported OpenSees material type: Steel02\nExit execute!";
    // The first line has too few tokens for the supported laws tested above and the second has
    // twelve. Both get the same message, so the law word is judged before the count.
    for (const char* line :
         {"Material OpenSeesMaterial Steel02 S2", "Material OpenSeesMaterial Steel02 S2 1 2 3 4 5 6 7 8"}) {
        SCOPED_TRACE(line);
        ModelBuild build({"Material Elastic E 1", line});
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_NE(build.Out().find(message), std::string::npos) << build.Out();
        EXPECT_EQ(build.Err(), "");
        const std::string echo = build.Echo();
        const std::string tail = "\n" + message + "\n";
        // The size is compared first because the subtraction is unsigned: with an echo shorter
        // than the tail it would wrap round to a huge position and compare would throw.
        EXPECT_TRUE(echo.size() >= tail.size() && echo.compare(echo.size() - tail.size(), tail.size(), tail) == 0)
            << echo;
    }
}

TEST(OpenSeesMaterialCommand, ParametersThatCannotMakeAWorkingLawAreRefused)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // These lines have enough tokens, so they pass the count and fail only when the law is built.
    // Where the law prints its own message, that text comes before the engine's.
    const Case cases[] = {
        // A shift with a1 (a3) but no strain scale a2 (a4) would be infinite or NaN.
        {"Material OpenSeesMaterial Steel01 s1 250 2e5 0.01 0.05 0 0 1",
         "\n@\nCommand error! Command: Material S1\nSteel01 with a non-zero a1 needs a non-zero a2!\nExit execute!\n"},
        {"Material OpenSeesMaterial Steel01 s2 250 2e5 0.01 0 1 0.05 0",
         "\n@\nCommand error! Command: Material S2\nSteel01 with a non-zero a3 needs a non-zero a4!\nExit execute!\n"},
        // The law says so first; it would have no compressive strength.
        {"Material OpenSeesMaterial Concrete04 c4 30 -0.002 -0.006 30000 3 0.001 0.1",
         "error: negative values required for concrete stress-strain model\n\n@\nCommand error! Command: Material "
         "C4\nConcrete04 needs negative fpc, epsc0 and epscu!\nExit execute!\n"},
        {"Material OpenSeesMaterial Concrete04 c5 -30 -0.002 0.006 30000 3 0.001 0.1",
         "error: negative values required for concrete stress-strain model\n\n@\nCommand error! Command: Material "
         "C5\nConcrete04 needs negative fpc, epsc0 and epscu!\nExit execute!\n"},
        // r3p below r2p: the law itself ends the run, its message alone on the error stream.
        {"Material OpenSeesMaterial HystereticMaterial h1 10 0.01 15 0.03 18 0.02 -12 -0.012 -16 -0.032 -17 -0.052 "
         "1 1 0 0 0",
         "HystereticMaterial::HystereticMaterial -- input backbone is not unique (one-to-one)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ModelBuild build({"Material Elastic E 1", c.line});
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        // "@" stands for the line's place, which the engine's own messages give.
        std::string message = c.message;
        // Only the first mark is replaced, which is enough as no message holds more than one. The
        // hysteretic case has none, since the law ends the run without the engine naming the line.
        if (const std::size_t at = message.find('@'); at != std::string::npos) message.replace(at, 1, build.Place(2));
        EXPECT_EQ(build.Err(), message);
        EXPECT_EQ(build.model->numMaterials, 1);
    }

    // A zero a1 (a3) needs no a2 (a4); a negative fct is only a warning.
    ModelBuild fine({"Material OpenSeesMaterial Steel01 s1 250 2e5 0.01 0 0 0 0",
                     "Material OpenSeesMaterial Concrete04 c4 -30 -0.002 -0.006 30000 -3 0.001 0.1"});
    ASSERT_TRUE(fine.Build()) << fine.Err();
    EXPECT_EQ(fine.model->numMaterials, 2);
    // The whole stream is compared, so the Steel01 line with four zero shift values must have
    // passed without a word.
    EXPECT_EQ(fine.Err(), "warning: fct less than 0.0 so the tensile response part is being set to 0\n");
}

TEST(OpenSeesMaterialCommand, TokensThatAreNoNumbersAreReportedAndReadAsTheInputReadsThem)
{
    // Counting from 0 at the keyword, the name is token 3, the yield stress 250 is token 4 and abc
    // is token 7. It reads as 0, so the first shift value is zero and the law can still be built.
    ModelBuild build({"Material OpenSeesMaterial Steel01 s1 250 2e5 0.01 abc 1 0 1"});
    ASSERT_TRUE(build.Build()) << build.Err();
    EXPECT_NE(build.Err().find("Token 7: abc is not a number; it reads as 0"), std::string::npos) << build.Err();
}

TEST(OpenSeesMaterialCommand, ARedefinedNameReplacesTheEarlierMaterial)
{
    // Both names become S1. Replacement goes by name alone, so a material of one kind can take the
    // place of another kind.
    ModelBuild build({"Material Elastic S1 1", "Material OpenSeesMaterial Steel01 s1 250 2e5 0.01 0 1 0 1"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numMaterials, 1);
    EXPECT_STREQ(build.model->materials[0]->GetTypeWord(), "Steel01");
    EXPECT_NE(build.Err().find(build.Place(2) + "\n Warning: Material S1 is redefined!"), std::string::npos)
        << build.Err();
}

TEST(OpenSeesMaterialCommand, ABCSectionOnAnAdaptedMaterialIsABCSectionNeverABilinearOne)
{
    // The two materials carry the same modulus 2e5, ratio 0.01 and yield 250, though in a
    // different order on the line, and the section values are identical. Only the kind of material
    // can therefore decide which section class is made.
    ModelBuild build({"Material OpenSeesMaterial Steel01 s1 250 2e5 0.01 0 1 0 1", "Material Bilinear B1 2e5 0.01 250",
                      "Section BCSection SA S1 0 0.02 4e-4 1.5e-4 2e-4 1e-3 8e-4 0.012 0.008",
                      "Section BCSection SB B1 0 0.02 4e-4 1.5e-4 2e-4 1e-3 8e-4 0.012 0.008"});
    ASSERT_TRUE(build.Build()) << build.Err();
    ASSERT_EQ(build.model->numSections, 2);
    EXPECT_NE(dynamic_cast<BCSection*>(build.model->sections[0]), nullptr);
    // The check for the base result alone could also pass for a class derived from BCSection, so
    // the bilinear type is ruled out as well. Section SB shows that the same command does give a
    // BilinearSection for a bilinear material.
    EXPECT_EQ(dynamic_cast<BilinearSection*>(build.model->sections[0]), nullptr);
    EXPECT_NE(dynamic_cast<BilinearSection*>(build.model->sections[1]), nullptr);
}
