/*
 * These tests drive the main window's editing actions without a window and check what changes in
 * the model, the selection, the undo history and the requests to the window. A test fills the
 * shared selection, queues the user's answers and typed texts in the fixture's recording user
 * interface, calls an action, and then reads the stores and the recorded messages. The actions
 * reach the window through a host that logs its repaint and button calls in order, so whole
 * sequences can be compared. Edits made directly on the stores are settled before the action under
 * test, which keeps them apart from what that action does. The number parser behind the input
 * boxes is tested by itself at the end.
 */
#include "model/ModelEditActions.h"
#include "model/AREA.h"
#include "model/AddNodeCommand.h"
#include "model/Constraint.h"
#include "model/JointElement.h"

#include "model/KeptLineStore.h"
#include "model/PanelElement.h"
#include "model/Selection.h"
#include "support/CommandFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Records what the actions ask of the main window, in order.
class RecordingHost final : public ModelEditHost {
public:
    bool HasPlaneView() override { return planeView; }
    int PlaneViewPlaneType() override { return planeType; }
    void RepaintViews() override { calls.push_back("RepaintViews"); }
    void RepaintPlaneView() override { calls.push_back("RepaintPlaneView"); }
    void ApplyViewPlaneSelection() override { calls.push_back("ApplyViewPlaneSelection"); }
    void ShowPlaneComboBoxChange() override { calls.push_back("ShowPlaneComboBoxChange"); }
    void SetUndoRedoButtons(bool undo, bool redo) override
    {
        // The flags keep only the latest state, so a test reads what the buttons show after the
        // last action and not how often they changed.
        canUndo = undo;
        canRedo = redo;
        // The logged word differs from the method's name, and the expected lists must use the
        // logged one.
        calls.push_back("UpdateUndoRedoButtons");
    }
    void EnableSaveButton() override { calls.push_back("EnableSaveButton"); }
    void AssignGroupColors() override { calls.push_back("AssignGroupColors"); }
    // The text is stored but not logged in calls, so the exact call lists in the tests leave out
    // status changes; those are checked through status.
    void SetStatusText(const std::string& text) override { status = text; }
    void OpenAssignConstraintForm(const std::vector<Node*>& nodes) override
    {
        calls.push_back("OpenAssignConstraintForm");
        constraintNodes = nodes;
    }
    // The # shows that a default text went through the host's number display and was not written
    // by the action itself. The cast drops the fraction, so 30 gives "#30" and 0.25 gives "#0".
    std::string FormatNumber(float value) override { return "#" + std::to_string(static_cast<int>(value)); }

    // True by default, because deleting and adding a panel do nothing without a plane view; tests
    // set it to false to reach that branch.
    bool planeView = true;
    int planeType = ViewPlaneXY;
    bool canUndo = false, canRedo = false;
    std::string status;
    Strings calls;
    std::vector<Node*> constraintNodes;
};

// The command fixture's grid and stores; a frame in the X-Y plane at Z = 0:
// column C (0,0,0)-(0,3,0), beam B (0,3,0)-(5,3,0), truss T (5,0,0)-(5,3,0).
class ModelEditActionsTest : public CommandFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it provides the element and node stores that the next lines fill.
        CommandFixture::SetUp();
        // Ends given at the same point are used as one joint of the frame: the column's nodeJ is
        // where the beam starts, and the beam's nodeJ is the truss top at (5,3,0).
        column = elements->AddColumn(ViewPlaneXY, 0, 0, 0, 0, 3, 0);
        beam = elements->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
        truss = elements->AddTrussColumn(ViewPlaneXY, 5, 0, 0, 5, 3, 0);
        ASSERT_TRUE(column && beam && truss);
        Settle();
    }
    // Call this after changing the stores directly and before the action under test. It makes the
    // present model the starting state, so the set-up edits are not taken for part of the next
    // command. Nodes and elements added before it stay in the stores.
    void Settle()
    {
        elements->CreateMemento();
        nodes->DiscardChanges();
        // Shows the same plane again, so that the view's lists take in what was just added.
        Show(shownType, shownLine);
    }
    Node* NodeNamed(const std::string& name) { return nodes->FindNode(name); }
    // Finds the call anywhere in the log, whatever its position or count. Clear host.calls first
    // if an earlier action may have logged it too.
    bool Called(const std::string& call) const
    {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    }

    LineElement* column = nullptr;
    LineElement* beam = nullptr;
    LineElement* truss = nullptr;
    Selection selection;
    RecordingHost host;
    // Must stay below selection and host: members are built in the order they are declared and
    // destroyed in reverse, and the actions work on both objects for their whole life.
    ModelEditActions actions{selection, host};
};

