// Editing actions on the selection: the window's side of ModelEditActions.

#include "main/TMainForm.h"

#include "dialogs/DialogRoles.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/Node.h"

#include <QToolButton>

namespace {

// What the editing actions ask of the main window.
class MainFormEditHost final : public ModelEditHost {
public:
    explicit MainFormEditHost(TMainForm& form) : form_(form) {}

    // Looked up at each call rather than remembered, so the answer follows a plane view that comes
    // or goes later.
    bool HasPlaneView() override { return form_.PlaneView != nullptr; }
    // The plane view shows the plane the stores were last set to through the plane chooser.
    int PlaneViewPlaneType() override { return form_.ElementDB->GetViewPlaneType(); }
    void RepaintViews() override { form_.RepaintViews(); }
    void RepaintPlaneView() override
    {
        // Without a plane view the request is silently dropped, so the editing actions may ask for
        // a repaint at any time.
        if (form_.PlaneView != nullptr) form_.PlaneView->FormPaint();
    }
    void ApplyViewPlaneSelection() override { form_.ApplyViewPlaneSelection(); }
    // The call comes from an editing action, not from a widget, so there is no sender to pass.
    // ShowPlaneComboBoxChange must therefore not depend on its argument.
    void ShowPlaneComboBoxChange() override { form_.ShowPlaneComboBoxChange(nullptr); }
    void SetUndoRedoButtons(bool canUndo, bool canRedo) override
    {
        form_.UndoAction->setEnabled(canUndo);
        form_.RedoAction->setEnabled(canRedo);
        // Every command, undo and redo ends here.
        form_.ModelMayHaveChanged();
    }
    void EnableSaveButton() override { form_.EnableSaveButton(); }
    void AssignGroupColors() override { form_.AssignGroupColors(); }
    void SetStatusText(const std::string& text) override { form_.SetStatusPanelText(0, QString::fromStdString(text)); }
    void OpenAssignConstraintForm(const std::vector<Node*>& nodes) override
    {
        // The nodes come from the editing action, not from the window's selection at this moment.
        // The undo history is not touched here, unlike in the other node assignment dialogs.
        MainFormDialog* dialog = form_.CreateDialog(DialogNames::TAssignConstraintForm);
        if (dialog == nullptr) return;
        if (auto* selection = AsRole<NodeSelectionDialog>(dialog)) selection->SetNodes(nodes);
        form_.ShowDialog(dialog);
    }
    std::string FormatNumber(float value) override { return form_.FormatNumber(value); }

private:
    // Not owned. The window owns this host through editHost_, so the reference stays good for as
    // long as the host exists.
    TMainForm& form_;
};

}  // namespace

// Makes the editing actions on first use and returns the same object from then on, so values set
// on it, such as the division count, are still there at the next call. Go through this method
// rather than edits_, which is null until the first call.
ModelEditActions& TMainForm::Edits()
{
    if (!edits_) {
        // The host must be made first, because the next line passes it by reference to the
        // actions. Replacing it alone later would leave the actions with a host that no longer
        // exists.
        editHost_ = std::make_unique<MainFormEditHost>(*this);
        edits_ = std::make_unique<ModelEditActions>(Sel, *editHost_);
    }
    return *edits_;
}

void TMainForm::ClearUndoHistory() { Edits().ClearUndoHistory(); }

void TMainForm::UpdateUndoRedoButtons() { Edits().UpdateUndoRedoButtons(); }

void TMainForm::SpeedButton17Click(QObject*) { Edits().Delete(); }

void TMainForm::SpeedButton20Click(QObject*) { Edits().Deselect(); }

void TMainForm::Deselect1Click(QObject*) { Edits().Deselect(); }

void TMainForm::SpeedButton7Click(QObject*) { Edits().Undo(); }

void TMainForm::SpeedButton8Click(QObject*) { Edits().Redo(); }

void TMainForm::AssignDoubleNodeExecute(QObject*) { Edits().AssignDoubleNode(); }

void TMainForm::AssignJointElementExecute(QObject*) { Edits().AssignJointElement(); }

void TMainForm::AddPanelElementExecute(QObject*) { Edits().AddPanelElement(); }

void TMainForm::AssignRigidDiaphragmExecute(QObject*) { Edits().AssignRigidDiaphragm(); }

void TMainForm::AssignElemPhiExecute(QObject*) { Edits().AssignElemPhi(); }

void TMainForm::AssignKiExecute(QObject*) { Edits().AssignKi(); }

void TMainForm::AssignThicknessExecute(QObject*) { Edits().AssignThickness(); }

void TMainForm::AssignDampingCoefficientExecute(QObject*) { Edits().AssignDampingCoefficient(); }

void TMainForm::AssignDampingExponentExecute(QObject*) { Edits().AssignDampingExponent(); }

void TMainForm::RenameLineElementExecute(QObject*) { Edits().RenameLineElement(); }

void TMainForm::Rename1Click(QObject*) { Edits().RenameNode(); }

void TMainForm::Rename2Click(QObject* Sender) { Rename1Click(Sender); }

void TMainForm::ConvertToBCExecute(QObject*) { Edits().ConvertToBeamColumn(); }

void TMainForm::ConvertToTrussExecute(QObject*) { Edits().ConvertToTruss(); }

void TMainForm::ConvertToDamperExecute(QObject*) { Edits().ConvertToDamper(); }

void TMainForm::MergeElemClick(QObject*) { Edits().Merge(); }

bool TMainForm::DivideSelectedLineElements(QObject*)
{
    // Divide takes no arguments, so the window's count and ratio are copied across before each
    // call. This overwrites whatever was set on the actions directly.
    Edits().DivisionCount = DivisionCount;
    Edits().DivisionRatio = DivisionRatio;
    return Edits().Divide();
}

bool TMainForm::DivideSelectedElements(std::int32_t pieces, float ratio)
{
    // The arguments are stored in the window's members because DivideSelectedLineElements reads
    // them from there. With pieces = 4, DivisionCount becomes 4, is copied to the actions and is
    // then used by Divide. The values remain in the window afterwards, and their range is not
    // checked here.
    DivisionCount = pieces;
    DivisionRatio = ratio;
    return DivideSelectedLineElements();
}

void TMainForm::DefaultLocalAxis1Click(QObject*) { Edits().DefaultLocalAxes(); }

// The digit in the handler names tells the two settings apart: On1 and Off1 switch the output
// response, On2 and Off2 geometric nonlinearity.
void TMainForm::On1Click(QObject*) { Edits().SetOutputResponse(true); }

void TMainForm::Off1Click(QObject*) { Edits().SetOutputResponse(false); }

void TMainForm::On2Click(QObject*) { Edits().SetGeometricNonlinear(true); }

void TMainForm::Off2Click(QObject*) { Edits().SetGeometricNonlinear(false); }
