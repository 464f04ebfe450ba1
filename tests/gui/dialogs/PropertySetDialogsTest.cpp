// The joint-, panel- and damper-property dialogs: adding, copying, showing, editing and deleting
// sets, their messages, the colour panel and the main window's refresh after OK.
#include "dialogs/DialogContext.h"
#include "dialogs/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/TDefineJEPForm.h"
#include "dialogs/TDefinePEPForm.h"
#include "files/ModelFile.h"
#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Colour = std::array<float, 3>;

// Element users only count for a set: any address stands for one.
int someElement = 0;

// The records live in shared factories reached through Instance(), not in the fixture, so a set
// stored by one test would be seen by the next. The model is therefore cleared before and after a
// test. The helpers store records directly, past the dialogs, and the tests then compare what a
// dialog shows or writes with the record itself.
class PropertySetDialogsTest : public ::testing::Test {
protected:
    // Tag checks and set counts depend on an empty store: a leftover "J1" would turn the first add
    // of that tag into a duplicate.
    void SetUp() override { ModelFile::ClearModel(session); }
    void TearDown() override { ModelFile::ClearModel(session); }

    // The helpers that store a record check that Add took it, so a tag used twice by mistake shows
    // up here rather than later in the dialog. They return the stored object itself, which lets a
    // test change it before a dialog opens and read it again after OK.
    static MaterialFlyweight* Material(const std::string& tag)
    {
        auto* material = new ElasticFlyweight(tag, 1000, 0.2);
        EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Add(material));
        return material;
    }
    static SectionFlyweight* Section(const std::string& tag)
    {
        auto* section = new RectSectionFlyweight(tag, 0.6, 0.3);
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        return section;
    }
    // The type word decides which half of the joint dialog the set belongs to: the default goes
    // with the single-axis fields, "6DJOINT_ELEMENT" with the six-dof ones.
    static JointElementProperties* Joint(const std::string& tag, const std::string& type = "JOINT_ELEMENT")
    {
        auto* set = new JointElementProperties(tag, type);
        EXPECT_TRUE(JointElementPropertiesFactory::Instance()->Add(set));
        return set;
    }
    static PanelElementProperties* Panel(const std::string& tag)
    {
        auto* set = new PanelElementProperties(tag);
        EXPECT_TRUE(PanelElementPropertiesFactory::Instance()->Add(set));
        return set;
    }
    // The three words are the model, the spring and the damper definition, in that order. A test
    // that needs a spring taken from a section changes them with SetWords.
    static VelocityDepProperties* Damper(const std::string& tag)
    {
        auto* set = new VelocityDepProperties(tag, "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
        EXPECT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
        return set;
    }

    // The dialog gets the fixture's context by reference to record its calls. A dialog held by a
    // test body is destroyed before the fixture's members, so the context outlives it.
    template <class Dialog>
    std::unique_ptr<Dialog> Open()
    {
        auto dialog = std::make_unique<Dialog>(context);
        dialog->show();
        return dialog;
    }

    // Clicks the button as a user would, so the dialog's own reaction to the mode change runs too.
    // The items are 0 add, 1 copy, 2 edit/show and 3 delete.
    static void Mode(PropertySetForm& dialog, int item) { dialog.FunctionRadioGroup->Button(item)->click(); }
    // Chooses the tag among the list's items, as a pick in its drop-down does.
    static void Pick(PropertySetForm& dialog, const QString& tag)
    {
        // findText gives -1 for a tag the list lacks. The ASSERT then leaves this helper but not
        // the calling test, which goes on with whatever set was current before.
        const int index = dialog.SetList->findText(tag);
        ASSERT_GE(index, 0) << tag.toStdString();
        dialog.SetList->setCurrentIndex(index);
    }
    static void Ok(PropertySetForm& dialog) { dialog.OkButton->click(); }
    static Strings Items(const QComboBox* list)
    {
        Strings items;
        for (int k = 0; k < list->count(); ++k) items.push_back(list->itemText(k).toStdString());
        return items;
    }
    // isVisibleTo the window asks whether the widget would be seen if its window were shown. The
    // answer depends on hidden widgets and group boxes inside the dialog, not on whether the
    // window has reached the screen.
    static bool Shown(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

    ModelFileSession session;
    RecordingUi ui;
    RecordingContext context;
};

}  // namespace

