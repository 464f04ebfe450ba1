// The group display, the load display and the school hinge-setting window, opened from the main
// window's own commands and answered as a user would: what the views are told to draw, the
// colours of the shown groups, the status bar and the messages.
#include "dialogs/TSeDisplayGroupForm.h"
#include "dialogs/TSetLoadDisplayForm.h"
#include "dialogs/TSetSchoolHingePropertyForm.h"
#include "dialogs/support/ListItems.h"
#include "main/TMainForm.h"
#include "main/support/MainFormFixture.h"
#include "main/support/MainWindowProbe.h"
#include "model/CompositeElementLoad.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/UniformElementLoad.h"
#include "model/ViewPlaneType.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Colour3 = std::array<float, 3>;

// Keeps the order of the groups, so comparing the result with a list checks the order as well as
// the names. Every pointer must still lead to a live group.
std::vector<std::string> Names(const std::vector<AbsGroup*>& groups)
{
    std::vector<std::string> names;
    for (const AbsGroup* group : groups) names.push_back(group->name);
    return names;
}

// The window of that class the main window has open, or null.
template <class Dialog>
Dialog* OpenWindow()
{
    // The search covers every top-level window of the application, so the visibility test matters:
    // a window that is closed but not yet deleted is still in the list and has to be passed over.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->isVisible()) return dialog;
    return nullptr;
}

// True once the window is gone (its deferred deletion run).
bool Freed(QPointer<QWidget> window)
{
    // No event loop runs in a test, so a window that asked to be deleted later would stay alive. A
    // null receiver delivers the pending deletions of all objects, and the QPointer, even as a
    // copy, turns null once its window is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

// A main window with a plane view on a one-bay grid, the three dialogs registered.
class DisplayChoiceDialogsTest : public MainFormTest {
protected:
    // The two group stores are singletons that outlive a test, so they are emptied here as well as
    // in TearDown. The dialogs are registered and the grid is written before New1Click opens the
    // view.
    void SetUp() override
    {
        MainFormTest::SetUp();
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        Register<TSeDisplayGroupForm>();
        Register<TSetLoadDisplayForm>();
        Register<TSetSchoolHingePropertyForm>();
        form = std::make_unique<TMainForm>();
        // Planes across X at 0 and 6, across Y at 0 and 3 and across Z at 0 make one bay, 6 wide
        // and 3 high, in the plane Z = 0. The beam of the load test runs along its top edge.
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 6}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0}}};
        form->New1Click(nullptr);
        // A fatal failure in SetUp skips the test body, so no test goes on without a view;
        // TearDown still runs.
        ASSERT_NE(form->PlaneView, nullptr);
    }
    void TearDown() override
    {
        // The answer is put in place before the views are closed, since no user is there to
        // respond to a question asked on the way.
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
        // The form goes before the stores are cleared because its ShownGroups holds plain pointers
        // to their groups; in the other order it would be left with pointers to groups already
        // removed.
        form.reset();
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        MainFormTest::TearDown();
    }

    // "Show Groups" pressed; the group picture, when on, is left first.
    TSeDisplayGroupForm* OpenGroupDialog()
    {
        // The button works as a switch: with the group picture on, a click only returns to the
        // model picture, and a second click is needed to open the dialog. An OK leaves GROUP_VIEW
        // at 1, so a test that opens the dialog repeatedly passes through here from the second
        // time on.
        if (MainWindowProbe::GROUP_VIEW(*form) == 1) {
            form->SpeedButton26Click(nullptr);
            EXPECT_EQ(OpenWindow<TSeDisplayGroupForm>(), nullptr) << "leaving the group picture opens no dialog";
            EXPECT_EQ(form->MODEL_VIEW, 1);
            EXPECT_EQ(MainWindowProbe::GROUP_VIEW(*form), 0);
        }
        form->SpeedButton26Click(nullptr);
        return OpenWindow<TSeDisplayGroupForm>();
    }

    // Made in SetUp and released in TearDown ahead of the base fixture's own clean-up.
    std::unique_ptr<TMainForm> form;
};

// ---- Groups ----

