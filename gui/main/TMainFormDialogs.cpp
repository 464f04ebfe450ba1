// Launching the definition, assignment, editing and information dialogs. Each handler checks what
// its dialog needs of the selection (silently returning without it), runs its steps before the
// dialog (undo history, Save button, tool mode, selection, repaint), creates the dialog through
// the dialog factory, hands it what it works on and shows it modeless.

#include "main/TMainForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DialogRoles.h"
#include "model/Node.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QToolButton>
#include <QWidget>

namespace {

// Steps before a dialog opens, in the order they are listed; each with its one-letter short name.
enum class Step {
    ClearUndo,       // H: the undo history emptied
    EnableSave,      // S: the Save button enabled
    SelectTool,      // M: the select tool instead of an add tool
    Hourglass,       // W: the wait cursor while the dialog is made
    ClearSelection,  // R: the selection cleared, the views repainted
    Repaint,         // P: the views repainted
};

// The list is passed by value but shares its array with the caller's braces, and that array lasts
// only until the calling expression ends. It may be handed down the call chain like this, but must
// not be stored for later.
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
    // Steps run in the order the caller wrote them, not in the order of the enum. {Hourglass,
    // ClearUndo, EnableSave, SelectTool} empties the history, enables Save and then changes the
    // tool; a step listed twice would run twice.
    for (Step step : steps) {
        switch (step) {
        case Step::ClearUndo: form.ClearUndoHistory(); break;
        case Step::EnableSave: form.EnableSaveButton(); break;
        case Step::SelectTool:
            // Outside an add mode the current tool is left as it is.
            if (form.IsAddModeActive()) {
                // Setting the checked state from code does not emit clicked(), so the click
                // handler is called by hand. Without that call the button would look pressed while
                // the tool stayed the same.
                form.SelectSpeedButton->setChecked(true);
                form.SelectSpeedButtonClick(form.SelectSpeedButton);
            }
            break;
        case Step::ClearSelection:
            // The repaint comes second so that the views draw the emptied selection, not the old
            // one.
            form.ClearSelection();
            form.RepaintViews();
            break;
        case Step::Repaint: form.RepaintViews(); break;
        // Nothing to do here, because the wait cursor has to outlast this loop and cover the
        // making of the dialog; Prepare holds it.
        case Step::Hourglass: break;
        }
    }
}

// Creates the dialog after the steps; the caller hands it what it needs, then shows it.
MainFormDialog* Prepare(TMainForm& form, DialogName className, std::initializer_list<Step> steps)
{
    // Declared before the steps, so its scope covers both the steps and the creation. It ends when
    // this function returns, before the caller fills or shows the dialog.
    WaitCursor wait(Has(steps, Step::Hourglass));
    RunSteps(form, steps);
    return form.CreateDialog(className);
}

// The dialog made hidden at program start serves the first use; every other use gets a window
// of its own, so that one already open keeps its ticks and its selection.
MainFormDialog* Reuse(TMainForm& form, DialogName className)
{
    MainFormDialog* open = form.OpenDialog(className);
    // Only visibility is tested, so a window hidden after an earlier use qualifies as well as one
    // never shown. It may still hold old contents, which is why the callers set the selection and
    // call Fill on each use.
    if (open != nullptr && !open->Widget()->isVisible()) return open;
    return form.CreateDialog(className);
}

}  // namespace

// ---- Definitions ----

void TMainForm::SpeedButton1Click(QObject*)
{
    // Held by the handler itself rather than through Prepare, so the scope of the wait cursor
    // includes ShowDialog as well.
    WaitCursor wait(true);
    // Save is enabled on opening, not on a change made in the dialog, and nothing here turns it
    // off again if the dialog is closed unchanged.
    RunSteps(*this, {Step::ClearUndo, Step::EnableSave});
    ShowDialog(CreateDialog(DialogNames::TMaterialDefineForm));
}

void TMainForm::DefineMaterialExecute(QObject* Sender) { SpeedButton1Click(Sender); }

void TMainForm::SpeedButton2Click(QObject*)
{
    // Prepare finishes before ShowDialog is entered, so an active add tool has already been
    // replaced when the dialog appears.
    ShowDialog(Prepare(*this, DialogNames::TSectionDefineForm,
                       {Step::Hourglass, Step::ClearUndo, Step::EnableSave, Step::SelectTool}));
}

void TMainForm::DefineFrameSectionExecute(QObject* Sender) { SpeedButton2Click(Sender); }

