#include "dialogs/DialogFactory.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/TAssignNodeForceForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "main/TMainForm.h"
#include "main/support/MainWindowProbe.h"
#include "model/AddNodeCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A stand-in for every dialog, in every role: records what the main window hands it, in order,
// in one log, and keeps the context it was made with.
class RecordingDialog final : public QWidget,
                              public MainFormDialog,
                              public ElementSelectionDialog,
                              public NodeSelectionDialog,
                              public ItemInfoDialog,
                              public AnalysisSettingDialog,
                              public SelectionListDialog {
public:
    // Keeps the log by reference and the context by address, so both must outlive the dialog. The
    // "created" entry is written here, ahead of any call the window can make on the dialog, which
    // lets a test tell a new dialog from one used again.
    RecordingDialog(std::string className, Strings& log, DialogContext& made)
        : context(&made), name_(std::move(className)), log_(log)
    {
        log_.push_back(name_ + " created");
    }
    QWidget* Widget() override { return this; }
    void Fill() override { Log("fill"); }
    // Lists are logged by size alone: two columns give "SetLineElements 2" after the class name. A
    // test that cares which elements arrived has to look at them by other means.
    void SetLineElements(const std::vector<LineElement*>& e) override { Log("SetLineElements " + Count(e)); }
    void SetLineElementList(const std::vector<LineElement*>& e) override { Log("SetLineElementList " + Count(e)); }
    // Reads the name through the pointer, so the window must pass a real element here; the panel
    // and joint versions below log the call without touching theirs.
    void SetCurrentLineElement(LineElement* e) override { Log("SetCurrentLineElement " + e->name); }
    void SetPanelElements(const std::vector<PanelElement*>& e) override { Log("SetPanelElements " + Count(e)); }
    void SetJointElements(const std::vector<JointElement*>& e) override { Log("SetJointElements " + Count(e)); }
    void SetCurrentPanelElement(PanelElement*) override { Log("SetCurrentPanelElement"); }
    void SetCurrentJointElement(JointElement*) override { Log("SetCurrentJointElement"); }
    void UpdateCurrentElements() override { Log("UpdateCurrentElements"); }
    void ShowCurrentValues() override { Log("ShowCurrentValues"); }
    void SetNodes(const std::vector<Node*>& n) override { Log("SetNodes " + Count(n)); }
    void SetSecondNodes(const std::vector<Node*>& n) override { Log("SetSecondNodes " + Count(n)); }
    void SetCurrentNode(Node* n) override { Log("SetCurrentNode " + n->name); }
    void SetNodePair(Node* a, Node* b) override { Log("SetNodePair " + a->name + " " + b->name); }
    void SetNodePairs(const std::vector<std::pair<Node*, Node*>>& p) override { Log("SetNodePairs " + Count(p)); }
    void SetAnalysisTitle(const std::string& title) override { Log("SetAnalysisTitle " + title); }
    void ShowGeometricNonlinearOption() override { Log("ShowGeometricNonlinearOption"); }
    void RefreshLists() override { Log("RefreshLists"); }

    DialogContext* context;

protected:
    // Qt calls this each time the widget is shown, so a dialog hidden and shown again logs "shown"
    // twice. In the logs it marks the end of the filling: setters that the window calls before
    // showing stand ahead of it.
    void showEvent(QShowEvent*) override { Log("shown"); }

private:
    template <typename T>
    static std::string Count(const std::vector<T>& list)
    {
        return std::to_string(list.size());
    }
    // Entries have the form "class name, space, call", for example "TPointDataForm shown". The
    // tests compare these strings exactly, so changing the wording here means changing the
    // expected logs too.
    void Log(const std::string& what) { log_.push_back(name_ + " " + what); }

    std::string name_;
    Strings& log_;
};