// One dialog makes three sets in turn: J1 from untouched defaults, J2 with a material and a global
// axis, J6 with six degrees of freedom. No mode is clicked, so this also shows that the dialog
// opens ready to add.
TEST_F(PropertySetDialogsTest, JointDefaultsMakeAJointSetInTheDialogColour)
{
    Material("M1");
    auto dialog = Open<TDefineJEPForm>();
    EXPECT_EQ(dialog->windowTitle(), "Define Joint Element Properties");
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->FunctionRadioGroup->Button(3)->text(), "Delete Joint Properties");
    EXPECT_EQ(dialog->ColorPanel->Bytes(), (PlatformUi::Color{255, 255, 0}));
    EXPECT_EQ(Items(dialog->Mat_ComboBox), Strings{"M1"});
    // The material is offered but not chosen. The empty text is what later gives J1 a null
    // material instead of the first one in the list.
    EXPECT_EQ(dialog->Mat_ComboBox->currentText(), "");
    EXPECT_TRUE(Shown(dialog->ElementType));
    EXPECT_TRUE(Shown(dialog->JOINT_GroupBox));
    EXPECT_FALSE(Shown(dialog->SIX_DOF_JOINT_GroupBox));
    // The node K fields belong to the axis word "0", the default here. They disappear as soon as a
    // global axis such as RX is chosen.
    EXPECT_TRUE(Shown(dialog->Node_K_GroupBox));

    dialog->Edit_Tag->setText("J1");
    Ok(*dialog);
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Add New Joint Properties");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    const JointElementProperties* set = JointElementPropertiesFactory::Instance()->Find("J1");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetTypeWord(), "JOINT_ELEMENT");
    EXPECT_EQ(set->ki, 0.0F);
    EXPECT_EQ(set->axisWord, "0");
    EXPECT_EQ(set->nodeK, (Colour{0, 0, 0}));
    EXPECT_EQ(set->GetMaterial(), nullptr);
    // The same colour as the panel's bytes, on the 0 to 1 scale: 255, 255, 0 becomes 1, 1, 0.
    EXPECT_EQ(set->color, (Colour{1, 1, 0}));
    EXPECT_EQ(dialog->CurrentSet, set);
    // The new set joins the list and becomes the current set, but the list's text stays empty.
    EXPECT_EQ(Items(dialog->JEP_ComboBox), Strings{"J1"});
    EXPECT_EQ(dialog->JEP_ComboBox->currentText(), "");
    EXPECT_EQ(context.calls, (Strings{"ClearSelection", "RepaintViews"}));

    // A chosen material and axis; a 6-dof set once that type is chosen.
    dialog->Edit_Tag->setText("J2");
    // setEditText changes the text without picking a list item, so the material that ends up in
    // the set must have been looked up by its tag.
    dialog->Mat_ComboBox->setEditText("M1");
    dialog->Ki_Edit->setText("2.5");
    // Item 1 stores the axis word "RX"; the item in place when the dialog opened gave J1 the word
    // "0".
    dialog->DOF_ComboBox->setCurrentIndex(1);
    EXPECT_FALSE(Shown(dialog->Node_K_GroupBox));
    Ok(*dialog);
    const JointElementProperties* rx = JointElementPropertiesFactory::Instance()->Find("J2");
    ASSERT_NE(rx, nullptr);
    EXPECT_EQ(rx->GetMaterial(), MaterialFlyweightFactory::Instance()->Find("M1"));
    EXPECT_EQ(rx->ki, 2.5F);
    EXPECT_EQ(rx->axisWord, "RX");

    dialog->ElementType->Button(1)->click();
    EXPECT_FALSE(Shown(dialog->JOINT_GroupBox));
    EXPECT_TRUE(Shown(dialog->SIX_DOF_JOINT_GroupBox));
    dialog->Edit_Tag->setText("J6");
    dialog->DOF_MAT_ComboBox[JointElementProperties::RY]->setEditText("M1");
    dialog->LabeledEdit_C[JointElementProperties::DZ]->setText("3");
    Ok(*dialog);
    const JointElementProperties* six = JointElementPropertiesFactory::Instance()->Find("J6");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->GetTypeWord(), "6DJOINT_ELEMENT");
    // Just the DZ field was changed, so 3 stands at the third place and the other c values, like
    // the eta values, keep the default 1.
    EXPECT_EQ(six->c, (std::array<float, 6>{1, 1, 3, 1, 1, 1}));
    EXPECT_EQ(six->eta, (std::array<float, 6>{1, 1, 1, 1, 1, 1}));
    // Each degree of freedom has its own material box: M1 typed for RY does not spread to DX,
    // which stays null.
    EXPECT_EQ(six->GetDofMaterial(JointElementProperties::RY), rx->GetMaterial());
    EXPECT_EQ(six->GetDofMaterial(JointElementProperties::DX), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

// What the three dialogs share: the tag checks and fields without a number refuse an add, and
// every OK ends with the kind's refresh of the main window.
TEST_F(PropertySetDialogsTest, AddRefusesBadTagsAndIncompleteValuesThenRefreshes)
{
    // One row per dialog, with functions in place of types so that a single loop can drive three
    // different dialog classes through their common base PropertySetForm.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PropertySetForm>()> open;
        std::function<void()> storeS1;
        std::function<void(PropertySetForm&)> emptyAField;
        std::function<std::size_t()> stored;
        Strings refresh;
        std::string refusal;  // the emptied field's own message
    };
    const Strings clearAndRepaint{"ClearSelection", "RepaintViews"};
    const Case cases[] = {
        {"joint", [this] { return std::unique_ptr<PropertySetForm>(Open<TDefineJEPForm>()); }, [] { Joint("S1"); },
         [](PropertySetForm& d) { static_cast<TDefineJEPForm&>(d).Ki_Edit->clear(); },
         [] { return JointElementPropertiesFactory::Instance()->Sets().size(); }, clearAndRepaint,
         "Ki: '' is not a number"},
        {"panel", [this] { return std::unique_ptr<PropertySetForm>(Open<TDefinePEPForm>()); }, [] { Panel("S1"); },
         [](PropertySetForm& d) { static_cast<TDefinePEPForm&>(d).Thickness_Edit->setText("0.2x"); },
         [] { return PanelElementPropertiesFactory::Instance()->Sets().size(); }, clearAndRepaint,
         "Thickness: '0.2x' is not a number"},
        // The damper's C and eta start empty.
        {"damper",
         [this] { return std::unique_ptr<PropertySetForm>(Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>()); },
         [] { Damper("S1"); },
         [](PropertySetForm&) {},
         [] { return VelocityDepPropertiesFactory::Instance()->Sets().size(); },
         {"RepaintViews"},
         "C: '' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.storeS1();
        auto dialog = c.open();
        struct Attempt {
            const char* tag;
            Strings messages;
        };
        // A field without a number accompanies all four tags, yet its message comes just for "S2",
        // the one tag that passes. This shows that the tag is checked first and that a bad one
        // ends the add before the values are read. "Undefined!" draws two messages from a single
        // OK.
        const Attempt attempts[] = {
            {"", {"A Tag must be entered!"}},
            {"Undefined!", {"Invalid Tag!", "Duplicate Tag!"}},
            {"S1", {"Duplicate Tag!"}},
            {"S2", {"Please define the properties completely!\n" + c.refusal}},
        };
        Strings refreshes;
        for (const Attempt& a : attempts) {
            ui.messages.clear();
            dialog->Edit_Tag->setText(a.tag);
            c.emptyAField(*dialog);
            Ok(*dialog);
            EXPECT_EQ(ui.messages, a.messages) << a.tag;
            // A refused OK still refreshes the main window, so the expected calls grow by one
            // refresh per attempt: after four attempts that is 8 calls for the joint and panel
            // dialogs and 4 for the damper's.
            refreshes.insert(refreshes.end(), c.refresh.begin(), c.refresh.end());
        }
        // The one set is the S1 stored directly before the dialog opened; none of the four
        // attempts added another.
        EXPECT_EQ(c.stored(), 1U);
        EXPECT_EQ(context.calls, refreshes);
        // The context and the recorded questions are shared by the rows, so they are emptied
        // before the next dialog adds its own.
        context.calls.clear();
        ui.questions.clear();
    }
}

TEST_F(PropertySetDialogsTest, ShowingAJointSetSelectsItsAxisAndType)
{
    Material("M1");
    JointElementProperties* ry = Joint("R");
    ry->axisWord = "RY";
    // Node K is filled although the axis is global. The dialog must leave its three fields blank
    // for this set, even though the set shown just before, "N", had put numbers into them.
    ry->nodeK = {1, 2, 3};
    JointElementProperties* towardsK = Joint("N");
    towardsK->axisWord = "0";
    towardsK->nodeK = {1.5F, 0, 0.005F};
    // A float cannot hold 16384.3. Near 16384 its steps are 1/512, and the nearest value is 16384
    // + 154/512 = 16384.30078125, which the field shows to eight digits as 16384.301.
    towardsK->ki = 16384.3F;
    towardsK->SetMaterial(MaterialFlyweightFactory::Instance()->Find("M1"));
    JointElementProperties* six = Joint("D", "6DJOINT_ELEMENT");
    six->c = {1, 2, 3, 4, 5, 6};
    auto dialog = Open<TDefineJEPForm>();
    Mode(*dialog, 2);

    Pick(*dialog, "N");
    EXPECT_EQ(dialog->Edit_Tag->text(), "N");
    EXPECT_EQ(dialog->Mat_ComboBox->currentText(), "M1");
    EXPECT_EQ(dialog->Ki_Edit->text(), "16384.301");
    EXPECT_TRUE(Shown(dialog->Node_K_GroupBox));
    EXPECT_EQ(dialog->LabeledEdit_POS_X->text(), "1.5");
    // Small numbers switch to exponent form: 0.005 reads 5.000E-03, while 1.5 stays as it is. A
    // whole number keeps its point, as the "6." of the six-dof set shows.
    EXPECT_EQ(dialog->LabeledEdit_POS_Z->text(), "5.000E-03");

    Pick(*dialog, "R");
    EXPECT_EQ(dialog->DOF_ComboBox->currentText(), "Global RY");
    EXPECT_EQ(dialog->Mat_ComboBox->currentText(), "");
    EXPECT_FALSE(Shown(dialog->Node_K_GroupBox));
    EXPECT_EQ(dialog->LabeledEdit_POS_X->text(), "");
    EXPECT_EQ(dialog->LabeledEdit_POS_Y->text(), "");
    EXPECT_EQ(dialog->LabeledEdit_POS_Z->text(), "");

    Pick(*dialog, "D");
    // Picking a set also moves the type choice to the set's own type, which swaps the group boxes
    // without a click on the type button.
    EXPECT_EQ(dialog->ElementType->ItemIndex(), 1);
    EXPECT_TRUE(Shown(dialog->SIX_DOF_JOINT_GroupBox));
    EXPECT_FALSE(Shown(dialog->JOINT_GroupBox));
    EXPECT_EQ(dialog->LabeledEdit_C[JointElementProperties::RZ]->text(), "6.");
    EXPECT_TRUE(ui.messages.empty());
}

// A copy is proposed under the first free copy tag and takes the values and colour shown.
TEST_F(PropertySetDialogsTest, CopyProposesTheFirstFreeTagAndKeepsTheColour)
{
    JointElementProperties* j1 = Joint("J1");
    j1->ki = 4.0F;
    j1->axisWord = "RZ";
    j1->color = {0.2F, 0.4F, 0.6F};
    // Takes the first copy tag, so the proposal for a copy of J1 has to move on to J1_2.
    Joint("J1_1");
    auto dialog = Open<TDefineJEPForm>();
    Mode(*dialog, 1);
    // OK with no set picked is refused before the question is asked, but the main window is
    // refreshed all the same.
    Ok(*dialog);
    EXPECT_EQ(ui.messages, Strings{"Joint properties must be selected!"});
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(context.calls, (Strings{"ClearSelection", "RepaintViews"}));

    Pick(*dialog, "J1");
    EXPECT_EQ(dialog->Edit_Tag->text(), "J1_2");
    Ok(*dialog);
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Add Copy of Joint Properties");
    const JointElementProperties* copy = JointElementPropertiesFactory::Instance()->Find("J1_2");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ki, 4.0F);
    EXPECT_EQ(copy->axisWord, "RZ");
    // The colour comes from the set shown; a copy that took the dialog's opening colour would be
    // yellow.
    EXPECT_EQ(copy->color, j1->color);
    EXPECT_EQ(Items(dialog->JEP_ComboBox), (Strings{"J1", "J1_1", "J1_2"}));
}

