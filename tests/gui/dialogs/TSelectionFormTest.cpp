/*
 * Drives the selection dialog through its widgets against a small frame and checks which elements
 * and nodes reach the selection it shares with the views. SetUp builds the frame in the model's
 * singletons, Open shows a fresh dialog and refreshes it, and a test then sets radio buttons,
 * condition boxes, sliders or name lists and clicks BitBtn1 when it wants a search. Results are
 * read back from context.selection as sets of names: what was selected, and the picked part of it
 * that lies in the view plane. Grid lines have to be in GridDB before Open, because Refresh takes
 * the coordinate bounds from them. The bounds themselves go into GridDB too, one range of six
 * numbers for each half of the dialog.
 */
#include "dialogs/TSelectionForm.h"

#include "model/AREA.h"
#include "model/AbsGroup.h"
#include "model/CompositeElementLoad.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LoadCaseFactory.h"
#include "model/UniformElementLoad.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::set<std::string>;

// Reduces a selection to its names, so a comparison ignores order. An object selected twice counts
// once here, so a test that cares about duplicates has to compare sizes as well.
template <typename T>
Names NamesOf(const std::vector<T*>& objects)
{
    Names names;
    for (const T* object : objects) names.insert(object->name);
    return names;
}

// Unlike NamesOf this keeps the rows' order and any repeats, which is what the tests of the sorted
// name lists compare.
std::vector<std::string> ListItems(const QListWidget* list)
{
    std::vector<std::string> items;
    for (int row = 0; row < list->count(); ++row) items.push_back(list->item(row)->text().toStdString());
    return items;
}

// The frame the selection works on, on the grid X 0 5 10, Y 0 3, Z 0 4 (Y up):
//   base nodes N1 (0,0,0), N2 (5,0,0), N3 (10,0,0); first floor N4 (0,3,0), N5 (5,3,0),
//   N6 (10,3,0) at Z = 0 and N7 (0,3,4), N8 (5,3,4) at Z = 4; secondary node T5 at N5.
//   Columns C1 N1-N4, C2 N2-N5, C3 N3-N6; beams B1 N4-N5, B2 N5-N6 (beam-columns); truss brace
//   R1 N1-N5; damper brace D1 N2-N6; beams G1 N4-N7, G2 N5-N8 along Z; joint J1 N5-T5; panel P1
//   N1 N2 N5 N4; floor AREA A1 N4 N5 N8 N7.
//   Force group FG1: C1, C2, P1; energy group EG1: B1, J1. Load case DL: element load on B1,
//   nodal load on N5; LL: nodal load on N6. Lumped mass at N7. N8's UX is tied to another node.
//   Diaphragms F1 (N4 master, N5, N6) and F2 (N7 master, N8).
// The plane view shows the X-Y plane at Z = 0.
class TSelectionFormTest : public AssignmentFixture {
protected:
    // The base fixture is set up first, then grid, nodes, elements, groups, loads and diaphragms
    // in that order, since each step uses pointers from the ones before. The tables of expected
    // names further down rest on this frame: a member added here changes their "All" rows.
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        GridDB* grid = GridDB::Instance();
        // The positions are keyed by the plane that stands on them: X positions under ViewPlaneYZ,
        // Y under ViewPlaneZX, Z under ViewPlaneXY.
        grid->gridLines = {{ViewPlaneYZ, {0, 5, 10}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 4}}};
        grid->currentInclinedPlane = nullptr;

        n1 = MakeNode("N1", 0, 0, 0);
        n2 = MakeNode("N2", 5, 0, 0);
        n3 = MakeNode("N3", 10, 0, 0);
        n4 = MakeNode("N4", 0, 3, 0);
        n5 = MakeNode("N5", 5, 3, 0);
        n6 = MakeNode("N6", 10, 3, 0);
        n7 = MakeNode("N7", 0, 3, 4);
        n8 = MakeNode("N8", 5, 3, 4);
        t5 = MakeNode("T5", 5, 3, 0, false);
        // T5 shares its coordinates with N5, so the coordinate rows keep or drop the two together.
        // The constraint, load and mass rows tell them apart, because T5 has none of these.
        t5->dofFlags = {Node::kIdenticalTo, Node::kIdenticalTo, Node::kIdenticalTo,
                        Node::kIdenticalTo, Node::kIdenticalTo, Node::kFree};
        // One tied DOF out of six is enough for the node half's type condition to count N8 as
        // secondary, although it stays in the main node list.
        n8->dofFlags[0] = Node::kIdenticalTo;

        LineElement* c1 = Line(kBeamColumn, "C1", n1, n4);
        LineElement* c2 = Line(kBeamColumn, "C2", n2, n5);
        Line(kBeamColumn, "C3", n3, n6);
        LineElement* b1 = Line(kBeamColumn, "B1", n4, n5);
        Line(kBeamColumn, "B2", n5, n6);
        Line(kTruss, "R1", n1, n5);
        Line(kDamper, "D1", n2, n6);
        Line(kBeamColumn, "G1", n4, n7);
        Line(kBeamColumn, "G2", n5, n8);
        auto joint = std::make_unique<JointElement>(n5, t5);
        // The name is set while the test still owns the joint; after the move only the pointer
        // returned by AdoptJointElement may be used, and the energy group is set through it.
        joint->name = "J1";
        JointElement* j1 = ElementDB::Instance()->AdoptJointElement(std::move(joint));
        PanelElement* p1 = Panel("P1", n1, n2, n5, n4);
        ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A1", n4, n5, n8, n7));

        ForceGpDB::Instance()->AddGroup("FG1");
        // FG2 stays without members. It is there for the group list, which must offer two force
        // groups but one energy group.
        ForceGpDB::Instance()->AddGroup("FG2");
        EnergyGpDB::Instance()->AddGroup("EG1");
        AbsGroup* force = ForceGpDB::Instance()->FindGroup("FG1");
        AbsGroup* energy = EnergyGpDB::Instance()->FindGroup("EG1");
        // J1 gets an energy group and no force group, P1 the other way round, so the two group
        // rows of the element table give different joints and panels.
        c1->forceGroup = c2->forceGroup = p1->forceGroup = force;
        b1->energyGroup = j1->energyGroup = energy;

        LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
        LoadCaseFactory::Instance()->FindLoadCase("LL");
        auto load = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        uniform->value = 1.0F;
        load->Add(std::move(uniform));
        b1->AddElementLoad(dl, std::move(load));
        // N5 is loaded in DL and N6 in LL, so a search for DL that looked merely for any nodal
        // load would wrongly bring N6 as well.
        n5->nodalLoads["DL"] = {0, -1, 0, 0, 0, 0};
        n6->nodalLoads["LL"] = {0, -1, 0, 0, 0, 0};
        // N7 lies at Z = 4, outside the plane view, so the lumped mass row selects it and still
        // expects nothing picked.
        n7->lumpedMass.assign(6, 1.0);

        for (const auto& [name, members] : {std::pair<std::string, std::vector<Node*>>{"F1", {n4, n5, n6}},
                                            std::pair<std::string, std::vector<Node*>>{"F2", {n7, n8}}}) {
            Constraint* diaphragm = ConstraintDB::Instance()->CreateConstraint(name);
            // The nodes join in the order listed and the first one is expected as the master: N4
            // for F1, N7 for F2. Reordering a list changes the masters and slaves rows.
            for (Node* node : members) node->SetConstraint(diaphragm);
        }

        NodeDB::Instance()->DiscardChanges();
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    }
    void TearDown() override
    {
        // The dialog was built on the fixture's context and would otherwise live until the fixture
        // is destroyed, after the base has already torn down.
        dialog.reset();
        AssignmentFixture::TearDown();
    }

    // Replaces the dialog held by the fixture, so a reference from an earlier call dangles
    // afterwards. Tests that open several call dialog.reset() first: the assignment builds the new
    // dialog before it destroys the old one, and two would exist side by side for a moment.
    TSelectionForm& Open()
    {
        dialog = std::make_unique<TSelectionForm>(context);
        dialog->show();
        dialog->Refresh();
        return *dialog;
    }

    // Ticks a condition box as a click does.
    static void Tick(QCheckBox* box, bool checked)
    {
        // A click toggles the box, hence the check of its present state. It also emits clicked(),
        // which setChecked() does not, so handlers tied to either signal run.
        if (box->isChecked() != checked) box->click();
    }
    // Names typed into a list's combo and added.
    static void Choose(QComboBox* combo, QToolButton* add, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            // Needs an editable combo box, on which the text may be a name that is not among the
            // offered ones; the rows with "nothing" and "F9" rely on that.
            combo->setEditText(QString::fromStdString(name));
            add->click();
        }
    }

    Selection& sel() { return context.selection; }

    std::unique_ptr<TSelectionForm> dialog;
    Node *n1 = nullptr, *n2 = nullptr, *n3 = nullptr, *n4 = nullptr, *n5 = nullptr, *n6 = nullptr, *n7 = nullptr,
         *n8 = nullptr, *t5 = nullptr;
};

