// The dialogs on selected elements and nodes: velocity-dependent property sets on line elements,
// rigid diaphragms on a floor's nodes and the elements at a double node; each also on objects
// deleted while it is open.
#include "dialogs/TArrangeSecondaryNodeForm.h"
#include "dialogs/TAssignConstraintForm.h"
#include "dialogs/TAssignVDPForm.h"
#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Flags = std::vector<std::int32_t>;

constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t R = Node::kRestrained;

Strings Checked(const QListWidget* list)
{
    Strings checked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) checked.push_back(list->item(i)->text().toStdString());
    return checked;
}

void Click(QListWidget* list, int row) { emit list->itemClicked(list->item(row)); }

// ---- Velocity-dependent property sets ----

class AssignVDPFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        Node* a = MakeNode("N1", 0, 0, 0);
        Node* b = MakeNode("N2", 5, 0, 0);
        Node* c = MakeNode("N3", 5, 3, 0);
        d1 = Line(kDamper, "D1", a, b);
        d2 = Line(kDamper, "D2", b, c);
    }
    VelocityDepProperties* Set(const std::string& tag)
    {
        auto* set = new VelocityDepProperties(tag, "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
        EXPECT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
        return set;
    }
    // As the main window opens it.
    QPointer<TAssignVDPForm> Open(const std::vector<LineElement*>& lines)
    {
        auto* dialog = new TAssignVDPForm(context);
        dialog->SetLineElements(lines);
        dialog->ShowCurrentValues();
        dialog->show();
        return dialog;
    }

    LineElement *d1 = nullptr, *d2 = nullptr;
};

TEST_F(AssignVDPFormTest, OkGivesTheTickedSetOrNoneAndKeepsTheObserversRight)
{
    VelocityDepProperties* first = Set("VD1");
    VelocityDepProperties* second = Set("VD2");
    d1->SetVelocityDepProperties(second);

    // One element: its set is ticked, and OK without a click keeps it.
    QPointer<TAssignVDPForm> dialog = Open({d1});
    EXPECT_EQ(dialog->windowTitle(), QString("Assign Velocity-dependent Properties"));
    ASSERT_EQ(dialog->CheckListBox1->count(), 2);
    EXPECT_EQ(Checked(dialog->CheckListBox1), Strings{"VD2"});
    dialog->BitBtn1->click();
    EXPECT_EQ(d1->velocityDepProperties, second);
    EXPECT_EQ(context.calls, (Strings{"ClearSelection", "RepaintViews"}));
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());

    // Two elements: nothing ticked; a click ticks one only; the element on the second set moves.
    dialog = Open({d1, d2});
    EXPECT_TRUE(Checked(dialog->CheckListBox1).empty());
    Click(dialog->CheckListBox1, 1);
    Click(dialog->CheckListBox1, 0);
    EXPECT_EQ(Checked(dialog->CheckListBox1), Strings{"VD1"});
    dialog->BitBtn1->click();
    EXPECT_EQ(d1->velocityDepProperties, first);
    EXPECT_EQ(d2->velocityDepProperties, first);
    EXPECT_EQ(first->GetElementObservers(), (std::vector<LineElement*>{d1, d2}));
    EXPECT_TRUE(second->GetElementObservers().empty());
    FreeClosedWindows();

    // Two elements, OK without a click: both lose their set.
    dialog = Open({d1, d2});
    dialog->BitBtn1->click();
    EXPECT_EQ(d1->velocityDepProperties, nullptr);
    EXPECT_EQ(d2->velocityDepProperties, nullptr);
    EXPECT_TRUE(first->GetElementObservers().empty());
    FreeClosedWindows();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AssignVDPFormTest, NoSetOrNoElementChangesNothing)
{
    // No set defined: an empty list, and OK leaves the element alone.
    QPointer<TAssignVDPForm> dialog = Open({d1});
    EXPECT_EQ(dialog->CheckListBox1->count(), 0);
    dialog->BitBtn1->click();
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());

    // No element: "empty ", then OK closes with nothing assigned.
    VelocityDepProperties* set = Set("VD1");
    dialog = Open({});
    EXPECT_EQ(ui.messages, Strings{"empty "});
    Click(dialog->CheckListBox1, 0);
    dialog->BitBtn1->click();
    EXPECT_TRUE(set->GetElementObservers().empty());
    FreeClosedWindows();
}

// Sanitizer: an element deleted, or a model emptied, while the dialog is open is never touched.
TEST_F(AssignVDPFormTest, ElementsGoneBeforeOkAreLeftAlone)
{
    d1->SetVelocityDepProperties(Set("VD1"));
    VelocityDepProperties* second = Set("VD2");
    QPointer<TAssignVDPForm> dialog = Open({d1, d2});
    ElementDB::Instance()->DeleteLineElements({d1});
    VelocityDepProperties* kept = d1->velocityDepProperties;
    Click(dialog->CheckListBox1, 1);
    dialog->BitBtn1->click();
    EXPECT_EQ(d1->velocityDepProperties, kept);
    EXPECT_EQ(second->GetElementObservers(), std::vector<LineElement*>{d2});
    FreeClosedWindows();

    // The model emptied: the elements are destroyed; a set of the same tag is defined again.
    dialog = Open({d2});
    ModelFile::ClearModel(session);
    Set("VD1");
    Set("VD2");
    Click(dialog->CheckListBox1, 0);
    dialog->BitBtn1->click();
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(VelocityDepPropertiesFactory::Instance()->Sets().front()->GetElementObservers().empty());
}