void TMainForm::DefineVelocityDepElementActionExecute(QObject*)
{
    // No steps here: this handler leaves the undo history, the Save button and the current tool
    // alone.
    ShowDialog(CreateDialog(DialogNames::TDEFINE_VELOCITY_DEP_ELEMENT_FORM));
}

void TMainForm::DefineJEPClick(QObject*) { ShowDialog(CreateDialog(DialogNames::TDefineJEPForm)); }

// A new dialog on every use: its material list is the model's of the moment.
void TMainForm::DefinePEPActionExecute(QObject*) { ShowDialog(CreateDialog(DialogNames::TDefinePEPForm)); }

void TMainForm::DefineFiberSection1Click(QObject*) { ShowDialog(CreateDialog(DialogNames::TFiberSectionDefineForm)); }

void TMainForm::DefineREZExecute(QObject*)
{
    ShowDialog(Prepare(*this, DialogNames::TDefineREZForm, {Step::ClearUndo, Step::EnableSave}));
}

void TMainForm::DefineInteractionSurfaceExecute(QObject*)
{
    // Unlike the REZ dialog, this one opens without emptying the undo history; the group
    // definitions below do the same.
    ShowDialog(Prepare(*this, DialogNames::TDefineInteractionSurfaceForm, {Step::EnableSave}));
}

void TMainForm::DefineFGroupExecute(QObject*)
{
    ShowDialog(Prepare(*this, DialogNames::TDefineForceGpForm, {Step::EnableSave}));
}

void TMainForm::DefineEGroupExecute(QObject*)
{
    ShowDialog(Prepare(*this, DialogNames::TDefineEnergyGpForm, {Step::EnableSave}));
}

void TMainForm::DefineStaticLoad1Click(QObject*)
{
    ShowDialog(Prepare(*this, DialogNames::TDefineStaticLoadForm, {Step::EnableSave}));
}

void TMainForm::SpeedButton4Click(QObject*)
{
    // Opens the same dialog as DefineStaticLoad1Click, but also empties the undo history and
    // leaves an add tool. A change to one of the two handlers does not reach the other.
    ShowDialog(
        Prepare(*this, DialogNames::TDefineStaticLoadForm, {Step::ClearUndo, Step::EnableSave, Step::SelectTool}));
}

void TMainForm::DefineConstraint1Click(QObject*)
{
    ShowDialog(Prepare(*this, DialogNames::TDefineConstraintForm, {Step::EnableSave}));
}

// ---- Assignments to selected elements ----

namespace {

// The line-element assignment dialogs: selected line elements, the history emptied first.
void OpenLineElementDialog(TMainForm& form, DialogName className, bool testAfterClearing)
{
    // The flag decides what an empty selection costs. With false the function returns here and the
    // history survives; with true the history is emptied first and the test below stops the
    // dialog. AssignREZExecute with nothing selected therefore loses the undo history and opens
    // nothing.
    if (!testAfterClearing && form.SelectedLineElements.empty()) return;
    form.ClearUndoHistory();
    if (form.SelectedLineElements.empty()) return;
    if (MainFormDialog* dialog = form.CreateDialog(className)) {
        // A dialog without this role is still shown, only without being given the selection.
        if (auto* elements = AsRole<ElementSelectionDialog>(dialog))
            elements->SetLineElements(form.SelectedLineElements);
        form.ShowDialog(dialog);
    }
}

// The group dialogs: selected line, joint or panel elements.
void OpenGroupDialog(TMainForm& form, DialogName className)
{
    // One non-empty list among the three is enough; selected nodes do not count. The test stands
    // before the history is emptied, so a call with nothing to assign costs no undo steps.
    if (form.SelectedLineElements.empty() && form.SelectedJointElements.empty() && form.SelectedPanelElements.empty())
        return;
    form.ClearUndoHistory();
    if (MainFormDialog* dialog = form.CreateDialog(className)) {
        if (auto* elements = AsRole<ElementSelectionDialog>(dialog)) {
            // All three lists are handed over, empty ones included, before the two calls below.
            // Those take no arguments and can only work from what the dialog already holds, so the
            // lists must come first.
            elements->SetLineElementList(form.SelectedLineElements);
            elements->SetPanelElements(form.SelectedPanelElements);
            elements->SetJointElements(form.SelectedJointElements);
            elements->UpdateCurrentElements();
            elements->ShowCurrentValues();
        }
        form.ShowDialog(dialog);
    }
}

}  // namespace