const DialogName kDialogClasses[] = {
    DialogNames::TMaterialDefineForm,
    DialogNames::TSectionDefineForm,
    DialogNames::TDEFINE_VELOCITY_DEP_ELEMENT_FORM,
    DialogNames::TDefineJEPForm,
    DialogNames::TDefinePEPForm,
    DialogNames::TFiberSectionDefineForm,
    DialogNames::TDefineREZForm,
    DialogNames::TDefineInteractionSurfaceForm,
    DialogNames::TDefineForceGpForm,
    DialogNames::TDefineEnergyGpForm,
    DialogNames::TDefineStaticLoadForm,
    DialogNames::TDefineConstraintForm,
    DialogNames::TAssignSectionForm,
    DialogNames::TAssignElementLoadForm,
    DialogNames::TAssignREZForm,
    DialogNames::TModifyStiffnessForm,
    DialogNames::TAssignVDPForm,
    DialogNames::TAssignMaterialForm,
    DialogNames::TAssignForceGroupForm,
    DialogNames::TAssignEnergyGroupForm,
    DialogNames::TAssignJEPForm,
    DialogNames::TAssignPEPForm,
    DialogNames::TAssignNodeForceForm,
    DialogNames::TAssignNodalLumpMassForm,
    DialogNames::TAssignNodeRestraintForm,
    DialogNames::TAssignNodeLinearSpringForm,
    DialogNames::TNodeTranslationForm,
    DialogNames::TArrangeSecondaryNodeForm,
    DialogNames::TQuickRearrangeNodesForm,
    DialogNames::TDefineNewNodeForm,
    DialogNames::TDivideElemForm,
    DialogNames::TEditGridXZForm,
    DialogNames::TEditStoryGridDataForm,
    DialogNames::TEditInclinedPlaneForm,
    DialogNames::TAnalysisSettingForm,
    DialogNames::TOutputSettingForm,
    DialogNames::TSetToleranceForm,
    DialogNames::TSelectionForm,
    DialogNames::TSetDisplayItemForm,
    DialogNames::TLineDataForm,
    DialogNames::TPointDataForm,
    DialogNames::TPanelDataForm,
    DialogNames::TJointDataForm,
    DialogNames::TAssignConstraintForm,
};

// A main window over a small model (grid X 0 5, Y 0 3, Z 0; two columns and a beam in the X-Y
// plane) with every dialog class registered as a recording stand-in, a saved model file and one
// undoable command in the history.
class TMainFormDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CommandHistoryCenter::Instance()->Clear();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 5}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0}}};
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        for (DialogName name : kDialogClasses)
            DialogFactory::Instance().Register(name, [this, name](DialogContext& context) -> MainFormDialog* {
                // Every dialog is made with the main window as its context.
                EXPECT_EQ(&context, form.get());
                // The maker captures the fixture and writes to its log, so it must be unregistered
                // before the fixture goes away. The class name is captured by value because the
                // loop variable is gone by the time a dialog is asked for.
                auto* dialog = new RecordingDialog(name.String(), log, context);
                // Held as a QPointer, which turns null when the dialog is deleted elsewhere, so
                // TearDown's delete is then a delete of null and does nothing.
                made.emplace_back(dialog);
                return dialog;
            });
        // The pointer is assigned only once the constructor has returned. A dialog made while the
        // window is still being constructed would compare its context with null and fail the check
        // in the maker.
        form = std::make_unique<TMainForm>();
        // The window sizes the stores' tolerances by the screen; this model wants them small.
        NodeDB::Instance()->planeTolerance = NodeDB::Instance()->duplicateTolerance = 0.001F;
        ElementDB::Instance()->axisTolerance = 0.001F;
        // Set again after the window is made, so the columns and beam below are added in the X-Y
        // plane whatever the construction did to the view plane.
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        // The six numbers are the start and end points: this column runs from (0, 0, 0) to (0, 3,
        // 0). The beam added below starts at that top point and ends at (5, 3, 0), the top of the
        // right column.
        left = ElementDB::Instance()->AddColumn(ViewPlaneXY, 0, 0, 0, 0, 3, 0);
        right = ElementDB::Instance()->AddColumn(ViewPlaneXY, 5, 0, 0, 5, 3, 0);
        beam = ElementDB::Instance()->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
        ElementDB::Instance()->CreateMemento();
        NodeDB::Instance()->DiscardChanges();
        ASSERT_TRUE(folder.isValid());
        form->InputFilePath = folder.filePath("frame.ipt").toStdString();
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement and is on disk before the test goes on.
        std::ofstream(form->InputFilePath) << "KORVAL\n";
        form->SetSaveEnabled(false);
        // Comes after the model is built, so that HistoryEmptied() is false at the start of each
        // test and a later true means that something in the test emptied the history.
        PushCommand();
        // Last step, so that entries logged while the window was being set up do not appear in a
        // test's expected log.
        log.clear();
    }
    void TearDown() override
    {
        // The window goes first, while the stores, the factory and the dialogs it may still refer
        // to are there.
        form.reset();
        // The dialogs belong to the application; the test takes back those still open.
        for (const QPointer<QWidget>& dialog : made) delete dialog.data();
        // The makers hold a pointer to this fixture object. Left in the factory, they would be
        // called by a later test after the object is destroyed.
        for (DialogName name : kDialogClasses) DialogFactory::Instance().Unregister(name);
        CommandHistoryCenter::Instance()->Clear();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
    }
    // The command is executed before it is pushed, so the history holds a change that has really
    // been made. Its node at (9, 9, 0) lies well away from the frame's corners and does not
    // coincide with a node the tests use.
    void PushCommand()
    {
        auto command = std::make_unique<AddNodeCommand>(9.0F, 9.0F, 0.0F);
        command->Execute();
        CommandHistoryCenter::Instance()->Push(std::move(command));
    }
    // Looks at undo alone; it says nothing about whether a command could be redone.
    bool HistoryEmptied() const { return !CommandHistoryCenter::Instance()->CanUndo(); }

    // Declared ahead of the window because members are destroyed in reverse order: even without
    // TearDown's reset, the window would go before the recorder, the folder and the log.
    RecordingUi ui;
    QTemporaryDir folder;
    Strings log;
    std::vector<QPointer<QWidget>> made;
    std::unique_ptr<TMainForm> form;
    LineElement* left = nullptr;
    LineElement* right = nullptr;
    LineElement* beam = nullptr;
};