// ---- The element half ----

struct ElementCase {
    const char* what;
    int option;                                       // 0 All, 1 In-Plane, 2 None
    std::function<void(TSelectionForm&)> conditions;  // ticks and names
    Names lines, joints, panels, areas;               // selected
    // The selected objects that lie in the view plane Z = 0. G1 and G2 run from Z = 0 to 4 and A1
    // spans the same depth, so rows may select them but do not list them here.
    Names pickedLines, pickedJoints, pickedPanels, pickedAreas;
};

// A member added to the frame in SetUp belongs here, and in kPlaneLines too if both its ends are
// at Z = 0. The size of this set is also the count expected after a refused search.
const Names kAllLines{"C1", "C2", "C3", "B1", "B2", "R1", "D1", "G1", "G2"};
const Names kPlaneLines{"C1", "C2", "C3", "B1", "B2", "R1", "D1"};

// Each row sets conditions on a new dialog, presses OK and compares four selected and four picked
// sets. Conditions combine by "and", but not each one applies to each kind of object: tags and
// groups leave AREAs alone, and a load case leaves joints, panels and AREAs alone.
TEST_F(TSelectionFormTest, ElementHalfSelectsWhatPassesEveryCheckedCondition)
{
    // The coordinate condition is ticked when the dialog opens, so a row without any condition has
    // to untick it. Rows that skip this helper run with the range over the whole grid or with the
    // bars they move.
    const auto none = [](TSelectionForm& f) { Tick(f.E_Position_CheckBox, false); };
    // An element passes a range when all its ends do. In the row with the bar at 125 the upper X
    // is 0 + 10 * 125 / 250 = 5: C2 at X = 5 stays, while B2 and D1 run on to X = 10 and go, as
    // does C3.
    const ElementCase cases[] = {
        {"All without a condition: the whole model",
         0,
         none,
         kAllLines,
         {"J1"},
         {"P1"},
         {"A1"},
         kPlaneLines,
         {"J1"},
         {"P1"},
         {}},
        {"Coordinate over the whole grid",
         0,
         [](TSelectionForm&) {},
         kAllLines,
         {"J1"},
         {"P1"},
         {"A1"},
         kPlaneLines,
         {"J1"},
         {"P1"},
         {}},
        {"Coordinate X up to the middle line: ends on the bound count",
         0,
         [](TSelectionForm& f) { f.XmaxTrackBar->setValue(125); },
         {"C1", "C2", "B1", "R1", "G1", "G2"},
         {"J1"},
         {"P1"},
         {"A1"},
         {"C1", "C2", "B1", "R1"},
         {"J1"},
         {"P1"},
         {}},
        {"Type without trusses, joints, panels and AREAs",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.E_Type_CheckBox, true);
             // AREA_CheckBox is not touched, yet the row expects A1 gone: that box starts clear,
             // while the joint and panel boxes start ticked.
             for (QCheckBox* box : {f.Truss_CheckBox, f.Joint_CheckBox, f.Panel_CheckBox}) box->setChecked(false);
         },
         {"C1", "C2", "C3", "B1", "B2", "D1", "G1", "G2"},
         {},
         {},
         {},
         {"C1", "C2", "C3", "B1", "B2", "D1"},
         {},
         {},
         {}},
        {"Type: AREAs, no braces, no columns",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.E_Type_CheckBox, true);
             f.AREA_CheckBox->setChecked(true);
             // Clearing the braces drops the diagonal D1, which the row above keeps, and R1 with
             // it; clearing the columns drops C1 to C3. What remains of the lines are the four
             // beams.
             f.Brace_CheckBox->setChecked(false);
             f.Column_CheckBox->setChecked(false);
         },
         {"B1", "B2", "G1", "G2"},
         {"J1"},
         {"P1"},
         {"A1"},
         {"B1", "B2"},
         {"J1"},
         {"P1"},
         {}},
        {"Tag keeps the AREAs",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.E_Tag_CheckBox, true);
             // One name list serves lines, joints and panels together, and a name that matches
             // nothing is passed over. A1 is selected without being named, since this condition
             // does not look at AREAs.
             Choose(f.Elem_Tag_ComboBox, f.SpeedButton1, {"G1", "J1", "P1", "nothing"});
         },
         {"G1"},
         {"J1"},
         {"P1"},
         {"A1"},
         {},
         {"J1"},
         {"P1"},
         {}},
        {"Force group: no joint element carries one",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.E_Group_CheckBox, true);
             Choose(f.Group_ComboBox, f.SpeedButton3, {"FG1"});
         },
         {"C1", "C2"},
         {},
         {"P1"},
         {"A1"},
         {"C1", "C2"},
         {},
         {"P1"},
         {}},
        {"Energy group",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.E_Group_CheckBox, true);
             // The kind of group comes before the names: switching it empties the list of chosen
             // groups, so "EG1" added earlier would be lost.
             f.Eleme_Group_RadioGroup->Button(1)->click();
             Choose(f.Group_ComboBox, f.SpeedButton3, {"EG1"});
         },
         {"B1"},
         {"J1"},
         {},
         {"A1"},
         {"B1"},
         {"J1"},
         {},
         {}},
        {"Load case narrows the line elements only",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.E_Load_CheckBox, true);
             Choose(f.Elem_Load_ComboBox, f.SpeedButton5, {"DL"});
         },
         {"B1"},
         {"J1"},
         {"P1"},
         {"A1"},
         {"B1"},
         {"J1"},
         {"P1"},
         {}},
        {"Two conditions combine",
         0,
         [](TSelectionForm& f) {
             // X up to 5 leaves C1, C2, B1, R1, G1, G2, J1, P1 and A1. FG1 then keeps C1, C2 and
             // P1 and passes A1 by; the type condition takes P1 for its cleared box and A1 because
             // the AREA box starts clear.
             f.XmaxTrackBar->setValue(125);
             Tick(f.E_Group_CheckBox, true);
             Choose(f.Group_ComboBox, f.SpeedButton3, {"FG1"});
             Tick(f.E_Type_CheckBox, true);
             f.Panel_CheckBox->setChecked(false);
         },
         {"C1", "C2"},
         {},
         {},
         {},
         {"C1", "C2"},
         {},
         {},
         {}},
        {"In-Plane without a condition: the plane's elements",
         1,
         none,
         kPlaneLines,
         {"J1"},
         {"P1"},
         {},
         kPlaneLines,
         {"J1"},
         {"P1"},
         {}},
        {"In-Plane Coordinate compares X and Y only",
         1,
         [](TSelectionForm& f) {
             // The lower X becomes 5. P1 has two corners at X = 0 and drops out, as do C1, B1 and
             // R1, which start there; J1 sits on the bound and stays.
             f.XminTrackBar->setValue(125);
             f.ZmaxTrackBar->setValue(0);
         },
         {"C2", "C3", "B2", "D1"},
         {"J1"},
         {},
         {},
         {"C2", "C3", "B2", "D1"},
         {"J1"},
         {},
         {}},
        {"None selects nothing", 2, [](TSelectionForm&) {}, {}, {}, {}, {}, {}, {}, {}, {}},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog keeps its conditions after OK, so each row needs a new one. The selection is
        // not reset between rows, and each search therefore also has to replace what the row
        // before left.
        dialog.reset();
        TSelectionForm& form = Open();
        form.SelectElementRadioGroup->Button(c.option)->click();
        form.SelectNodeRadioGroup->Button(2)->click();
        c.conditions(form);
        // Gives the node half something to clear; without it the checks for empty node lists would
        // hold even if "None" did nothing.
        sel().SelectedNodes = {n1};
        form.BitBtn1->click();

        EXPECT_EQ(NamesOf(sel().SelectedLineElements), c.lines);
        EXPECT_EQ(NamesOf(sel().SelectedJointElements), c.joints);
        EXPECT_EQ(NamesOf(sel().SelectedPanelElements), c.panels);
        EXPECT_EQ(NamesOf(sel().SelectedAREAs), c.areas);
        EXPECT_EQ(NamesOf(sel().PickedLineElements), c.pickedLines);
        EXPECT_EQ(NamesOf(sel().PickedJointElements), c.pickedJoints);
        EXPECT_EQ(NamesOf(sel().PickedPanelElements), c.pickedPanels);
        EXPECT_EQ(NamesOf(sel().PickedAREAs), c.pickedAreas);
        // The node half at "None": the earlier selection is gone.
        EXPECT_TRUE(sel().SelectedNodes.empty());
        EXPECT_TRUE(sel().SelectedSecondaryNodes.empty());
        EXPECT_FALSE(form.isVisible());
        // A finished search leaves both options at 2, whatever the radio buttons show. Refresh
        // writes the buttons' choice back, and a refused search leaves the options as they were.
        EXPECT_EQ(sel().ElementSelectOption, 2);
        EXPECT_EQ(sel().NodeSelectOption, 2);
    }
}