void TMainForm::AssignElementSectionExecute(QObject*)
{
    OpenLineElementDialog(*this, DialogNames::TAssignSectionForm, false);
}

void TMainForm::AssignElementLoadExecute(QObject*)
{
    OpenLineElementDialog(*this, DialogNames::TAssignElementLoadForm, false);
}

void TMainForm::AssignREZExecute(QObject*) { OpenLineElementDialog(*this, DialogNames::TAssignREZForm, true); }

void TMainForm::ModifyStiffnessExecute(QObject*)
{
    OpenLineElementDialog(*this, DialogNames::TModifyStiffnessForm, false);
}

void TMainForm::AssignVDPActionExecute(QObject*)
{
    // Opens even when no line element is selected, and keeps the undo history, unlike the dialogs
    // that go through OpenLineElementDialog.
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TAssignVDPForm)) {
        if (auto* elements = AsRole<ElementSelectionDialog>(dialog)) {
            elements->SetLineElements(SelectedLineElements);
            elements->ShowCurrentValues();
        }
        ShowDialog(dialog);
    }
}

void TMainForm::AssignElementMaterialExecute(QObject*)
{
    // Line elements do not count here: with only beams selected, nothing opens and the history is
    // kept.
    if (SelectedPanelElements.empty() && SelectedJointElements.empty()) return;
    ClearUndoHistory();
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TAssignMaterialForm)) {
        if (auto* elements = AsRole<ElementSelectionDialog>(dialog)) {
            elements->SetPanelElements(SelectedPanelElements);
            elements->SetJointElements(SelectedJointElements);
            elements->UpdateCurrentElements();
            elements->ShowCurrentValues();
        }
        ShowDialog(dialog);
    }
}

void TMainForm::AssignForceGroupExecute(QObject*) { OpenGroupDialog(*this, DialogNames::TAssignForceGroupForm); }

void TMainForm::AssignEnergyGroupExecute(QObject*) { OpenGroupDialog(*this, DialogNames::TAssignEnergyGroupForm); }