// ---- Rigid diaphragms ----

// A floor at Y = 3 on the grid X 0 5, Z 0 4, seen from above (view plane type 1, grid line 2):
// corners F1 (0,3,0), F2 (5,3,0), F3 (5,3,4), F4 (0,3,4); F5 (2,3,2) and F6 (3,3,2) already in
// diaphragm "Full"; G1 (0,0,0) below the floor. "Floor" is an empty diaphragm.
class AssignConstraintFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 5}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 4}}};
        f1 = MakeNode("F1", 0, 3, 0);
        f2 = MakeNode("F2", 5, 3, 0);
        f3 = MakeNode("F3", 5, 3, 4);
        f4 = MakeNode("F4", 0, 3, 4);
        f5 = MakeNode("F5", 2, 3, 2);
        f6 = MakeNode("F6", 3, 3, 2);
        g1 = MakeNode("G1", 0, 0, 0);
        NodeDB::Instance()->SetViewPlane(ViewPlaneZX, 2);
        constraints = ConstraintDB::Instance();
        full = constraints->CreateConstraint("Full");
        f5->SetConstraint(full);
        f6->SetConstraint(full);
        floor = constraints->CreateConstraint("Floor");
    }
    QPointer<TAssignConstraintForm> Open(const std::vector<Node*>& nodes)
    {
        auto* dialog = new TAssignConstraintForm(context);
        dialog->SetNodes(nodes);
        dialog->show();
        return dialog;
    }

    ConstraintDB* constraints = nullptr;
    Constraint *full = nullptr, *floor = nullptr;
    Node *f1 = nullptr, *f2 = nullptr, *f3 = nullptr, *f4 = nullptr, *f5 = nullptr, *f6 = nullptr, *g1 = nullptr;
};

TEST_F(AssignConstraintFormTest, ThreeHandedNodesJoinWithTheFirstAsMaster)
{
    QPointer<TAssignConstraintForm> dialog = Open({f2, f3, f4});
    EXPECT_EQ(dialog->ComboBox1->currentText(), QString("F2"));
    EXPECT_EQ(dialog->ComboBox1->count(), 3);
    // "Full" has its nodes: greyed, a click does not tick it.
    Click(dialog->CheckListBox1, 0);
    EXPECT_TRUE(Checked(dialog->CheckListBox1).empty());
    Click(dialog->CheckListBox1, 1);
    EXPECT_EQ(Checked(dialog->CheckListBox1), Strings{"Floor"});
    g1->dofFlags = Flags(6, R);
    f2->dofFlags = Flags(6, R);

    dialog->BitBtn1->click();
    EXPECT_EQ(floor->nodes, (std::vector<Node*>{f2, f3, f4}));
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Do you want to restrain the DOFs(UY, RX, RZ) of the master node?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_EQ(f2->dofFlags, (Flags{F, R, F, R, F, R}));
    EXPECT_EQ(f3->dofFlags, (Flags{F, F, F, F, F, F}));
    EXPECT_EQ(context.calls, (Strings{"EnableSaveButton", "ClearSelection", "RepaintViews"}));
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(AssignConstraintFormTest, OneHandedNodeStandsForTheFloor)
{
    // The greyed "Full" as the current item still takes the nodes; every free floor node joins.
    QPointer<TAssignConstraintForm> dialog = Open({f3});
    dialog->CheckListBox1->setCurrentRow(0);
    dialog->BitBtn1->click();
    EXPECT_EQ(full->nodes.size(), 6U);
    EXPECT_EQ(full->nodes[0], f5);
    EXPECT_EQ(g1->constraint, nullptr);
    EXPECT_TRUE(floor->nodes.empty());
    FreeClosedWindows();
}

TEST_F(AssignConstraintFormTest, NothingChangesWithoutMasterOrConstraintButOkCloses)
{
    struct Case {
        const char* what;
        QString master;
        int row;
    };
    for (const Case& c : {Case{"unknown master", "X9", 1}, Case{"no constraint", "F2", -1}}) {
        QPointer<TAssignConstraintForm> dialog = Open({f2, f3});
        dialog->ComboBox1->setEditText(c.master);
        dialog->CheckListBox1->setCurrentRow(c.row);
        dialog->BitBtn1->click();
        EXPECT_TRUE(floor->nodes.empty()) << c.what;
        EXPECT_TRUE(ui.questions.empty()) << c.what;
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull()) << c.what;
    }

    // A node off the floor typed as master becomes the master.
    QPointer<TAssignConstraintForm> dialog = Open({f2, f3});
    dialog->ComboBox1->setEditText("G1");
    Click(dialog->CheckListBox1, 1);
    dialog->BitBtn1->click();
    EXPECT_EQ(floor->nodes, (std::vector<Node*>{g1, f2, f3}));
    FreeClosedWindows();
}