// ---- The node half ----

struct NodeCase {
    const char* what;
    int option;
    std::function<void(TSelectionForm&)> conditions;
    // Main and secondary nodes are kept in separate lists. The picked names are again those at Z =
    // 0, so N7 and N8 do not occur in them.
    Names nodes, secondary, pickedNodes, pickedSecondary;
};

const Names kAllNodes{"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"};
const Names kPlaneNodes{"N1", "N2", "N3", "N4", "N5", "N6"};

// The counterpart of the element table with the element half at "None". The conditions treat the
// secondary list differently: type passes T5 whichever boxes are ticked, while constraint, load
// case and mass drop it because T5 carries none of them.
TEST_F(TSelectionFormTest, NodeHalfSelectsWhatPassesEveryCheckedCondition)
{
    const auto none = [](TSelectionForm& f) { Tick(f.N_Position_CheckBox, false); };
    const auto types = [none](bool prime, bool secondary) {
        // The returned lambda is stored in the table and runs after this call has ended, so it
        // takes its captures by value; references to the parameters would dangle.
        return [none, prime, secondary](TSelectionForm& f) {
            none(f);
            Tick(f.N_Type_CheckBox, true);
            f.PrimeNode_CheckBox->setChecked(prime);
            f.SecondaryNode_CheckBox->setChecked(secondary);
        };
    };
    // The choice is the radio button's index: 0 for all nodes of the named constraints, 1 for the
    // masters, 2 for the slaves.
    const auto constraint = [none](int choice, std::vector<std::string> names) {
        return [none, choice, names](TSelectionForm& f) {
            none(f);
            Tick(f.Constraint_CheckBox, true);
            f.Constraint_RadioGroup->Button(choice)->click();
            Choose(f.Constraint_ComboBox, f.SpeedButton11, names);
        };
    };
    // The bars work as in the element half: NXmax at 125 is X = 5, and NYmin at 250 is Y = 3,
    // which keeps the first floor with its bound included. In the prime row N8 is missing because
    // of its single tied DOF.
    const NodeCase cases[] = {
        {"All without a condition: both node lists", 0, none, kAllNodes, {"T5"}, kPlaneNodes, {"T5"}},
        {"Coordinate X up to the middle line",
         0,
         [](TSelectionForm& f) { f.NXmaxTrackBar->setValue(125); },
         {"N1", "N2", "N4", "N5", "N7", "N8"},
         {"T5"},
         {"N1", "N2", "N4", "N5"},
         {"T5"}},
        {"Coordinate Y from the floor",
         0,
         [](TSelectionForm& f) { f.NYminTrackBar->setValue(250); },
         {"N4", "N5", "N6", "N7", "N8"},
         {"T5"},
         {"N4", "N5", "N6"},
         {"T5"}},
        {"Type prime only",
         0,
         types(true, false),
         {"N1", "N2", "N3", "N4", "N5", "N6", "N7"},
         {"T5"},
         kPlaneNodes,
         {"T5"}},
        {"Type secondary only: nodes with a tied DOF", 0, types(false, true), {"N8"}, {"T5"}, {}, {"T5"}},
        {"Type neither keeps the secondary nodes", 0, types(false, false), {}, {"T5"}, {}, {"T5"}},
        {"Constraint masters: one node per constraint", 0, constraint(1, {"F2", "F1"}), {"N4", "N7"}, {}, {"N4"}, {}},
        {"Constraint slaves", 0, constraint(2, {"F1", "F2"}), {"N5", "N6", "N8"}, {}, {"N5", "N6"}, {}},
        {"Constraint all nodes",
         0,
         constraint(0, {"F1", "F2"}),
         {"N4", "N5", "N6", "N7", "N8"},
         {},
         {"N4", "N5", "N6"},
         {}},
        {"A name that is no constraint gives none", 0, constraint(1, {"F9"}), {}, {}, {}, {}},
        {"Tag",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.N_Tag_CheckBox, true);
             // T5 goes into the same list as the main nodes and is found among the secondary ones,
             // although the combo box does not offer it.
             Choose(f.Node_Tag_ComboBox, f.SpeedButton9, {"N7", "T5", "N1"});
         },
         {"N1", "N7"},
         {"T5"},
         {"N1"},
         {"T5"}},
        {"Load case",
         0,
         [none](TSelectionForm& f) {
             none(f);
             Tick(f.N_Load_CheckBox, true);
             Choose(f.Nodal_Load_ComboBox, f.SpeedButton7, {"DL"});
         },
         {"N5"},
         {},
         {"N5"},
         {}},
        {"Lumped mass",
         0,
         [none](TSelectionForm& f) {
             none(f);
             f.Mass_CheckBox->setChecked(true);
         },
         {"N7"},
         {},
         {},
         {}},
        {"In-Plane without a condition", 1, none, kPlaneNodes, {"T5"}, kPlaneNodes, {"T5"}},
        {"In-Plane Coordinate ignores Z",
         1,
         [](TSelectionForm& f) { f.NZmaxTrackBar->setValue(0); },
         kPlaneNodes,
         {"T5"},
         kPlaneNodes,
         {"T5"}},
        {"None selects nothing", 2, [](TSelectionForm&) {}, {}, {}, {}, {}},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.reset();
        TSelectionForm& form = Open();
        form.SelectElementRadioGroup->Button(2)->click();
        form.SelectNodeRadioGroup->Button(c.option)->click();
        c.conditions(form);
        form.BitBtn1->click();

        EXPECT_EQ(NamesOf(sel().SelectedNodes), c.nodes);
        EXPECT_EQ(NamesOf(sel().SelectedSecondaryNodes), c.secondary);
        EXPECT_EQ(NamesOf(sel().PickedNodes), c.pickedNodes);
        EXPECT_EQ(NamesOf(sel().PickedSecondaryNodes), c.pickedSecondary);
        // The element half stands at "None" here, so no row may bring elements in, whatever node
        // conditions it sets.
        EXPECT_TRUE(sel().SelectedLineElements.empty());
        EXPECT_TRUE(sel().SelectedAREAs.empty());
    }
}