// A line kept as text names the node as it stands: the node keeps its name, and the user is told
// which line holds it.
TEST_F(ModelEditActionsTest, ANodeNamedByAKeptLineIsNotRenamed)
{
    Node* top = column->nodeJ;
    const std::string name = top->name;
    const std::string line = "Output NodeFile top.txt " + name;
    // The last argument lists the node names the line holds; the rename is refused because the
    // selected node's name is among them.
    KeptLineStore::Instance()->Keep(KeptLineStore::Place::Outputs, line, {name});
    selection.SelectedNodes = {top};
    // "Top" is a name the rename otherwise accepts, so the refusal can come only from the kept
    // line.
    ui.inputs = {std::string("Top")};
    actions.RenameNode();
    // The store is a singleton that outlives the test. Without this, the kept line would still
    // hold its node name in the tests that run after it.
    KeptLineStore::Instance()->Clear();
    EXPECT_EQ(top->name, name);
    EXPECT_EQ(nodes->FindNode(name), top);
    EXPECT_EQ(ui.messages, Strings{"Node " + name + " is named by a line kept as text and cannot be renamed: " + line});
}

TEST_F(ModelEditActionsTest, DeleteRemovesSelectedElementsElseNodesAndAlwaysTheAreas)
{
    // Cancel, or no plane view: nothing at all.
    selection.SelectedLineElements = {beam};
    // Answers are used up one per question, false meaning Cancel. Once the queue is empty a
    // question counts as accepted, which is why the later deletions go through without a new
    // answer.
    ui.answers = {false};
    actions.Delete();
    host.planeView = false;
    actions.Delete();
    EXPECT_EQ(elements->beams.size(), 1U);
    EXPECT_TRUE(host.calls.empty());
    host.planeView = true;

    // An element and a node selected: only the element goes.
    Node* base = column->nodeI;
    // The node is put in both the selected and the picked list to show that both are emptied
    // although the node itself is not deleted.
    selection.SelectedLineElements = {beam};
    selection.SelectedNodes = {base};
    selection.PickedNodes = {base};
    actions.Delete();
    // One question each for the cancelled call, the call without a plane view and this one: the
    // user is asked before the plane view is checked.
    ASSERT_EQ(ui.questions.size(), 3U);
    EXPECT_EQ(ui.questions.back().text, "Delete Areas, Nodes or Elements?");
    EXPECT_EQ(ui.questions.back().caption, "Please note!");
    EXPECT_TRUE(elements->beams.empty());
    EXPECT_TRUE(std::count(nodes->primaryNodes.begin(), nodes->primaryNodes.end(), base));
    EXPECT_TRUE(selection.SelectedLineElements.empty());
    EXPECT_TRUE(selection.SelectedNodes.empty());
    EXPECT_TRUE(selection.PickedNodes.empty());
    EXPECT_TRUE(host.canUndo);
    EXPECT_EQ(host.calls,
              (Strings{"ApplyViewPlaneSelection", "UpdateUndoRedoButtons", "EnableSaveButton", "RepaintViews"}));
    EXPECT_EQ(host.status, "Erase");

    // Nothing selected: a repaint and "Erase" only.
    host.calls.clear();
    host.status.clear();
    actions.Delete();
    // No button or save call this time: nothing changed, so neither the history nor the saved
    // state has to be updated.
    EXPECT_EQ(host.calls, Strings{"RepaintViews"});
    EXPECT_EQ(host.status, "Erase");
    EXPECT_EQ(history->Size(), 1U);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ModelEditActionsTest, DeleteOfNodesRunsTheNodeCommandAndAreasAreDeletedWithAMessage)
{
    // The node stands clear of the frame and carries no element, so deleting it cannot touch the
    // column, beam or truss that the area needs below.
    Node* free = nodes->AddNodeAt(9, 9, 0);
    Settle();
    selection.SelectedNodes = {free};
    selection.SelectedSecondaryNodes = {};
    actions.Delete();
    EXPECT_EQ(std::count(nodes->primaryNodes.begin(), nodes->primaryNodes.end(), free), 0);
    EXPECT_EQ(history->Size(), 1U);

    // The corners run round the bay in order: (0,0,0), (5,0,0), (5,3,0), (0,3,0).
    std::vector<Node*> corners{column->nodeI, truss->nodeI, truss->nodeJ, column->nodeJ};
    AREA* area = elements->AddArea(ViewPlaneXY, corners);
    ASSERT_NE(area, nullptr);
    Settle();
    selection.SelectedAREAs = {area};
    selection.PickedAREAs = {area};
    selection.SelectedJointElements = {};
    host.calls.clear();
    actions.Delete();
    EXPECT_TRUE(elements->areas.empty());
    EXPECT_EQ(ui.messages, Strings{"Delete the AREAs Successfully!!"});
    EXPECT_TRUE(selection.SelectedAREAs.empty());
    EXPECT_TRUE(selection.PickedAREAs.empty());
    EXPECT_EQ(history->Size(), 1U);  // no command for AREAs
    EXPECT_EQ(host.status, "Erase");
}