// An edit whose later field holds no number changes nothing: not the tag, not the earlier fields.
// Mended, the same edit then renames and writes the set.
TEST_F(PropertySetDialogsTest, EditChangesNothingUntilEveryFieldReadsThenRenames)
{
    MaterialFlyweight* m1 = Material("M1");
    SectionFlyweight* r1 = Section("R1");
    // changeAndBreak gives some fields good new values and one field a text that is no number. If
    // a dialog wrote field by field while reading, the good values would already be in the set
    // when the bad one is met, and check(false) would catch them.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PropertySetForm>()> open;
        std::function<void(PropertySetForm&)> changeAndBreak;
        std::function<void(PropertySetForm&)> mend;
        std::function<void(bool written)> check;
        std::function<bool(const std::string&)> stored;
        std::string refusal;  // the broken field's own message
    };
    // The three sets can share the tag "S1" because each kind has its own factory. The checks keep
    // these pointers across the rename, so they expect the edit to write into the same object
    // rather than replace it.
    JointElementProperties* joint = Joint("S1");
    joint->SetMaterial(m1);
    joint->ki = 5.0F;
    joint->axisWord = "0";
    PanelElementProperties* panel = Panel("S1");
    panel->SetMaterial(m1);
    panel->thickness = 0.3F;
    VelocityDepProperties* damper = Damper("S1");
    damper->SetWords("KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
    // The set uses r1 from here on. Switching its spring to a stiffness has to drop the section
    // again, or removing r1 at the end of the test fails.
    damper->SetSection(r1);
    damper->C = 2.0F;
    const Case cases[] = {
        {"joint", [this] { return std::unique_ptr<PropertySetForm>(Open<TDefineJEPForm>()); },
         [](PropertySetForm& d) {
             auto& j = static_cast<TDefineJEPForm&>(d);
             j.Mat_ComboBox->setEditText("");
             j.Ki_Edit->setText("7");
             j.LabeledEdit_POS_Y->setText("abc");
         },
         [](PropertySetForm& d) { static_cast<TDefineJEPForm&>(d).LabeledEdit_POS_Y->setText("1"); },
         [joint, m1](bool written) {
             // The emptied material box is a valid choice, not a missing value: once the edit goes
             // through, the set's material becomes null.
             EXPECT_EQ(joint->GetMaterial(), written ? nullptr : m1);
             EXPECT_EQ(joint->ki, written ? 7.0F : 5.0F);
             EXPECT_EQ(joint->nodeK[1], written ? 1.0F : 0.0F);
         },
         [](const std::string& tag) { return JointElementPropertiesFactory::Instance()->Find(tag) != nullptr; },
         "Node K Y: 'abc' is not a number"},
        {"panel", [this] { return std::unique_ptr<PropertySetForm>(Open<TDefinePEPForm>()); },
         [](PropertySetForm& d) {
             auto& p = static_cast<TDefinePEPForm&>(d);
             p.Mat_ComboBox->setEditText("");
             p.Thickness_Edit->setText("thick");
         },
         [](PropertySetForm& d) { static_cast<TDefinePEPForm&>(d).Thickness_Edit->setText("0.25"); },
         [panel, m1](bool written) {
             EXPECT_EQ(panel->GetMaterial(), written ? nullptr : m1);
             EXPECT_EQ(panel->thickness, written ? 0.25F : 0.3F);
         },
         [](const std::string& tag) { return PanelElementPropertiesFactory::Instance()->Find(tag) != nullptr; },
         "Thickness: 'thick' is not a number"},
        {"damper", [this] { return std::unique_ptr<PropertySetForm>(Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>()); },
         [](PropertySetForm& d) {
             auto& v = static_cast<TDEFINE_VELOCITY_DEP_ELEMENT_FORM&>(d);
             // Item 1 is the Maxwell model, and button 1 of the spring group is the spring given
             // by a stiffness. Both differ from what the set holds, so the words and the section
             // must change along with the numbers.
             v.ModelTypeComboBox->setCurrentIndex(1);
             v.Spring_RadioGroup->Button(1)->click();
             v.Edit_Stiffness->setText("50");
             v.LabeledEdit_Damping_cof->setText("");
         },
         [](PropertySetForm& d) {
             static_cast<TDEFINE_VELOCITY_DEP_ELEMENT_FORM&>(d).LabeledEdit_Damping_cof->setText("3");
         },
         [damper, r1](bool written) {
             EXPECT_EQ(damper->GetModelWord(), written ? "MAXWELL_MODEL" : "KELVIN_MODEL");
             EXPECT_EQ(damper->GetSpringWord(), written ? "DEFINED_By_STIFFNESS" : "DEFINED_By_SECTION");
             EXPECT_EQ(damper->GetSection(), written ? nullptr : r1);
             EXPECT_EQ(damper->stiffness, written ? 50.0F : 0.0F);
             EXPECT_EQ(damper->C, written ? 3.0F : 2.0F);
             // The edit leaves eta alone, so it is 0 before and after. Unlike in an add, where the
             // field starts empty, the shown set supplies a number and eta causes no refusal.
             EXPECT_EQ(damper->eta, 0.0F);
         },
         [](const std::string& tag) { return VelocityDepPropertiesFactory::Instance()->Find(tag) != nullptr; },
         "C: '' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        auto dialog = c.open();
        Mode(*dialog, 2);
        Pick(*dialog, "S1");
        dialog->Edit_Tag->setText("S9");
        c.changeAndBreak(*dialog);
        Ok(*dialog);
        EXPECT_EQ(ui.messages, Strings{"Please define the properties completely!\n" + c.refusal});
        EXPECT_TRUE(c.stored("S1"));
        EXPECT_FALSE(c.stored("S9"));
        // The set must still hold its old values here, although the fields other than the broken
        // one could all be read.
        c.check(false);

        ui.messages.clear();
        // Picks the set again and repeats the whole change before mending the bad field, so the
        // second attempt does not depend on what the refused one left in the fields.
        Pick(*dialog, "S1");
        dialog->Edit_Tag->setText("S9");
        c.changeAndBreak(*dialog);
        c.mend(*dialog);
        Ok(*dialog);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(c.stored("S1"));
        EXPECT_TRUE(c.stored("S9"));
        // The list follows the rename: the old tag is replaced, not joined by the new one.
        EXPECT_EQ(Items(dialog->SetList), Strings{"S9"});
        c.check(true);
        // An edit is carried out without asking, in contrast to an add, a copy and a delete.
        EXPECT_TRUE(ui.questions.empty());
    }
    // The section the damper set left is free again.
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->Remove(r1));
}

