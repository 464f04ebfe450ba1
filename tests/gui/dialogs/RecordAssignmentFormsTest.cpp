// The record and group assignment dialogs: energy and force groups, joint and panel property
// sets, sections and materials given to the selected elements.
#include "dialogs/TAssignRecordForms.h"

#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/JointElement.h"
#include "records/BCSectionFlyweight.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/SectionFlyweightFactory.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings Ticked(const QListWidget* list)
{
    Strings ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ticked.push_back(list->item(i)->text().toStdString());
    return ticked;
}

// The user ticks or unticks an item's box.
void Tick(QListWidget* list, int row, bool on = true)
{
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

const Strings kRefresh{"EnableSaveButton", "ClearSelection", "RepaintViews"};
const Strings kGroupTail{"ShowGroupsInColour", "ClearSelection", "RepaintViews"};

// A beam-column, a truss and a damper on a bay; a panel and two joint elements beside it.
class RecordAssignmentTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        Node* a = MakeNode("N1", 0, 0, 0);
        Node* b = MakeNode("N2", 6, 0, 0);
        Node* c = MakeNode("N3", 6, 3, 0);
        Node* d = MakeNode("N4", 0, 3, 0);
        beam = Line(kBeamColumn, "B1", d, c);
        truss = Line(kTruss, "T1", a, c);
        damper = Line(kDamper, "D1", b, d);
        panel = Panel("P1", a, b, c, d);
        joint1 = Joint("J1", a, b);
        joint2 = Joint("J2", c, d);
    }
    JointElement* Joint(const std::string& name, Node* i, Node* j)
    {
        auto joint = std::make_unique<JointElement>(i, j);
        joint->name = name;
        return ElementDB::Instance()->AdoptJointElement(std::move(joint));
    }
    // As the main window opens the dialog: the lists as they are, then filled.
    template <class Dialog>
    QPointer<Dialog> Open(const std::vector<LineElement*>& lines, const std::vector<PanelElement*>& panels,
                          const std::vector<JointElement*>& joints)
    {
        auto* dialog = new Dialog(context);
        dialog->SetLineElementList(lines);
        dialog->SetPanelElements(panels);
        dialog->SetJointElements(joints);
        dialog->UpdateCurrentElements();
        dialog->ShowCurrentValues();
        dialog->show();
        return dialog;
    }
    SectionFlyweight* Section(const std::string& tag)
    {
        auto* section = new BCSectionFlyweight(tag, 0.01, 1e-4, 1e-4, 1e-5, 1e-3, 1e-3, 0, 0);
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        return section;
    }

    LineElement *beam = nullptr, *truss = nullptr, *damper = nullptr;
    PanelElement* panel = nullptr;
    JointElement *joint1 = nullptr, *joint2 = nullptr;
};

// ---- Groups ----

TEST_F(RecordAssignmentTest, EnergyGroupsTickTheOneElementsGroupAndOkWritesTheChoiceOrNone)
{
    EnergyGpDB& groups = *EnergyGpDB::Instance();
    for (const char* name : {"G1", "G2", "G3"}) groups.AddGroup(name);
    AbsGroup* g2 = groups.groups[1];
    beam->SetEnergyGroup(g2);
    joint1->SetEnergyGroup(g2);

    // One beam in G2: G2 ticked; OK at once keeps it there and shows G2 alone.
    QPointer<TAssignEnergyGroupForm> dialog = Open<TAssignEnergyGroupForm>({beam}, {}, {});
    EXPECT_EQ(dialog->windowTitle(), "Assign Energy Group");
    EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{"G2"});
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->energyGroup, g2);
    EXPECT_EQ(context.shownGroups, std::vector<AbsGroup*>{g2});
    EXPECT_EQ(context.calls, kGroupTail);
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());

    // Two elements (of two kinds): nothing ticked; OK takes both out of any energy group.
    dialog = Open<TAssignEnergyGroupForm>({beam}, {}, {joint1});
    EXPECT_TRUE(Ticked(dialog->CheckListBox1).empty());
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->energyGroup, nullptr);
    EXPECT_EQ(joint1->energyGroup, nullptr);
    EXPECT_TRUE(g2->lineElements.empty());
    EXPECT_TRUE(g2->jointElements.empty());
    EXPECT_TRUE(context.shownGroups.empty());
    FreeClosedWindows();

    // A single joint element opens with its group ticked as well.
    joint2->SetEnergyGroup(groups.groups[2]);
    dialog = Open<TAssignEnergyGroupForm>({}, {}, {joint2});
    EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{"G3"});
    dialog->BitBtn2->click();
    FreeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordAssignmentTest, ForceGroupsLeaveJointElementsAloneAndFollowTheShownGroupsRule)
{
    ForceGpDB& groups = *ForceGpDB::Instance();
    for (const char* name : {"F1", "F2", "F3"}) groups.AddGroup(name);
    AbsGroup* f1 = groups.groups[0];
    AbsGroup* f3 = groups.groups[2];
    joint1->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("E"));

    // Ticking one item unticks the others; unticking it leaves none ticked and none current.
    QPointer<TAssignForceGroupForm> dialog = Open<TAssignForceGroupForm>({beam}, {panel}, {joint1, joint2});
    EXPECT_EQ(dialog->GroupBox1->title(), "Force Group");
    Tick(dialog->CheckListBox1, 0);
    Tick(dialog->CheckListBox1, 2);
    EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{"F3"});
    Tick(dialog->CheckListBox1, 2, false);
    EXPECT_TRUE(Ticked(dialog->CheckListBox1).empty());
    EXPECT_EQ(dialog->CheckListBox1->currentRow(), -1);

    // Two groups shown before OK: every group of the store is shown afterwards.
    context.shownGroups = {f1, f3};
    Tick(dialog->CheckListBox1, 0);
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->forceGroup, f1);
    EXPECT_EQ(panel->forceGroup, f1);
    EXPECT_EQ(f1->lineElements, std::vector<LineElement*>{beam});
    EXPECT_EQ(f1->panelElements, std::vector<PanelElement*>{panel});
    EXPECT_TRUE(f1->jointElements.empty());
    EXPECT_EQ(joint1->energyGroup->name, "E");
    EXPECT_EQ(context.shownGroups, groups.groups);
    FreeClosedWindows();

    // One group shown and nothing chosen: none is shown afterwards.
    context.shownGroups = {f3};
    dialog = Open<TAssignForceGroupForm>({beam, truss}, {}, {});
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->forceGroup, nullptr);
    EXPECT_TRUE(context.shownGroups.empty());
    FreeClosedWindows();
}