TEST_F(ModelEditActionsTest, UndoAndRedoDropWhatTheStoresNoLongerHoldFromTheSelection)
{
    // The node is added by a command through the history, unlike the direct store edits elsewhere,
    // so there is one step to undo and redo.
    Run(std::make_unique<AddNodeCommand>(2.0F, 2.0F, 0.0F));
    Node* added = nodes->FindNodeNear(2.0F, 2.0F, 0.0F);
    ASSERT_NE(added, nullptr);
    selection.SelectedNodes = {added};
    selection.PickedNodes = {added};
    // Fills the selection's sets from its lists; otherwise NodeSet would be empty from the start
    // and the check after the undo would prove nothing.
    selection.SelectionToSets();

    actions.Undo();
    EXPECT_TRUE(selection.SelectedNodes.empty());
    EXPECT_TRUE(selection.PickedNodes.empty());
    EXPECT_TRUE(selection.NodeSet.empty());
    EXPECT_FALSE(host.canUndo);
    EXPECT_TRUE(host.canRedo);
    // Undo ends by repainting all views, while Redo below repaints the plane view alone; the two
    // lists differ only in that last call.
    EXPECT_EQ(host.calls, (Strings{"UpdateUndoRedoButtons", "ShowPlaneComboBoxChange", "RepaintViews"}));

    host.calls.clear();
    actions.Redo();
    EXPECT_TRUE(host.canUndo);
    EXPECT_FALSE(host.canRedo);
    EXPECT_EQ(host.calls, (Strings{"UpdateUndoRedoButtons", "ShowPlaneComboBoxChange", "RepaintPlaneView"}));

    // An empty history reports itself.
    history->Clear();
    actions.Undo();
    EXPECT_EQ(ui.messages, Strings{"CommandHistory is empty"});
}

