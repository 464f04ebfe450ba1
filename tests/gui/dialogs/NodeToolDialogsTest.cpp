// The dialogs that re-attach elements at double nodes, edit a diaphragm's nodes and show one
// node; each also on objects deleted while it is open.
#include "dialogs/TPointDataForm.h"
#include "dialogs/TQuickRearrangeNodesForm.h"
#include "dialogs/TRearrangeConstraintForm.h"
#include "dialogs/support/ListItems.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

std::string Text(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().toStdString() : "";
}

Strings Column(const QTableWidget* grid, int column)
{
    Strings cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells.push_back(Text(grid, r, column));
    return cells;
}

Strings Names(const std::vector<Node*>& nodes)
{
    Strings names;
    for (const Node* node : nodes) names.push_back(node->name);
    return names;
}

// ---- Quick rearrangement ----

// A prime node P and a secondary node S at (0,3,0) in the X-Y plane at Z = 0 (the view plane):
// beam B1 to (5,3,0) on S, column C1 from (0,0,0) on P, brace R1 to (4,0,0) on S, panel Q1 with
// its first corner on S, and beam T1 along Z to (0,3,4), off the plane, on S.
class QuickRearrangeNodesFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        p = MakeNode("P", 0, 3, 0);
        s = MakeNode("S", 0, 3, 0, false);
        Node* n2 = MakeNode("N2", 5, 3, 0);
        b1 = Line(kBeamColumn, "B1", s, n2);
        c1 = Line(kBeamColumn, "C1", MakeNode("N0", 0, 0, 0), p);
        r1 = Line(kTruss, "R1", s, MakeNode("N4", 4, 0, 0));
        q1 = Panel("Q1", s, n2, MakeNode("N5", 5, 6, 0), MakeNode("N6", 0, 6, 0));
        t1 = Line(kBeamColumn, "T1", s, MakeNode("N7", 0, 3, 4));
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    }
    QPointer<TQuickRearrangeNodesForm> Open()
    {
        auto* dialog = new TQuickRearrangeNodesForm(context);
        dialog->SetNodePairs({{p, s}});
        dialog->show();
        return dialog;
    }
    // The nodes B1's first end, C1's second end, R1's first end, Q1's first corner and T1's
    // first end hang on.
    Strings Ends() const
    {
        return {b1->nodeI->name, c1->nodeJ->name, r1->nodeI->name, q1->nodes[0]->name, t1->nodeI->name};
    }

    Node *p = nullptr, *s = nullptr;
    LineElement *b1 = nullptr, *c1 = nullptr, *r1 = nullptr, *t1 = nullptr;
    PanelElement* q1 = nullptr;
};