// ---- The menu commands as a user meets them ----

// The main window with every real dialog, on the portal frame of the examples opened through
// File > Open: material STEEL, sections COLUMN and BEAM, columns C1 and C2 and beam B1 on nodes 1
// to 4, the nodal load case WIND and its analysis case.
class TMainFormMenuDialogsTest : public ::testing::Test {
protected:
    // The example is copied to a temporary folder and opened from there, so a save during a test
    // would write to the copy and leave the shared example as it is. A failed assertion here skips
    // the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        RegisterDialogs();
        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->show();
        const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "frame_portal.ipt";
        std::filesystem::copy_file(std::filesystem::path(TestPaths::Examples()) / "frame_portal.ipt", path);
        // Queues the path as the user's choice in the file dialog. The assertion on InputFilePath
        // after the command shows that the queued name was the one opened.
        ui.fileNames.push_back(path.string());
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, path.string());
        // Its node-file output line is kept as text, which the open tells in one message.
        ASSERT_EQ(ui.messages.size(), 1U);
        // Dropped so that the tests can read an empty list as "the command had nothing to say".
        ui.messages.clear();
    }
    void TearDown() override
    {
        // SetUp can stop at its first assertion, before the window is made, and TearDown runs all
        // the same.
        if (form != nullptr) {
            // One yes is queued in case closing the model asks a question, for instance when a
            // failed test leaves a change behind.
            ui.answers = {true};
            form->CloseAllExecute(nullptr);
            form.reset();
        }
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        // deleteLater() only posts an event, and no event loop runs between tests. Sending the
        // DeferredDelete events here destroys closed dialogs now instead of letting them reach the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the first element with that name, or null when there is none, so callers assert on the
    // result before they use it.
    static LineElement* Element(const std::string& name)
    {
        for (LineElement* element : ElementDB::Instance()->GetAllLineElements())
            if (element->name == name) return element;
        return nullptr;
    }

    // Every text the window shows in its fields, lists, tables and labels.
    static QStringList ShownTexts(const QWidget* window)
    {
        // The result is a pool to search, not a layout: a text can occur more than once, such as a
        // combo box's current item, which is added both as current text and from the item list.
        // Fields, combo boxes and labels count only when visible within the window, while list and
        // table entries are taken regardless.
        QStringList texts;
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (edit->isVisibleTo(window)) texts << edit->text();
        for (const QComboBox* box : window->findChildren<QComboBox*>()) {
            // isVisibleTo() asks whether the box would be seen if the window were shown, so a box
            // on a hidden page is left out whatever the state of the window itself.
            if (!box->isVisibleTo(window)) continue;
            texts << box->currentText();
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        }
        for (const QListWidget* list : window->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        // A table cell without an item returns null and is skipped, so a blank grid adds no texts.
        for (const QTableWidget* table : window->findChildren<QTableWidget*>())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const QTableWidgetItem* item = table->item(r, c)) texts << item->text();
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisibleTo(window)) texts << label->text();
        return texts;
    }

    // The Cancel button a user presses, or the window's close box where it has none.
    static void Cancel(QWidget* window)
    {
        // The ampersand marks a keyboard shortcut in a button's text, so "&Cancel" is compared as
        // "Cancel". A hidden button is passed over, since a user could not press it.
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text().remove('&') == "Cancel" && button->isVisibleTo(window)) {
                QTest::mouseClick(button, Qt::LeftButton);
                // Stops after the click: it may have closed the window, and the remaining buttons
                // in the list must not be touched after that.
                return;
            }
        window->close();
    }

    RecordingUi ui;
    QTemporaryDir folder;
    std::unique_ptr<TMainForm> form;
};

