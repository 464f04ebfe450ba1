#include "model/EditSteps.h"
#include "model/AREA.h"
#include "model/AddDamperCommand.h"
#include "model/AddDoubleNodeCommand.h"
#include "model/AddJointElementCommand.h"
#include "model/AddNodeCommand.h"
#include "model/AddPanelElementCommand.h"
#include "model/AddTrussCommand.h"
#include "model/DeleteElementCommand.h"
#include "model/DeleteNodeCommand.h"
#include "model/DivideLineElementCommand.h"
#include "model/JointElement.h"
#include "model/MergeLineElementCommand.h"
#include "model/Node.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/PanelElement.h"
#include "support/CommandFixture.h"

#include <functional>
#include <stdexcept>

namespace {

using EditStepsTest = CommandFixture;

Node* NodeAt(const std::vector<Node*>& list, float x, float y, float z)
{
    for (Node* n : list)
        if (n->x == x && n->y == y && n->z == z) return n;
    return nullptr;
}

// Whatever a command's undo does, it must not take out what was made outside any command: the
// frame generator and the dialogs make nodes and elements through the stores directly.
TEST_F(EditStepsTest, ChangesMadeOutsideCommandsNeverEnterACommandsSnapshot)
{
    using Make = std::function<std::unique_ptr<AbsCommand>()>;
    const std::pair<const char*, Make> commands[] = {
        {"add node", [] { return std::make_unique<AddNodeCommand>(7.5F, 0.0F, 0.0F); }},
        {"add truss", [] { return std::make_unique<AddTrussCommand>(ViewPlaneXY, 0, 6, 5, 6, 0); }},
        {"add damper", [] { return std::make_unique<AddDamperCommand>(ViewPlaneXY, 0, 6, 5, 6, 0); }},
        {"add beam-column",
         [] { return std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 0.0F, 6.0F, 5.0F, 6.0F, 0.0F); }},
        {"add twin nodes",
         [] {
             return std::make_unique<AddDoubleNodeCommand>(
                 std::vector<Node*>{NodeAt(NodeDB::Instance()->primaryNodes, 0, 3, 0)});
         }},
        {"add joints", [] { return std::make_unique<AddJointElementCommand>(std::vector<std::pair<Node*, Node*>>{}); }},
        {"add panel",
         [] {
             const auto& p = NodeDB::Instance()->primaryNodes;
             return std::make_unique<AddPanelElementCommand>(
                 ViewPlaneXY,
                 std::vector<Node*>{NodeAt(p, 0, 0, 0), NodeAt(p, 5, 0, 0), NodeAt(p, 5, 3, 0), NodeAt(p, 0, 3, 0)});
         }},
        {"delete elements",
         [] {
             return std::make_unique<DeleteElementCommand>(std::vector<LineElement*>{ElementDB::Instance()->columns[0]},
                                                           std::vector<JointElement*>{}, std::vector<PanelElement*>{});
         }},
        {"delete nodes",
         [] {
             return std::make_unique<DeleteNodeCommand>(
                 std::vector<Node*>{NodeAt(NodeDB::Instance()->primaryNodes, 2.5F, 0, 0)}, std::vector<Node*>{});
         }},
        {"divide",
         [] {
             return std::make_unique<DivideLineElementCommand>(
                 std::vector<LineElement*>{ElementDB::Instance()->beams[0]}, 2, 1.0F);
         }},
        {"merge",
         [] { return std::make_unique<MergeLineElementCommand>(ElementDB::Instance()->GetAllLineElements()); }},
    };
    for (const auto& [what, make] : commands) {
        SCOPED_TRACE(what);
        ClearAll();
        SetUp();
        // Outside any command: a generated frame, a free node, a twin with its joint.
        elements->AddColumn(ViewPlaneXY, 0, 0, 0, 0, 3, 0);
        elements->AddColumn(ViewPlaneXY, 5, 0, 0, 5, 3, 0);
        elements->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
        // An overhang in line with the beam, which the merge joins to it.
        elements->AddBeam(ViewPlaneXY, -3, 3, 0, 0, 3, 0);
        nodes->AddNodeAt(2.5F, 0.0F, 0.0F);
        Node* corner = NodeAt(nodes->primaryNodes, 5, 3, 0);
        nodes->AddTwinNodes({corner});
        elements->AddJointElements({{corner, nodes->twinNodes[0]}});
        const std::string outside = Describe(true, false);

        AbsCommand* command = Run(make());
        Undo();
        EXPECT_EQ(Describe(true, false), outside);
        Redo();
        Undo();
        EXPECT_EQ(Describe(true, false), outside);
        (void)command;
    }
}