TEST_F(QuickRearrangeNodesFormTest, GridStartsOnThePrimeNodeAndDoubleClicksKeepOneMarkPerRow)
{
    QPointer<TQuickRearrangeNodesForm> dialog = Open();
    QTableWidget* grid = dialog->StringGrid1;
    EXPECT_EQ(dialog->windowTitle().toStdString(), "QuickRearrangeNodesForm");
    EXPECT_EQ(Column(grid, 0), (Strings{"Type", "Beam", "Column", "Brace", "Panel"}));
    EXPECT_EQ(Text(grid, 0, 1), "Prime node");
    EXPECT_EQ(Text(grid, 0, 2), "Secondary node");
    EXPECT_TRUE(dialog->CheckBox1->isChecked());

    struct Click {
        int row, column;
        Strings prime;  // column 1, rows 1 to 4, after the click
    };
    const Click clicks[] = {
        {0, 2, {"N", "N", "N", "N"}},  // the secondary heading: every row
        {2, 1, {"N", "Y", "N", "N"}},  // a row's prime cell flips it
        {2, 2, {"N", "N", "N", "N"}},  // its secondary cell flips it back
        {0, 0, {"N", "N", "N", "N"}},  // the type heading: nothing
        {3, 0, {"N", "N", "N", "N"}},  // a type cell: nothing
        {0, 1, {"Y", "Y", "Y", "Y"}},  // the prime heading: every row
        {4, 2, {"Y", "Y", "Y", "N"}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(testing::Message() << click.row << "," << click.column);
        emit grid->cellDoubleClicked(click.row, click.column);
        const Strings prime = Column(grid, 1);
        const Strings secondary = Column(grid, 2);
        EXPECT_EQ(Strings(prime.begin() + 1, prime.end()), click.prime);
        for (int r = 1; r < 5; ++r) EXPECT_NE(prime[r], secondary[r]);
    }
}

// Ends differing by 0.00005 count as level or plumb; the beam test comes first.
TEST_F(QuickRearrangeNodesFormTest, KindIsBeamThenColumnThenBraceByATenThousandth)
{
    struct Case {
        const char* what;
        float x, y, z;  // the second end; the first is at the origin
        TQuickRearrangeNodesForm::Row kind;
    };
    const Case cases[] = {
        {"level within 0.00005, 3 along X", 3, 0.00005F, 0, TQuickRearrangeNodesForm::kBeam},
        {"plumb within 0.00005 in X and Z", 0.00005F, 3, 0.00005F, TQuickRearrangeNodesForm::kColumn},
        {"no length", 0, 0, 0, TQuickRearrangeNodesForm::kBeam},
        {"rising 3, leaning 0.5 along Z", 0.00005F, 3, 0.5F, TQuickRearrangeNodesForm::kBrace},
        {"rising 0.0002 over 3", 3, 0.0002F, 0, TQuickRearrangeNodesForm::kBrace},
    };
    Node* origin = MakeNode("O", 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineElement element(kBeamColumn, origin, MakeNode("E" + std::to_string(madeNodes), c.x, c.y, c.z));
        EXPECT_EQ(TQuickRearrangeNodesForm::KindOf(element), c.kind);
    }
}

TEST_F(QuickRearrangeNodesFormTest, OkHangsEachKindOnTheChosenNode)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks;
        bool inPlane;
        Strings ends;  // B1, C1, R1, Q1, T1
    };
    const Case cases[] = {
        {"default: the prime node", {}, true, {"P", "P", "P", "P", "S"}},
        {"secondary heading", {{0, 2}}, true, {"S", "S", "S", "S", "S"}},
        {"only columns on the secondary node", {{2, 1}}, true, {"P", "S", "P", "P", "S"}},
        {"off the view plane too", {}, false, {"P", "P", "P", "P", "P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<TQuickRearrangeNodesForm> dialog = Open();
        for (const auto& [row, column] : c.clicks) emit dialog->StringGrid1->cellDoubleClicked(row, column);
        dialog->CheckBox1->setChecked(c.inPlane);
        dialog->BitBtn1->click();
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(Ends(), c.ends);
        // Each element is listed once, by the node it hangs on.
        EXPECT_EQ(p->lineElements.size() + s->lineElements.size(), 4U);
        EXPECT_EQ(p->panelElements.size() + s->panelElements.size(), 1U);
    }
    // No repaint, no selection cleared.
    EXPECT_TRUE(context.calls.empty());

    // Cancel moves nothing.
    QPointer<TQuickRearrangeNodesForm> dialog = Open();
    emit dialog->StringGrid1->cellDoubleClicked(0, 2);
    dialog->BitBtn2->click();
    EXPECT_EQ(Ends(), (Strings{"P", "P", "P", "P", "P"}));
}

// Sanitizer: nodes deleted or a model emptied while the dialog is open are not used by OK.
TEST_F(QuickRearrangeNodesFormTest, PairsGoneBeforeOkAreLeftAlone)
{
    QPointer<TQuickRearrangeNodesForm> dialog = Open();
    ModelFile::ClearModel(session);
    dialog->BitBtn1->click();
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

// ---- Constraint data ----

// Constraint C with master N1 and slaves N3, N2 on the level Y = 3; constraint D with N6 and N7
// on it too; N4 free on the level, N9 free above it.
class RearrangeConstraintFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        n1 = MakeNode("N1", 0, 3, 0);
        n2 = MakeNode("N2", 5, 3, 0);
        n3 = MakeNode("N3", 0, 3, 5);
        n4 = MakeNode("N4", 5, 3, 5);
        n6 = MakeNode("N6", 10, 3, 0);
        n7 = MakeNode("N7", 10, 3, 5);
        n9 = MakeNode("N9", 0, 6, 0);
        c = ConstraintDB::Instance()->CreateConstraint("C");
        d = ConstraintDB::Instance()->CreateConstraint("D");
        for (Node* node : {n1, n3, n2}) node->SetConstraint(c);
        for (Node* node : {n6, n7}) node->SetConstraint(d);
    }
    QPointer<TRearrangeConstraintForm> Open(Constraint* constraint)
    {
        auto* dialog = new TRearrangeConstraintForm(context);
        dialog->SetConstraint(constraint);
        dialog->show();
        return dialog;
    }

    Node *n1 = nullptr, *n2 = nullptr, *n3 = nullptr, *n4 = nullptr, *n6 = nullptr, *n7 = nullptr, *n9 = nullptr;
    Constraint *c = nullptr, *d = nullptr;
};