TEST_F(ModelEditActionsTest, JointElementsNeedTwoCoincidentNodesAndStayUndoable)
{
    selection.SelectedNodes = {column->nodeI};
    actions.AssignJointElement();
    // Two nodes are selected now, but they lie at (0,0,0) and (0,3,0), so the count check passes
    // and the location check refuses them.
    selection.SelectedNodes = {column->nodeI, column->nodeJ};
    actions.AssignJointElement();
    EXPECT_EQ(ui.messages,
              (Strings{"Two nodes must be selected!", "Two nodes share the same location must be selected!"}));
    EXPECT_TRUE(elements->joints.empty());

    Node* corner = beam->nodeJ;
    for (int i = 1; i <= 3; ++i) {
        // Each round puts one more twin at the same corner, so a node that already has a joint can
        // take another. The twin is made directly in the store, so the three history entries
        // counted at the end are the three joints.
        Node* twin = nodes->AddTwinNodes({corner});
        Settle();
        selection.SelectedNodes = {corner, twin};
        actions.AssignJointElement();
        EXPECT_EQ(elements->joints.size(), static_cast<std::size_t>(i));
        EXPECT_TRUE(selection.NodePairs.empty());
        EXPECT_TRUE(selection.SelectedNodes.empty());
    }
    EXPECT_TRUE(host.canUndo);
    EXPECT_EQ(history->Size(), 3U);
}

TEST_F(ModelEditActionsTest, SecondaryNodePanelAndRigidDiaphragm)
{
    // Secondary node: the history is emptied before the question, also on Cancel.
    Run(std::make_unique<AddNodeCommand>(8.0F, 8.0F, 0.0F));
    selection.PickedNodes = {beam->nodeJ};
    ui.answers = {false};
    actions.AssignDoubleNode();
    EXPECT_EQ(ui.questions.back().text, "Generate a secondary node?");
    EXPECT_EQ(history->Size(), 0U);
    EXPECT_TRUE(nodes->twinNodes.empty());
    actions.AssignDoubleNode();
    EXPECT_EQ(nodes->twinNodes.size(), 1U);
    EXPECT_TRUE(host.canUndo);

    // Panel: exactly four picked nodes and a plane view.
    Node* n = nodes->AddNodeAt(5, 0, 0);
    Settle();
    // The picks go round the bay from the column's foot. They survive the refused call without a
    // plane view, as the second call uses them without picking again.
    selection.PickedNodes = {column->nodeI, n, truss->nodeJ, column->nodeJ};
    host.planeView = false;
    actions.AddPanelElement();
    EXPECT_TRUE(elements->panels.empty());
    host.planeView = true;
    actions.AddPanelElement();
    EXPECT_EQ(elements->panels.size(), 1U);
    EXPECT_TRUE(selection.PickedNodes.empty());

    // Rigid diaphragm: only on a horizontal plane.
    actions.AssignRigidDiaphragm();
    EXPECT_EQ(ui.messages.back(), "The view plane must be Y Direction!");
    Show(ViewPlaneZX, 2);  // Y = 3: the beam's nodes and the column and truss tops
    Constraint constraint("D1");
    // A node that already has a constraint is left out: of the two picked nodes only the beam's
    // far end reaches the form, and the pick list is cut down to it as well.
    column->nodeJ->constraint = &constraint;
    selection.PickedNodes = {column->nodeJ, beam->nodeJ};  // the beam ends on the truss top
    actions.AssignRigidDiaphragm();
    EXPECT_EQ(history->Size(), 0U);
    EXPECT_EQ(host.constraintNodes, (std::vector<Node*>{beam->nodeJ}));
    EXPECT_EQ(selection.PickedNodes, (std::vector<Node*>{beam->nodeJ}));
    // The constraint is a local object. The node outlives this block in the store, so the pointer
    // has to be taken back before the object is gone.
    column->nodeJ->constraint = nullptr;
}

