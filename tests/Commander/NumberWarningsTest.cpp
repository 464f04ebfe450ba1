// Tokens that are not the numbers they stand for: the value read stays what the number rules
// give, and the user is warned with the command, the token and that value, on the error stream
// and in the echo. Integers written as whole reals read as their value.

#include "AnalysisMethod/StaticResults.h"
#include "LoadPattern/ElementLoad.h"
#include "Node/Node.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using static_results::NodeSteps;

namespace {

// The warning on one token, after the place of its line ("Input line 9: ...").
std::string Warning(const std::string& place, const std::string& command, int token, const std::string& text,
                    const std::string& reason)
{
    return "\n" + place + "\nWarning: number error in command " + command + "!\nToken " + std::to_string(token) + ": " +
           text + reason + "\n";
}

// A bar along X whose end 2 moves in UX only, pulled by pattern P (100 in X).
std::string BarWith(const std::string& material, const std::string& analysis)
{
    return static_results::InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1", material, "Element Truss T1 1 2 E 0.001",
                                      "LoadPattern NodalLoad P 2 100 0", analysis});
}

}  // namespace

TEST(NumberWarnings, ModelCommandsNameTheCommandTheTokenAndTheValueRead)
{
    ModelBuild build({"Node N1 0 0 0", "Node N2 2;5 1e999 0", "Mass N1 1e-3 x 0.5", "Material Elastic E 2e8",
                      "Element Truss T1 N1 N2 E 0.001 0 1.5", "Element Truss T2 N1 N2 E 0.001 0 1.0",
                      "ElementLoad FEF W1 1.0 0 -10", "Output OutFlag 1e0 2"});
    ASSERT_TRUE(build.Build()) << build.Err();
    const SpaceModel& model = *build.model;
    // The values read follow the number rules.
    EXPECT_DOUBLE_EQ(model.nodes[1]->GetCoord(0), 2.0);
    EXPECT_TRUE(std::isinf(model.nodes[1]->GetCoord(1)));
    EXPECT_TRUE(model.elementLoads[0]->IsGlobal());  // "1.0" is direction 1
    // Only the tokens that are not their numbers are reported, in the order the groups run.
    const std::string expected =
        Warning(build.Place(2), "Node N2 2;5", 2, "2;5", " is not a number; it reads as 2") +
        Warning(build.Place(2), "Node N2 2;5", 3, "1e999", " is out of range; it reads as inf") +
        Warning(build.Place(3), "Mass N1 1e-3", 3, "x", " is not a number; it reads as 0") +
        Warning(build.Place(5), "Element Truss T1", 8, "1.5", " is not an integer; it reads as 1");
    EXPECT_EQ(build.Err(), expected);
    // The same text in the echo.
    EXPECT_NE(build.Echo().find(expected), std::string::npos) << build.Echo();
}

TEST(NumberWarnings, AModulusWrittenAsTextRunsWithItsFloorAndIsReported)
{
    const EngineRun run = EngineRun::Run(BarWith("Material Elastic E abc", "Analysis Gravity P 1.0"));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The material is the file's line 9 (after the header, the title and the two unit lines).
    const std::string warning = Warning("Input line 9: Material Elastic E abc", "Material Elastic E", 3, "abc",
                                        " is not a number; it reads as 0");
    EXPECT_EQ(run.err, warning);
    EXPECT_NE(run.ReadText(".Echo").find(warning), std::string::npos);
}

TEST(NumberWarnings, StepCountsWrittenAsWholeRealsRunThatManySteps)
{
    // The same 100-step load control written three ways gives the same files, byte for byte.
    const EngineRun plain = EngineRun::Run(BarWith("Material Elastic E 2e8", "Analysis LoadControl P 1.0 100"));
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_EQ(NodeSteps(plain, 2).Steps(), 100);
    for (const char* steps : {"1e2", "100.0", "1.0E+02"}) {
        SCOPED_TRACE(steps);
        const EngineRun run =
            EngineRun::Run(BarWith("Material Elastic E 2e8", std::string("Analysis LoadControl P 1.0 ") + steps));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.ReadBytes(".showNode1"), plain.ReadBytes(".showNode1"));
        EXPECT_NE(run.ReadText(".Echo").find("Load Steps=100\n"), std::string::npos);
    }
    // A fraction keeps the integer rule's value (2 steps), with a warning given once although
    // the token is read twice.
    const EngineRun cut = EngineRun::Run(BarWith("Material Elastic E 2e8", "Analysis LoadControl P 1.0 2.5"));
    ASSERT_EQ(cut.exitStatus, 0) << cut.err;
    EXPECT_EQ(NodeSteps(cut, 2).Steps(), 2);
    EXPECT_EQ(cut.err, Warning("Input line 12: Analysis LoadControl P 1.0 2.5", "Analysis LoadControl P", 4, "2.5",
                               " is not an integer; it reads as 2"));
}