TEST_F(DisplayChoiceDialogsTest, ShownGroupsTakeEvenlySteppedColoursAndTheStatusBarNamesThem)
{
    // Two force groups against three energy groups: the number shown already tells which store was
    // read.
    for (const char* name : {"F1", "F2"}) ForceGpDB::Instance()->AddGroup(name);
    for (const char* name : {"E1", "E2", "E3"}) EnergyGpDB::Instance()->AddGroup(name);
    const char* const forceReady = "Show Force Group - Ready";
    const char* const energyReady = "Show Energy Group - Ready";
    struct Case {
        bool energy;
        std::string text;
        std::vector<std::string> shown;
        std::vector<Colour3> colours;
        const char* status;
    };
    // In the expected colours group k of n, counted from 0, has red k/n and blue (k+1)/n. The
    // second of three has 1/3 and 2/3; a group shown alone has 0 and 1.
    const Case cases[] = {
        {false, "All Groups", {"F1", "F2"}, {{0, 1, 0.5F}, {0.5F, 0, 1}}, forceReady},
        {false, "F2", {"F2"}, {{0, 0, 1}}, forceReady},
        {false, "f2", {"F2"}, {{0, 0, 1}}, forceReady},  // names compare without case, as in the engine
        {true,
         "All Groups",
         {"E1", "E2", "E3"},
         {{0, 5.0F / 6, 1.0F / 3}, {1.0F / 3, 0, 2.0F / 3}, {2.0F / 3, 1.0F / 3, 1}},
         energyReady},
        {true, "E3", {"E3"}, {{0, 0, 1}}, energyReady},
        {true, "F1", {}, {}, energyReady},  // only a force group bears it
    };
    // The cases share one form and nothing is reset between them, so each must replace the groups,
    // colours and status left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.energy ? "energy " : "force ") + c.text);
        TSeDisplayGroupForm* dialog = OpenGroupDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Show Groups");
        EXPECT_TRUE(dialog->RadioButton1->isChecked());
        // The kind is chosen before the text is typed, because changing to a kind that has groups
        // refills the list and sets the text to "All Groups"; a name typed earlier would be lost.
        if (c.energy) dialog->RadioButton2->click();
        dialog->ComboBox1->setEditText(QString::fromStdString(c.text));
        // Taken before the click, since OK ends in the deletion of the dialog and the plain
        // pointer must not be used afterwards.
        const QPointer<QWidget> window(dialog);
        dialog->BitBtn1->click();
        EXPECT_TRUE(Freed(window));
        EXPECT_EQ(Names(form->ShownGroups), c.shown);
        // Fatal on a mismatch, because the loop below indexes the colours by the expected count
        // and would read past the end of a shorter list.
        ASSERT_EQ(MainWindowProbe::ShownGroupColors(*form).size(), c.colours.size());
        for (std::size_t k = 0; k < c.colours.size(); ++k)
            for (int rgb = 0; rgb < 3; ++rgb)
                EXPECT_FLOAT_EQ(MainWindowProbe::ShownGroupColors(*form)[k][rgb], c.colours[k][rgb])
                    << "group " << k << " component " << rgb;
        EXPECT_EQ(MainWindowProbe::GROUP_VIEW(*form), 1);
        EXPECT_EQ(form->MODEL_VIEW, 0);
        EXPECT_EQ(form->StatusPanelText(0).toStdString(), c.status);
        // The panel repeats the text as typed, not the name of the group found: "f2" stays in
        // lower case although the group shown is F2.
        EXPECT_EQ(form->StatusPanelText(1).toStdString(), c.text);
    }
}

// Only energy groups exist here, so each change of the radio buttons goes between a filled list
// and an empty one.
TEST_F(DisplayChoiceDialogsTest, TheGroupListFollowsTheTickedKindAndAnEmptyStoreKeepsTheText)
{
    EnergyGpDB::Instance()->AddGroup("Story1");
    EnergyGpDB::Instance()->AddGroup("Story2");
    TSeDisplayGroupForm* dialog = OpenGroupDialog();
    ASSERT_NE(dialog, nullptr);
    // No force group: an empty list and an empty text.
    EXPECT_TRUE(Items(dialog->ComboBox1).empty());
    EXPECT_EQ(dialog->ComboBox1->currentText(), "");
    // This text is there to be overwritten: the filled energy list replaces it with "All Groups".
    // "Story2", typed further down, survives because the force list that follows is empty.
    dialog->ComboBox1->setEditText("typed");
    dialog->RadioButton2->click();
    EXPECT_EQ(Items(dialog->ComboBox1), (std::vector<std::string>{"Story1", "Story2", "All Groups"}));
    EXPECT_EQ(dialog->ComboBox1->currentText(), "All Groups");
    dialog->ComboBox1->setEditText("Story2");
    dialog->RadioButton1->click();
    EXPECT_TRUE(Items(dialog->ComboBox1).empty());
    EXPECT_EQ(dialog->ComboBox1->currentText(), "Story2");
    // OK with no force group: the group picture with nothing in it.
    dialog->ComboBox1->setEditText("All Groups");
    dialog->BitBtn1->click();
    EXPECT_TRUE(form->ShownGroups.empty());
    EXPECT_EQ(MainWindowProbe::GROUP_VIEW(*form), 1);
    EXPECT_EQ(form->StatusPanelText(0), "Show Force Group - Ready");
}

