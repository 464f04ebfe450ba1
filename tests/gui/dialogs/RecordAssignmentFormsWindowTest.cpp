// The record and group assignment dialogs opened from the main window's commands: each gets the
// selection of the moment, and the group dialogs leave the chosen group shown in colour.
#include "dialogs/TAssignRecordForms.h"
#include "main/support/MainFormFixture.h"
#include "model/EnergyGpDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/JointElementPropertiesFactory.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Drives the assignment dialogs through a TMainForm instead of a bare dialog context. The fixture
// puts one beam-column and one joint element on the same two nodes. Each test then fills the
// form's selection lists, runs a command, fetches the resulting window by class name through
// OpenDialog, ticks a row and presses OK. Results are read back from the elements and the form.
// The group and property stores are singletons shared by the tests, so they are emptied on both
// sides of each one.
class RecordAssignmentWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The tests address records by index and check list counts, so a record left by an earlier
        // test would shift rows and break both.
        EnergyGpDB::Instance()->Clear();
        JointElementPropertiesFactory::Instance()->Clear();
        Register<TAssignEnergyGroupForm>();
        Register<TAssignJEPForm>();
        Node* a = MakeNode("A", 0, 0, 0);
        Node* b = MakeNode("B", 5, 0, 0);
        auto line = std::make_unique<LineElement>(kBeamColumn, a, b);
        line->name = "B1";
        beam = ElementDB::Instance()->AdoptLineElement(std::move(line));
        joint = ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(a, b));
    }
    void TearDown() override
    {
        EnergyGpDB::Instance()->Clear();
        JointElementPropertiesFactory::Instance()->Clear();
        MainFormTest::TearDown();
    }

    // Both pointers only observe: ownership moved into ElementDB when the elements were adopted.
    LineElement* beam = nullptr;
    JointElement* joint = nullptr;
};

TEST_F(RecordAssignmentWindowTest, CommandsOpenTheDialogsOnTheSelectionAndOkShowsTheChosenGroup)
{
    EnergyGpDB::Instance()->AddGroup("G1");
    EnergyGpDB::Instance()->AddGroup("G2");
    // Groups keep the order they were added in, so index 1 is G2, matching row 1 of the dialog's
    // list ticked below.
    AbsGroup* g2 = EnergyGpDB::Instance()->groups[1];
    JointElementPropertiesFactory::Instance()->Add(new JointElementProperties("JP", "JOINT_ELEMENT"));
    TMainForm form;
    form.SelectedLineElements = {beam};
    form.SelectedJointElements = {joint};
    form.AssignEnergyGroupExecute(nullptr);
    auto* groups = dynamic_cast<TAssignEnergyGroupForm*>(form.OpenDialog(TAssignEnergyGroupForm::ClassName));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->LineElements, std::vector<LineElement*>{beam});
    EXPECT_EQ(groups->JointElements, std::vector<JointElement*>{joint});
    ASSERT_EQ(groups->CheckListBox1->count(), 2);

    // Runs while the group dialog is still open and before any OK, because OK empties the
    // selection this command reads.
    form.AssignJEPActionExecute(nullptr);
    auto* joints = dynamic_cast<TAssignJEPForm*>(form.OpenDialog(TAssignJEPForm::ClassName));
    ASSERT_NE(joints, nullptr);
    EXPECT_EQ(joints->JointElements, std::vector<JointElement*>{joint});
    ASSERT_EQ(joints->CheckListBox1->count(), 1);

    groups->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    groups->BitBtn1->click();
    EXPECT_EQ(beam->energyGroup, g2);
    EXPECT_EQ(joint->energyGroup, g2);
    EXPECT_EQ(form.ShownGroups, std::vector<AbsGroup*>{g2});
    // OK clears the form's own selection, so a further command would need a new one.
    EXPECT_TRUE(form.SelectedLineElements.empty());

    // Emptying the model closes the dialog still open.
    QPointer<QWidget> open = joints;
    form.CloseAllExecute(nullptr);
    // No event loop runs here, so deferred deletions must be delivered by hand before the QPointer
    // can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

// "Assign Joint Element Properties" used twice, one selection after the other: two windows, each
// keeping its ticks and applying to its own selection; the hidden window made at start serves the
// first use only.
TEST_F(RecordAssignmentWindowTest, EachUseOfAnAssignmentCommandOpensAWindowOfItsOwn)
{
    // The second joint runs from A to C and the fixture's from A to B, so they share a node but
    // remain separate elements.
    Node* c = MakeNode("C", 10, 0, 0);
    Node* a = beam->nodeI;
    JointElement* second = ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(a, c));
    auto* jp1 = new JointElementProperties("JP1", "JOINT_ELEMENT");
    auto* jp2 = new JointElementProperties("JP2", "JOINT_ELEMENT");
    // The order of adding fixes the rows: JP1 is row 0 and JP2 is row 1.
    JointElementPropertiesFactory::Instance()->Add(jp1);
    JointElementPropertiesFactory::Instance()->Add(jp2);
    TMainForm form;
    // The window the program makes hidden at start.
    MainFormDialog* atStart = form.CreateDialog(TAssignJEPForm::ClassName);
    ASSERT_NE(atStart, nullptr);
    atStart->Widget()->hide();

    form.SelectedJointElements = {joint};
    form.AssignJEPActionExecute(nullptr);
    QPointer<TAssignJEPForm> first = dynamic_cast<TAssignJEPForm*>(form.OpenDialog(TAssignJEPForm::ClassName));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.data(), dynamic_cast<TAssignJEPForm*>(atStart));
    first->resize(400, 400);
    ASSERT_TRUE(first->isVisible());
    // Ticked before the second command runs, so the later check shows that opening another window
    // does not reset this one.
    first->CheckListBox1->item(0)->setCheckState(Qt::Checked);  // JP1

    form.SelectedJointElements = {second};
    form.AssignJEPActionExecute(nullptr);
    // With two windows of the class open, the lookup by name now yields the newer one, so the
    // first stays reachable only through its saved pointer.
    QPointer<TAssignJEPForm> next = dynamic_cast<TAssignJEPForm*>(form.OpenDialog(TAssignJEPForm::ClassName));
    ASSERT_FALSE(next.isNull());
    ASSERT_NE(next.data(), first.data());
    next->resize(400, 400);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(first->JointElements, std::vector<JointElement*>{joint});
    EXPECT_EQ(next->JointElements, std::vector<JointElement*>{second});
    EXPECT_EQ(first->CheckListBox1->item(0)->checkState(), Qt::Checked);
    next->CheckListBox1->item(1)->setCheckState(Qt::Checked);  // JP2

    // The newer window is confirmed first. If the windows shared a selection or ticks, the
    // fixture's joint would receive JP2 here instead of staying without properties.
    QTest::mouseClick(next->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(second->properties, jp2);
    EXPECT_EQ(joint->properties, nullptr);
    QTest::mouseClick(first->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(joint->properties, jp1);
    // Checked again because the older window's OK came last and must not overwrite the other
    // joint's set.
    EXPECT_EQ(second->properties, jp2);

    form.CloseAllExecute(nullptr);
    // Delivers the pending deletions while the form, a local, still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