// Both dialogs stay open together and their messages collect in one list, joint first. The joint
// dialog speaks of a "Section Tag", the damper dialog of a "Tag".
TEST_F(PropertySetDialogsTest, EditRefusesAnEmptyOrTakenTagWithTheKindsWords)
{
    Joint("A");
    Joint("B");
    Damper("A");
    Damper("B");
    auto joints = Open<TDefineJEPForm>();
    auto dampers = Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>();
    // The list's type is written out because the two pointers have different classes; a bare
    // braced list would not compile here.
    for (PropertySetForm* dialog : std::initializer_list<PropertySetForm*>{joints.get(), dampers.get()}) {
        Mode(*dialog, 2);
        Pick(*dialog, "A");
        dialog->Edit_Tag->setText("");
        Ok(*dialog);
        Pick(*dialog, "A");
        dialog->Edit_Tag->setText("B");
        Ok(*dialog);
    }
    EXPECT_EQ(ui.messages, (Strings{"A Section Tag must be entered!", "Duplicate Section Tag!",
                                    "A Tag must be entered!", "Duplicate Tag!"}));
    // A refused rename must not cost the set its old tag.
    EXPECT_NE(JointElementPropertiesFactory::Instance()->Find("A"), nullptr);
    EXPECT_NE(VelocityDepPropertiesFactory::Instance()->Find("A"), nullptr);
}