TEST_F(ModelEditActionsTest, OneValueForManyElementsThroughInputBoxes)
{
    JointElement* joint = nullptr;
    {
        Node* twin = nodes->AddTwinNodes({beam->nodeJ});
        elements->AddJointElements({{beam->nodeJ, twin}});
        joint = elements->joints.front();
        Settle();
    }
    // Values other than the defaults, so that the offered texts "#30" and "#7" show that the boxes
    // read them from the selected element and joint.
    beam->angle = 30.0F;
    joint->ki = 7.0;

    // Phi: one element offers its angle by the number display, several "90".
    selection.SelectedLineElements = {beam};
    ui.inputs = {std::string("45")};
    actions.AssignElemPhi();
    EXPECT_EQ(beam->angle, 45.0F);
    selection.SelectedLineElements = {beam, column};
    ui.inputs = {std::nullopt};  // Cancel
    actions.AssignElemPhi();
    EXPECT_EQ(beam->angle, 45.0F);
    EXPECT_EQ(column->angle, 0.0F);
    EXPECT_EQ(selection.SelectedLineElements.size(), 2U);  // kept after Cancel
    ASSERT_EQ(ui.inputBoxes.size(), 2U);
    EXPECT_EQ(ui.inputBoxes[0].caption, "Set Phi angle");
    EXPECT_EQ(ui.inputBoxes[0].prompt, "Phi angle");
    EXPECT_EQ(ui.inputBoxes[0].defaultText, "#30");
    EXPECT_EQ(ui.inputBoxes[1].defaultText, "90");

    // Damping on several elements: Cancel keeps them, a number is stored on every one.
    ui.inputs = {std::nullopt, std::string(" 2.5 "), std::nullopt, std::string("0.4")};
    // One entry per call, in order: Cancel and 2.5 for the coefficient, then Cancel and 0.4 for
    // the exponent. The blanks around 2.5 are accepted.
    actions.AssignDampingCoefficient();
    EXPECT_EQ(beam->dampingCoefficient, 0.0F);
    actions.AssignDampingCoefficient();
    EXPECT_EQ(beam->dampingCoefficient, 2.5F);
    EXPECT_EQ(column->dampingCoefficient, 2.5F);
    actions.AssignDampingExponent();
    // After Cancel the exponent still has its starting value, 1, whereas the coefficient starts at
    // 0.
    EXPECT_EQ(column->dampingExponent, 1.0F);
    actions.AssignDampingExponent();
    EXPECT_EQ(column->dampingExponent, 0.4F);
    // Boxes 0 and 1 were the two angle prompts, 2 and 3 belong to the coefficient, and 4 and 5 to
    // the exponent. Another prompt added above shifts these indices.
    EXPECT_EQ(ui.inputBoxes[2].caption, "Set the Damping Coefficient");
    EXPECT_EQ(ui.inputBoxes[2].prompt, "Damping Coefficient");
    EXPECT_EQ(ui.inputBoxes[2].defaultText, "0.0");
    EXPECT_EQ(ui.inputBoxes[4].caption, "Set the Damping Exponent");
    EXPECT_EQ(ui.inputBoxes[4].defaultText, "1.0");

    // A text that is not a number is an error and stores nothing.
    ui.inputs = {std::string("abc")};
    // The exception leaves the action itself, so whoever calls it has to handle it; the value
    // stored before stays on the beam.
    EXPECT_THROW(actions.AssignDampingCoefficient(), std::invalid_argument);
    EXPECT_EQ(beam->dampingCoefficient, 2.5F);

    // Ki leaves the history; Thickness empties it.
    Run(std::make_unique<AddNodeCommand>(8.0F, 8.0F, 0.0F));
    selection.SelectedJointElements = {joint};
    ui.inputs = {std::string("12.5")};
    actions.AssignKi();
    EXPECT_EQ(joint->ki, 12.5);
    EXPECT_EQ(ui.inputBoxes.back().caption, "Set the effective initial rotational stiffness");
    EXPECT_EQ(ui.inputBoxes.back().defaultText, "#7");
    // The entry is the added node's command from above: setting Ki neither empties the history nor
    // adds to it.
    EXPECT_EQ(history->Size(), 1U);

    // Empty selections.
    selection.ClearSelection();
    const std::size_t boxes = ui.inputBoxes.size();
    ui.messages.clear();
    actions.AssignElemPhi();
    actions.AssignKi();
    actions.AssignThickness();
    actions.AssignDampingCoefficient();
    actions.AssignDampingExponent();
    // With nothing selected none of the five opens an input box. Only two of them say so; the
    // other three return silently.
    EXPECT_EQ(ui.inputBoxes.size(), boxes);
    EXPECT_EQ(ui.messages, (Strings{"Please select an element!", "Please select an element!"}));
}

