// A merge takes the shared node out of the model with the two elements when nothing else uses it.
// A node that holds more than those elements (loads, mass, DOFs, springs, output requests) stops
// the merge, naming the node and what it holds; the model is as it was and saves the same bytes.
// A bare node merges as before, and a node another element still uses stays with all it holds,
// through a merge as through a deletion.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/DeleteElementCommand.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Two beam-columns along X through N2 (4, 0, 0), fixed at N1 and free to turn about Z at N3, a
// load at N3; extra lines before STOP.
std::string TwoBeams(const std::string& extra, const std::string& moreElements = "")
{
    return "KORVAL\nMerge\nkN\nm\n"
           "Material Elastic STEEL 2e8\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
           "Node N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\nNode N4 4 -3 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 0\nDOF N4 -1 -1 -1 -1 -1 -1\n"
           "Element BeamColumn B1 N1 N2 S1\n"
           "Element BeamColumn B2 N2 N3 S1\n" +
           moreElements + "LoadPattern NodalLoad DL N3 0 -10 0 0 0 0\n" + extra + "Analysis Gravity DL 1\nSTOP\n";
}

// The engine's nodal-load lines of the node in a saved model.
int NodalLoadLinesOf(const std::string& saved, const std::string& node)
{
    std::istringstream lines(saved);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.size() > 3 && tokens[0] == "LoadPattern" && tokens[1] == "NodalLoad" && tokens[3] == node) ++count;
    }
    return count;
}

class MergeKeepsNodesTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(MergeKeepsNodesTest, ANodeThatHoldsMoreThanTheTwoElementsStopsTheMerge)
{
    struct Case {
        const char* extra;
        const char* held;
    };
    const Case cases[] = {
        {"LoadPattern NodalLoad DL N2 0 -7 0 0 0 0\n", "nodal loads of load case DL"},
        {"Mass N2 1 1 1 0 0 0\n", "a lumped mass"},
        {"DOF N2 0 0 -1 -1 -1 0\n", "restrained or tied DOFs"},
        {"Spring N2 0 500 0 0 0 0\n", "springs"},
        {"Output NodeAbs N2\n", "a place in the node output list"},
        {"Mass N2 1 1 1 0 0 0\nLoadPattern NodalLoad DL N2 0 -7 0 0 0 0\n",
         "nodal loads of load case DL, a lumped mass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        const std::string file = TwoBeams(c.extra);
        OpenText(file);
        const std::string before = SaveText("before.ipt");
        ui.messages.clear();
        selection.SelectedLineElements = {Element("B1"), Element("B2")};
        actions.Merge();
        EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string("Node N2 holds ") + c.held +
                                                         "; merging B1 and B2 would take the node and what it holds "
                                                         "out of the model\nNo element was merged."}));
        EXPECT_NE(Element("B1"), nullptr);
        EXPECT_NE(Element("B2"), nullptr);
        EXPECT_NE(NodeDB::Instance()->FindNode("N2"), nullptr);
        EXPECT_EQ(ElementDB::Instance()->beams.size(), 2U);
        const std::string after = SaveText();
        EXPECT_EQ(after, before);
        const EngineRun original = EngineRun::Run(file);
        const EngineRun save = EngineRun::Run(after);
        EXPECT_EQ(original.exitStatus, 0) << original.err;
        EXPECT_EQ(save.exitStatus, 0) << save.err;
    }
}

// A bare shared node merges: one element from N1 to N3, the node gone, and the analysis program
// runs the save.
TEST_F(MergeKeepsNodesTest, ABareSharedNodeMerges)
{
    OpenText(TwoBeams(""));
    selection.SelectedLineElements = {Element("B1"), Element("B2")};
    actions.Merge();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
    ASSERT_EQ(ElementDB::Instance()->beams.size(), 1U);
    EXPECT_EQ(NodeDB::Instance()->FindNode("N2"), nullptr);
    const EngineRun run = EngineRun::Run(SaveText());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
}

// A node a third element still uses stays in the model with its load, after a merge through it
// and after the deletion of one of the elements on it.
TEST_F(MergeKeepsNodesTest, ANodeAnotherElementUsesKeepsItsLoad)
{
    const std::string load = "LoadPattern NodalLoad DL N2 0 -7 0 0 0 0\n";
    const std::string column = "Element BeamColumn C1 N4 N2 S1\n";
    OpenText(TwoBeams(load, column));
    selection.SelectedLineElements = {Element("B1"), Element("B2")};
    actions.Merge();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
    const Node* kept = NodeDB::Instance()->FindNode("N2");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->HasNodalLoads());
    const std::string merged = SaveText();
    EXPECT_EQ(NodalLoadLinesOf(merged, "N2"), 1) << merged;
    const EngineRun mergedRun = EngineRun::Run(merged);
    EXPECT_EQ(mergedRun.exitStatus, 0) << mergedRun.err;

    OpenText(TwoBeams(load, column));
    ui.messages.clear();
    // As the main window deletes the selected element.
    DeleteElementCommand deletion({Element("B1")}, {}, {});
    deletion.Execute();
    EXPECT_EQ(Element("B1"), nullptr);
    ASSERT_NE(NodeDB::Instance()->FindNode("N2"), nullptr);
    EXPECT_TRUE(NodeDB::Instance()->FindNode("N2")->HasNodalLoads());
    const std::string deleted = SaveText("deleted.ipt");
    EXPECT_EQ(NodalLoadLinesOf(deleted, "N2"), 1) << deleted;
    const EngineRun deletedRun = EngineRun::Run(deleted);
    EXPECT_EQ(deletedRun.exitStatus, 0) << deletedRun.err;
}

// A division keeps the divided elements' end nodes (its end pieces run from them): the loads,
// mass and DOFs they hold stay, and the analysis program runs the save.
TEST_F(MergeKeepsNodesTest, ADivisionKeepsWhatTheEndNodesHold)
{
    OpenText(TwoBeams("LoadPattern NodalLoad DL N2 0 -7 0 0 0 0\nMass N2 1 1 1 0 0 0\n"));
    selection.SelectedLineElements = {Element("B1"), Element("B2")};
    actions.DivisionCount = 2;
    actions.Divide();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ElementDB::Instance()->beams.size(), 4U);
    const Node* shared = NodeDB::Instance()->FindNode("N2");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->HasMass());
    const std::string saved = SaveText();
    EXPECT_EQ(NodalLoadLinesOf(saved, "N2"), 1) << saved;
    EXPECT_EQ(NodalLoadLinesOf(saved, "N3"), 1) << saved;
    const EngineRun run = EngineRun::Run(saved);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
}

}  // namespace