// Sanitizer: a handed node removed before OK does not join.
TEST_F(AssignConstraintFormTest, NodesGoneBeforeOkDoNotJoin)
{
    QPointer<TAssignConstraintForm> dialog = Open({f1, f2, f4});
    NodeDB::Instance()->RemoveNode(f4);
    Click(dialog->CheckListBox1, 1);
    dialog->BitBtn1->click();
    EXPECT_EQ(floor->nodes, (std::vector<Node*>{f1, f2}));
    EXPECT_EQ(f4->constraint, nullptr);
    FreeClosedWindows();
}

// ---- Elements at a double node ----

// Prime node P (0,3,0) with beam B1 to N2 (5,3,0) and column C1 from N0 (0,0,0); its secondary
// node S at the same place with truss T1 to N3 (0,3,4).
class ArrangeSecondaryNodeFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        p = MakeNode("P", 0, 3, 0);
        Node* n2 = MakeNode("N2", 5, 3, 0);
        Node* n0 = MakeNode("N0", 0, 0, 0);
        Node* n3 = MakeNode("N3", 0, 3, 4);
        s = MakeNode("S", 0, 3, 0, false);
        b1 = Line(kBeamColumn, "B1", p, n2);
        c1 = Line(kBeamColumn, "C1", n0, p);
        t1 = Line(kTruss, "T1", s, n3);
    }
    QPointer<TArrangeSecondaryNodeForm> Open()
    {
        auto* dialog = new TArrangeSecondaryNodeForm(context);
        dialog->SetNodePair(p, s);
        dialog->Fill();
        dialog->show();
        return dialog;
    }
    static Strings Row(const QTableWidget* grid, int row)
    {
        Strings cells;
        for (int c = 0; c < 4; ++c) cells.push_back(grid->item(row, c) ? grid->item(row, c)->text().toStdString() : "");
        return cells;
    }

    Node *p = nullptr, *s = nullptr;
    LineElement *b1 = nullptr, *c1 = nullptr, *t1 = nullptr;
};

TEST_F(ArrangeSecondaryNodeFormTest, GridListsBothNodesElementsAndFlipsByDoubleClick)
{
    QPointer<TArrangeSecondaryNodeForm> dialog = Open();
    QTableWidget* grid = dialog->StringGrid1;
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(Row(grid, 0), (Strings{"Type", "Tag", "P", "S"}));
    EXPECT_EQ(Row(grid, 1), (Strings{"BeamColumn", "B1", "Y", "N"}));
    EXPECT_EQ(Row(grid, 2), (Strings{"BeamColumn", "C1", "Y", "N"}));
    EXPECT_EQ(Row(grid, 3), (Strings{"Truss", "T1", "N", "Y"}));

    // A row flipped twice is as it was; a click outside the node columns does nothing.
    emit grid->cellDoubleClicked(1, 2);
    EXPECT_EQ(Row(grid, 1), (Strings{"BeamColumn", "B1", "N", "Y"}));
    emit grid->cellDoubleClicked(1, 2);
    emit grid->cellDoubleClicked(1, 1);
    EXPECT_EQ(Row(grid, 1), (Strings{"BeamColumn", "B1", "Y", "N"}));

    // The secondary node's heading moves every row; Cancel to the question keeps the dialog.
    emit grid->cellDoubleClicked(0, 3);
    EXPECT_EQ(Row(grid, 2), (Strings{"BeamColumn", "C1", "N", "Y"}));
    ui.answers = {false};
    dialog->BitBtn1->click();
    EXPECT_EQ(b1->nodeI, p);
    EXPECT_TRUE(context.calls.empty());
    dialog->BitBtn1->click();
    EXPECT_EQ(ui.questions.back().text, "Do you want to modify these elements?");
    EXPECT_EQ(b1->nodeI, s);
    EXPECT_EQ(c1->nodeJ, s);
    EXPECT_EQ(t1->nodeI, s);
    EXPECT_TRUE(p->lineElements.empty());
    EXPECT_EQ(s->lineElements.size(), 3U);
    EXPECT_EQ(context.calls, (Strings{"ClearSelection", "RepaintViews"}));
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

// Sanitizer: an element deleted while the dialog is open stays as it is; a model emptied leaves
// nothing to move.
TEST_F(ArrangeSecondaryNodeFormTest, ElementsGoneBeforeOkAreLeftAlone)
{
    QPointer<TArrangeSecondaryNodeForm> dialog = Open();
    emit dialog->StringGrid1->cellDoubleClicked(0, 2);
    ElementDB::Instance()->DeleteLineElements({t1});
    dialog->BitBtn1->click();
    EXPECT_EQ(t1->nodeI, s);
    FreeClosedWindows();

    dialog = Open();
    emit dialog->StringGrid1->cellDoubleClicked(0, 3);
    ModelFile::ClearModel(session);
    dialog->BitBtn1->click();
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
