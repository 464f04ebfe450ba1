#include "dialogs/DialogFactory.h"
#include "dialogs/DialogRoles.h"
#include "main/TMainForm.h"
#include "model/AddNodeCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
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
    RecordingDialog(std::string className, Strings& log, DialogContext& made)
        : context(&made), name_(std::move(className)), log_(log)
    {
        log_.push_back(name_ + " created");
    }
    QWidget* Widget() override { return this; }
    void Fill() override { Log("fill"); }
    void SetLineElements(const std::vector<LineElement*>& e) override { Log("SetLineElements " + Count(e)); }
    void SetLineElementList(const std::vector<LineElement*>& e) override { Log("SetLineElementList " + Count(e)); }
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
    void showEvent(QShowEvent*) override { Log("shown"); }

private:
    template <typename T>
    static std::string Count(const std::vector<T>& list)
    {
        return std::to_string(list.size());
    }
    void Log(const std::string& what) { log_.push_back(name_ + " " + what); }

    std::string name_;
    Strings& log_;
};

const DialogName kDialogClasses[] = {
    DialogNames::TMaterialDefineForm, DialogNames::TSectionDefineForm, DialogNames::TDEFINE_VELOCITY_DEP_ELEMENT_FORM, DialogNames::TDefineJEPForm,
    DialogNames::TDefinePEPForm, DialogNames::TFiberSectionDefineForm, DialogNames::TDefineREZForm, DialogNames::TDefineInteractionSurfaceForm,
    DialogNames::TDefineForceGpForm, DialogNames::TDefineEnergyGpForm, DialogNames::TDefineStaticLoadForm, DialogNames::TDefineConstraintForm,
    DialogNames::TAssignSectionForm, DialogNames::TAssignElementLoadForm, DialogNames::TAssignREZForm, DialogNames::TModifyStiffnessForm, DialogNames::TAssignVDPForm,
    DialogNames::TAssignMaterialForm, DialogNames::TAssignForceGroupForm, DialogNames::TAssignEnergyGroupForm, DialogNames::TAssignJEPForm, DialogNames::TAssignPEPForm,
    DialogNames::TAssignNodeForceForm, DialogNames::TAssignNodalLumpMassForm, DialogNames::TAssignNodeRestraintForm, DialogNames::TAssignNodeLinearSpringForm,
    DialogNames::TNodeTranslationForm, DialogNames::TArrangeSecondaryNodeForm, DialogNames::TQuickRearrangeNodesForm, DialogNames::TDefineNewNodeForm,
    DialogNames::TDivideElemForm, DialogNames::TEditGridXZForm, DialogNames::TEditStoryGridDataForm, DialogNames::TEditInclinedPlaneForm, DialogNames::TAnalysisSettingForm,
    DialogNames::TOutputSettingForm, DialogNames::TSetToleranceForm, DialogNames::TSelectionForm, DialogNames::TSetDisplayItemForm, DialogNames::TLineDataForm,
    DialogNames::TPointDataForm, DialogNames::TPanelDataForm, DialogNames::TJointDataForm, DialogNames::TAssignConstraintForm,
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
                auto* dialog = new RecordingDialog(name.String(), log, context);
                made.emplace_back(dialog);
                return dialog;
            });
        form = std::make_unique<TMainForm>();
        // The window sizes the stores' tolerances by the screen; this model wants them small.
        NodeDB::Instance()->planeTolerance = NodeDB::Instance()->duplicateTolerance = 0.001F;
        ElementDB::Instance()->axisTolerance = 0.001F;
        ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        left = ElementDB::Instance()->AddColumn(ViewPlaneXY, 0, 0, 0, 0, 3, 0);
        right = ElementDB::Instance()->AddColumn(ViewPlaneXY, 5, 0, 0, 5, 3, 0);
        beam = ElementDB::Instance()->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
        ElementDB::Instance()->CreateMemento();
        NodeDB::Instance()->DiscardChanges();
        ASSERT_TRUE(folder.isValid());
        form->InputFilePath = folder.filePath("frame.ipt").toStdString();
        std::ofstream(form->InputFilePath) << "KORVAL\n";
        form->SetSaveEnabled(false);
        PushCommand();
        log.clear();
    }
    void TearDown() override
    {
        form.reset();
        // The dialogs belong to the application; the test takes back those still open.
        for (const QPointer<QWidget>& dialog : made) delete dialog.data();
        for (DialogName name : kDialogClasses) DialogFactory::Instance().Unregister(name);
        CommandHistoryCenter::Instance()->Clear();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
    }
    void PushCommand()
    {
        auto command = std::make_unique<AddNodeCommand>(9.0F, 9.0F, 0.0F);
        command->Execute();
        CommandHistoryCenter::Instance()->Push(std::move(command));
    }
    bool HistoryEmptied() const { return !CommandHistoryCenter::Instance()->CanUndo(); }

    RecordingUi ui;
    QTemporaryDir folder;
    Strings log;
    std::vector<QPointer<QWidget>> made;
    std::unique_ptr<TMainForm> form;
    LineElement* left = nullptr;
    LineElement* right = nullptr;
    LineElement* beam = nullptr;
};

