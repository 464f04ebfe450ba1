// Launching the definition, assignment, editing and information dialogs. Each handler checks what
// its dialog needs of the selection (silently returning without it), runs its steps before the
// dialog (undo history, Save button, tool mode, selection, repaint), creates the dialog through
// the dialog factory, hands it what it works on and shows it modeless.

#include "main/TMainForm.h"

#include "model/Node.h"
#include "model/PlatformUi.h"

#include <QApplication>
#include <QToolButton>
#include <QWidget>

namespace {

// Steps before a dialog opens, in the order they are listed.
enum Step { H, S, M, W, R, P };

// The hourglass while a dialog is made, until it shows.
class WaitCursor {
public:
    explicit WaitCursor(bool on) : on_(on)
    {
        if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (on_) QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool on_;
};

bool Has(std::initializer_list<Step> steps, Step step)
{
    for (Step s : steps)
        if (s == step) return true;
    return false;
}

}  // namespace

namespace {

// Runs the steps other than the hourglass.
void RunSteps(TMainForm& form, std::initializer_list<Step> steps)
{
    for (Step step : steps) {
        switch (step) {
        case H: form.ClearUndoHistory(); break;
        case S: form.EnableSaveButton(); break;
        case M:
            if (form.IsAddModeActive()) {
                form.SelectSpeedButton->setChecked(true);
                form.SelectSpeedButtonClick(form.SelectSpeedButton);
            }
            break;
        case R:
            form.ClearSelection();
            form.RepaintViews();
            break;
        case P: form.RepaintViews(); break;
        case W: break;
        }
    }
}

// Creates the dialog after the steps; the caller hands it what it needs, then shows it.
MainFormDialog* Prepare(TMainForm& form, const char* className, std::initializer_list<Step> steps)
{
    WaitCursor wait(Has(steps, W));
    RunSteps(form, steps);
    return form.CreateDialog(className);
}

// A dialog made hidden at program start is shown again; otherwise a new one is made.
MainFormDialog* Reuse(TMainForm& form, const char* className)
{
    if (MainFormDialog* open = form.OpenDialog(className)) return open;
    return form.CreateDialog(className);
}

}  // namespace

// ---- Definitions ----

void TMainForm::SpeedButton1Click(QObject*)
{
    WaitCursor wait(true);
    RunSteps(*this, {H, S});
    if (MainFormDialog* dialog = CreateDialog("TMaterialDefineForm")) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

void TMainForm::DefineMaterialExecute(QObject* Sender) { SpeedButton1Click(Sender); }

void TMainForm::SpeedButton2Click(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TSectionDefineForm", {W, H, S, M})) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

void TMainForm::DefineFrameSectionExecute(QObject* Sender) { SpeedButton2Click(Sender); }

void TMainForm::DefineVelocityDepElementActionExecute(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog("TDEFINE_VELOCITY_DEP_ELEMENT_FORM")) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

void TMainForm::DefineJEPClick(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog("TDefineJEPForm")) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

void TMainForm::DefinePEPActionExecute(QObject*)
{
    if (MainFormDialog* dialog = Reuse(*this, "TDefinePEPForm")) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

void TMainForm::DefineFiberSection1Click(QObject*)
{
    ShowDialog(CreateDialog("TFiberSectionDefineForm"));
}

void TMainForm::DefineREZExecute(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TDefineREZForm", {H, S})) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

void TMainForm::DefineInteractionSurfaceExecute(QObject*)
{
    ShowDialog(Prepare(*this, "TDefineInteractionSurfaceForm", {S}));
}

void TMainForm::DefineFGroupExecute(QObject*) { ShowDialog(Prepare(*this, "TDefineForceGpForm", {S})); }

void TMainForm::DefineEGroupExecute(QObject*) { ShowDialog(Prepare(*this, "TDefineEnergyGpForm", {S})); }

void TMainForm::DefineStaticLoad1Click(QObject*) { ShowDialog(Prepare(*this, "TDefineStaticLoadForm", {S})); }

void TMainForm::SpeedButton4Click(QObject*) { ShowDialog(Prepare(*this, "TDefineStaticLoadForm", {H, S, M})); }

void TMainForm::DefineConstraint1Click(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TDefineConstraintForm", {S})) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

// ---- Assignments to selected elements ----

namespace {

// The line-element assignment dialogs: selected line elements, the history emptied first.
void OpenLineElementDialog(TMainForm& form, const char* className, bool testAfterClearing)
{
    if (!testAfterClearing && form.SelectedLineElements.empty()) return;
    form.ClearUndoHistory();
    if (form.SelectedLineElements.empty()) return;
    if (MainFormDialog* dialog = form.CreateDialog(className)) {
        dialog->SetMainForm(&form);
        dialog->SetLineElements(form.SelectedLineElements);
        form.ShowDialog(dialog);
    }
}

// The group dialogs: selected line, joint or panel elements.
void OpenGroupDialog(TMainForm& form, const char* className)
{
    if (form.SelectedLineElements.empty() && form.SelectedJointElements.empty() && form.SelectedPanelElements.empty())
        return;
    form.ClearUndoHistory();
    if (MainFormDialog* dialog = form.CreateDialog(className)) {
        dialog->SetMainForm(&form);
        dialog->SetLineElements(form.SelectedLineElements);
        dialog->SetPanelElements(form.SelectedPanelElements);
        dialog->SetJointElements(form.SelectedJointElements);
        dialog->UpdateCurrentElements();
        dialog->ShowCurrentValues();
        form.ShowDialog(dialog);
    }
}

}  // namespace

void TMainForm::AssignElementSectionExecute(QObject*) { OpenLineElementDialog(*this, "TAssignSectionForm", false); }

void TMainForm::AssignElementLoadExecute(QObject*) { OpenLineElementDialog(*this, "TAssignElementLoadForm", false); }

void TMainForm::AssignREZExecute(QObject*) { OpenLineElementDialog(*this, "TAssignREZForm", true); }

void TMainForm::ModifyStiffnessExecute(QObject*) { OpenLineElementDialog(*this, "TModifyStiffnessForm", false); }

void TMainForm::AssignVDPActionExecute(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog("TAssignVDPForm")) {
        dialog->SetMainForm(this);
        dialog->SetLineElements(SelectedLineElements);
        dialog->ShowCurrentValues();
        ShowDialog(dialog);
    }
}

void TMainForm::AssignElementMaterialExecute(QObject*)
{
    if (SelectedPanelElements.empty() && SelectedJointElements.empty()) return;
    ClearUndoHistory();
    if (MainFormDialog* dialog = CreateDialog("TAssignMaterialForm")) {
        dialog->SetPanelElements(SelectedPanelElements);
        dialog->SetJointElements(SelectedJointElements);
        dialog->UpdateCurrentElements();
        dialog->ShowCurrentValues();
        ShowDialog(dialog);
    }
}

void TMainForm::AssignForceGroupExecute(QObject*) { OpenGroupDialog(*this, "TAssignForceGroupForm"); }

void TMainForm::AssignEnergyGroupExecute(QObject*) { OpenGroupDialog(*this, "TAssignEnergyGroupForm"); }

void TMainForm::AssignJEPActionExecute(QObject*)
{
    if (MainFormDialog* dialog = Reuse(*this, "TAssignJEPForm")) {
        dialog->SetMainForm(this);
        dialog->SetJointElements(SelectedJointElements);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::AssignPEPActionExecute(QObject*)
{
    if (MainFormDialog* dialog = Reuse(*this, "TAssignPEPForm")) {
        dialog->SetMainForm(this);
        dialog->SetPanelElements(SelectedPanelElements);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

// ---- Assignments to selected nodes ----

namespace {

void OpenNodeDialog(TMainForm& form, const char* className, bool nodesFirst)
{
    if (form.SelectedNodes.empty()) return;
    form.ClearUndoHistory();
    MainFormDialog* dialog = form.CreateDialog(className);
    if (dialog == nullptr) return;
    if (nodesFirst) {
        dialog->SetNodes(form.SelectedNodes);
        dialog->SetMainForm(&form);
    } else {
        dialog->SetMainForm(&form);
        dialog->SetNodes(form.SelectedNodes);
    }
    form.ShowDialog(dialog);
}

}  // namespace

void TMainForm::AssignNodeForceExecute(QObject*) { OpenNodeDialog(*this, "TAssignNodeForceForm", false); }

void TMainForm::AssignNodeMassExecute(QObject*) { OpenNodeDialog(*this, "TAssignNodalLumpMassForm", false); }

void TMainForm::AssignNodeDOFExecute(QObject*) { OpenNodeDialog(*this, "TAssignNodeRestraintForm", true); }

void TMainForm::AssignNodalLinearSpringExecute(QObject*) { OpenNodeDialog(*this, "TAssignNodeLinearSpringForm", true); }

void TMainForm::Moveodes1Click(QObject*)
{
    if (SelectedNodes.empty() && SelectedSecondaryNodes.empty()) return;
    if (MainFormDialog* dialog = CreateDialog("TNodeTranslationForm")) {
        dialog->SetMainForm(this);
        dialog->SetNodes(SelectedNodes);
        dialog->SetSecondNodes(SelectedSecondaryNodes);
        ShowDialog(dialog);
    }
}

void TMainForm::TranslateNodesExecute(QObject* Sender) { Moveodes1Click(Sender); }

void TMainForm::ArrangeSecondaryNodeExecute(QObject*)
{
    if (SelectedNodes.size() != 2) return;
    if (MainFormDialog* dialog = Prepare(*this, "TArrangeSecondaryNodeForm", {H, S})) {
        dialog->SetMainForm(this);
        dialog->SetNodePair(SelectedNodes[0], SelectedNodes[1]);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::QuickRearrangeNodesExecute(QObject*)
{
    if (PickedNodes.empty() || PickedSecondaryNodes.empty()) return;
    ClearUndoHistory();
    NodePairs.clear();
    for (Node* secondary : PickedSecondaryNodes)
        for (Node* node : PickedNodes)
            if (node->x == secondary->x && node->y == secondary->y && node->z == secondary->z)
                NodePairs.emplace_back(node, secondary);
    if (NodePairs.empty()) return;
    if (MainFormDialog* dialog = CreateDialog("TQuickRearrangeNodesForm")) {
        dialog->SetNodePairs(NodePairs);
        ShowDialog(dialog);
    }
}

void TMainForm::DrawaNode1Click(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog("TDefineNewNodeForm")) {
        dialog->SetMainForm(this);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::DivideElemClick(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog("TDivideElemForm")) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

// ---- Grids and planes ----

namespace {

void OpenGridDialog(TMainForm& form, const char* className)
{
    RunSteps(form, {R, H});
    if (form.PlaneView == nullptr || form.View3D == nullptr) return;
    if (MainFormDialog* dialog = form.CreateDialog(className)) {
        dialog->SetMainForm(&form);
        dialog->Fill();
        form.ShowDialog(dialog);
    }
}

}  // namespace

void TMainForm::EditXZGridDataExecute(QObject*) { OpenGridDialog(*this, "TEditGridXZForm"); }

void TMainForm::EditStoryGridDataExecute(QObject*) { OpenGridDialog(*this, "TEditStoryGridDataForm"); }

void TMainForm::EditInclinedPlane1Click(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TEditInclinedPlaneForm", {P})) {
        dialog->SetMainForm(this);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

// ---- Analysis, output, tolerances ----

void TMainForm::SpeedButton6Click(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TAnalysisSettingForm", {H, S, M})) {
        dialog->SetMainForm(this);
        dialog->SetAnalysisTitle(AnalysisTitle);
        dialog->ShowGeometricNonlinearOption();
        ShowDialog(dialog);
    }
}

void TMainForm::AnalysisSetting1Click(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TAnalysisSettingForm", {S, M})) {
        dialog->SetMainForm(this);
        dialog->ShowGeometricNonlinearOption();
        ShowDialog(dialog);
    }
}

void TMainForm::OutputSettingExecute(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, "TOutputSettingForm", {S})) {
        dialog->SetMainForm(this);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::Tolerance1Click(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog("TSetToleranceForm")) {
        dialog->SetMainForm(this);
        ShowDialog(dialog);
    }
}

// ---- Selection dialog and display dialog ----

void TMainForm::SpeedButton16Click(QObject*)
{
    if (SelectionDialog == nullptr || SelectionDialogWidget.isNull()) {
        SelectionDialog = nullptr;
        MainFormDialog* dialog = DialogFactory::Instance().Create("TSelectionForm", this);
        if (dialog == nullptr) return;
        SelectionDialog = dialog;
        SelectionDialogWidget = dialog->Widget();
        dialog->SetMainForm(this);
    }
    SelectionDialogWidget->show();
    SelectionDialog->RefreshLists();
}

void TMainForm::Search1Click(QObject* Sender) { SpeedButton16Click(Sender); }

void TMainForm::SetDisplayItems1Click(QObject*)
{
    if (OpenDialog("TSetDisplayItemForm") != nullptr) {
        PlatformUi::Current().ShowMessage("SetDisplayItemForm exist");
        return;
    }
    if (MainFormDialog* dialog = CreateDialog("TSetDisplayItemForm")) {
        dialog->SetMainForm(this);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::SpeedButton22Click(QObject* Sender) { SetDisplayItems1Click(Sender); }

// ---- Information windows ----

void TMainForm::ShowLineDataExecute(QObject*)
{
    for (LineElement* element : SelectedLineElements) {
        MainFormDialog* dialog = CreateDialog("TLineDataForm");
        if (dialog == nullptr) return;
        dialog->SetCurrentLineElement(element);
        ShowDialog(dialog);
    }
}

void TMainForm::ShowPointDataExecute(QObject*)
{
    for (Node* node : SelectedNodes) {
        MainFormDialog* dialog = CreateDialog("TPointDataForm");
        if (dialog == nullptr) return;
        dialog->SetCurrentNode(node);
        ShowDialog(dialog);
    }
}

void TMainForm::ShowPanelDataExecute(QObject*)
{
    if (SelectedPanelElements.empty()) return;
    if (MainFormDialog* dialog = CreateDialog("TPanelDataForm")) {
        dialog->SetCurrentPanelElement(SelectedPanelElements.front());
        ShowDialog(dialog);
    }
}

void TMainForm::ShowJointDataExecute(QObject*)
{
    if (SelectedJointElements.empty()) return;
    if (MainFormDialog* dialog = CreateDialog("TJointDataForm")) {
        dialog->SetCurrentJointElement(SelectedJointElements.front());
        ShowDialog(dialog);
    }
}