TEST_F(ModelEditActionsTest, ThicknessOfPanels)
{
    Node* n = nodes->AddNodeAt(5, 0, 0);
    PanelElement* panel = elements->AddPanelElement(ViewPlaneXY, {column->nodeI, n, truss->nodeJ, column->nodeJ});
    ASSERT_NE(panel, nullptr);
    Settle();
    selection.SelectedPanelElements = {panel};
    // The first call takes 0.25, the second is cancelled and must leave that value in place.
    ui.inputs = {std::string("0.25"), std::nullopt};
    actions.AssignThickness();
    EXPECT_EQ(panel->averageThickness, 0.25F);
    EXPECT_EQ(ui.inputBoxes.back().caption, "Set the average thickness");
    EXPECT_EQ(ui.inputBoxes.back().prompt, "Thickness");
    EXPECT_EQ(ui.inputBoxes.back().defaultText, "#0");
    actions.AssignThickness();
    EXPECT_EQ(panel->averageThickness, 0.25F);
}

TEST_F(ModelEditActionsTest, RenamingElementsAndNodes)
{
    const std::string own = beam->name;
    selection.SelectedLineElements = {beam};
    // Cancel and OK on the element's own name rename nothing and say nothing. Another element's
    // name is refused in any letter case (the analysis program would keep one of the two); the
    // element's own name in other letters is taken.
    std::string columnLower = column->name;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : columnLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Each rename call takes the next text: Cancel, the own name, the column's name, the same in
    // small letters, then two new names. A refused or cancelled call keeps the beam selected, so
    // it is selected again only after a successful one.
    ui.inputs = {std::nullopt, own, column->name, columnLower, std::string("Roof"), std::string("ROOF")};
    actions.RenameLineElement();
    actions.RenameLineElement();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.inputBoxes.front().caption, "Rename the element");
    EXPECT_EQ(ui.inputBoxes.front().prompt, "New Tag");
    EXPECT_EQ(ui.inputBoxes.front().defaultText, own);
    actions.RenameLineElement();
    EXPECT_EQ(ui.messages, Strings{"Duplicate Tag!"});
    EXPECT_EQ(beam->name, own);
    actions.RenameLineElement();
    EXPECT_EQ(ui.messages, (Strings{"Duplicate Tag!", "Duplicate Tag!"}));
    EXPECT_EQ(beam->name, own);
    ui.messages.clear();
    actions.RenameLineElement();
    EXPECT_EQ(beam->name, "Roof");
    EXPECT_TRUE(selection.SelectedLineElements.empty());
    EXPECT_EQ(elements->FindLineElementByName("Roof"), beam);
    selection.SelectedLineElements = {beam};
    actions.RenameLineElement();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(beam->name, "ROOF");
    EXPECT_EQ(elements->FindLineElementByName("ROOF"), beam);
    // A control byte (a line break pasted in) or a comma renames nothing: a model file's line
    // parts the name there.
    for (const char* typed : {"RO\nOF", "RO,OF"}) {
        selection.SelectedLineElements = {beam};
        ui.inputs = {std::string(typed)};
        actions.RenameLineElement();
        EXPECT_EQ(ui.messages, Strings{"Incorrect Format"});
        EXPECT_EQ(beam->name, "ROOF");
        ui.messages.clear();
    }
    // A name of the kind the program gives new joints keeps the joints drawn later above it.
    const std::int32_t joints = JointElement::jointCount;
    selection.SelectedLineElements = {beam};
    // The small j counts as well as the capital one in the program's own names such as J1. With
    // the counter at 2, for example, "j6" raises it to 6.
    ui.inputs = {"j" + std::to_string(joints + 4)};
    actions.RenameLineElement();
    EXPECT_EQ(JointElement::jointCount, joints + 4);

    Node* top = column->nodeJ;
    const std::string topName = top->name;
    const std::string otherName = column->nodeI->name;
    ui.messages.clear();
    selection.SelectedSecondaryNodes = {top};  // no first-list node selected: the secondary one
    // Used one per call: a blank, a tab, a comma, a name already in use, Cancel, and last a valid
    // name. The node stays selected until that last call succeeds.
    ui.inputs = {std::string("A 1"), std::string("A\t1"), std::string("A,1"),
                 otherName,          std::nullopt,        std::string("Top")};
    actions.RenameNode();
    EXPECT_EQ(ui.messages, Strings{"Incorrect Format"});
    // A control byte (a tab pasted in) or a comma: a model file's line parts the name there.
    actions.RenameNode();
    actions.RenameNode();
    EXPECT_EQ(ui.messages, (Strings{"Incorrect Format", "Incorrect Format", "Incorrect Format"}));
    // Leaves a single message in the list, so the size check after the next call shows that it
    // added none.
    ui.messages.erase(ui.messages.begin(), ui.messages.begin() + 2);
    actions.RenameNode();
    EXPECT_EQ(ui.messages.size(), 1U);  // a used name is refused without a message
    EXPECT_EQ(top->name, topName);
    actions.RenameNode();
    EXPECT_EQ(top->name, topName);
    EXPECT_EQ(ui.inputBoxes.back().caption, "Rename this node");
    EXPECT_EQ(ui.inputBoxes.back().defaultText, topName);
    actions.RenameNode();
    EXPECT_EQ(top->name, "Top");
    EXPECT_EQ(nodes->FindNode("Top"), top);
    EXPECT_TRUE(selection.SelectedSecondaryNodes.empty());
}