using Handler = void (TMainForm::*)(QObject*);

TEST_F(TMainFormDialogsTest, EachHandlerRunsItsStepsAndHandsItsDialogWhatItNeeds)
{
    enum Selecting { Nothing, Lines, TwoNodes };
    struct Case {
        Handler handler;
        Selecting selecting;
        Strings calls;  // after the class name; "created" and "shown" included
        bool history, save, selectMode;
    };
    const Case cases[] = {
        {&TMainForm::SpeedButton1Click, Nothing, {"TMaterialDefineForm created", "TMaterialDefineForm shown"}, true, true, false},
        {&TMainForm::DefineMaterialExecute, Nothing, {"TMaterialDefineForm created", "TMaterialDefineForm shown"}, true, true, false},
        {&TMainForm::SpeedButton2Click, Nothing, {"TSectionDefineForm created", "TSectionDefineForm shown"}, true, true, true},
        {&TMainForm::DefineFrameSectionExecute, Nothing, {"TSectionDefineForm created", "TSectionDefineForm shown"}, true, true, true},
        {&TMainForm::DefineVelocityDepElementActionExecute, Nothing, {"TDEFINE_VELOCITY_DEP_ELEMENT_FORM created", "TDEFINE_VELOCITY_DEP_ELEMENT_FORM shown"}, false, false, false},
        {&TMainForm::DefineJEPClick, Nothing, {"TDefineJEPForm created", "TDefineJEPForm shown"}, false, false, false},
        {&TMainForm::DefinePEPActionExecute, Nothing, {"TDefinePEPForm created", "TDefinePEPForm shown"}, false, false, false},
        {&TMainForm::DefineFiberSection1Click, Nothing, {"TFiberSectionDefineForm created", "TFiberSectionDefineForm shown"}, false, false, false},
        {&TMainForm::DefineREZExecute, Nothing, {"TDefineREZForm created", "TDefineREZForm shown"}, true, true, false},
        {&TMainForm::DefineInteractionSurfaceExecute, Nothing, {"TDefineInteractionSurfaceForm created", "TDefineInteractionSurfaceForm shown"}, false, true, false},
        {&TMainForm::DefineFGroupExecute, Nothing, {"TDefineForceGpForm created", "TDefineForceGpForm shown"}, false, true, false},
        {&TMainForm::DefineEGroupExecute, Nothing, {"TDefineEnergyGpForm created", "TDefineEnergyGpForm shown"}, false, true, false},
        {&TMainForm::DefineStaticLoad1Click, Nothing, {"TDefineStaticLoadForm created", "TDefineStaticLoadForm shown"}, false, true, false},
        {&TMainForm::SpeedButton4Click, Nothing, {"TDefineStaticLoadForm created", "TDefineStaticLoadForm shown"}, true, true, true},
        {&TMainForm::DefineConstraint1Click, Nothing, {"TDefineConstraintForm created", "TDefineConstraintForm shown"}, false, true, false},
        {&TMainForm::AssignElementSectionExecute, Lines, {"TAssignSectionForm created", "TAssignSectionForm SetLineElements 2", "TAssignSectionForm shown"}, true, false, false},
        {&TMainForm::AssignElementLoadExecute, Lines, {"TAssignElementLoadForm created", "TAssignElementLoadForm SetLineElements 2", "TAssignElementLoadForm shown"}, true, false, false},
        {&TMainForm::AssignREZExecute, Lines, {"TAssignREZForm created", "TAssignREZForm SetLineElements 2", "TAssignREZForm shown"}, true, false, false},
        {&TMainForm::AssignREZExecute, Nothing, {}, true, false, false},
        {&TMainForm::AssignElementSectionExecute, Nothing, {}, false, false, false},
        {&TMainForm::ModifyStiffnessExecute, Lines, {"TModifyStiffnessForm created", "TModifyStiffnessForm SetLineElements 2", "TModifyStiffnessForm shown"}, true, false, false},
        {&TMainForm::AssignVDPActionExecute, Nothing, {"TAssignVDPForm created", "TAssignVDPForm SetLineElements 0", "TAssignVDPForm ShowCurrentValues", "TAssignVDPForm shown"}, false, false, false},
        {&TMainForm::AssignElementMaterialExecute, Lines, {}, false, false, false},
        {&TMainForm::AssignForceGroupExecute, Lines, {"TAssignForceGroupForm created", "TAssignForceGroupForm SetLineElementList 2", "TAssignForceGroupForm SetPanelElements 0", "TAssignForceGroupForm SetJointElements 0", "TAssignForceGroupForm UpdateCurrentElements", "TAssignForceGroupForm ShowCurrentValues", "TAssignForceGroupForm shown"}, true, false, false},
        {&TMainForm::AssignEnergyGroupExecute, Nothing, {}, false, false, false},
        {&TMainForm::AssignJEPActionExecute, Nothing, {"TAssignJEPForm created", "TAssignJEPForm SetJointElements 0", "TAssignJEPForm fill", "TAssignJEPForm shown"}, false, false, false},
        {&TMainForm::AssignPEPActionExecute, Nothing, {"TAssignPEPForm created", "TAssignPEPForm SetPanelElements 0", "TAssignPEPForm fill", "TAssignPEPForm shown"}, false, false, false},
        {&TMainForm::AssignNodeForceExecute, TwoNodes, {"TAssignNodeForceForm created", "TAssignNodeForceForm SetNodes 2", "TAssignNodeForceForm shown"}, true, false, false},
        {&TMainForm::AssignNodeForceExecute, Nothing, {}, false, false, false},
        {&TMainForm::AssignNodeMassExecute, TwoNodes, {"TAssignNodalLumpMassForm created", "TAssignNodalLumpMassForm SetNodes 2", "TAssignNodalLumpMassForm shown"}, true, false, false},
        {&TMainForm::AssignNodeDOFExecute, TwoNodes, {"TAssignNodeRestraintForm created", "TAssignNodeRestraintForm SetNodes 2", "TAssignNodeRestraintForm shown"}, true, false, false},
        {&TMainForm::AssignNodalLinearSpringExecute, TwoNodes, {"TAssignNodeLinearSpringForm created", "TAssignNodeLinearSpringForm SetNodes 2", "TAssignNodeLinearSpringForm shown"}, true, false, false},
        {&TMainForm::Moveodes1Click, TwoNodes, {"TNodeTranslationForm created", "TNodeTranslationForm SetNodes 2", "TNodeTranslationForm SetSecondNodes 0", "TNodeTranslationForm shown"}, false, false, false},
        {&TMainForm::TranslateNodesExecute, TwoNodes, {"TNodeTranslationForm created", "TNodeTranslationForm SetNodes 2", "TNodeTranslationForm SetSecondNodes 0", "TNodeTranslationForm shown"}, false, false, false},
        {&TMainForm::Moveodes1Click, Nothing, {}, false, false, false},
        {&TMainForm::ArrangeSecondaryNodeExecute, TwoNodes, {"TArrangeSecondaryNodeForm created", "TArrangeSecondaryNodeForm SetNodePair first second", "TArrangeSecondaryNodeForm fill", "TArrangeSecondaryNodeForm shown"}, true, true, false},
        {&TMainForm::ArrangeSecondaryNodeExecute, Lines, {}, false, false, false},
        {&TMainForm::DrawaNode1Click, Nothing, {"TDefineNewNodeForm created", "TDefineNewNodeForm fill", "TDefineNewNodeForm shown"}, false, false, false},
        {&TMainForm::DivideElemClick, Nothing, {"TDivideElemForm created", "TDivideElemForm shown"}, false, false, false},
        {&TMainForm::EditInclinedPlane1Click, Nothing, {"TEditInclinedPlaneForm created", "TEditInclinedPlaneForm fill", "TEditInclinedPlaneForm shown"}, false, false, false},
        {&TMainForm::SpeedButton6Click, Nothing, {"TAnalysisSettingForm created", "TAnalysisSettingForm SetAnalysisTitle Frame", "TAnalysisSettingForm ShowGeometricNonlinearOption", "TAnalysisSettingForm shown"}, true, true, true},
        {&TMainForm::AnalysisSetting1Click, Nothing, {"TAnalysisSettingForm created", "TAnalysisSettingForm ShowGeometricNonlinearOption", "TAnalysisSettingForm shown"}, false, true, true},
        {&TMainForm::OutputSettingExecute, Nothing, {"TOutputSettingForm created", "TOutputSettingForm fill", "TOutputSettingForm shown"}, false, true, false},
        {&TMainForm::Tolerance1Click, Nothing, {"TSetToleranceForm created", "TSetToleranceForm shown"}, false, false, false},
        {&TMainForm::ShowLineDataExecute, Lines, {"TLineDataForm created", "TLineDataForm SetCurrentLineElement L", "TLineDataForm shown", "TLineDataForm created", "TLineDataForm SetCurrentLineElement R", "TLineDataForm shown"}, false, false, false},
        {&TMainForm::ShowPointDataExecute, TwoNodes, {"TPointDataForm created", "TPointDataForm SetCurrentNode first", "TPointDataForm shown", "TPointDataForm created", "TPointDataForm SetCurrentNode second", "TPointDataForm shown"}, false, false, false},
        {&TMainForm::ShowPanelDataExecute, Lines, {}, false, false, false},
    };
    left->name = "L";
    right->name = "R";
    form->AnalysisTitle = "Frame";
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        form->ClearSelection();
        if (c.selecting == Lines) form->SelectedLineElements = {left, right};
        if (c.selecting == TwoNodes) {
            left->nodeI->name = "first";
            right->nodeI->name = "second";
            form->SelectedNodes = {left->nodeI, right->nodeI};
        }
        CommandHistoryCenter::Instance()->Clear();
        PushCommand();
        form->SetSaveEnabled(false);
        form->AddBeamColumnSpeedButton->setChecked(true);
        log.clear();
        (form.get()->*c.handler)(nullptr);
        EXPECT_EQ(log, c.calls) << "row " << row;
        EXPECT_EQ(HistoryEmptied(), c.history) << "row " << row;
        EXPECT_EQ(form->SpeedButton27->isEnabled(), c.save) << "row " << row;
        EXPECT_EQ(form->SelectSpeedButton->isChecked(), c.selectMode) << "row " << row;
        EXPECT_TRUE(ui.messages.empty()) << "row " << row;
    }
}