// After a delete no set is current: a later Edit/Show asks for a set instead of writing into the
// one removed. A set elements use stays.
TEST_F(PropertySetDialogsTest, DeleteLeavesNoCurrentSet)
{
    // Each row stores two sets, one free and one with an element attached, so one dialog goes
    // through both a delete that is refused and one that is carried out.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PropertySetForm>()> open;
        std::function<void()> storeSets;  // "Free" and "Used"
        std::function<bool(const std::string&)> stored;
        std::string mustBeSelected;
    };
    const Case cases[] = {
        {"joint", [this] { return std::unique_ptr<PropertySetForm>(Open<TDefineJEPForm>()); },
         [] {
             Joint("Free");
             Joint("Used")->AttachElement(reinterpret_cast<JointElement*>(&someElement));
         },
         [](const std::string& tag) { return JointElementPropertiesFactory::Instance()->Find(tag) != nullptr; },
         "Joint properties must be selected!"},
        {"panel", [this] { return std::unique_ptr<PropertySetForm>(Open<TDefinePEPForm>()); },
         [] {
             Panel("Free");
             Panel("Used")->AttachElement(reinterpret_cast<PanelElement*>(&someElement));
         },
         [](const std::string& tag) { return PanelElementPropertiesFactory::Instance()->Find(tag) != nullptr; },
         "Panel properties must be selected!"},
        {"damper", [this] { return std::unique_ptr<PropertySetForm>(Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>()); },
         [] {
             Damper("Free");
             Damper("Used")->AttachElement(reinterpret_cast<LineElement*>(&someElement));
         },
         [](const std::string& tag) { return VelocityDepPropertiesFactory::Instance()->Find(tag) != nullptr; },
         "damper properties must be selected!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.storeSets();
        auto dialog = c.open();
        ui.messages.clear();
        ui.questions.clear();
        Mode(*dialog, 3);
        Pick(*dialog, "Used");
        Ok(*dialog);
        Pick(*dialog, "Free");
        Ok(*dialog);
        // The question is asked for both sets, including "Used", which then stays because an
        // element uses it. The ASSERT guards the access to the second entry.
        ASSERT_EQ(ui.questions.size(), 2U);
        EXPECT_EQ(ui.questions[1].text, "Delete Free?");
        EXPECT_EQ(ui.questions[1].caption, "Please note!");
        EXPECT_TRUE(c.stored("Used"));
        EXPECT_FALSE(c.stored("Free"));
        EXPECT_EQ(Items(dialog->SetList), Strings{"Used"});

        // Switches to editing without picking a set. If the dialog still pointed to the deleted
        // "Free", this OK would write the tag "Again" into a removed object; instead it must ask
        // for a selection.
        Mode(*dialog, 2);
        dialog->Edit_Tag->setText("Again");
        Ok(*dialog);
        EXPECT_EQ(ui.messages, (Strings{"This properties has been assigned to some elements!", c.mustBeSelected}));
        EXPECT_FALSE(c.stored("Again"));
    }
}