void TMainForm::AssignJEPActionExecute(QObject*)
{
    // There is no test of the selection, so the dialog also opens with an empty joint list.
    if (MainFormDialog* dialog = Reuse(*this, DialogNames::TAssignJEPForm)) {
        if (auto* elements = AsRole<ElementSelectionDialog>(dialog)) elements->SetJointElements(SelectedJointElements);
        // Fill follows the handover so that a reused window is filled with this use's selection
        // already in place.
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::AssignPEPActionExecute(QObject*)
{
    // Same course as AssignJEPActionExecute, with the selected panels in place of the joints.
    if (MainFormDialog* dialog = Reuse(*this, DialogNames::TAssignPEPForm)) {
        if (auto* elements = AsRole<ElementSelectionDialog>(dialog)) elements->SetPanelElements(SelectedPanelElements);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

// ---- Assignments to selected nodes ----

namespace {

void OpenNodeDialog(TMainForm& form, DialogName className)
{
    // Tested before the history is emptied, so choosing a node assignment with no node selected
    // changes nothing.
    if (form.SelectedNodes.empty()) return;
    form.ClearUndoHistory();
    // The history is already gone at this point and is not restored if no dialog can be made.
    MainFormDialog* dialog = form.CreateDialog(className);
    if (dialog == nullptr) return;
    if (auto* nodes = AsRole<NodeSelectionDialog>(dialog)) nodes->SetNodes(form.SelectedNodes);
    form.ShowDialog(dialog);
}

}  // namespace

void TMainForm::AssignNodeForceExecute(QObject*) { OpenNodeDialog(*this, DialogNames::TAssignNodeForceForm); }

void TMainForm::AssignNodeMassExecute(QObject*) { OpenNodeDialog(*this, DialogNames::TAssignNodalLumpMassForm); }

void TMainForm::AssignNodeDOFExecute(QObject*) { OpenNodeDialog(*this, DialogNames::TAssignNodeRestraintForm); }

void TMainForm::AssignNodalLinearSpringExecute(QObject*)
{
    OpenNodeDialog(*this, DialogNames::TAssignNodeLinearSpringForm);
}

void TMainForm::Moveodes1Click(QObject*)
{
    // Either kind of node is enough, so one of the two lists handed over below may be empty.
    if (SelectedNodes.empty() && SelectedSecondaryNodes.empty()) return;
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TNodeTranslationForm)) {
        if (auto* nodes = AsRole<NodeSelectionDialog>(dialog)) {
            nodes->SetNodes(SelectedNodes);
            nodes->SetSecondNodes(SelectedSecondaryNodes);
        }
        ShowDialog(dialog);
    }
}

void TMainForm::TranslateNodesExecute(QObject* Sender) { Moveodes1Click(Sender); }

void TMainForm::ArrangeSecondaryNodeExecute(QObject*)
{
    // Exactly two nodes are needed; with one or three the handler returns before the history or
    // the Save button is touched.
    if (SelectedNodes.size() != 2) return;
    if (MainFormDialog* dialog =
            Prepare(*this, DialogNames::TArrangeSecondaryNodeForm, {Step::ClearUndo, Step::EnableSave})) {
        // The pair keeps the order of the selection list: its first node is the first argument.
        if (auto* nodes = AsRole<NodeSelectionDialog>(dialog)) nodes->SetNodePair(SelectedNodes[0], SelectedNodes[1]);
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::QuickRearrangeNodesExecute(QObject*)
{
    // Works on the picked lists, not on SelectedNodes, and needs at least one node of each kind.
    if (PickedNodes.empty() || PickedSecondaryNodes.empty()) return;
    // Emptied before the search, so the undo history is lost even when no pair is found and no
    // dialog opens.
    ClearUndoHistory();
    // NodePairs is a member and keeps the last result; without clearing, pairs from an earlier use
    // would be offered again.
    NodePairs.clear();
    // Each picked secondary node is compared with each picked node, and the coordinates must be
    // exactly equal, without tolerance. Nodes at (0,0,0) and (5,0,0) with a secondary node at
    // (5,0,0) give one pair; a secondary node at (5.001,0,0) gives none. Two nodes at the same
    // place both pair with the secondary node there. The node is stored first, the secondary node
    // second.
    for (Node* secondary : PickedSecondaryNodes)
        for (Node* node : PickedNodes)
            if (node->x == secondary->x && node->y == secondary->y && node->z == secondary->z)
                NodePairs.emplace_back(node, secondary);
    if (NodePairs.empty()) return;
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TQuickRearrangeNodesForm)) {
        if (auto* nodes = AsRole<NodeSelectionDialog>(dialog)) nodes->SetNodePairs(NodePairs);
        ShowDialog(dialog);
    }
}

void TMainForm::DrawaNode1Click(QObject*)
{
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TDefineNewNodeForm)) {
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::DivideElemClick(QObject*) { ShowDialog(CreateDialog(DialogNames::TDivideElemForm)); }

// ---- Grids and planes ----

namespace {

void OpenGridDialog(TMainForm& form, DialogName className)
{
    // Runs before the test of the views, so the selection is cleared even when the dialog does not
    // open.
    RunSteps(form, {Step::ClearSelection});
    // Undo is given up only for a dialog that opens: both views must be there.
    if (form.PlaneView == nullptr || form.View3D == nullptr) return;
    RunSteps(form, {Step::ClearUndo});
    if (MainFormDialog* dialog = form.CreateDialog(className)) {
        dialog->Fill();
        form.ShowDialog(dialog);
    }
}

}  // namespace

void TMainForm::EditXZGridDataExecute(QObject*) { OpenGridDialog(*this, DialogNames::TEditGridXZForm); }

void TMainForm::EditStoryGridDataExecute(QObject*) { OpenGridDialog(*this, DialogNames::TEditStoryGridDataForm); }

void TMainForm::EditInclinedPlane1Click(QObject*)
{
    // Needs neither view and keeps both the selection and the undo history, unlike the two grid
    // dialogs above.
    if (MainFormDialog* dialog = Prepare(*this, DialogNames::TEditInclinedPlaneForm, {Step::Repaint})) {
        dialog->Fill();
        ShowDialog(dialog);
    }
}

// ---- Analysis, output, tolerances ----

void TMainForm::SpeedButton6Click(QObject*)
{
    if (MainFormDialog* dialog =
            Prepare(*this, DialogNames::TAnalysisSettingForm, {Step::ClearUndo, Step::EnableSave, Step::SelectTool})) {
        if (auto* setting = AsRole<AnalysisSettingDialog>(dialog)) {
            // Only this route hands over the window's analysis title; AnalysisSetting1Click opens
            // the same dialog without it and without emptying the undo history.
            setting->SetAnalysisTitle(AnalysisTitle);
            setting->ShowGeometricNonlinearOption();
        }
        ShowDialog(dialog);
    }
}

void TMainForm::AnalysisSetting1Click(QObject*)
{
    if (MainFormDialog* dialog =
            Prepare(*this, DialogNames::TAnalysisSettingForm, {Step::EnableSave, Step::SelectTool})) {
        if (auto* setting = AsRole<AnalysisSettingDialog>(dialog)) setting->ShowGeometricNonlinearOption();
        ShowDialog(dialog);
    }
}

void TMainForm::OutputSettingExecute(QObject*)
{
    if (MainFormDialog* dialog = Prepare(*this, DialogNames::TOutputSettingForm, {Step::EnableSave})) {
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::Tolerance1Click(QObject*) { ShowDialog(CreateDialog(DialogNames::TSetToleranceForm)); }

// ---- Selection dialog and display dialog ----

void TMainForm::SpeedButton16Click(QObject*)
{
    // The widget pointer is tested as well, because the window can be destroyed while
    // SelectionDialog still holds its old address.
    if (SelectionDialog == nullptr || SelectionDialogWidget.isNull()) {
        // Reset before the creation, so that a failed attempt leaves null rather than the address
        // of a window that is gone.
        SelectionDialog = nullptr;
        // Made as New makes it: a window of the main window, which goes with it.
        MainFormDialog* dialog = CreateDialog(DialogNames::TSelectionForm);
        if (dialog == nullptr) return;
        SelectionDialog = dialog;
        // Both members are set together; the test above relies on them describing the same window.
        SelectionDialogWidget = dialog->Widget();
    }
    SelectionDialogWidget->show();
    // The lists are refreshed on each use, since a kept window may have been filled before the
    // model changed. Calling show() on a window already visible does nothing, so a repeated use
    // amounts to this refresh.
    if (auto* lists = AsRole<SelectionListDialog>(SelectionDialog)) lists->RefreshLists();
}

void TMainForm::Search1Click(QObject* Sender) { SpeedButton16Click(Sender); }

void TMainForm::SetDisplayItems1Click(QObject*)
{
    // At most one such dialog is opened from here. The test is for existence, not visibility, so
    // unlike in Reuse a hidden one also leads to the message.
    if (OpenDialog(DialogNames::TSetDisplayItemForm) != nullptr) {
        PlatformUi::Current().ShowMessage("SetDisplayItemForm exist");
        return;
    }
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TSetDisplayItemForm)) {
        dialog->Fill();
        ShowDialog(dialog);
    }
}

void TMainForm::SpeedButton22Click(QObject* Sender) { SetDisplayItems1Click(Sender); }

// ---- Information windows ----

void TMainForm::ShowLineDataExecute(QObject*)
{
    // One window per selected element: three selected elements open three windows, and an empty
    // selection opens none. If a window cannot be made the loop stops, and those already shown
    // stay open.
    for (LineElement* element : SelectedLineElements) {
        MainFormDialog* dialog = CreateDialog(DialogNames::TLineDataForm);
        if (dialog == nullptr) return;
        if (auto* info = AsRole<ItemInfoDialog>(dialog)) info->SetCurrentLineElement(element);
        ShowDialog(dialog);
    }
}

void TMainForm::ShowPointDataExecute(QObject*)
{
    for (Node* node : SelectedNodes) {
        MainFormDialog* dialog = CreateDialog(DialogNames::TPointDataForm);
        if (dialog == nullptr) return;
        if (auto* info = AsRole<ItemInfoDialog>(dialog)) info->SetCurrentNode(node);
        ShowDialog(dialog);
    }
}

void TMainForm::ShowPanelDataExecute(QObject*)
{
    // Only the first selected panel is shown, however many are selected; the line and point
    // handlers above open a window for each item.
    if (SelectedPanelElements.empty()) return;
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TPanelDataForm)) {
        if (auto* info = AsRole<ItemInfoDialog>(dialog)) info->SetCurrentPanelElement(SelectedPanelElements.front());
        ShowDialog(dialog);
    }
}

void TMainForm::ShowJointDataExecute(QObject*)
{
    // As for panels, only the first of the selected joints is shown.
    if (SelectedJointElements.empty()) return;
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TJointDataForm)) {
        if (auto* info = AsRole<ItemInfoDialog>(dialog)) info->SetCurrentJointElement(SelectedJointElements.front());
        ShowDialog(dialog);
    }
}