// Both halves have ranges of their own. For all three options of the other half the result must
// stay the same, so a range or an option that leaked from one half into the other would show.
TEST_F(TSelectionFormTest, EachHalfSelectsTheSameWhateverTheOtherHalfDoes)
{
    // The element half at X <= 5 with the node half at each option, and the other way round.
    for (int other = 0; other < 3; ++other) {
        SCOPED_TRACE(other);
        dialog.reset();
        TSelectionForm& form = Open();
        form.SelectElementRadioGroup->Button(0)->click();
        form.SelectNodeRadioGroup->Button(other)->click();
        form.XmaxTrackBar->setValue(125);
        form.BitBtn1->click();
        EXPECT_EQ(NamesOf(sel().SelectedLineElements), (Names{"C1", "C2", "B1", "R1", "G1", "G2"}));

        // From here on the reference form points to a destroyed dialog; the second half of the
        // pass uses its own name for the new one.
        dialog.reset();
        TSelectionForm& nodes = Open();
        nodes.SelectElementRadioGroup->Button(other)->click();
        nodes.SelectNodeRadioGroup->Button(1)->click();
        // 250 is the upper end, so the lower X bound is 10 and the nodes at X = 10 are left: N3
        // and N6, both in the plane Z = 0.
        nodes.NXminTrackBar->setValue(250);
        nodes.BitBtn1->click();
        EXPECT_EQ(NamesOf(sel().SelectedNodes), (Names{"N3", "N6"}));
        EXPECT_EQ(NamesOf(sel().PickedNodes), (Names{"N3", "N6"}));
    }
}

