/*
 * Drives the dialogs for constraints, energy and force groups, static load cases and fibre
 * sections through their own widgets, then checks the stores, the messages and the calls made on
 * the main window. The dialogs work on stores shared by the whole process, so the fixture empties
 * them after each test. The table tests fill a store first, then make the dialog on it, then press
 * its buttons. A window freed on close goes only when deferred deletions run, so the tests run
 * them before asking whether it is gone.
 */
#include "dialogs/DialogContext.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/TDefineConstraintForm.h"
#include "dialogs/TDefineEnergyGpForm.h"
#include "dialogs/TDefineForceGpForm.h"
#include "dialogs/TDefineStaticLoadForm.h"
#include "dialogs/TFiberSectionDefineForm.h"
#include "main/support/MainFormFixture.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/Node.h"

#include "dialogs/support/ListItems.h"
#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Windows closed with the free-on-close flag are gone once deferred deletions run.
void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The controls every name-list dialog has, whichever its class.
struct NameList {
    // Plain pointers into one dialog, valid while it lives; whoever made the dialog still has to
    // delete it.
    QWidget* window;
    QComboBox* combo;
    QListWidget* list;
    QToolButton* add;
    QToolButton* remove;
};

// Works on the dialogs' common member names, not on a common base class, so a dialog that renames
// one of these controls stops compiling here. The order of the returned values must follow the
// fields of NameList: the two buttons have the same type, and swapping them would compile and turn
// Add into Delete.
template <class Dialog>
NameList Controls(Dialog* d)
{
    return {d, d->ComboBox1, d->ListBox1, d->SpeedButton1, d->SpeedButton2};
}

class NameListDialogsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the stores are cleared within
        // its lifetime.
        MainFormTest::SetUp();
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
    }
    void TearDown() override
    {
        // The constraints let go of the test's nodes before these go.
        ConstraintDB::Instance()->Clear();
        // The beams are still alive here, as the fixture's members are destroyed after TearDown,
        // so no group is left holding a beam that has gone.
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        MainFormTest::TearDown();
    }

public:
    // A constraint of the given number of nodes, listed.
    void ConstraintOf(const std::string& name, int nodeCount)
    {
        // With a count of 0 the loop does not run and the constraint stays listed without nodes,
        // which is how the tests get one that can be deleted.
        Constraint* constraint = ConstraintDB::Instance()->CreateConstraint(name);
        for (int i = 0; i < nodeCount; ++i) {
            // Numbers run on over all calls: constraints of 1, 2 and 3 nodes get nodes 1, then 2
            // and 3, then 4 to 6.
            nodes_.push_back(
                std::make_unique<Node>(static_cast<std::int32_t>(nodes_.size() + 1), float(i), 3.0F, 0.0F));
            nodes_.back()->SetConstraint(constraint);
        }
    }

    // A group with a beam in it.
    void GroupInUse(AbsGroup* group)
    {
        // 901 and 902 keep clear of the running numbers of ConstraintOf. They are fixed, so a
        // second call in one test would repeat them.
        nodes_.push_back(std::make_unique<Node>(901, 0.0F, 0.0F, 0.0F));
        nodes_.push_back(std::make_unique<Node>(902, 1.0F, 0.0F, 0.0F));
        // The nodes are held by pointer, so growth of the vector does not move them and the beam's
        // ends stay valid.
        Node* i = nodes_[nodes_.size() - 2].get();
        Node* j = nodes_.back().get();
        beams_.push_back(std::make_unique<LineElement>(kBeamColumn, i, j));
        group->AddLineElement(beams_.back().get());
    }

    // The dialogs get this by reference and record their main-window calls in it, so it has to
    // outlive them.
    RecordingContext context;

private:
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::unique_ptr<LineElement>> beams_;  // go before the nodes

protected:
    // Lets the table test drop the beams of one case before the next. The nodes stay until the
    // fixture goes, so their count keeps rising from case to case.
    void ReleaseBeams() { beams_.clear(); }
};