TEST_F(DisplayChoiceDialogsTest, ClosingTheGroupDialogLeavesTheModelPicture)
{
    ForceGpDB::Instance()->AddGroup("F1");
    // The form is asked for a group picture without groups first. If that leaves GROUP_VIEW at 1,
    // OpenGroupDialog goes back to the model picture before it opens the dialog, and closing the
    // dialog must not undo that.
    form->ShowGroupsInColour({});
    TSeDisplayGroupForm* dialog = OpenGroupDialog();
    ASSERT_NE(dialog, nullptr);
    const QPointer<QWidget> window(dialog);
    // Closed as from the title bar, without OK; the window has to be freed on this path too.
    dialog->close();
    EXPECT_TRUE(Freed(window));
    EXPECT_TRUE(form->ShownGroups.empty());
    EXPECT_EQ(form->MODEL_VIEW, 1);
    EXPECT_EQ(MainWindowProbe::GROUP_VIEW(*form), 0);
}

// ---- Loads ----

TEST_F(DisplayChoiceDialogsTest, TheLoadCaseShownTurnsOnTheLoadsItHas)
{
    ElementDB& elements = *ElementDB::Instance();
    LineElement* beam = elements.AddBeam(ViewPlaneXY, 0, 3, 0, 6, 3, 0);
    ASSERT_NE(beam, nullptr);
    LoadCaseFactory& cases = *LoadCaseFactory::Instance();
    for (const char* name : {"DL", "LL", "WX", "EMPTY"}) cases.AddLoadCase(name);
    // DL: a uniform load on the beam only; WX: a force on the beam's end node only; EMPTY: a nodal
    // load of zeros.
    auto dead = std::make_unique<CompositeElementLoad>("DL");
    // Direction and value are set while the test still holds the load. Each move passes ownership
    // on, first to the composite and then to the beam, and leaves the local pointer null.
    auto uniform = std::make_unique<UniformElementLoad>("DL");
    uniform->direction = "GRAVITY";
    uniform->value = 2.5F;
    dead->Add(std::move(uniform));
    ASSERT_TRUE(beam->AddElementLoad(cases.FindLoadCase("DL"), std::move(dead)));
    beam->nodeJ->SetNodalLoad(cases.FindLoadCase("WX"), {42, 0, 0, 0, 0, 0});
    // EMPTY does have a nodal load, but all six components are zero. The table expects the nodal
    // flag at 0 for it, so it is the values that count and not the mere presence of a load.
    beam->nodeI->SetNodalLoad(cases.FindLoadCase("EMPTY"), {0, 0, 0, 0, 0, 0});

    struct Case {
        std::string text;
        bool values;
        std::uint8_t elementLoads, nodalLoads, loadValues;
        const char* status0;
        const char* status1;
    };
    // The element and nodal flags follow the loads of the case, while the value flag follows the
    // check box alone: EMPTY gives 0, 0, 1. A name that belongs to no case behaves like LL, which
    // has no loads, and the status bar still says Ready.
    const Case table[] = {
        {"DL", true, 1, 0, 1, "Show Load Case - Ready", "DL"},
        {"WX", false, 0, 1, 0, "Show Load Case - Ready", "WX"},
        {"EMPTY", true, 0, 0, 1, "Show Load Case - Ready", "EMPTY"},
        {"LL", false, 0, 0, 0, "Show Load Case - Ready", "LL"},
        {"nonesuch", false, 0, 0, 0, "Show Load Case - Ready", "nonesuch"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.text);
        // Both flags start at 1, so a 0 found afterwards was written by the dialog and is not a
        // leftover.
        form->DisplayElementLoad = form->DisplayNodalLoad = 1;
        form->SpeedButton25Click(nullptr);
        auto* dialog = OpenWindow<TSetLoadDisplayForm>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Show Loads");
        // The cases are listed in the order they were added, not by the alphabet: EMPTY comes
        // last.
        EXPECT_EQ(Items(dialog->ComboBox1), (std::vector<std::string>{"DL", "LL", "WX", "EMPTY"}));
        EXPECT_EQ(dialog->ComboBox1->currentText(), "") << "no case is chosen at first";
        EXPECT_EQ(dialog->CheckBox1->text(), "Show Loading Values");
        dialog->ComboBox1->setEditText(QString::fromStdString(c.text));
        dialog->CheckBox1->setChecked(c.values);
        const QPointer<QWidget> window(dialog);
        dialog->BitBtn1->click();
        EXPECT_TRUE(Freed(window));
        EXPECT_EQ(form->DisplayElementLoad, c.elementLoads);
        EXPECT_EQ(form->DisplayNodalLoad, c.nodalLoads);
        EXPECT_EQ(form->DisplayLoadTag, c.loadValues);
        EXPECT_EQ(form->StatusPanelText(0).toStdString(), c.status0);
        EXPECT_EQ(form->StatusPanelText(1).toStdString(), c.status1);
    }
    // Checked after the whole table, so it covers the unknown name too: typing one raises no
    // message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DisplayChoiceDialogsTest, OkWithoutALoadCaseAsksForOneAndCancelShowsNoLoads)
{
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "OK without a name");
        // All three flags start on, since both ways out of the dialog are expected to switch them
        // off.
        form->DisplayElementLoad = form->DisplayNodalLoad = form->DisplayLoadTag = 1;
        form->SpeedButton25Click(nullptr);
        auto* dialog = OpenWindow<TSetLoadDisplayForm>();
        ASSERT_NE(dialog, nullptr);
        // A marker, written once the dialog is open: Cancel must leave it standing, while OK
        // without a name replaces it with the error text.
        form->SetStatusPanelText(0, "before");
        // Ticked on purpose: without a load case the tick counts for nothing and DisplayLoadTag
        // still ends at 0.
        dialog->CheckBox1->setChecked(true);
        const QPointer<QWidget> window(dialog);
        ui.messages.clear();
        (cancel ? dialog->BitBtn2 : dialog->BitBtn1)->click();
        // The refused OK closes the window as well, unlike OK in the hinge-setting window, which
        // stays open after its message.
        EXPECT_TRUE(Freed(window));
        EXPECT_EQ(form->DisplayElementLoad, 0);
        EXPECT_EQ(form->DisplayNodalLoad, 0);
        EXPECT_EQ(form->DisplayLoadTag, 0);
        if (cancel) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(form->StatusPanelText(0), "before");
        } else {
            EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please Select a Load Tag!"}));
            EXPECT_EQ(form->StatusPanelText(0), "Show Load Case - Error");
        }
    }
}