// In the plane Z = 0 no AREA can be picked, since A1 reaches to Z = 4. At Y = 3 its four corners
// lie in the view, together with the beams; the columns and braces leave the plane at one end.
TEST_F(TSelectionFormTest, InPlaneSelectsTheAreasOfAFloorPlan)
{
    ElementDB::Instance()->SetViewPlane(ViewPlaneZX, 2);  // the floor at Y = 3
    TSelectionForm& form = Open();
    form.SelectElementRadioGroup->Button(1)->click();
    form.SelectNodeRadioGroup->Button(1)->click();
    form.BitBtn1->click();
    EXPECT_EQ(NamesOf(sel().SelectedLineElements), (Names{"B1", "B2", "G1", "G2"}));
    EXPECT_EQ(NamesOf(sel().SelectedAREAs), (Names{"A1"}));
    EXPECT_EQ(NamesOf(sel().PickedAREAs), (Names{"A1"}));
    EXPECT_EQ(NamesOf(sel().SelectedNodes), (Names{"N4", "N5", "N6", "N7", "N8"}));
}

TEST_F(TSelectionFormTest, InPlaneCoordinateOnAnInclinedPlaneSelectsNothing)
{
    // The plane x + z = 0 holds the column C1.
    InclinedPlane plane("P1", 1, 0, 1, 0);
    // The box goes one unit beyond the frame on each side, so it cuts nothing off and the plane's
    // equation alone decides: N1 and N4 give 0 + 0 = 0, while N7 gives 0 + 4.
    plane.box = {-1, 11, -1, 4, -1, 5};
    GridDB::Instance()->currentInclinedPlane = &plane;
    ElementDB::Instance()->SetViewPlane(ViewPlaneInclined, 1);
    TSelectionForm& form = Open();
    form.SelectElementRadioGroup->Button(1)->click();
    form.SelectNodeRadioGroup->Button(1)->click();
    form.BitBtn1->click();
    EXPECT_TRUE(sel().SelectedLineElements.empty());
    EXPECT_TRUE(sel().SelectedJointElements.empty());
    EXPECT_TRUE(sel().SelectedPanelElements.empty());
    EXPECT_TRUE(sel().SelectedNodes.empty());
    EXPECT_TRUE(sel().SelectedSecondaryNodes.empty());

    // Without the coordinate condition the plane's members are there.
    form.show();
    // Both coordinate boxes were ticked from the start, so a click clears them. The radio buttons
    // still stand at In-Plane from the first search and are not clicked again.
    form.E_Position_CheckBox->click();
    form.N_Position_CheckBox->click();
    form.BitBtn1->click();
    EXPECT_EQ(NamesOf(sel().SelectedLineElements), Names{"C1"});
    EXPECT_EQ(NamesOf(sel().SelectedNodes), (Names{"N1", "N4"}));
    // The plane is a local of this test while GridDB outlives it, so the pointer is cleared and
    // the view set back before the plane goes out of scope.
    GridDB::Instance()->currentInclinedPlane = nullptr;
    ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
}