// Add and Delete act at once on the store with the name in the combo and leave the combo empty;
// what each store passes over or reports, one case per edge.
TEST_F(NameListDialogsTest, AddAndDeleteFollowEachStoresRules)
{
    enum Kind { Force, Energy, Constraints, LoadCases };
    struct Case {
        const char* what;
        Kind kind;
        // Fills the stores before the dialog exists. It gets the fixture as a reference to the
        // base of the test's own class, through which protected members cannot be reached; that is
        // why the helpers it calls are public.
        std::function<void(NameListDialogsTest&)> given;
        // "+name" adds, "-name" deletes, "name" only types.
        std::vector<QString> steps;
        // Expected in both the list and the combo's items, in this order.
        std::vector<std::string> listed;
        std::vector<std::string> messages;
        // Empty unless the last name typed was passed over, since an Add or Delete that is carried
        // out clears the combo.
        std::string comboText = "";
    };
    const auto none = [](NameListDialogsTest&) {};
    // The same steps differ by store: a second "+G1" reports "Duplication" for a force group but
    // nothing for an energy group, and "0" is refused as a group or constraint yet accepted as a
    // load case. A refused name stays in the combo, hence the "0" left after "-0". In "G 1 " the
    // two blanks give two messages and leave "G1".
    const std::vector<Case> cases = {
        {"force group twice", Force, none, {"+G1", "+G1"}, {"G1"}, {"Duplication"}},
        {"energy group twice", Energy, none, {"+G1", "+G1"}, {"G1"}, {}},
        {"no group named empty or 0", Force, none, {"+", "-", "+0", "-0"}, {}, {}, "0"},
        {"unknown group", Energy, none, {"-G2"}, {}, {"Not Found"}},
        {"force group in use",
         Force,
         [](NameListDialogsTest& t) { t.GroupInUse(ForceGpDB::Instance()->FindGroup("G9")); },
         {"-G9"},
         {"G9"},
         {"It has observers!"}},
        {"energy group removed, the other stays",
         Energy,
         [](NameListDialogsTest&) {
             EnergyGpDB::Instance()->AddGroup("E1");
             EnergyGpDB::Instance()->AddGroup("E2");
         },
         {"-E1"},
         {"E2"},
         {}},
        {"blanks typed into a group name", Force, none, {"G 1 "}, {}, {"Incorrect Format", "Incorrect Format"}, "G1"},
        {"constraint twice, none named 0 or empty", Constraints, none, {"+C1", "+C1", "+", "+0"}, {"C1"}, {}, "0"},
        {"constraint with nodes stays, empty one goes",
         Constraints,
         [](NameListDialogsTest& t) {
             // C2 keeps its two nodes and survives the Delete without a message; C0 goes; deleting
             // the unknown "none" is silent too, unlike an unknown group or load case.
             t.ConstraintOf("C2", 2);
             t.ConstraintOf("C0", 0);
         },
         {"-C2", "-C0", "-none"},
         {"C2"},
         {}},
        {"load case 0 and twice", LoadCases, none, {"+0", "+L1", "+L1", "+"}, {"0", "L1"}, {}},
        {"load case deleted twice", LoadCases, none, {"+L1", "-L1", "-L1"}, {}, {"Not Found"}},
        {"area-load cases are not listed",
         LoadCases,
         [](NameListDialogsTest&) {
             // The prefix followed by a name hides a case, while the bare prefix is listed like
             // any other. There are no steps, so this checks what the dialog shows as soon as it
             // is made.
             LoadCaseFactory::Instance()->AddLoadCase("DEAD");
             LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_DEAD");
             LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_");
         },
         {},
         {"DEAD", "GUI_AREA_LOAD_"},
         {}},
        {"an area-load case deleted by name",
         LoadCases,
         [](NameListDialogsTest&) { LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_DEAD"); },
         {"-GUI_AREA_LOAD_DEAD", "-GUI_AREA_LOAD_DEAD"},
         {},
         {"Not Found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from empty stores, or names left by the one before would show up in
        // its lists.
        ConstraintDB::Instance()->Clear();
        ReleaseBeams();
        ForceGpDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        // Has to come before the dialog is made, as the cases without steps expect these records
        // to be listed already.
        c.given(*this);

        std::unique_ptr<QWidget> dialog;
        NameList n{};
        switch (c.kind) {
        case Force: n = Controls(new TDefineForceGpForm(context)); break;
        case Energy: n = Controls(new TDefineEnergyGpForm(context)); break;
        case Constraints: n = Controls(new TDefineConstraintForm(context)); break;
        case LoadCases: n = Controls(new TDefineStaticLoadForm(context)); break;
        }
        // Takes over the dialog, which is never closed here and so would not free itself; it is
        // deleted at the end of each case.
        dialog.reset(n.window);
        // Drops whatever was reported during preparation, so that the messages compared below come
        // from the steps alone.
        ui.messages.clear();
        for (const QString& step : c.steps) {
            const bool add = step.startsWith('+');
            const bool remove = step.startsWith('-');
            // The sign is cut off before typing: "+G1" types G1 and clicks Add, a bare "+" clicks
            // Add on an empty name, and "G 1 " is typed whole with no click.
            n.combo->setEditText(add || remove ? step.mid(1) : step);
            if (add) n.add->click();
            if (remove) n.remove->click();
        }
        EXPECT_EQ(Items(n.list), c.listed);
        EXPECT_EQ(Items(n.combo), c.listed);
        EXPECT_EQ(n.combo->currentText().toStdString(), c.comboText);
        EXPECT_EQ(ui.messages, c.messages);
    }
    EXPECT_TRUE(context.calls.empty());
}

// A double click on a listed name copies it into the combo; one on the empty part of the list
// changes nothing.
TEST_F(NameListDialogsTest, DoubleClickCopiesTheListedName)
{
    LoadCaseFactory::Instance()->AddLoadCase("DEAD");
    TDefineStaticLoadForm dialog(context);
    // The list must be laid out before positions inside it mean anything.
    dialog.show();
    dialog.ComboBox1->setEditText("typed");
    QWidget* area = dialog.ListBox1->viewport();
    // Two pixels above the bottom edge, well below the single row, so no item is hit.
    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() - 2));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "typed");

    const QRect first = dialog.ListBox1->visualItemRect(dialog.ListBox1->item(0));
    // The plain click comes first, so the view already has this row as the one pressed when the
    // double click arrives.
    QTest::mouseClick(area, Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(area, Qt::LeftButton, {}, first.center());
    EXPECT_EQ(dialog.ComboBox1->currentText(), "DEAD");
}

// Edit opens the constraint editor, through the dialog factory, only on a listed constraint of two
// nodes or more, and makes no constraint for a name no constraint has.
TEST_F(NameListDialogsTest, EditOpensTheEditorOfAListedConstraintOfTwoNodesOrMore)
{
    // One constraint below the limit of two nodes, one on it and one above.
    ConstraintOf("ONE", 1);
    ConstraintOf("TWO", 2);
    ConstraintOf("THREE", 3);
    TDefineConstraintForm dialog(context);

    dialog.ComboBox1->setEditText("TWO");
    dialog.SpeedButton3->click();  // no editor registered: nothing opens
    EXPECT_TRUE(dialog.Editor.isNull());

    RegisterStandIn(DialogNames::TRearrangeConstraintForm);
    // ONE has too few nodes, NEW and the empty name are in no store, so the log below holds TWO
    // and THREE alone.
    for (const char* name : {"ONE", "NEW", "", "TWO", "THREE"}) {
        dialog.ComboBox1->setEditText(name);
        dialog.SpeedButton3->click();
    }
    EXPECT_EQ(dialogLog, (std::vector<std::string>{
                             "TRearrangeConstraintForm Create", "TRearrangeConstraintForm SetConstraint TWO",
                             "TRearrangeConstraintForm Create", "TRearrangeConstraintForm SetConstraint THREE"}));
    // Still the three made above: looking up NEW or the empty name has added nothing.
    EXPECT_EQ(ConstraintDB::Instance()->constraints.size(), 3U);
    EXPECT_EQ(ConstraintDB::Instance()->lastCreated, ConstraintDB::Instance()->FindConstraint("THREE"));
    ASSERT_EQ(standIns.size(), 2U);
    // The dialog keeps track of the newest editor, while the one opened for TWO stays open beside
    // it.
    EXPECT_EQ(dialog.Editor.data(), static_cast<QWidget*>(standIns.back()));
    EXPECT_TRUE(standIns[0]->isVisible() && standIns[1]->isVisible());
    EXPECT_EQ(dialog.LastChosen, ConstraintDB::Instance()->FindConstraint("THREE"));

    // After a Delete no constraint is the one last chosen.
    dialog.ComboBox1->setEditText("ONE");
    // THREE was the last chosen, so deleting a different constraint resets the choice as well.
    dialog.SpeedButton2->click();
    EXPECT_EQ(dialog.LastChosen, nullptr);
    for (RecordingDialog* editor : standIns) delete editor;
    EXPECT_TRUE(context.calls.empty());
}

// OK and Cancel of the constraint dialog enable Save and repaint the views, then close; the close
// box only closes. The group, load-case and fibre-section dialogs refresh nothing.
TEST_F(NameListDialogsTest, ClosingButtonsRefreshTheMainWindowWhereTheDialogSaysSo)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        // Casts to the class that make returns in the same row; the two must be changed together.
        std::function<void(QWidget*)> press;
        // Whether the window has been freed after the press. The fibre-section dialog still exists
        // after OK or Cancel.
        bool closes;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> refresh = {"EnableSaveButton", "RepaintViews"};
    auto constraint = [this] { return new TDefineConstraintForm(context); };
    auto closeBox = [](QWidget* w) { w->close(); };
    const std::vector<Case> cases = {
        {"constraint OK", constraint, [](QWidget* w) { static_cast<TDefineConstraintForm*>(w)->BitBtn1->click(); },
         true, refresh},
        {"constraint Cancel", constraint, [](QWidget* w) { static_cast<TDefineConstraintForm*>(w)->BitBtn2->click(); },
         true, refresh},
        {"constraint close box", constraint, closeBox, true, {}},
        {"force groups OK",
         [this] { return new TDefineForceGpForm(context); },
         [](QWidget* w) { static_cast<TDefineForceGpForm*>(w)->BitBtn1->click(); },
         true,
         {}},
        {"energy groups OK",
         [this] { return new TDefineEnergyGpForm(context); },
         [](QWidget* w) { static_cast<TDefineEnergyGpForm*>(w)->BitBtn1->click(); },
         true,
         {}},
        {"load cases OK",
         [this] { return new TDefineStaticLoadForm(context); },
         [](QWidget* w) { static_cast<TDefineStaticLoadForm*>(w)->BitBtn1->click(); },
         true,
         {}},
        {"fibre sections OK",
         [this] { return new TFiberSectionDefineForm(context); },
         [](QWidget* w) { static_cast<TFiberSectionDefineForm*>(w)->BitBtn1->click(); },
         false,
         {}},
        {"fibre sections Cancel",
         [this] { return new TFiberSectionDefineForm(context); },
         [](QWidget* w) { static_cast<TFiberSectionDefineForm*>(w)->BitBtn2->click(); },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.calls.clear();
        // Becomes null by itself when the window is freed, which is what tells a freed window from
        // a surviving one.
        QPointer<QWidget> window = c.make();
        window->show();
        c.press(window);
        FreeClosedWindows();
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(context.calls, c.calls);
        // Frees a window that survived the press; for one already freed the pointer is null and
        // this does nothing.
        delete window.data();
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Each dialog is registered under its class name and opens as a stay-on-top tool window with its
// caption, freed when closed.
TEST_F(NameListDialogsTest, EveryDialogOpensAsAToolWindowFreedWhenClosed)
{
    DialogFactory factory;
    RegisterDialogs(factory);
    const std::vector<std::pair<DialogName, QString>> cases = {
        {DialogNames::TDefineConstraintForm, "Define Constraint"},
        {DialogNames::TDefineEnergyGpForm, "Define Energy Groups"},
        {DialogNames::TDefineForceGpForm, "Define Force Groups"},
        {DialogNames::TDefineStaticLoadForm, "Define Static Load Case"},
        {DialogNames::TFiberSectionDefineForm, "FiberSectionDefineForm"},
    };
    for (const auto& [name, caption] : cases) {
        SCOPED_TRACE(name.String());
        MainFormDialog* dialog = factory.Create(name, context);
        ASSERT_NE(dialog, nullptr);
        QPointer<QWidget> window = dialog->Widget();
        // Compares with the class name in Qt's meta-object, so the registered name and the C++
        // class name have to stay the same.
        EXPECT_TRUE(window->inherits(name.String().c_str()));
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window->windowType(), Qt::Tool);
        window->show();
        // Closing frees the fibre-section dialog as well, though its own OK and Cancel do not.
        window->close();
        FreeClosedWindows();
        EXPECT_TRUE(window.isNull());
    }
}

// Emptying the model (Close All) closes every open definition dialog, two of one class included:
// they hold records of the model.
TEST_F(NameListDialogsTest, CloseAllClosesTheOpenDefinitionDialogs)
{
    // Puts the real dialogs behind the names the main form asks for, so that its menu handlers
    // open them.
    RegisterCreator(DialogNames::TDefineConstraintForm,
                    [](DialogContext& c) -> MainFormDialog* { return new TDefineConstraintForm(c); });
    RegisterCreator(DialogNames::TDefineStaticLoadForm,
                    [](DialogContext& c) -> MainFormDialog* { return new TDefineStaticLoadForm(c); });
    TMainForm form;
    std::vector<QPointer<QWidget>> open;
    for (int copy = 0; copy < 2; ++copy) {
        form.DefineConstraint1Click(nullptr);
        // Picks up the copy just opened; the check further down that the first two differ confirms
        // that a second click makes a new window.
        open.emplace_back(form.OpenDialog(DialogNames::TDefineConstraintForm)->Widget());
    }
    form.DefineStaticLoad1Click(nullptr);
    open.emplace_back(form.OpenDialog(DialogNames::TDefineStaticLoadForm)->Widget());
    // The constraint editor opened from a constraint dialog goes too.
    RegisterStandIn(DialogNames::TRearrangeConstraintForm);
    // Two nodes, the fewest for which Edit opens an editor.
    ConstraintOf("C1", 2);
    auto* constraints = dynamic_cast<TDefineConstraintForm*>(form.OpenDialog(DialogNames::TDefineConstraintForm));
    ASSERT_NE(constraints, nullptr);
    constraints->ComboBox1->setEditText("C1");
    constraints->SpeedButton3Click();  // Edit
    ASSERT_EQ(standIns.size(), 1u);
    open.emplace_back(standIns[0]);
    // Four windows must be open at this point: two constraint dialogs, the load-case dialog and
    // the editor. Without this check the null pointers below could come from windows that had gone
    // earlier.
    for (const QPointer<QWidget>& window : open) ASSERT_TRUE(window && window->isVisible());
    ASSERT_NE(open[0], open[1]);

    form.CloseAllExecute(nullptr);
    FreeClosedWindows();
    for (const QPointer<QWidget>& window : open) EXPECT_TRUE(window.isNull());
    // The main form must also forget the dialogs, or it would hand out a pointer to a freed one.
    EXPECT_EQ(form.OpenDialog(DialogNames::TDefineConstraintForm), nullptr);
}

}  // namespace
