// Node, restraint, mass and rigid-end-zone commands, and the refusal of values beyond the room
// their objects have.

#include "Commander/Commander.h"
#include "ModelPart/SpaceREZ.h"
#include "Node/DOF.h"
#include "Node/Node.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

// Numbers of every command: a real is a decimal number at the start of the token (blanks, sign,
// digits, point, exponent); anything else reads 0, including the words and hexadecimal forms that
// the C library would otherwise turn into infinities, NaNs or other values. An integer written as
// a whole real reads as its value; any other integer token reads by its leading digits.
TEST(InputNumbers, DecimalRealsAndIntegersOnly)
{
    const struct {
        const char* token;
        double real;
        int integer;
    } cases[] = {
        {"1e3", 1000.0, 1000},
        {"abc", 0.0, 0},
        {"2.9", 2.9, 2},
        {"-2.9", -2.9, -2},
        {"  +7.5x", 7.5, 7},
        {".5", 0.5, 0},
        {"-.25e1", -2.5, 0},
        {"1.5E-2", 0.015, 1},
        {"", 0.0, 0},
        {".", 0.0, 0},
        {"inf", 0.0, 0},
        {"-INF", 0.0, 0},
        {"infinity", 0.0, 0},
        {"nan", 0.0, 0},
        {"NAN(1)", 0.0, 0},
        {"0x10", 0.0, 0},
        {"-0X1p3", 0.0, 0},
        {"010", 10.0, 10},
        {"99999999999", 99999999999.0, 2147483647},
        {"-99999999999", -99999999999.0, -2147483647},
        {"-2147483648", -2147483648.0, -2147483647},
        // Whole numbers in real notation.
        {"1e2", 100.0, 100},
        {"100.0", 100.0, 100},
        {"2.5e1", 25.0, 25},
        {"-3E0", -3.0, -3},
        {"1e20", 1e20, 2147483647},
        {"-1e20", -1e20, -2147483647},
        {"2.55e1", 25.5, 2},
        {"1e2x", 100.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_DOUBLE_EQ(Commander::Real(c.token), c.real);
        EXPECT_EQ(Commander::Integer(c.token), c.integer);
    }
}

TEST(NodeCommand, CoordinatesDefaultsAndReplacementWithAWarning)
{
    ModelBuild build({"Node a 5", "Node B -1 2 3", "Node A 7 8 9x"});
    ASSERT_TRUE(build.Build());
    SpaceModel& model = *build.model;
    ASSERT_EQ(model.numNodes, 2);
    EXPECT_EQ(model.nodes[0]->GetName(), "A");
    EXPECT_DOUBLE_EQ(model.nodes[0]->GetCoord(0), 7.0);
    EXPECT_DOUBLE_EQ(model.nodes[0]->GetCoord(2), 9.0);  // characters after the number are ignored
    EXPECT_DOUBLE_EQ(model.nodes[1]->GetCoord(0), -1.0);
    // Both warnings name line 3; the replacement's goes to the error stream and the echo, and the
    // run waits for no key.
    const std::string replaced =
        "\n\n" + build.Place(3) +
        "\n Warning: Node A is redefined!\n          The previous node A would be replaced!\n\n";
    EXPECT_EQ(build.Err(),
              "\n" + build.Place(3) +
                  "\nWarning: number error in command Node A 7!\nToken 4: 9x is not a number; it reads as 9\n" +
                  replaced);
    EXPECT_NE(build.Echo().find(replaced), std::string::npos) << build.Echo();
    EXPECT_EQ(build.Out().find("Warning"), std::string::npos) << build.Out();
    // The name token itself is upper-cased.
    EXPECT_EQ((*build.builder->Commands()[0])[1], "A");
}

TEST(DOFCommand, CodesUpperCasedDefaultsAndRedefinitionWarning)
{
    ModelBuild build({"Node N1 0 0 0", "Node N2 1 0 0", "DOF n1 -1 n2", "DOF N2 0", "DOF n1 0 -1"});
    ASSERT_TRUE(build.Build()) << build.Err();
    SpaceModel& model = *build.model;
    EXPECT_EQ(model.numDOFs, 2);
    const DOF* n1 = model.nodes[0]->GetDOF();
    ASSERT_EQ(n1, model.dofs[0]);
    EXPECT_EQ(n1->GetCode(0), "0");
    EXPECT_EQ(n1->GetCode(1), "-1");
    EXPECT_EQ(n1->GetCode(5), "0");
    for (int k = 0; k < 6; ++k) EXPECT_EQ(model.nodes[1]->GetDOF()->GetCode(k), "0");
    const std::string replaced =
        "\n\n" + build.Place(5) +
        "\n Warning: DOF N1 is redefined!\n          The previous DOF N1 would be replaced!\n\n";
    EXPECT_EQ(build.Err(), replaced);
    EXPECT_EQ(build.Out().find("Warning"), std::string::npos);
    EXPECT_EQ(build.Out().find("Press any key"), std::string::npos);
    EXPECT_NE(build.Echo().find(replaced), std::string::npos);
    // The earlier line's code token was upper-cased in place.
    EXPECT_EQ((*build.builder->Commands()[2])[3], "N2");
}

TEST(DOFCommand, UnknownNodeWarnsAndIsDropped)
{
    ModelBuild build({"Node N1 0 0 0", "DOF N9 -1"});
    ASSERT_TRUE(build.Build());
    EXPECT_EQ(build.Err(), "\n" + build.Place(2) + "\nError DOF assign: Node N9 doesn't exist!\n");
    EXPECT_EQ(build.Out().find("Press any key"), std::string::npos);
    EXPECT_EQ(build.model->numDOFs, 0);
}

TEST(MassCommand, MagnitudesDefaultsAndUnknownNode)
{
    ModelBuild build({"Node N1 0 0 0", "Mass N1 -2.5", "Mass N7 1"});
    ASSERT_TRUE(build.Build());
    const Node& n1 = *build.model->nodes[0];
    EXPECT_DOUBLE_EQ(n1.GetMass(0), 2.5);
    for (int k = 1; k < 6; ++k) EXPECT_DOUBLE_EQ(n1.GetMass(k), 1e-6);
    EXPECT_EQ(build.Err(), "\n" + build.Place(3) + "\nError Mass assign: Node N7 doesn't exist!\n");
}

TEST(RigidEndZoneCommand, MagnitudesAndSilentReplacement)
{
    ModelBuild build({"RigidEndZone r1 -0.3 0.3", "RigidEndZone R2 1 2 3 4 5 6", "RigidEndZone R1 0.5"});
    ASSERT_TRUE(build.Build());
    ASSERT_EQ(build.model->numRigidEndZones, 2);
    const auto& r1 = static_cast<const SpaceREZ&>(*build.model->rigidEndZones[0]);
    EXPECT_EQ(r1.GetName(), "R1");
    EXPECT_DOUBLE_EQ(r1.lengths[0], 0.5);
    EXPECT_DOUBLE_EQ(r1.lengths[1], 0.0);
    const auto& r2 = static_cast<const SpaceREZ&>(*build.model->rigidEndZones[1]);
    EXPECT_DOUBLE_EQ(r2.lengths[5], 6.0);
    EXPECT_EQ(build.Err(), "");
}

TEST(InputFaults, MoreValuesThanTheObjectHasRoomForAreRefused)
{
    struct Case {
        std::vector<std::string> lines;
        std::string err;
        std::string count;  // what the message says of the count, after the line's place
    };
    const std::string from = " tokens, counted from the keyword; the line has ";
    const std::vector<Case> cases = {
        {{"Node N1 1 2 3 4"},
         "Command error! Command: Node N1",
         "Node takes at most 5" + from + "6: 1 token too many!"},
        {{"Node N1 0 0 0", "DOF N1 0 0 0 0 0 0 -1"},
         "Command error! Command: DOF N1",
         "DOF takes at most 8" + from + "9: 1 token too many!"},
        {{"Node N1 0 0 0", "Mass N1 1 1 1 1 1 1 1 1"},
         "Command error! Command: Mass N1",
         "Mass takes at most 8" + from + "10: 2 tokens too many!"},
        {{"RigidEndZone R1 1 1 1 1 1 1 1"},
         "Command error! Command: RigidEndZone R1",
         "RigidEndZone takes at most 8" + from + "9: 1 token too many!"},
        {{"Node N1 0 0 0", "LoadPattern NodalLoad P1 N1 1 2 3 4 5 6 7"},
         "Command error! Command: LoadPattern P1",
         "LoadPattern NodalLoad takes at most 10" + from + "11: 1 token too many!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        ModelBuild build(c.lines);
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        EXPECT_EQ(build.Err(), "\n" + build.Place(c.lines.size()) + "\n" + c.count + "\n" + c.err +
                                   "\nThe number of parameters is wrong!\nExit execute!\n");
    }
    // At the limit the lines are accepted.
    ModelBuild full({"Node N1 1 2 3", "DOF N1 0 0 0 0 0 -1", "Mass N1 1 1 1 1 1 1", "RigidEndZone R1 1 1 1 1 1 1",
                     "LoadPattern NodalLoad P1 N1 1 2 3 4 5 6"});
    EXPECT_TRUE(full.Build()) << full.Err();
}

TEST(InputFaults, AMassLineWithoutItsNodeIsRefused)
{
    ModelBuild build({"Node N1 0 0 0", "Mass"});
    EXPECT_FALSE(build.Build());
    EXPECT_EQ(build.Err(),
              "\n" + build.Place(2) +
                  "\nMass takes at least 2 tokens, counted from the keyword; the line has 1: token 1 <node> "
                  "is missing!\nCommand error! Command: Mass\nExit execute!\n");
}