TEST_F(RearrangeConstraintFormTest, ShowsMasterSortedSlavesAndTheLevelsNodes)
{
    QPointer<TRearrangeConstraintForm> dialog = Open(c);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Constraint Data");
    EXPECT_EQ(dialog->Edit_Tag->text().toStdString(), "C");
    EXPECT_EQ(dialog->Edit1->text().toStdString(), "N1");
    EXPECT_EQ(Items(dialog->ListBox1), (Strings{"N2", "N3"}));
    EXPECT_EQ(Items(dialog->ComboBox1), (Strings{"N1", "N2", "N3", "N4", "N6", "N7"}));
    emit dialog->ListBox1->itemDoubleClicked(dialog->ListBox1->item(1));
    EXPECT_EQ(dialog->ComboBox1->currentText().toStdString(), "N3");
    dialog->close();

    // A constraint of one node fills nothing.
    n2->ClearConstraint();
    n3->ClearConstraint();
    dialog = Open(c);
    EXPECT_TRUE(dialog->Edit_Tag->text().isEmpty() && dialog->Edit1->text().isEmpty());
    EXPECT_EQ(dialog->ComboBox1->count(), 0);
    EXPECT_EQ(dialog->ListBox1->count(), 0);
}

TEST_F(RearrangeConstraintFormTest, AddAndRemoveActAtOnceWithTheirMessages)
{
    QPointer<TRearrangeConstraintForm> dialog = Open(c);
    struct Step {
        bool add;
        const char* name;
        Strings messages;  // shown by this step
        Strings slaves;    // listed after it
        Strings nodes;     // the constraint's, in the order attached
    };
    const Strings before{"N1", "N3", "N2"};
    const Step steps[] = {
        {true, "N1", {"Unavailable! NODE: N1 Belongs to CONSTRAINT: C"}, {"N2", "N3"}, before},
        {true, "N6", {"Unavailable! NODE: N6 Belongs to CONSTRAINT: D"}, {"N2", "N3"}, before},
        {true, "N2", {}, {"N2", "N3"}, before},
        {true, "NONE", {}, {"N2", "N3"}, before},
        {true, "N9", {"Add a node to this constraint successfully!"}, {"N2", "N3", "N9"}, {"N1", "N3", "N2", "N9"}},
        {false, "N1", {}, {"N2", "N3", "N9"}, {"N1", "N3", "N2", "N9"}},
        {false, "N4", {}, {"N2", "N3", "N9"}, {"N1", "N3", "N2", "N9"}},
        {false, "N9", {"Remove the node form this constraint successfully!"}, {"N2", "N3"}, before},
        {false, "N3", {"Remove the node form this constraint successfully!"}, {"N2"}, {"N1", "N2"}},
        {false, "N2", {"Remove the node form this constraint successfully!"}, {}, {"N1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.add ? "add " : "remove ") + step.name);
        ui.messages.clear();
        dialog->ComboBox1->setEditText(step.name);
        (step.add ? dialog->BitBtn3 : dialog->BitBtn4)->click();
        EXPECT_EQ(ui.messages, step.messages);
        EXPECT_EQ(Items(dialog->ListBox1), step.slaves);
        EXPECT_EQ(Names(c->nodes), step.nodes);
    }
    // The master stays after its last slave went.
    EXPECT_EQ(dialog->Edit1->text().toStdString(), "N1");
    EXPECT_EQ(n1->constraint, c);
    EXPECT_EQ(n2->constraint, nullptr);
    EXPECT_EQ(n9->constraint, nullptr);
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(RearrangeConstraintFormTest, ResetAsksThenFreesEveryNodeAndKeepsTheConstraint)
{
    QPointer<TRearrangeConstraintForm> dialog = Open(c);
    ui.answers = {false};
    dialog->SpeedButton4->click();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Reset this ConstrintC?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_EQ(c->nodes.size(), 3U);
    EXPECT_TRUE(ui.messages.empty());

    dialog->SpeedButton4->click();
    EXPECT_EQ(ui.messages, Strings{"Done!"});
    EXPECT_TRUE(c->nodes.empty());
    for (const Node* node : {n1, n2, n3}) EXPECT_EQ(node->constraint, nullptr);
    EXPECT_EQ(ConstraintDB::Instance()->FindConstraint("C"), c);
    EXPECT_TRUE(dialog->Edit_Tag->text().isEmpty() && dialog->Edit1->text().isEmpty());
    EXPECT_EQ(dialog->ComboBox1->count(), 0);
    EXPECT_EQ(dialog->ListBox1->count(), 0);

    // A node added now is the master; the edits stay empty. A former node joins another one.
    dialog->ComboBox1->setEditText("N3");
    dialog->BitBtn3->click();
    EXPECT_EQ(Names(c->nodes), Strings{"N3"});
    EXPECT_EQ(dialog->ListBox1->count(), 0);
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    QPointer<TRearrangeConstraintForm> other = Open(d);
    other->ComboBox1->setEditText("N1");
    other->BitBtn3->click();
    EXPECT_EQ(n1->constraint, d);
    EXPECT_EQ(ui.messages.back(), "Add a node to this constraint successfully!");
}

// Sanitizer: a constraint the store no longer lists, or a model emptied, is not touched.
TEST_F(RearrangeConstraintFormTest, ConstraintGoneFromTheStoreIsDropped)
{
    QPointer<TRearrangeConstraintForm> dialog = Open(c);
    c->ClearNodes();
    ConstraintDB::Instance()->RemoveConstraint("C");
    ASSERT_EQ(ConstraintDB::Instance()->FindConstraint("C"), nullptr);
    dialog->ComboBox1->setEditText("N4");
    dialog->BitBtn3->click();
    dialog->SpeedButton4->click();
    EXPECT_EQ(n4->constraint, nullptr);
    EXPECT_TRUE(ui.messages.empty() && ui.questions.empty());
    EXPECT_EQ(dialog->ListBox1->count(), 0);

    QPointer<TRearrangeConstraintForm> second = Open(d);
    ModelFile::ClearModel(session);
    second->ComboBox1->setEditText("N7");
    second->BitBtn4->click();
    EXPECT_TRUE(ui.messages.empty());
}

// ---- Node inspector ----

class PointDataFormTest : public AssignmentFixture {
protected:
    QPointer<TPointDataForm> Open(Node* node)
    {
        auto* dialog = new TPointDataForm(context);
        dialog->SetCurrentNode(node);
        dialog->show();
        return dialog;
    }
    static int Item(const TPointDataForm& dialog, int dof) { return dialog.RestraintGroups[dof]->ItemIndex(); }
    static QColor Colour(const TPointDataForm& dialog, int dof)
    {
        return dialog.RestraintGroups[dof]->palette().color(QPalette::Window);
    }
};

TEST_F(PointDataFormTest, ShowsEveryPageOfTheNode)
{
    MakeNode("N1", 0, 0, 0);
    Node* node = MakeNode("N7", 1.5F, 3, 0.005F);
    node->dofFlags = {Node::kRestrained, Node::kIdenticalTo, Node::kIdenticalTo,
                      Node::kFree,       Node::kRestrained,  Node::kFree};
    node->linkedNodeNames = {"", "N1", "GONE", "", "", ""};
    node->lumpedMass = {2.5, 2.5, 0, 0, 0, 0.5};
    node->springs = {{"Kux", 250.0F}, {"Kuyux", 7.0F}, {"Kuxuy", 5.0F}, {"Kry", 1e12F}};
    node->nodalLoads = {{"LIVE", {1500, 0, -2.5, 0, 0, 1e-4}}, {"DEAD", {1, 2, 3, 4, 5, 6}}};
    node->resultValues.assign(19, 0.0);
    for (int i = 0; i < 19; ++i) node->resultValues[i] = i;
    QPointer<TPointDataForm> dialog = Open(node);

    EXPECT_EQ(dialog->windowTitle().toStdString(), "Node : N7");
    EXPECT_EQ(dialog->LabeledEdit1->text().toStdString(), "N7");
    EXPECT_EQ(dialog->LabeledEdit2->text().toStdString(), "2");
    EXPECT_EQ(dialog->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Column(dialog->StringGrid1, 0), (Strings{"X", "Y", "Z"}));
    EXPECT_EQ(Column(dialog->StringGrid1, 1), (Strings{"1.5", "3.", "5.000E-03"}));

    // Restrained, identical to N1, identical to a node that is gone (Active), free.
    const int items[] = {2, 1, 0, 0, 2, 0};
    const QColor teal(0, 128, 128), olive(128, 128, 0), maroon(128, 0, 0);
    const QColor colours[] = {maroon, olive, teal, teal, maroon, teal};
    for (int dof = 0; dof < 6; ++dof) {
        SCOPED_TRACE(dof);
        EXPECT_EQ(Item(*dialog, dof), items[dof]);
        EXPECT_EQ(Colour(*dialog, dof), colours[dof]);
        EXPECT_EQ(dialog->PartnerBoxes[dof]->isEnabledTo(dialog->RestraintPage), dof == 1);
    }
    EXPECT_EQ(dialog->PartnerBoxes[1]->currentText().toStdString(), "N1");
    EXPECT_TRUE(dialog->PartnerBoxes[2]->currentText().isEmpty());
    EXPECT_FALSE(dialog->RestraintPage->isEnabled());
    EXPECT_EQ(dialog->RestraintGroups[0]->title().toStdString(), "[UX] Translation in X direction");

    EXPECT_EQ(Column(dialog->StringGrid3, 0), (Strings{"UX", "UY", "UZ", "RX", "RY", "RZ"}));
    EXPECT_EQ(Column(dialog->StringGrid3, 1), (Strings{"2.5", "2.5", "0.", "0.", "0.", "0.5"}));

    // Six diagonal keys, then the coupling keys in key order: 6 + 2 rows.
    EXPECT_EQ(Column(dialog->StringGrid4, 0), (Strings{"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz", "Kuxuy", "Kuyux"}));
    EXPECT_EQ(Column(dialog->StringGrid4, 1), (Strings{"250.", "0.", "0.", "0.", "1.000E+12", "0.", "5.", "7."}));

    // Both cases listed in name order, the last shown; choosing DEAD shows DEAD.
    EXPECT_EQ(Items(dialog->ComboBox2), (Strings{"DEAD", "LIVE"}));
    EXPECT_EQ(dialog->ComboBox2->currentText().toStdString(), "LIVE");
    EXPECT_EQ(Column(dialog->StringGrid2, 0)[0], "Force in X direction");
    EXPECT_EQ(Column(dialog->StringGrid2, 1), (Strings{"1500.", "0.", "-2.5", "0.", "0.", "1.000E-04"}));
    dialog->ComboBox2->setCurrentIndex(0);
    EXPECT_EQ(Column(dialog->StringGrid2, 1), (Strings{"1.", "2.", "3.", "4.", "5.", "6."}));

    // The displacements, velocities and accelerations of the step; the time is not shown.
    EXPECT_TRUE(dialog->PageControl1->isTabVisible(dialog->PageControl1->indexOf(dialog->ResultsPage)));
    const QTableWidget* results = dialog->ResultStringGrid;
    EXPECT_EQ(Text(results, 0, 1), "UX");
    EXPECT_EQ(Column(results, 0),
              (Strings{" ", "[1] Relative Displacement", "[2] Relative Velocity", "[3] Relative Acceleration"}));
    EXPECT_EQ(Text(results, 1, 1), "1.");
    EXPECT_EQ(Text(results, 2, 1), "7.");
    EXPECT_EQ(Text(results, 3, 6), "18.");
    EXPECT_TRUE(ui.messages.empty());
}

// A typed name that is no load case of the node shows no values and adds no case to the node.
TEST_F(PointDataFormTest, TypedLoadCaseNameAddsNothingToTheNode)
{
    Node* node = MakeNode("N1", 0, 0, 0);
    node->nodalLoads = {{"DEAD", {1, 2, 3, 4, 5, 6}}};
    QPointer<TPointDataForm> dialog = Open(node);
    dialog->ComboBox2->setEditText("WIND");
    EXPECT_EQ(node->nodalLoads.size(), 1U);
    EXPECT_EQ(Column(dialog->StringGrid2, 1), (Strings{"", "", "", "", "", ""}));
    dialog->ComboBox2->setEditText("DEAD");
    EXPECT_EQ(Column(dialog->StringGrid2, 1)[2], "3.");

    // Sanitizer: the node gone with the model is not read.
    ModelFile::ClearModel(session);
    dialog->ComboBox2->setEditText("WIND");
    dialog->ComboBox2->setEditText("DEAD");
    EXPECT_EQ(Column(dialog->StringGrid2, 1)[2], "");
}

TEST_F(PointDataFormTest, UnnamedNodeWithoutMassSpringsLoadsOrResults)
{
    Node* node = MakeNode("", 0, 0, 0);
    QPointer<TPointDataForm> dialog = Open(node);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Node : ");
    EXPECT_EQ(dialog->LabeledEdit1->text().toStdString(), "Unnamed");
    EXPECT_EQ(Column(dialog->StringGrid3, 1), Strings(6, "0."));
    EXPECT_EQ(Column(dialog->StringGrid4, 0), (Strings{"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"}));
    EXPECT_EQ(Column(dialog->StringGrid4, 1), Strings(6, "0."));
    EXPECT_EQ(dialog->ComboBox2->count(), 0);
    EXPECT_FALSE(dialog->PageControl1->isTabVisible(dialog->PageControl1->indexOf(dialog->ResultsPage)));
    for (int dof = 0; dof < 6; ++dof) EXPECT_EQ(Item(*dialog, dof), 0);
    dialog->BitBtn1->click();
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