// ---- Property sets and sections ----

// With no item ticked, the highlighted item is the choice; OK enables Save and refreshes.
TEST_F(RecordAssignmentTest, PropertyAndSectionDialogsApplyTheHighlightedItem)
{
    for (const char* tag : {"JP1", "JP2"})
        JointElementPropertiesFactory::Instance()->Add(new JointElementProperties(tag, "JOINT_ELEMENT"));
    for (const char* tag : {"PP1", "PP2"})
        PanelElementPropertiesFactory::Instance()->Add(new PanelElementProperties(tag));
    Section("S1");
    Section("S2");
    struct Case {
        const char* caption;
        const char* second;
        std::function<RecordAssignmentForm*()> open;
        std::function<std::string()> given;
    };
    const std::vector<Case> cases{
        {"Assign Joint Element Properties", "JP2", [&] { return Open<TAssignJEPForm>({}, {}, {joint1}).data(); },
         [&] { return joint1->properties ? joint1->properties->GetTag() : ""; }},
        {"Assign Panel Element Properties", "PP2", [&] { return Open<TAssignPEPForm>({}, {panel}, {}).data(); },
         [&] { return panel->properties ? panel->properties->GetTag() : ""; }},
        {"Assign BeamColumn/Truss Section", "S2", [&] { return Open<TAssignSectionForm>({beam}, {}, {}).data(); },
         [&] { return beam->section ? beam->section->GetTag() : ""; }},
    };
    for (const Case& c : cases) {
        context.calls.clear();
        QPointer<RecordAssignmentForm> dialog = c.open();
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        ASSERT_EQ(dialog->CheckListBox1->count(), 2) << c.caption;
        EXPECT_TRUE(Ticked(dialog->CheckListBox1).empty());
        dialog->CheckListBox1->setCurrentRow(1);
        dialog->BitBtn1->click();
        EXPECT_EQ(c.given(), c.second);
        EXPECT_EQ(context.calls, kRefresh) << c.caption;
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull()) << c.caption;

        // Opened again on the one element: its record is ticked.
        dialog = c.open();
        EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{c.second}) << c.caption;
        dialog->close();
        FreeClosedWindows();
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordAssignmentTest, SectionsSkipDampersAndAnEmptyStoreChangesNothing)
{
    SectionFlyweight* own = Section("DS");
    damper->SetSection(own);
    beam->SetSection(own);
    SectionFlyweightFactory::Instance()->Clear();

    // No section listed: OK leaves every element as it was.
    QPointer<TAssignSectionForm> dialog = Open<TAssignSectionForm>({beam, truss, damper}, {}, {});
    EXPECT_EQ(dialog->CheckListBox1->count(), 0);
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->section, own);
    FreeClosedWindows();

    Section("S1");
    SectionFlyweight* s2 = Section("S2");
    dialog = Open<TAssignSectionForm>({beam, truss, damper}, {}, {});
    // A click ticks the clicked item alone, and clicking it again keeps it ticked.
    emit dialog->CheckListBox1->itemClicked(dialog->CheckListBox1->item(0));
    emit dialog->CheckListBox1->itemClicked(dialog->CheckListBox1->item(1));
    emit dialog->CheckListBox1->itemClicked(dialog->CheckListBox1->item(1));
    EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{"S2"});
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->section, s2);
    EXPECT_EQ(truss->section, s2);
    EXPECT_EQ(damper->section, own);
    FreeClosedWindows();
}