// ---- Ranges ----

TEST_F(TSelectionFormTest, BarPositionsStandForFirstPlusTheExtentTimesPOver250)
{
    GridDB* grid = GridDB::Instance();
    struct Case {
        std::vector<float> lines;
        int position;
        float value;
        const char* text;
    };
    // For example 3 * 77 / 250 = 0.924, and -2 + 6 * 125 / 250 = 1 on an axis that does not begin
    // at 0. The text drops trailing zeros but keeps the point, and 0.004 already appears in
    // exponent form. With a single line the extent is 0, so the position has no effect.
    const Case cases[] = {
        {{0, 5, 10}, 100, 4.0F, "4."}, {{0, 5, 10}, 1, 0.04F, "0.04"},   {{-2, 1, 4}, 125, 1.0F, "1."},
        {{0, 3}, 77, 0.924F, "0.924"}, {{0, 1}, 1, 0.004F, "4.000E-03"}, {{2.5F}, 0, 2.5F, "2.5"},
        {{2.5F}, 173, 2.5F, "2.5"},  // one grid line: every position gives it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before Open, because the dialog takes the ends of the axis when it refreshes.
        grid->gridLines[ViewPlaneYZ] = c.lines;
        dialog.reset();
        TSelectionForm& form = Open();
        // The upper bar of X in each half: its edit, its end of the box; the lower bound stays.
        form.XmaxTrackBar->setValue(c.position);
        form.NXmaxTrackBar->setValue(c.position);
        EXPECT_EQ(form.X_max->text().toStdString(), c.text);
        EXPECT_EQ(form.NX_max->text().toStdString(), c.text);
        // A range holds X min, X max, Y min, Y max, Z min, Z max at indices 0 to 5, so index 1 is
        // the upper X bound.
        EXPECT_FLOAT_EQ(grid->elementSelectionRange[1], c.value);
        EXPECT_FLOAT_EQ(grid->nodeSelectionRange[1], c.value);
        EXPECT_FLOAT_EQ(grid->elementSelectionRange[0], c.lines.front());
    }
}

// The bar moved last wins and the opposite one is taken to the same position, so a range cannot
// end up with its minimum above its maximum. The edit and the number in GridDB have to follow the
// dragged bar too.
TEST_F(TSelectionFormTest, AMinimumPastItsMaximumDragsItAlongAndTheOtherWayRound)
{
    TSelectionForm& form = Open();
    GridDB* grid = GridDB::Instance();
    form.YmaxTrackBar->setValue(150);  // 1.8
    form.YminTrackBar->setValue(200);  // 2.4: the maximum follows
    EXPECT_EQ(form.YmaxTrackBar->value(), 200);
    EXPECT_EQ(form.Y_max->text(), "2.4");
    EXPECT_EQ(form.Y_min->text(), "2.4");
    EXPECT_FLOAT_EQ(grid->elementSelectionRange[3], 2.4F);

    form.NZminTrackBar->setValue(100);  // 1.6
    form.NZmaxTrackBar->setValue(50);   // 0.8: the minimum follows
    EXPECT_EQ(form.NZminTrackBar->value(), 50);
    EXPECT_EQ(form.NZ_min->text(), "0.8");
    EXPECT_FLOAT_EQ(grid->nodeSelectionRange[4], 0.8F);

    // Bounds apart: the other bar stays.
    form.NZmaxTrackBar->setValue(200);
    EXPECT_EQ(form.NZminTrackBar->value(), 50);
    // Each move repaints the views.
    EXPECT_NE(std::count(context.calls.begin(), context.calls.end(), "RepaintViews"), 0);
}

TEST_F(TSelectionFormTest, RefreshShowsTheGridEndsAndPushesBothOptions)
{
    TSelectionForm& form = Open();
    form.XminTrackBar->setValue(60);
    form.NYmaxTrackBar->setValue(10);
    form.SelectNodeRadioGroup->Button(1)->click();
    EXPECT_EQ(sel().NodeSelectOption, 1);
    // Overwrites the options behind the dialog's back. The 0 and 1 expected below can then come
    // only from Refresh, which reads them from the radio buttons.
    sel().ElementSelectOption = sel().NodeSelectOption = 2;
    // Cleared so that the last call checked at the end belongs to Refresh and not to the bar moves
    // above.
    context.calls.clear();

    form.Refresh();
    const char* const ends[6] = {"0.", "10.", "0.", "3.", "0.", "4."};
    const QLineEdit* const elementEdits[6] = {form.X_min, form.X_max, form.Y_min, form.Y_max, form.Z_min, form.Z_max};
    const QLineEdit* const nodeEdits[6] = {form.NX_min, form.NX_max, form.NY_min,
                                           form.NY_max, form.NZ_min, form.NZ_max};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(elementEdits[k]->text().toStdString(), ends[k]);
        EXPECT_EQ(nodeEdits[k]->text().toStdString(), ends[k]);
    }
    EXPECT_EQ(form.XminTrackBar->value(), 0);
    EXPECT_EQ(form.NYmaxTrackBar->value(), 250);
    const std::array<float, 6> gridEnds{0, 10, 0, 3, 0, 4};
    // Compared exactly: at the ends of the bars the bounds must be the grid lines' own values, or
    // nodes on the outermost lines could fall outside.
    EXPECT_EQ(GridDB::Instance()->elementSelectionRange, gridEnds);
    EXPECT_EQ(GridDB::Instance()->nodeSelectionRange, gridEnds);
    EXPECT_EQ(sel().ElementSelectOption, 0);
    EXPECT_EQ(sel().NodeSelectOption, 1);
    ASSERT_FALSE(context.calls.empty());
    EXPECT_EQ(context.calls.back(), "RepaintViews");
}