TEST_F(ModelEditActionsTest, ConvertingKindsAsksAndAlwaysClearsTheSelection)
{
    // Set away from 0 and 1, so that the checks after the conversion show the damper being given
    // its starting values.
    beam->dampingCoefficient = 3.0F;
    beam->dampingExponent = 0.5F;
    selection.SelectedLineElements = {beam};
    ui.answers = {false};
    actions.ConvertToDamper();
    EXPECT_EQ(ui.questions.back().text, "Convert to Damper!");
    EXPECT_EQ(beam->kind, kBeamColumn);
    EXPECT_TRUE(selection.SelectedLineElements.empty());
    EXPECT_TRUE(Called("RepaintViews"));

    // Puts an entry into the history, without which finding it empty after the conversion would
    // mean nothing.
    Run(std::make_unique<AddNodeCommand>(8.0F, 8.0F, 0.0F));
    selection.SelectedLineElements = {beam, column};
    actions.ConvertToDamper();
    EXPECT_EQ(beam->kind, kDamper);
    EXPECT_EQ(column->kind, kDamper);
    EXPECT_EQ(beam->dampingCoefficient, 0.0F);
    EXPECT_EQ(beam->dampingExponent, 1.0F);
    EXPECT_EQ(history->Size(), 0U);
    // Selected anew before each conversion, because the one before has cleared the selection. The
    // beam passes through all three kinds and ends as it began.
    selection.SelectedLineElements = {beam};
    actions.ConvertToTruss();
    EXPECT_EQ(ui.questions.back().text, "Convert to Truss!");
    EXPECT_EQ(beam->kind, kTruss);
    selection.SelectedLineElements = {beam};
    actions.ConvertToBeamColumn();
    EXPECT_EQ(ui.questions.back().text, "Convert to BeamColumn!");
    EXPECT_EQ(beam->kind, kBeamColumn);
}

TEST_F(ModelEditActionsTest, MergeAndDivideCannotBeUndone)
{
    selection.SelectedLineElements = {beam};
    actions.DivisionCount = 2;
    actions.DivisionRatio = 1.0F;
    actions.Divide();
    EXPECT_EQ(elements->beams.size(), 2U);
    EXPECT_FALSE(host.canUndo);
    EXPECT_EQ(history->Size(), 0U);
    EXPECT_TRUE(selection.SelectedLineElements.empty());
    EXPECT_TRUE(ui.messages.empty());

    // Both parts come from the division of one beam and share its values, so they are alike and
    // the merge accepts them.
    selection.SelectedLineElements = elements->beams;
    selection.SelectedSecondaryNodes = {};
    host.calls.clear();
    actions.Merge();
    EXPECT_EQ(elements->beams.size(), 1U);
    EXPECT_EQ(ui.messages, Strings{"Done!"});
    EXPECT_FALSE(host.canUndo);
    EXPECT_EQ(history->Size(), 0U);
    EXPECT_TRUE(selection.SelectedLineElements.empty());
    EXPECT_TRUE(Called("AssignGroupColors"));
    EXPECT_EQ(host.calls.back(), "RepaintViews");
}