// Showing a set makes its colour the dialog colour, so an edit keeps it; the colour dialog starts
// on the panel's colour and sets the dialog colour from the panel's bytes, chosen or not.
TEST_F(PropertySetDialogsTest, ShownColourStaysThroughAnEditAndThePanelSetsTheDialogColour)
{
    JointElementProperties* set = Joint("J1");
    set->axisWord = "RX";
    set->color = {0.2F, 0.4F, 0.6F};
    auto dialog = Open<TDefineJEPForm>();
    Mode(*dialog, 2);
    Pick(*dialog, "J1");
    // The panel shows the set's colour in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153.
    EXPECT_EQ(dialog->ColorPanel->Bytes(), (PlatformUi::Color{51, 102, 153}));
    dialog->Ki_Edit->setText("9");
    Ok(*dialog);
    EXPECT_EQ(set->ki, 9.0F);
    EXPECT_EQ(set->color, (Colour{0.2F, 0.4F, 0.6F}));

    // The answers for two openings of the colour dialog: a colour first, then none, as when the
    // user cancels. The first becomes 0/255, 51/255 and 255/255, that is 0, 0.2 and 1.
    ui.colorChoices = {PlatformUi::Color{0, 51, 255}, std::nullopt};
    QTest::mouseClick(dialog->ColorPanel, Qt::LeftButton);
    EXPECT_EQ(dialog->ColorPanel->Bytes(), (PlatformUi::Color{0, 51, 255}));
    EXPECT_EQ(dialog->DialogColour, (Colour{0.0F, 0.2F, 1.0F}));
    QTest::mouseClick(dialog->ColorPanel, Qt::LeftButton);
    // The recorded entries are the colours the dialog started on. The second one is the colour
    // chosen the first time, so the panel had already taken it over.
    EXPECT_EQ(ui.colorDialogs, (std::vector<PlatformUi::Color>{{51, 102, 153}, {0, 51, 255}}));
    EXPECT_EQ(dialog->DialogColour, (Colour{0.0F, 0.2F, 1.0F}));
    // Picking the set again brings its own colour back over the one just chosen, so OK leaves the
    // set's colour as it was.
    Pick(*dialog, "J1");
    Ok(*dialog);
    EXPECT_EQ(set->color, (Colour{0.2F, 0.4F, 0.6F}));
}