// A grid line at 12.3454 shows as "12.345"; the nodes and columns on it are inside the range
// shown. A typed bound counts as typed.
TEST_F(TSelectionFormTest, AnUnchangedBoundCountsWithItsExactValue)
{
    GridDB::Instance()->gridLines[ViewPlaneYZ] = {0, 5, 12.3454F};
    // Both ends of C3 move onto the new line, so the column stays vertical and lies exactly on the
    // upper bound. Read back from its text, that bound would be 12.345, below 12.3454, and would
    // lose N3, N6 and C3.
    n3->x = n6->x = 12.3454F;
    TSelectionForm& form = Open();
    ASSERT_EQ(form.NX_max->text(), "12.345");
    form.SelectElementRadioGroup->Button(0)->click();
    form.BitBtn1->click();
    EXPECT_TRUE(NamesOf(sel().SelectedNodes).count("N3"));
    EXPECT_TRUE(NamesOf(sel().SelectedLineElements).count("C3"));

    form.show();
    form.Refresh();
    // Now the text differs from what the dialog wrote, so 12.34 itself is the bound: N3 at 12.3454
    // is out and N5 at X = 5 still in.
    form.NX_max->setText("12.34");
    form.BitBtn1->click();
    EXPECT_FALSE(NamesOf(sel().SelectedNodes).count("N3"));
    EXPECT_TRUE(NamesOf(sel().SelectedNodes).count("N5"));
}

TEST_F(TSelectionFormTest, ABoundThatIsNoNumberLeavesTheSelectionAndTheDialogAsTheyWere)
{
    for (const bool nodeEdit : {false, true}) {
        SCOPED_TRACE(nodeEdit);
        dialog.reset();
        ui.messages.clear();
        TSelectionForm& form = Open();
        sel().SelectedNodes = {n2};
        // Seeds a selection that an ordinary search would replace, so a refusal that came after
        // the lists were already emptied would show in the counts below.
        sel().SelectedLineElements = sel().PickedLineElements = ElementDB::Instance()->GetAllLineElements();
        (nodeEdit ? form.NY_min : form.Z_max)->setText("1..5");
        form.BitBtn1->click();

        const std::string refused = nodeEdit ? "Node Selection Y min: '1..5' is not a number"
                                             : "Element/Area Selection Z max: '1..5' is not a number";
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Invalid Value\n" + refused});
        EXPECT_EQ(sel().SelectedNodes, std::vector<Node*>{n2});
        EXPECT_EQ(sel().SelectedLineElements.size(), kAllLines.size());
        EXPECT_EQ(sel().PickedLineElements.size(), kAllLines.size());
        EXPECT_TRUE(form.isVisible());
        // Still 0: a completed search would have left 2 here, so the refusal must come before the
        // options are changed.
        EXPECT_EQ(sel().ElementSelectOption, 0);
        EXPECT_EQ(sel().NodeSelectOption, 0);
    }
    // A bad bound of a half that does not compare coordinates is not read.
    ui.messages.clear();
    // The last pass of the loop left its dialog open with "1..5" in the lower Y bound of the
    // nodes. Clearing the node coordinate condition lets the same text stand, and the search goes
    // through.
    dialog->N_Position_CheckBox->click();
    dialog->BitBtn1->click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TSelectionFormTest, AnAxisWithoutGridLinesKeepsItsBarsAtZero)
{
    // The axis has no entry at all now, which is a different case from the single grid line above,
    // where the bound takes the value of that line.
    GridDB::Instance()->gridLines.erase(ViewPlaneXY);  // no Z lines: the frame at Z = 0 only
    TSelectionForm& form = Open();
    for (QLineEdit* edit : {form.Z_min, form.Z_max, form.NZ_min, form.NZ_max}) EXPECT_EQ(edit->text(), "0.");
    for (QSlider* bar : {form.ZminTrackBar, form.ZmaxTrackBar, form.NZminTrackBar, form.NZmaxTrackBar}) {
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(bar->isEnabled());
    }
    EXPECT_FLOAT_EQ(GridDB::Instance()->nodeSelectionRange[5], 0.0F);
    // The other axes still span their lines.
    EXPECT_EQ(form.X_max->text(), "10.");

    // Both halves stand at "All" with the coordinate condition on. The Z range is 0 to 0, so N7,
    // N8, G1 and G2 drop out and the result equals the sets of the plane Z = 0.
    form.BitBtn1->click();
    EXPECT_EQ(NamesOf(sel().SelectedNodes), kPlaneNodes);
    EXPECT_EQ(NamesOf(sel().SelectedLineElements), kPlaneLines);
}

// ---- Conditions, pages and name lists ----

