/*
 * Runs the commands that add nodes, add twin nodes and delete nodes, and checks the node store
 * after run, undo and redo. A command goes through the history of the shared fixture, and its node
 * snapshot tells what it added or removed, which is what undo works from. Text descriptions of the
 * model taken before and after show that nothing else changed. Primary nodes and twins live in two
 * separate lists, and the tests watch both.
 */
#include "model/AddNodeCommand.h"
#include "model/AddDoubleNodeCommand.h"
#include "model/Constraint.h"
#include "model/DeleteNodeCommand.h"
#include "model/Node.h"
#include "support/CommandFixture.h"

namespace {

using AddNodeCommandTest = CommandFixture;
using AddDoubleNodeCommandTest = CommandFixture;
using DeleteNodeCommandTest = CommandFixture;

// Reduces a node list to its names in list order, so that a check can pin the order and a failure
// prints readable text.
std::vector<std::string> NodeNames(const std::vector<Node*>& list)
{
    std::vector<std::string> names;
    for (const Node* n : list) names.push_back(n->name);
    return names;
}

TEST_F(AddNodeCommandTest, UndoRedoAndUndoAgainTakeTheNodeOutPutANewOneInAndTakeItOutAgain)
{
    auto* command = Run(std::make_unique<AddNodeCommand>(5.0F, 3.0F, 0.0F));
    ASSERT_EQ(nodes->primaryNodes.size(), 1U);
    const Node* first = nodes->primaryNodes[0];
    EXPECT_EQ(first->name, "N1");
    EXPECT_EQ(command->NodeSnapshot()->addedPrimary, std::vector<Node*>{nodes->primaryNodes[0]});
    Undo();
    EXPECT_TRUE(nodes->primaryNodes.empty());
    Redo();
    ASSERT_EQ(nodes->primaryNodes.size(), 1U);
    // Redo places the point anew instead of bringing the old object back, and the numbering is not
    // wound back by undo, so the node is now N2.
    EXPECT_EQ(nodes->primaryNodes[0]->name, "N2");
    EXPECT_EQ(nodes->primaryNodes[0]->x, 5.0F);
    EXPECT_EQ(nodes->primaryNodes[0]->y, 3.0F);
    Undo();
    EXPECT_TRUE(nodes->primaryNodes.empty());
    EXPECT_FALSE(history->CanUndo());
}

TEST_F(AddNodeCommandTest, APointOnAnExistingNodeAddsNothingAndItsUndoKeepsTheNode)
{
    Run(std::make_unique<AddNodeCommand>(5.0F, 3.0F, 0.0F));
    const std::string before = Describe();
    auto* again = Run(std::make_unique<AddNodeCommand>(5.0F, 3.0F, 0.0F));
    // The command found the node in place and recorded no addition. It still entered the history,
    // so the following undo belongs to it and must not take out the node of the first command.
    EXPECT_TRUE(again->NodeSnapshot()->addedPrimary.empty());
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(AddDoubleNodeCommandTest, MakesOneTwinPerNodeAndUndoTakesThemOut)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(5.0F, 0.0F, 0.0F));
    // A copy, so that the picked nodes stay fixed and twin k can be compared with node k.
    const std::vector<Node*> picked = nodes->primaryNodes;
    const std::string before = Describe();
    Run(std::make_unique<AddDoubleNodeCommand>(picked));
    ASSERT_EQ(nodes->twinNodes.size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(nodes->twinNodes[k]->primary, 0);
        EXPECT_EQ(nodes->twinNodes[k]->x, picked[k]->x);
    }
    // A node that has its twin already gets no second one.
    auto* second = Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{picked[0]}));
    EXPECT_EQ(nodes->twinNodes.size(), 2U);
    EXPECT_TRUE(second->NodeSnapshot()->addedTwins.empty());
    // Undoes the second twin command, which added nothing, so both twins stay; the next undo
    // reaches the command that made them.
    Undo();
    EXPECT_EQ(nodes->twinNodes.size(), 2U);
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(DeleteNodeCommandTest, OnlyFreeNodesGoAndUndoGivesThemBack)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    // Makes N2 and N3 as the ends of a beam. As no command is involved, the undo below falls on
    // the deletion.
    elements->AddBeam(ViewPlaneXY, 5, 0, 0, 10, 0, 0);  // outside any command
    Node* free = nodes->primaryNodes[0];
    Node* carrying = nodes->primaryNodes[1];
    const std::string before = Describe(true, false);
    // Both nodes are requested, but N2 carries the beam, so just N1 may go.
    auto* command = Run(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{free, carrying}, std::vector<Node*>{}));
    EXPECT_EQ(NodeNames(nodes->primaryNodes), (std::vector<std::string>{"N2", "N3"}));
    EXPECT_EQ(command->NodeSnapshot()->removedPrimary, std::vector<Node*>{free});
    Undo();
    // The node comes back whole, at the end of the list.
    EXPECT_EQ(Describe(true, false), before);
    // The order was N1, N2, N3 before, yet the descriptions match, so the text compared above does
    // not depend on list order.
    EXPECT_EQ(NodeNames(nodes->primaryNodes), (std::vector<std::string>{"N2", "N3", "N1"}));
}

TEST_F(DeleteNodeCommandTest, ANodeOfAConstraintStays)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    Node* n = nodes->primaryNodes[0];
    Constraint floor("D1");
    n->SetConstraint(&floor);
    Run(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{n}, std::vector<Node*>{}));
    EXPECT_EQ(nodes->primaryNodes, std::vector<Node*>{n});
    // The constraint is a local object while the node stays in the store, so the link must be cut
    // before the test returns.
    n->ClearConstraint();
}

TEST_F(DeleteNodeCommandTest, ANodeGivenInTheOtherListStaysWhereItIsAlsoAfterUndo)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    Node* primary = nodes->primaryNodes[0];
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{primary}));
    Node* twin = nodes->twinNodes[0];
    const std::string before = Describe();
    // The first list is meant for primary nodes and the second for twins; here they are swapped. A
    // node is looked up only in the store list that matches, so neither is found.
    auto* command = Run(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{twin}, std::vector<Node*>{primary}));
    EXPECT_EQ(Describe(), before);
    EXPECT_TRUE(command->NodeSnapshot()->removedPrimary.empty());
    EXPECT_TRUE(command->NodeSnapshot()->removedTwins.empty());
    // Had a node been recorded as removed by mistake, this undo would append it and leave it
    // listed twice.
    Undo();
    EXPECT_EQ(nodes->primaryNodes, std::vector<Node*>{primary});
    EXPECT_EQ(nodes->twinNodes, std::vector<Node*>{twin});
}

TEST_F(DeleteNodeCommandTest, TwinsGoFromTheTwinListAndComeBackThere)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    Node* primary = nodes->primaryNodes[0];
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{primary}));
    Node* twin = nodes->twinNodes[0];
    Run(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{}, std::vector<Node*>{twin}));
    EXPECT_TRUE(nodes->twinNodes.empty());
    EXPECT_EQ(nodes->primaryNodes, std::vector<Node*>{primary});
    Undo();
    // The pointers are compared, so the very same twin object has to return, not a new one at the
    // same point.
    EXPECT_EQ(nodes->twinNodes, std::vector<Node*>{twin});
}

}  // namespace