// Each menu command opens its own dialog, captioned as the user knows it, showing the model's
// present records (or the selection's); Cancel (or the close box) closes it and the model is
// still the one its file holds: a save would write the same text.
TEST_F(TMainFormMenuDialogsTest, EachMenuCommandOpensItsDialogOnTheModelAndCancelChangesNothing)
{
    // Says what is put in the window's selection before the command runs: nothing, the columns C1
    // and C2, or the two end nodes of beam B1.
    enum Selecting { Nothing, Columns, BeamNodes };
    struct Case {
        // A pointer to member, so the table can name an action without a window; the loop below
        // applies it to the form to get the actual action.
        QAction* MainWindowControls::*command;
        Selecting selecting;
        DialogName dialog;
        const char* caption;       // null: not checked here
        bool save;                 // the Save button is enabled for the model's file
        bool selectTool;           // an add tool gives way to the select tool
        QStringList shown;         // texts of the model the dialog shows
        bool cancelCloses = true;  // false: a Cancel that does nothing; the close box closes
    };
    // One row per command. An empty list of texts still leaves the opening, the closing and the
    // unchanged model to be checked. The row for frame sections, for example, expects Save
    // enabled, the select tool active and both "COLUMN" and "BEAM" among the texts.
    const Case cases[] = {
        {&MainWindowControls::DefineMaterial,
         Nothing,
         DialogNames::TMaterialDefineForm,
         "Define Materials",
         true,
         false,
         {"STEEL"}},
        {&MainWindowControls::DefineFrameSection,
         Nothing,
         DialogNames::TSectionDefineForm,
         "Define Sections",
         true,
         true,
         {"COLUMN", "BEAM"}},
        {&MainWindowControls::DefineVelocityDepElementAction,
         Nothing,
         DialogNames::TDEFINE_VELOCITY_DEP_ELEMENT_FORM,
         "Define Velocity-dependent element properties",
         false,
         false,
         {}},
        {&MainWindowControls::DefineJEP,
         Nothing,
         DialogNames::TDefineJEPForm,
         "Define Joint Element Properties",
         false,
         false,
         {"STEEL"}},
        {&MainWindowControls::DefinePEPAction,
         Nothing,
         DialogNames::TDefinePEPForm,
         "Define Panel Element Properties",
         false,
         false,
         {"STEEL"}},
        {&MainWindowControls::DefineFiberSection1,
         Nothing,
         DialogNames::TFiberSectionDefineForm,
         "FiberSectionDefineForm",
         false,
         false,
         {},
         false},
        {&MainWindowControls::DefineREZ,
         Nothing,
         DialogNames::TDefineREZForm,
         "Define Rigid End Zone",
         true,
         false,
         {}},
        {&MainWindowControls::DefineInteractionSurface,
         Nothing,
         DialogNames::TDefineInteractionSurfaceForm,
         "Define Interaction Surface",
         true,
         false,
         {}},
        {&MainWindowControls::DefineFGroup,
         Nothing,
         DialogNames::TDefineForceGpForm,
         "Define Force Groups",
         true,
         false,
         {}},
        {&MainWindowControls::DefineEGroup,
         Nothing,
         DialogNames::TDefineEnergyGpForm,
         "Define Energy Groups",
         true,
         false,
         {}},
        {&MainWindowControls::DefineStaticLoad1,
         Nothing,
         DialogNames::TDefineStaticLoadForm,
         "Define Static Load Case",
         true,
         false,
         {"WIND"}},
        {&MainWindowControls::DefineConstraint1,
         Nothing,
         DialogNames::TDefineConstraintForm,
         "Define Constraint",
         true,
         false,
         {}},
        {&MainWindowControls::AssignElementSection,
         Columns,
         DialogNames::TAssignSectionForm,
         "Assign BeamColumn/Truss Section",
         false,
         false,
         {"COLUMN", "BEAM"}},
        {&MainWindowControls::AssignElementLoad,
         Columns,
         DialogNames::TAssignElementLoadForm,
         "Assign Element Loads",
         false,
         false,
         {"WIND"}},
        {&MainWindowControls::AssignREZ,
         Columns,
         DialogNames::TAssignREZForm,
         "Frame End Length Offsets",
         false,
         false,
         {}},
        {&MainWindowControls::ModifyStiffness, Columns, DialogNames::TModifyStiffnessForm, nullptr, false, false, {}},
        {&MainWindowControls::AssignVDPAction,
         Columns,
         DialogNames::TAssignVDPForm,
         "Assign Velocity-dependent Properties",
         false,
         false,
         {}},
        {&MainWindowControls::AssignForceGroup,
         Columns,
         DialogNames::TAssignForceGroupForm,
         "Assign Force Group",
         false,
         false,
         {}},
        {&MainWindowControls::AssignEnergyGroup,
         Columns,
         DialogNames::TAssignEnergyGroupForm,
         "Assign Energy Group",
         false,
         false,
         {}},
        {&MainWindowControls::AssignPEPAction,
         Nothing,
         DialogNames::TAssignPEPForm,
         "Assign Panel Element Properties",
         false,
         false,
         {}},
        {&MainWindowControls::AssignNodeForce,
         BeamNodes,
         DialogNames::TAssignNodeForceForm,
         "Nodal Loads",
         false,
         false,
         {"WIND"}},
        {&MainWindowControls::AssignNodeMass,
         BeamNodes,
         DialogNames::TAssignNodalLumpMassForm,
         "Assign Nodal Lumped Masses",
         false,
         false,
         {}},
        {&MainWindowControls::AssignNodeDOF,
         BeamNodes,
         DialogNames::TAssignNodeRestraintForm,
         "Set Node Degrees of Freedom",
         false,
         false,
         {}},
        {&MainWindowControls::AssignNodalLinearSpring,
         BeamNodes,
         DialogNames::TAssignNodeLinearSpringForm,
         "AssignNodeLinearSpringForm",
         false,
         false,
         {}},
        {&MainWindowControls::Moveodes1, BeamNodes, DialogNames::TNodeTranslationForm, "Move Nodes", false, false, {}},
        {&MainWindowControls::DrawaNode1,
         Nothing,
         DialogNames::TDefineNewNodeForm,
         "Define a New Node",
         false,
         false,
         {}},
        {&MainWindowControls::DivideElem,
         Columns,
         DialogNames::TDivideElemForm,
         "Divide selected elements",
         false,
         false,
         {}},
        {&MainWindowControls::EditInclinedPlane1,
         Nothing,
         DialogNames::TEditInclinedPlaneForm,
         "EditInclinedPlaneForm",
         false,
         false,
         {}},
        {&MainWindowControls::AnalysisSetting1,
         Nothing,
         DialogNames::TAnalysisSettingForm,
         "Set Analysis Options",
         true,
         true,
         {"Fixed-base steel portal frame under a lateral load", "LoadControl1"}},
        {&MainWindowControls::OutputSetting,
         Nothing,
         DialogNames::TOutputSettingForm,
         "OutputSettingForm",
         true,
         false,
         {}},
        {&MainWindowControls::Tolerance1,
         Nothing,
         DialogNames::TSetToleranceForm,
         "SetToleranceForm",
         false,
         false,
         {}},
        {&MainWindowControls::SetDisplayItems1,
         Nothing,
         DialogNames::TSetDisplayItemForm,
         "Set Building View Options",
         false,
         false,
         {}},
        {&MainWindowControls::Search1, Nothing, DialogNames::TSelectionForm, nullptr, false, false, {}},
    };
    LineElement* c1 = Element("C1");
    LineElement* c2 = Element("C2");
    LineElement* b1 = Element("B1");
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    ASSERT_NE(b1, nullptr);
    // Opened, the model is the one its file holds (no "*" in the caption).
    ASSERT_FALSE(form->ModelChanged());
    // The rows share one window and one model, so each pass sets up its own selection, Save state
    // and tool, and closes its dialog before the next begins.
    for (const Case& c : cases) {
        QAction* command = form.get()->*c.command;
        ASSERT_NE(command, nullptr) << c.dialog.String();
        const std::string row = command->text().toStdString();
        form->ClearSelection();
        if (c.selecting == Columns) form->SelectedLineElements = {c1, c2};
        if (c.selecting == BeamNodes) form->SelectedNodes = {b1->nodeI, b1->nodeJ};
        // Checked after the selection is in place, and required because triggering a disabled
        // action does nothing, which would show up later as a missing dialog.
        ASSERT_TRUE(command->isEnabled()) << row;
        // Save is switched off and an add tool switched on before the command, so the two
        // expectations after it measure what the command did. A row with false for both says that
        // it left Save off and did not go over to the select tool.
        form->SetSaveEnabled(false);
        form->AddBeamColumnSpeedButton->setChecked(true);
        command->trigger();
        // The streamed text is evaluated only when the assertion fails, so front() is not called
        // on an empty list.
        ASSERT_TRUE(ui.messages.empty()) << row << ": " << ui.messages.front();

        MainFormDialog* opened = form->OpenDialog(c.dialog);
        ASSERT_NE(opened, nullptr) << row;
        // Guarded because Cancel may lead to the dialog's deletion; the check after closing
        // accepts either a null pointer or a window no longer visible.
        QPointer<QWidget> window = opened->Widget();
        ASSERT_TRUE(window->isVisible()) << row;
        EXPECT_EQ(form->SpeedButton27->isEnabled(), c.save) << row;
        EXPECT_EQ(form->SelectSpeedButton->isChecked(), c.selectTool) << row;
        if (c.caption != nullptr) {
            EXPECT_EQ(window->windowTitle().toStdString(), c.caption) << row;
        }
        const QStringList texts = ShownTexts(window);
        for (const QString& text : c.shown)
            EXPECT_TRUE(texts.contains(text))
                << row << " does not show " << text.toStdString() << " among: " << texts.join(" | ").toStdString();

        Cancel(window);
        // For the row whose Cancel does nothing, the window must still be open after the click,
        // and only then is it closed as by its close box.
        if (!c.cancelCloses) {
            EXPECT_TRUE(window->isVisible()) << row;
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull() || !window->isVisible()) << row;
        EXPECT_TRUE(ui.messages.empty()) << row << ": " << ui.messages.front();
        EXPECT_FALSE(form->ModelChanged()) << row;
        // The expectation above lets the loop go on after a failure. Without this, a message left
        // by one row would also stop the next at its assertion that there are none.
        ui.messages.clear();
    }
}