TEST_F(TMainFormDialogsTest, NodalLoadsEmptyTheHistoryEvenWithoutTheDialog)
{
    DialogFactory::Instance().Unregister(DialogNames::TAssignNodeForceForm);
    form->SelectedNodes = {left->nodeI};
    form->AssignNodeForceExecute(nullptr);
    EXPECT_TRUE(HistoryEmptied());
    EXPECT_TRUE(log.empty());
}

TEST_F(TMainFormDialogsTest, ShowNodeDataOpensOneWindowPerNodeAndPanelDataOne)
{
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

    PanelElement* panel =
        ElementDB::Instance()->AddPanelElement(ViewPlaneXY, {left->nodeI, right->nodeI, right->nodeJ, left->nodeJ});
    ASSERT_NE(panel, nullptr);
    Node* twin = NodeDB::Instance()->AddTwinNodes({beam->nodeI});
    ASSERT_NE(twin, nullptr);
    ElementDB::Instance()->AddJointElements({{beam->nodeI, twin}});
    const auto joints = ElementDB::Instance()->GetAllJointElements();
    ASSERT_EQ(joints.size(), 1U);
    form->SelectedPanelElements = {panel, panel};
    form->SelectedJointElements = {joints[0], joints[0]};
    form->ShowPanelDataExecute(nullptr);
    form->ShowJointDataExecute(nullptr);
    EXPECT_EQ(log, (Strings{"TPanelDataForm created", "TPanelDataForm SetCurrentPanelElement", "TPanelDataForm shown",
                            "TJointDataForm created", "TJointDataForm SetCurrentJointElement",
                            "TJointDataForm shown"}));
}