// Follows the damper dialog from its opening state to a stored Maxwell set. Unlike the joint
// dialog it stays on top of other windows and disables its list of sets while adding.
TEST_F(PropertySetDialogsTest, DamperDialogOffersItsPagesAndPicturesAndAddsAMaxwellSet)
{
    auto dialog = Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>();
    EXPECT_EQ(dialog->windowTitle(), "Define Velocity-dependent element properties");
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Half intensity falls between two bytes: 0.5 times 255 is 127.5, shown as 127. The stored set
    // later has exactly 0.5, so an add takes the dialog colour itself and not the panel's rounded
    // bytes, which would give about 0.498.
    EXPECT_EQ(dialog->ColorPanel->Bytes(), (PlatformUi::Color{127, 255, 127}));
    EXPECT_FALSE(dialog->VDP_ComboBox->isEnabled());
    EXPECT_EQ(dialog->SectionComboBox->currentText(), "Define Section");
    EXPECT_TRUE(Shown(dialog->K_DamperModelImage));
    EXPECT_FALSE(Shown(dialog->M_DamperModelImage));
    // Page 0 goes with a spring taken from a section and page 1 with one given by a stiffness.
    // Just the page of the chosen kind can be reached.
    EXPECT_TRUE(dialog->Spring_PageControl->isTabVisible(0));
    EXPECT_FALSE(dialog->Spring_PageControl->isTabVisible(1));
    EXPECT_FALSE(dialog->Damping_PageControl->isTabVisible(1));

    Mode(*dialog, 2);
    EXPECT_TRUE(dialog->VDP_ComboBox->isEnabled());
    Mode(*dialog, 0);
    EXPECT_FALSE(dialog->VDP_ComboBox->isEnabled());

    dialog->ModelTypeComboBox->setCurrentIndex(1);
    EXPECT_FALSE(Shown(dialog->K_DamperModelImage));
    EXPECT_TRUE(Shown(dialog->M_DamperModelImage));
    // The two pictures share one place, so changing the model swaps the picture without moving the
    // layout.
    EXPECT_EQ(dialog->M_DamperModelImage->geometry(), dialog->K_DamperModelImage->geometry());
    dialog->Spring_RadioGroup->Button(1)->click();
    EXPECT_FALSE(dialog->Spring_PageControl->isTabVisible(0));
    EXPECT_TRUE(dialog->Spring_PageControl->isTabVisible(1));
    EXPECT_EQ(dialog->Spring_PageControl->currentIndex(), 1);
    dialog->Edit_Tag->setText("D1");
    dialog->Edit_Stiffness->setText("100");
    dialog->LabeledEdit_Damping_cof->setText("2");
    dialog->LabeledEdit_Damping_exp->setText("0.5");
    Ok(*dialog);
    const VelocityDepProperties* set = VelocityDepPropertiesFactory::Instance()->Find("D1");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetModelWord(), "MAXWELL_MODEL");
    EXPECT_EQ(set->GetSpringWord(), "DEFINED_By_STIFFNESS");
    EXPECT_EQ(set->GetDamperWord(), "DEFINED_By_DAMPER");
    EXPECT_EQ(set->stiffness, 100.0F);
    EXPECT_EQ(set->C, 2.0F);
    EXPECT_EQ(set->eta, 0.5F);
    EXPECT_EQ(set->displayColor, (Colour{0.5F, 1.0F, 0.5F}));
    // A successful add empties the tag field, and the damper dialog's refresh is a repaint without
    // clearing the selection.
    EXPECT_EQ(dialog->Edit_Tag->text(), "");
    EXPECT_EQ(context.calls, Strings{"RepaintViews"});
    EXPECT_TRUE(ui.messages.empty());
}