// A test command on the shared steps whose edit adds a beam and a free node and then, when told
// to, throws.
class FailingEdit : public AbsCommand {
public:
    explicit FailingEdit(bool* fail) : fail_(fail), plane_(EditSteps::ShownPlane()) {}
    void Execute() override
    {
        EditSteps::Run(*ElementDB::Instance(), *NodeDB::Instance(), plane_, &elements_, nodes_, [this] {
            ElementDB::Instance()->AddBeam(ViewPlaneXY, 0, 6, 0, 5, 6, 0);
            NodeDB::Instance()->AddNodeAt(7.5F, 0.0F, 0.0F);
            if (*fail_) throw std::runtime_error("the store failed");
        });
    }
    void Unexecute() override
    {
        EditSteps::GiveBack(*ElementDB::Instance(), *NodeDB::Instance(), elements_.get(), nodes_.get());
    }
    std::unique_ptr<ElementDBMemento> elements_;
    std::unique_ptr<NodeDBMemento> nodes_;

private:
    bool* fail_;
    EditSteps::ViewPlane plane_;
};

TEST_F(EditStepsTest, AnEditThatThrowsIsTakenBackAndTheCommandHoldsNoSnapshot)
{
    elements->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
    const std::string before = Describe();
    bool fail = true;
    FailingEdit command(&fail);
    EXPECT_THROW(command.Execute(), std::runtime_error);
    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(command.elements_, nullptr);
    EXPECT_EQ(command.nodes_, nullptr);
    command.Unexecute();
    EXPECT_EQ(Describe(), before);
    // The next command's snapshot holds its own edit only.
    auto* next = Run(std::make_unique<AddNodeCommand>(10.0F, 0.0F, 0.0F));
    EXPECT_EQ(next->NodeSnapshot()->addedPrimary.size(), 1U);
    Undo();
    EXPECT_EQ(Describe(), before);
}

TEST_F(EditStepsTest, ARedoThatThrowsLeavesTheCommandUndoneAndTheModelAsBefore)
{
    bool fail = false;
    auto* command = Run(std::make_unique<FailingEdit>(&fail));
    const std::string edited = Describe(false, false);
    Undo();
    const std::string before = Describe();
    fail = true;
    Redo();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Exception"});
    EXPECT_EQ(Describe(), before);
    EXPECT_TRUE(history->CanRedo());
    EXPECT_FALSE(history->CanUndo());
    EXPECT_EQ(command->elements_, nullptr);
    // Once the store works again, the redo goes through.
    fail = false;
    Redo();
    EXPECT_EQ(Describe(false, false), edited);
    Undo();
    EXPECT_EQ(Describe(), before);
}

// Inputs that are no longer in the stores (their command was undone, or they were deleted) are
// passed over: nothing is ever made on a node the node store does not list.
TEST_F(EditStepsTest, InputsThatLeftTheStoresArePassedOver)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(5.0F, 0.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(5.0F, 3.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(0.0F, 3.0F, 0.0F));
    const std::vector<Node*> corners = nodes->primaryNodes;
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{corners[0]}));
    Node* twin = nodes->twinNodes[0];
    Run(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{corners[0]}, std::vector<Node*>{twin}));
    ASSERT_EQ(nodes->primaryNodes.size(), 3U);
    ASSERT_TRUE(nodes->twinNodes.empty());
    const std::string before = Describe();

    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{corners[0]}));
    Run(std::make_unique<AddJointElementCommand>(std::vector<std::pair<Node*, Node*>>{{corners[0], twin}}));
    Run(std::make_unique<AddPanelElementCommand>(ViewPlaneXY, corners));
    Run(std::make_unique<DeleteNodeCommand>(std::vector<Node*>{corners[0]}, std::vector<Node*>{twin}));
    EXPECT_EQ(Describe(), before);
    EXPECT_TRUE(ui.messages.empty());
    for (int k = 0; k < 4; ++k) Undo();
    EXPECT_EQ(Describe(), before);
}