TEST_F(RecordAssignmentTest, PanelPropertiesAreChosenAloneOnlyByADoubleClick)
{
    for (const char* tag : {"PP1", "PP2", "PP3"})
        PanelElementPropertiesFactory::Instance()->Add(new PanelElementProperties(tag));
    const auto& sets = PanelElementPropertiesFactory::Instance()->Sets();

    // Single clicks tick two items; OK applies the lower one.
    QPointer<TAssignPEPForm> dialog = Open<TAssignPEPForm>({}, {panel}, {});
    Tick(dialog->CheckListBox1, 0);
    Tick(dialog->CheckListBox1, 1);
    EXPECT_EQ(Ticked(dialog->CheckListBox1), (Strings{"PP1", "PP2"}));
    dialog->BitBtn1->click();
    EXPECT_EQ(panel->properties, sets[1]);
    FreeClosedWindows();

    // A double click leaves the double-clicked item alone ticked.
    dialog = Open<TAssignPEPForm>({}, {panel}, {});
    Tick(dialog->CheckListBox1, 0);
    Tick(dialog->CheckListBox1, 2);
    dialog->CheckListBox1->setCurrentRow(0);
    emit dialog->CheckListBox1->itemDoubleClicked(dialog->CheckListBox1->item(0));
    EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{"PP1"});
    dialog->BitBtn1->click();
    EXPECT_EQ(panel->properties, sets[0]);
    EXPECT_EQ(sets[1]->Elements().size(), 0U);
    FreeClosedWindows();
}

TEST_F(RecordAssignmentTest, JointPropertiesOnNoJointAndMaterialsChangeNothing)
{
    JointElementPropertiesFactory::Instance()->Add(new JointElementProperties("JP1", "JOINT_ELEMENT"));
    // The joint-property opener hands over no joint element and fills the dialog.
    auto* joints = new TAssignJEPForm(context);
    joints->SetJointElements({});
    joints->Fill();
    joints->show();
    Tick(joints->CheckListBox1, 0);
    joints->BitBtn1->click();
    EXPECT_FALSE(JointElementPropertiesFactory::Instance()->Sets()[0]->IsInUse());
    EXPECT_EQ(context.calls, kRefresh);
    FreeClosedWindows();

    // The material dialog lists no material, and OK only closes.
    context.calls.clear();
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(new ElasticFlyweight("STEEL", 2.0e8, 0.3)));
    QPointer<TAssignMaterialForm> materials = Open<TAssignMaterialForm>({}, {panel}, {joint1});
    EXPECT_EQ(materials->windowTitle(), "Assign Material");
    EXPECT_EQ(materials->CheckListBox1->count(), 0);
    materials->BitBtn1->click();
    EXPECT_TRUE(context.calls.empty());
    FreeClosedWindows();
    EXPECT_TRUE(materials.isNull());
}

// An element deleted while the dialog is open is left alone; a record its store no longer holds
// is given to nobody.
TEST_F(RecordAssignmentTest, ElementsAndRecordsGoneBeforeOkAreLeftAlone)
{
    EnergyGpDB& groups = *EnergyGpDB::Instance();
    groups.AddGroup("G1");
    groups.AddGroup("G2");
    QPointer<TAssignEnergyGroupForm> dialog = Open<TAssignEnergyGroupForm>({beam, truss}, {}, {});
    ElementDB::Instance()->DeleteLineElements({truss});
    Tick(dialog->CheckListBox1, 1);
    dialog->BitBtn1->click();
    EXPECT_EQ(groups.groups[1]->lineElements, std::vector<LineElement*>{beam});
    FreeClosedWindows();

    // The group of the ticked item is dropped meanwhile: nothing changes.
    dialog = Open<TAssignEnergyGroupForm>({beam}, {}, {});
    Tick(dialog->CheckListBox1, 0);
    groups.RemoveGroup("G1");
    dialog->BitBtn1->click();
    EXPECT_EQ(beam->energyGroup, groups.groups[0]);
    EXPECT_EQ(beam->energyGroup->name, "G2");
    FreeClosedWindows();
}

}  // namespace