// With one node selected the nodal-load dialog is captioned with the node's name and, once the
// user picks a load case, shows that node's load of the case: node 2 carries 42 along X in WIND.
TEST_F(TMainFormMenuDialogsTest, NodalLoadDialogShowsTheLoadOfTheSelectedNodeInTheChosenCase)
{
    LineElement* beam = Element("B1");
    ASSERT_NE(beam, nullptr);
    ASSERT_EQ(beam->nodeI->name, "2");
    form->SelectedNodes = {beam->nodeI};
    form->AssignNodeForce->trigger();
    auto* dialog = dynamic_cast<TAssignNodeForceForm*>(form->OpenDialog(DialogNames::TAssignNodeForceForm));
    ASSERT_NE(dialog, nullptr);
    // The plain pointer may dangle once the dialog is cancelled, so the check after closing goes
    // through this guard.
    QPointer<QWidget> window = dialog;
    EXPECT_EQ(dialog->windowTitle(), "2");
    dialog->ComboBox1->setFocus();
    // The name is typed instead of set by a call, so the dialog reacts to the choice as it does
    // for a user and loads the values of the case.
    QTest::keyClicks(dialog->ComboBox1, "WIND");
    const std::array<double, 6> expected{42, 0, 0, 0, 0, 0};
    // The fields are compared as numbers, so "42" and "42.0" both pass. The first holds the load
    // along X and the other five must read as zero.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(dialog->LoadEdits[i]->text().toDouble(), expected[i]) << i;

    Cancel(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(form->ModelChanged());
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// Edit > Edit Nodes > "Move Nodes" on node 3 of the portal frame after an edit that can be undone:
// a move node 3's coordinate cannot take back is refused with a message naming the node, node 3
// stays where it was, and Undo still undoes the edit before; a move it can take back is kept and
// empties the undo history.
TEST_F(TMainFormMenuDialogsTest, ARefusedMoveKeepsTheNodeAndTheUndoHistory)
{
    LineElement* beam = Element("B1");
    ASSERT_NE(beam, nullptr);
    Node* node = beam->nodeJ;
    ASSERT_EQ(node->name, "3");
    // Taken before any move. Later comparisons with it are exact, so even a small drift in a
    // refused move would fail.
    const std::array<float, 3> place{node->x, node->y, node->z};
    auto command = std::make_unique<AddNodeCommand>(20.0F, 20.0F, 0.0F);
    command->Execute();
    CommandHistoryCenter::Instance()->Push(std::move(command));
    // The command went straight into the history and not through the window, so the undo action is
    // brought up to date by hand before the test relies on it.
    form->UpdateUndoRedoButtons();
    ASSERT_NE(NodeDB::Instance()->FindNodeNear(20.0F, 20.0F, 0.0F), nullptr);

    // Opens the dialog on node 3, types the distance and confirms. The returned guard tells the
    // outcome: null when the move was kept and the dialog deleted, not null when it was refused
    // and the dialog stayed.
    const auto moveByX = [&](const char* delta) {
        form->SelectedNodes = {node};
        form->Moveodes1->trigger();
        auto* dialog = dynamic_cast<TNodeTranslationForm*>(form->OpenDialog(DialogNames::TNodeTranslationForm));
        EXPECT_NE(dialog, nullptr);
        // Returns an empty guard by hand, since the ASSERT macros return without a value and
        // cannot be used in a lambda that gives one back.
        if (dialog == nullptr) return QPointer<TNodeTranslationForm>();
        EXPECT_EQ(dialog->windowTitle(), "Move Nodes: node 3");
        dialog->LabeledEdit1->setFocus();
        // Selects the present text so that the typed distance replaces it instead of being added
        // to it.
        dialog->LabeledEdit1->selectAll();
        QTest::keyClicks(dialog->LabeledEdit1, delta);
        // Guarded before the click: a move that is kept closes and deletes the dialog.
        QPointer<TNodeTranslationForm> guarded(dialog);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guarded;
    };
    // 3e38 still fits in a float, but next to it 6 is far below the rounding step: 6 + 3e38 is
    // stored as 3e38, and taking 3e38 away again gives 0, not 6. That is the move the coordinate
    // cannot take back.
    QPointer<TNodeTranslationForm> dialog = moveByX("3e38");
    ASSERT_EQ(ui.messages.size(), 1U);
    // rfind with position 0 can match only at the start, so this checks how the message begins and
    // leaves its remaining words free.
    EXPECT_EQ(ui.messages[0].rfind("Node 3: its X coordinate 6 moved by 3e+38 would be 3e+38", 0), 0U)
        << ui.messages[0];
    EXPECT_EQ((std::array<float, 3>{node->x, node->y, node->z}), place);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_TRUE(form->UndoAction->isEnabled());
    // Undo must reach the earlier edit: the node at (20, 20, 0) disappears. Had the refused move
    // emptied the history or put an entry of its own on top, this node would still be there.
    form->UndoAction->trigger();
    EXPECT_EQ(NodeDB::Instance()->FindNodeNear(20.0F, 20.0F, 0.0F), nullptr);
    EXPECT_EQ((std::array<float, 3>{node->x, node->y, node->z}), place);

    ui.messages.clear();
    dialog = moveByX("0.5");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(dialog.isNull());
    // 6 + 0.5 = 6.5 is exact in a float and 6.5 - 0.5 gives 6 again, so this move can be taken
    // back, and the exact comparison holds.
    EXPECT_EQ(node->x, place[0] + 0.5F);
    EXPECT_FALSE(form->UndoAction->isEnabled());
}

TEST_F(TMainFormDialogsTest, NodalLoadsEmptyTheHistoryEvenWithoutTheDialog)
{
    // With its maker gone the factory has no such dialog to give. The empty log shows that none
    // was opened, while the command pushed in SetUp is gone from the history.
    DialogFactory::Instance().Unregister(DialogNames::TAssignNodeForceForm);
    form->SelectedNodes = {left->nodeI};
    form->AssignNodeForceExecute(nullptr);
    EXPECT_TRUE(HistoryEmptied());
    EXPECT_TRUE(log.empty());
}

TEST_F(TMainFormDialogsTest, ShowNodeDataOpensOneWindowPerNodeAndPanelDataOne)
{
    // Three different nodes, at (0, 0), (0, 3) and (5, 0), so three "shown" entries are expected;
    // the order in which the windows open is not checked.
    form->SelectedNodes = {left->nodeI, left->nodeJ, right->nodeI};
    form->ShowPointDataExecute(nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TPointDataForm shown")), 3);
}

TEST_F(TMainFormDialogsTest, PanelAndJointDataOpenOneWindowOnTheFirstSelectedElement)
{
    // Nothing selected: no window.
    form->ShowPanelDataExecute(nullptr);
    form->ShowJointDataExecute(nullptr);
    EXPECT_TRUE(log.empty());

    // The corners go round the frame: (0, 0), (5, 0), (5, 3), (0, 3).
    PanelElement* panel =
        ElementDB::Instance()->AddPanelElement(ViewPlaneXY, {left->nodeI, right->nodeI, right->nodeJ, left->nodeJ});
    ASSERT_NE(panel, nullptr);
    // The joint element needs a pair of nodes, so the beam's first node is given a twin to be
    // joined with.
    Node* twin = NodeDB::Instance()->AddTwinNodes({beam->nodeI});
    ASSERT_NE(twin, nullptr);
    ElementDB::Instance()->AddJointElements({{beam->nodeI, twin}});
    const auto joints = ElementDB::Instance()->GetAllJointElements();
    ASSERT_EQ(joints.size(), 1U);
    // The same element twice makes a selection of two entries. The log expected below has one
    // window for each kind, so the second entry must not open another.
    form->SelectedPanelElements = {panel, panel};
    form->SelectedJointElements = {joints[0], joints[0]};
    form->ShowPanelDataExecute(nullptr);
    form->ShowJointDataExecute(nullptr);
    EXPECT_EQ(log,
              (Strings{"TPanelDataForm created", "TPanelDataForm SetCurrentPanelElement", "TPanelDataForm shown",
                       "TJointDataForm created", "TJointDataForm SetCurrentJointElement", "TJointDataForm shown"}));
}

TEST_F(TMainFormDialogsTest, DisplayItemsDialogOnlyOnceAndSelectionDialogReused)
{
    form->SetDisplayItems1Click(nullptr);
    // The dialog from the line before is still open, so this second way to the same command gives
    // the message and makes no new dialog.
    form->SpeedButton22Click(nullptr);
    EXPECT_EQ(ui.messages, Strings{"SetDisplayItemForm exist"});
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSetDisplayItemForm created")), 1);
    // Closed, it may be opened again.
    form->OpenDialog(DialogNames::TSetDisplayItemForm)->Widget()->close();
    // Delivers any deletion that closing has posted, so the window no longer finds the old dialog
    // when the command is used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->SetDisplayItems1Click(nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSetDisplayItemForm created")), 2);
    EXPECT_EQ(ui.messages.size(), 1U);

    log.clear();
    // The speed button and the menu command share one dialog: it is created once, but its lists
    // are refreshed on both uses, including the first.
    form->SpeedButton16Click(nullptr);
    form->Search1Click(nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSelectionForm created")), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSelectionForm RefreshLists")), 2);
    ASSERT_NE(MainWindowProbe::SelectionDialog(*form), nullptr);
}

// The panel-property dialog lists the materials of the model when it is made: each use of the
// command makes a new one, never the hidden one made at program start.
TEST_F(TMainFormDialogsTest, PanelPropertiesDialogIsMadeAnewOnEveryUse)
{
    MainFormDialog* hidden = form->CreateDialog(DialogNames::TDefinePEPForm);
    ASSERT_NE(hidden, nullptr);
    hidden->Widget()->hide();
    // Drops the entries of the hidden dialog, so the log compared below holds just those of the
    // two uses.
    log.clear();
    form->DefinePEPActionExecute(nullptr);
    form->DefinePEPActionExecute(nullptr);
    EXPECT_EQ(log, (Strings{"TDefinePEPForm created", "TDefinePEPForm shown", "TDefinePEPForm created",
                            "TDefinePEPForm shown"}));
    EXPECT_FALSE(hidden->Widget()->isVisible());
}

// Both grid editors clear the selection, then open only with both views there; the undo history
// is emptied only for a dialog that opens.
TEST_F(TMainFormDialogsTest, GridDialogsNeedBothViewsBeforeTheyEmptyTheUndoHistory)
{
    // With SetUp alone the views the editors need are not there. The history is not filled again
    // between the two passes, so both commands have to leave it alone.
    for (auto open : {&TMainForm::EditXZGridDataExecute, &TMainForm::EditStoryGridDataExecute}) {
        form->SelectedLineElements = {left};
        (form.get()->*open)(nullptr);
        EXPECT_TRUE(form->SelectedLineElements.empty());
        EXPECT_FALSE(HistoryEmptied());
        EXPECT_TRUE(log.empty());
    }

    // Starting a new model supplies the views that were missing in the loop. The log is cleared
    // afterwards so that it covers the story editor alone.
    form->New1Click(nullptr);
    log.clear();
    form->EditStoryGridDataExecute(nullptr);
    EXPECT_TRUE(HistoryEmptied());
    EXPECT_EQ(log, (Strings{"TEditStoryGridDataForm created", "TEditStoryGridDataForm fill",
                            "TEditStoryGridDataForm shown"}));
}

TEST_F(TMainFormDialogsTest, QuickRearrangeFindsCoincidentPairs)
{
    // The twin stands at (5, 3, 0) with the beam's end node. Of the two picked nodes only that one
    // has a partner, as the other is at (0, 0, 0), which is why one pair is expected.
    Node* twin = NodeDB::Instance()->AddTwinNodes({beam->nodeJ});
    NodeDB::Instance()->DiscardChanges();
    form->PickedNodes = {left->nodeI, beam->nodeJ};
    form->PickedSecondaryNodes = {twin};
    form->QuickRearrangeNodesExecute(nullptr);
    ASSERT_EQ(form->NodePairs.size(), 1U);
    EXPECT_EQ(form->NodePairs.front().first, beam->nodeJ);
    EXPECT_EQ(form->NodePairs.front().second, twin);
    EXPECT_EQ(log, (Strings{"TQuickRearrangeNodesForm created", "TQuickRearrangeNodesForm SetNodePairs 1",
                            "TQuickRearrangeNodesForm shown"}));

    // No coincident pair: nothing opens, but the history is emptied.
    log.clear();
    // Puts a command back into the history, so that the check at the end shows this second use
    // emptied it and does not merely see the result of the first.
    PushCommand();
    form->PickedNodes = {left->nodeI};
    form->QuickRearrangeNodesExecute(nullptr);
    EXPECT_TRUE(log.empty());
    // The pair found by the first use must be gone as well, so the list reflects the latest
    // search.
    EXPECT_TRUE(form->NodePairs.empty());
    EXPECT_TRUE(HistoryEmptied());
}

}  // namespace
