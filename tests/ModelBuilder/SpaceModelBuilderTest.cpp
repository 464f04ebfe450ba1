// Group order of execution, progress lines and output set-up of the model builder.

#include "Model/Seeker.h"
#include "Node/DOF.h"
#include "Node/Node.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

// Build() has to sort the lines into groups before it runs them: the DOF and Mass lines name N1,
// which exists only once its Node line has run. The values read from the nodes at the end show
// that the early lines took effect and were not just announced.
TEST(ModelBuilder, GroupsRunInTheirFixedOrderWhateverTheOrderOfTheLines)
{
    // The restraint, mass and spring lines stand before the node lines they name.
    ModelBuild build(
        {"Spring N2 1 2 3 4 5 6", "Mass N1 2", "DOF N1 -1 -1 -1 -1 -1 -1", "Node N1 0 0 0", "Node N2 1 0 0", "STOP"});
    ASSERT_TRUE(build.Build()) << build.Err();
    EXPECT_EQ(build.Out(), "\n Starting Input Phase...\n\n"
                           "   Processing Node Data...\n\n"
                           "   Processing Restraint Data...\n\n"
                           "   Processing Mass Data...\n\n"
                           "   Processing Spring Data...\n\n"
                           " Input Complete!\n");
    EXPECT_EQ(build.Err(), "");
    SpaceModel& model = *build.model;
    // This check is fatal because the lines below index nodes[0].
    ASSERT_EQ(model.numNodes, 2);
    EXPECT_EQ(model.nodes[0]->GetDOF()->GetCode(3), "-1");
    EXPECT_DOUBLE_EQ(model.nodes[0]->GetMass(0), 2.0);
    EXPECT_EQ(model.numSprings, 1);
    // The progress lines are console lines only.
    EXPECT_EQ(build.Echo().find("Processing"), std::string::npos);
}

TEST(ModelBuilder, EveryGroupAnnouncesItselfOnlyWhenItHasCommanders)
{
    // The lines stand almost in reverse of the order in which their groups run. No DOF, Mass or
    // Spring line is given, and since the output is compared whole, a progress line for one of
    // those empty groups would fail the test. The input also has no STOP line and still builds.
    ModelBuild build({"ElemLoadCase C1 W1 1.5", "ElementLoad FEF W1 1 0 -10", "LoadPattern NodalLoad P1 N1 10",
                      "RigidEndZone R1 0.3", "Material Elastic STEEL 2e8", "Constraint Diaphragm D1 N1 N2",
                      "Node N1 0 0 0", "Node N2 1 0 0"});
    ASSERT_TRUE(build.Build()) << build.Err();
    EXPECT_EQ(build.Out(), "\n Starting Input Phase...\n\n"
                           "   Processing Node Data...\n\n"
                           "   Processing Constraint Data...\n\n"
                           "   Processing Material Data...\n\n"
                           "   Processing RigidEndZone Data...\n\n"
                           "   Processing Load Pattern Data...\n\n"
                           "   Processing Element Load Data...\n\n"
                           "   Processing Element Load Case Data...\n\n"
                           " Input Complete!\n");
}

TEST(ModelBuilder, AnInputWithoutCommandsBuildsAnEmptyModel)
{
    ModelBuild build({"STOP"});
    ASSERT_TRUE(build.Build());
    EXPECT_EQ(build.Out(), "\n Starting Input Phase...\n\n Input Complete!\n");
    EXPECT_EQ(build.model->numNodes, 0);
    EXPECT_EQ(build.model->numAbsOutNodes, 0);
}

TEST(ModelBuilder, BrokerErrorsComeBeforeTheInputPhaseAndCommanderErrorsAfterIt)
{
    // The second Node line lacks its coordinates. The input is refused before a group runs, so the
    // good first line adds no node either and numNodes stays 0.
    ModelBuild early({"Node N1 0 0 0", "Node N2"});
    EXPECT_FALSE(early.Build());
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.Out().find("Starting Input Phase"), std::string::npos);
    EXPECT_EQ(early.model->numNodes, 0);

    // This line is complete, so it gets past the first stage. The unknown node N9 is noticed while
    // the load pattern group runs, which is why the progress line is already out when the error
    // comes.
    ModelBuild late({"LoadPattern NodalLoad P1 N9 1"});
    EXPECT_FALSE(late.Build());
    EXPECT_NE(late.Out().find("   Processing Load Pattern Data..."), std::string::npos);
    EXPECT_EQ(late.Err(), late.Said(1, "Node assigned error in LoadPattern: P1\nNode: N9\nExit execute!"));
}

TEST(ModelBuilder, OutputSetUpGivesTitleUnitsAndMarksEveryNodeWhenNoneIsChosen)
{
    // C names no node of the model, so nothing is chosen and the set-up falls back to marking both
    // nodes.
    ModelBuild none({"Node A 0 0 0", "Node B 1 0 0", "Output NodeAbs C"});
    none.inputer.title = "Frame <A>";
    ASSERT_TRUE(none.Build());
    EXPECT_EQ(none.model->title, "Frame <A>");
    EXPECT_EQ(none.model->forceUnit, "kN");
    EXPECT_EQ(none.model->lengthUnit, "m");
    EXPECT_EQ(none.model->numAbsOutNodes, 2);
    EXPECT_TRUE(none.model->nodes[0]->IsOutput() && none.model->nodes[1]->IsOutput());
    // The output group has no progress line.
    EXPECT_EQ(none.Out().find("Output"), std::string::npos);

    // The tag b finds node B, as tags match without regard to case. One match is enough to prevent
    // the fallback, so A stays unmarked.
    ModelBuild chosen({"Node A 0 0 0", "Node B 1 0 0", "Output NodeAbs b"});
    ASSERT_TRUE(chosen.Build());
    EXPECT_EQ(chosen.model->numAbsOutNodes, 1);
    EXPECT_FALSE(chosen.model->nodes[0]->IsOutput());
    EXPECT_TRUE(chosen.model->nodes[1]->IsOutput());
}

TEST(ModelBuilder, ControlDataAndAnalysisLinesWaitForTheAnalyst)
{
    ModelBuild build({"ControlData GeometricNL 3", "Node A 0 0 0"});
    ASSERT_TRUE(build.Build()) << build.Err();  // not executed by the builder
    EXPECT_EQ(build.builder->GetControlDataCommands().size(), 1u);
    EXPECT_EQ(build.builder->GetAnalysisCommands().size(), 0u);
}

TEST(Seeker, FirstMatchFromTheFrontOrTheSizeAndLastMatchFromTheEnd)
{
    ModelBuild build({"Node A 0 0 0", "Node b 1 0 0", "Node c 2 0 0"});
    ASSERT_TRUE(build.Build());
    const Seeker seeker;
    std::vector<Node*> empty;
    // A miss returns the size of the vector, which is 0 for an empty one. A caller must compare
    // the result with the size before using it as an index.
    EXPECT_EQ(seeker.Search("A", empty), 0);
    EXPECT_EQ(seeker.Search("B", build.model->nodes), 1);
    EXPECT_EQ(seeker.Search("x", build.model->nodes), 3);
    // The first node stands at 0 and at 2, so the search from the end gives 2. Its miss is -1, not
    // the size as in Search.
    std::vector<Node*> twice = {build.model->nodes[0], build.model->nodes[1], build.model->nodes[0]};
    EXPECT_EQ(seeker.SearchFromEnd("a", twice), 2);
    EXPECT_EQ(seeker.SearchFromEnd("C", twice), -1);
}