// ---- The school hinge-setting window ----

TEST_F(DisplayChoiceDialogsTest, VoskOffersTheHingeKindsAndTheForceGroupsAndRefusesOkWithoutARun)
{
    ForceGpDB::Instance()->AddGroup("FG_1F");
    ForceGpDB::Instance()->AddGroup("FG_2F");
    // A folder that does not exist can hold no results of a gravity run, which is the condition
    // for the message expected from OK.
    form->ModelBasePath = "/nonexistent/school";
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        form->Vosk1->trigger();
        auto* dialog = OpenWindow<TSetSchoolHingePropertyForm>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Vosk");
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The entries point into the dialog of this pass, so the table is built anew each time
        // round and must not be used once the window is freed.
        const struct {
            QCheckBox* box;
            const char* caption;
            bool checked;
        } boxes[] = {{dialog->ColumnCheckBox, "Column", true},
                     {dialog->BeamCheckBox, "Beam", true},
                     {dialog->BeamShearCheckBox, "Shear Failure", false},
                     {dialog->BrickWallCheckBox, "Brick Wall", true},
                     {dialog->ShearWallCheckBox, "Shear Wall", true}};
        for (const auto& b : boxes) {
            EXPECT_EQ(b.box->text(), b.caption);
            EXPECT_EQ(b.box->isChecked(), b.checked) << b.caption;
            // The box must be a direct child of the titled group box; a widget put between the two
            // would make this cast null.
            const auto* group = qobject_cast<const QGroupBox*>(b.box->parentWidget());
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), "Set Hinge Properties");
        }
        const auto* capacity = qobject_cast<const QGroupBox*>(dialog->ForceGroupComboBox->parentWidget());
        ASSERT_NE(capacity, nullptr);
        EXPECT_EQ(capacity->title(), "Output the Lateral Capacity");
        EXPECT_EQ(Items(dialog->ForceGroupComboBox), (std::vector<std::string>{"FG_1F", "FG_2F"}));
        EXPECT_EQ(dialog->ForceGroupComboBox->currentText(), "");
        // A choice changes nothing in the model; without a finished gravity run OK says so and
        // the window stays, Cancel closes it.
        dialog->BeamShearCheckBox->click();
        dialog->ForceGroupComboBox->setCurrentIndex(1);
        const QPointer<QWidget> window(dialog);
        ui.messages.clear();
        if (ok) {
            dialog->BitBtn1->click();
            EXPECT_EQ(ui.messages, (std::vector<std::string>{"The gravity analysis without braces has not finished!"}));
            // Fatal, because the next line reads through the pointer.
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
        }
        // Pressed in both passes, after the refused OK too, so that the window is gone before the
        // next pass looks for an open one of the same class.
        dialog->BitBtn2->click();
        EXPECT_TRUE(Freed(window));
        EXPECT_EQ(ForceGpDB::Instance()->GetGroupNames(), (std::vector<std::string>{"FG_1F", "FG_2F"}));
    }
}

}  // namespace