TEST_F(ModelEditActionsTest, ElementFlagsAndLocalAxes)
{
    struct Case {
        const char* what;
        std::function<void(ModelEditActions&)> action;
        // The reply queued for the question; rows that ask nothing leave it unused.
        bool answer;
        std::string question;  // empty: no question
        // The beam's two flags as they should stand after the row, not what the row changes.
        bool output, nonlinear;
        bool selectionCleared;
    };
    // The rows run in order on the same beam and build on each other: the third turns off the
    // output that the second turned on, so the fourth expects it to be off. Moving a row means
    // working out the expected flags again.
    const Case cases[] = {
        {"output on, Cancel", [](ModelEditActions& a) { a.SetOutputResponse(true); }, false,
         "Do you want to output response?", false, false, false},
        {"output on", [](ModelEditActions& a) { a.SetOutputResponse(true); }, true, "Do you want to output response?",
         true, false, true},
        {"output off", [](ModelEditActions& a) { a.SetOutputResponse(false); }, true, "", false, false, true},
        {"nonlinear on", [](ModelEditActions& a) { a.SetGeometricNonlinear(true); }, true,
         "Do you want to set geometric nonlinear?", false, true, true},
        {"nonlinear off", [](ModelEditActions& a) { a.SetGeometricNonlinear(false); }, true, "", false, false, true},
    };
    for (const Case& c : cases) {
        Run(std::make_unique<AddNodeCommand>(8.0F, 8.0F, 0.0F));
        selection.SelectedLineElements = {beam};
        ui.questions.clear();
        ui.answers = {c.answer};
        c.action(actions);
        EXPECT_EQ(history->Size(), 0U) << c.what;  // emptied before the question
        EXPECT_EQ(ui.questions.empty() ? std::string() : ui.questions.front().text, c.question) << c.what;
        EXPECT_EQ(beam->outputResponse, c.output) << c.what;
        EXPECT_EQ(beam->geometricNonlinear, c.nonlinear) << c.what;
        // Cancel keeps the beam selected here, unlike the conversions, which clear the selection
        // even then.
        EXPECT_EQ(selection.SelectedLineElements.empty(), c.selectionCleared) << c.what;
        // An answer that no question used would otherwise remain queued after the row.
        ui.answers.clear();
    }

    ui.answers = {false};
    actions.DefaultLocalAxes();
    EXPECT_EQ(ui.questions.back().text, "Reset the local axis by the default setting?");
    EXPECT_EQ(ui.questions.back().caption, "Please note");
}

TEST(ModelEditActionsNumbers, InputTextsAreNumbersOrErrors)
{
    struct Case {
        std::string text;
        // Empty means that the text must be refused with an exception.
        std::optional<double> value;
    };
    // Blanks are accepted around a number but not inside it, a comma is no decimal sign, and the
    // words for infinity and not-a-number are refused. The range ends at the largest float, about
    // 3.4028e38, so 3.4e38 passes and -3.5e38 does not.
    const Case cases[] = {
        {"90", 90.0},
        {" 2.5 ", 2.5},
        {"-1e3", -1000.0},
        {"+4", 4.0},
        {".5", 0.5},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"2 3", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        // Beyond the stores' single precision: it would be an infinity there.
        {"1e39", std::nullopt},
        {"-3.5e38", std::nullopt},
        {"3.4e38", 3.4e38},
    };
    for (const Case& c : cases) {
        if (c.value) {
            // Compared exactly, as doubles: the parser checks against the single-precision range
            // but does not round to it, or 3.4e38 would come back slightly changed.
            EXPECT_EQ(ModelEditActions::ParseNumber(c.text), *c.value) << c.text;
        } else {
            EXPECT_THROW(ModelEditActions::ParseNumber(c.text), std::invalid_argument) << c.text;
        }
    }
}

}  // namespace