TEST_F(TSelectionFormTest, ACheckedConditionShowsItsPageInFront)
{
    TSelectionForm& form = Open();
    // At the start only the two "Coordinate" pages.
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(form.Element_PageControl->isTabVisible(page), page == 0);
        EXPECT_EQ(form.Node_PageControl->isTabVisible(page), page == 0);
    }
    struct Case {
        QCheckBox* box;
        QTabWidget* pages;
        const char* caption;
    };
    const Case cases[] = {
        {form.E_Tag_CheckBox, form.Element_PageControl, "Tag"},
        {form.E_Group_CheckBox, form.Element_PageControl, "Group"},
        {form.E_Load_CheckBox, form.Element_PageControl, "Load Case"},
        {form.E_Type_CheckBox, form.Element_PageControl, "Type"},
        {form.Constraint_CheckBox, form.Node_PageControl, "Constraint"},
        {form.N_Tag_CheckBox, form.Node_PageControl, "Tag"},
        {form.N_Type_CheckBox, form.Node_PageControl, "Type"},
        {form.N_Load_CheckBox, form.Node_PageControl, "Load Case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        c.box->click();
        // Read before the second click: hiding the current tab makes the tab widget move on to
        // another one, and currentIndex() would no longer name the page under test.
        const int page = c.pages->currentIndex();
        EXPECT_EQ(c.pages->tabText(page), c.caption);
        EXPECT_TRUE(c.pages->isTabVisible(page));
        c.box->click();
        EXPECT_FALSE(c.pages->isTabVisible(page));
    }
    // "Lumped Mass" has no page.
    form.Mass_CheckBox->click();
    // Starts at 1 because the Coordinate page at 0 is still shown.
    for (int page = 1; page < 5; ++page) EXPECT_FALSE(form.Node_PageControl->isTabVisible(page));
}

TEST_F(TSelectionFormTest, NameListsHoldEachNameOnceInAscendingOrder)
{
    TSelectionForm& form = Open();
    // The names sort as text, so "N10" comes between "N1" and "N5". The second "N5" and the empty
    // name add nothing.
    Choose(form.Node_Tag_ComboBox, form.SpeedButton9, {"N5", "N10", "N1", "N5", ""});
    EXPECT_EQ(ListItems(form.Node_Tag_ListBox), (std::vector<std::string>{"N1", "N10", "N5"}));
    EXPECT_EQ(form.ChosenNodeTags, (Names{"N1", "N10", "N5"}));

    // A double click copies the name for "remove"; removing a name not listed does nothing.
    form.Node_Tag_ListBox->setCurrentRow(1);
    form.Node_Tag_ListBoxDblClick();
    EXPECT_EQ(form.Node_Tag_ComboBox->currentText(), "N10");
    form.SpeedButton10->click();
    // "N7" is offered by the combo box but was not chosen, so "remove" finds nothing to take out;
    // the list checked next has lost only N10.
    form.Node_Tag_ComboBox->setEditText("N7");
    form.SpeedButton10->click();
    EXPECT_EQ(ListItems(form.Node_Tag_ListBox), (std::vector<std::string>{"N1", "N5"}));

    // The offered names come from the stores, in store order.
    std::vector<std::string> offered;
    for (int i = 0; i < form.Node_Tag_ComboBox->count(); ++i)
        offered.push_back(form.Node_Tag_ComboBox->itemText(i).toStdString());
    // Names typed by the user do not join the offered ones, so "N10" is missing, and so is the
    // secondary node T5.
    EXPECT_EQ(offered, (std::vector<std::string>{"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}));
    ASSERT_EQ(form.Constraint_ComboBox->count(), 2);
    EXPECT_EQ(form.Constraint_ComboBox->itemText(1), "F2");
    ASSERT_EQ(form.Elem_Load_ComboBox->count(), 2);
    EXPECT_EQ(form.Nodal_Load_ComboBox->itemText(0), "DL");
}

TEST_F(TSelectionFormTest, AnotherKindOfGroupOffersItsGroupsAndDropsTheChosenNames)
{
    TSelectionForm& form = Open();
    ASSERT_EQ(form.Group_ComboBox->count(), 2);
    EXPECT_EQ(form.Group_ComboBox->itemText(1), "FG2");
    // Added in descending order on purpose, so that the check after Refresh also sees the sorting.
    Choose(form.Group_ComboBox, form.SpeedButton3, {"FG2", "FG1"});
    // Shown again the dialog keeps them.
    form.Refresh();
    EXPECT_EQ(ListItems(form.Group_ListBox), (std::vector<std::string>{"FG1", "FG2"}));

    form.Eleme_Group_RadioGroup->Button(1)->click();
    ASSERT_EQ(form.Group_ComboBox->count(), 1);
    EXPECT_EQ(form.Group_ComboBox->itemText(0), "EG1");
    EXPECT_EQ(form.Group_ListBox->count(), 0);
    // The visible list and the set behind it must be emptied together; a name left in the set
    // alone would go on filtering without being shown.
    EXPECT_TRUE(form.ChosenGroups.empty());
}

TEST_F(TSelectionFormTest, OkHidesTheDialogWhichKeepsItsConditionsForTheNextSearch)
{
    TSelectionForm& form = Open();
    form.E_Tag_CheckBox->click();
    Choose(form.Elem_Tag_ComboBox, form.SpeedButton1, {"B2"});
    // The constraint condition itself is not ticked, yet the choice made on its page has to
    // survive OK and Refresh as well.
    form.Constraint_RadioGroup->Button(1)->click();
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(context.calls.back(), "RepaintViews");
    EXPECT_NE(std::find(context.calls.begin(), context.calls.end(), "ShowSelectionCount"), context.calls.end());

    form.show();
    form.Refresh();
    EXPECT_TRUE(form.E_Tag_CheckBox->isChecked());
    EXPECT_TRUE(form.Element_PageControl->isTabVisible(TSelectionForm::ElementTagPage));
    EXPECT_EQ(ListItems(form.Elem_Tag_ListBox), std::vector<std::string>{"B2"});
    EXPECT_EQ(form.Constraint_RadioGroup->ItemIndex(), 1);
}

}  // namespace