TEST_F(TMainFormDialogsTest, DisplayItemsDialogOnlyOnceAndSelectionDialogReused)
{
    form->SetDisplayItems1Click(nullptr);
    form->SpeedButton22Click(nullptr);
    EXPECT_EQ(ui.messages, Strings{"SetDisplayItemForm exist"});
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSetDisplayItemForm created")), 1);
    // Closed, it may be opened again.
    form->OpenDialog(DialogNames::TSetDisplayItemForm)->Widget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->SetDisplayItems1Click(nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSetDisplayItemForm created")), 2);
    EXPECT_EQ(ui.messages.size(), 1U);

    log.clear();
    form->SpeedButton16Click(nullptr);
    form->Search1Click(nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSelectionForm created")), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("TSelectionForm RefreshLists")), 2);
    ASSERT_NE(form->SelectionDialog, nullptr);
}

// The panel-property dialog lists the materials of the model when it is made: each use of the
// command makes a new one, never the hidden one made at program start.
TEST_F(TMainFormDialogsTest, PanelPropertiesDialogIsMadeAnewOnEveryUse)
{
    MainFormDialog* hidden = form->CreateDialog(DialogNames::TDefinePEPForm);
    ASSERT_NE(hidden, nullptr);
    hidden->Widget()->hide();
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
    for (auto open : {&TMainForm::EditXZGridDataExecute, &TMainForm::EditStoryGridDataExecute}) {
        form->SelectedLineElements = {left};
        (form.get()->*open)(nullptr);
        EXPECT_TRUE(form->SelectedLineElements.empty());
        EXPECT_FALSE(HistoryEmptied());
        EXPECT_TRUE(log.empty());
    }

    form->New1Click(nullptr);
    log.clear();
    form->EditStoryGridDataExecute(nullptr);
    EXPECT_TRUE(HistoryEmptied());
    EXPECT_EQ(log, (Strings{"TEditStoryGridDataForm created", "TEditStoryGridDataForm fill",
                            "TEditStoryGridDataForm shown"}));
}

TEST_F(TMainFormDialogsTest, QuickRearrangeFindsCoincidentPairs)
{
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
    PushCommand();
    form->PickedNodes = {left->nodeI};
    form->QuickRearrangeNodesExecute(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(form->NodePairs.empty());
    EXPECT_TRUE(HistoryEmptied());
}

}  // namespace