// A redo after the earlier commands were redone finds the objects they made anew.
TEST_F(EditStepsTest, ARedoActsOnTheObjectsThatTheEarlierRedosMadeAnew)
{
    Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneXY, 0.0F, 3.0F, 5.0F, 3.0F, 0.0F));
    Run(std::make_unique<AddDoubleNodeCommand>(std::vector<Node*>{nodes->primaryNodes[0]}));
    Run(std::make_unique<AddJointElementCommand>(
        std::vector<std::pair<Node*, Node*>>{{nodes->primaryNodes[0], nodes->twinNodes[0]}}));
    Run(std::make_unique<DeleteElementCommand>(std::vector<LineElement*>{elements->beams[0]},
                                               std::vector<JointElement*>{}, std::vector<PanelElement*>{}));
    const std::string edited = Describe(false, false);
    for (int k = 0; k < 4; ++k) Undo();
    EXPECT_TRUE(elements->GetAllLineElements().empty());
    for (int k = 0; k < 4; ++k) Redo();
    EXPECT_EQ(Describe(false, false), edited);
    // The joint stands on the twin that the redo made, which the node store lists.
    ASSERT_EQ(elements->joints.size(), 1U);
    EXPECT_EQ(nodes->twinNodes, std::vector<Node*>{elements->joints[0]->nodeJ});
    EXPECT_TRUE(elements->beams.empty());
}

// A redo while another view plane is shown finds the nodes where the drawn element meets the
// model, and leaves the shown plane as it was.
TEST_F(EditStepsTest, ARedoInAnotherViewPlaneMakesNoSecondNodeAtAMeetingPoint)
{
    elements->AddColumn(ViewPlaneXY, 0, 0, 4, 0, 3, 4);  // off the X-Y plane at Z = 0
    Show(ViewPlaneYZ, 1);
    Run(std::make_unique<OnlyAddBeamCloumnCommand>(ViewPlaneYZ, 0.0F, 3.0F, 4.0F, 3.0F, 0.0F));
    ASSERT_EQ(nodes->primaryNodes.size(), 3U);
    Show(ViewPlaneXY, 1);
    history->Undo();
    history->Redo();
    EXPECT_EQ(nodes->primaryNodes.size(), 3U);
    ASSERT_EQ(elements->beams.size(), 1U);
    EXPECT_EQ(elements->beams[0]->nodeJ, elements->columns[0]->nodeJ);
    EXPECT_EQ(nodes->viewPlaneType, ViewPlaneXY);
    EXPECT_EQ(elements->viewPlaneType, ViewPlaneXY);
}

}  // namespace

namespace {

// A floor area is made outside any command on nodes that commands added; undoing those commands
// must not take the nodes out from under the area.
TEST_F(EditStepsTest, UndoKeepsAnAddedNodeThatAFloorAreaMadeOutsideCommandsStillUses)
{
    Run(std::make_unique<AddNodeCommand>(0.0F, 0.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(5.0F, 0.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(5.0F, 3.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(0.0F, 3.0F, 0.0F));
    Run(std::make_unique<AddNodeCommand>(7.5F, 0.0F, 0.0F));
    std::vector<Node*> corners(nodes->primaryNodes.begin(), nodes->primaryNodes.begin() + 4);
    ASSERT_NE(elements->AddArea(ViewPlaneXY, corners), nullptr);
    for (int k = 0; k < 5; ++k) Undo();
    // The free node went; the area's corners stay in the store.
    EXPECT_EQ(nodes->primaryNodes.size(), 4U);
    for (const Node* n : elements->areas[0]->nodes)
        EXPECT_NE(std::find(nodes->primaryNodes.begin(), nodes->primaryNodes.end(), n), nodes->primaryNodes.end());
}

}  // namespace