// Sections and sets defined while the dialog is open are offered once it is activated again.
TEST_F(PropertySetDialogsTest, DamperListsFollowTheStoresWhenTheWindowIsActivated)
{
    auto dialog = Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>();
    EXPECT_EQ(dialog->SectionComboBox->count(), 0);
    Section("R1");
    Damper("D9");
    // The lists are refilled when the window is activated, and activation arrives through the
    // event loop. Without the wait, the checks could run before the new section and set are in the
    // lists.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(Items(dialog->SectionComboBox), Strings{"R1"});
    // Filling the list must not choose its first item: the prompt stays until the user picks a
    // section.
    EXPECT_EQ(dialog->SectionComboBox->currentText(), "Define Section");
    EXPECT_EQ(Items(dialog->VDP_ComboBox), Strings{"D9"});
}

// Sets without a material or section are saved with the placeholders the file reader knows.
TEST_F(PropertySetDialogsTest, SetsWithoutMaterialOrSectionSaveThePlaceholders)
{
    auto joints = Open<TDefineJEPForm>();
    joints->Edit_Tag->setText("J1");
    Ok(*joints);
    auto dampers = Open<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>();
    dampers->Edit_Tag->setText("D2");
    dampers->LabeledEdit_Damping_cof->setText("2");
    dampers->LabeledEdit_Damping_exp->setText("0.5");
    Ok(*dampers);
    // A missing section is reported but does not stop the add: the set is stored with a null
    // section, which is the state the file has to express.
    EXPECT_EQ(ui.messages, Strings{"Undefined Section!"});
    ASSERT_NE(VelocityDepPropertiesFactory::Instance()->Find("D2"), nullptr);
    EXPECT_EQ(VelocityDepPropertiesFactory::Instance()->Find("D2")->GetSection(), nullptr);

    // The folder and the file in it are removed when this object goes out of scope. The stream is
    // declared later and is therefore closed first.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("sets.ipt").toStdString();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // The lines are compared character by character, double spaces and line end included. An
    // untouched joint set has ki 0, the axis word "0" and node K at 0, 0, 0, which accounts for
    // the five zeros after the material placeholder.
    EXPECT_NE(text.str().find("GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  GUI_UNDEFINED!  0  0  0  0  0\n"),
              std::string::npos);
    EXPECT_NE(text.str().find("GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 1  1  0  \n"), std::string::npos);
    // The damper line uses a different placeholder from the joint's. Its spelling and that of the
    // keyword are part of the file format, so a change in the writer alone would leave the reader
    // facing words it does not know.
    EXPECT_NE(text.str().find("GUI_DAPMER_PROPERTIES  D2  KELVIN_MODEL  DEFINED_By_SECTION  GUI_Unidefined!  "
                              "DEFINED_By_DAMPER  2  0.5\n"),
              std::string::npos);
}
