// Generating a frame from the grid or from the school-building segments (the work is
// ModelGeneration's; the window adds its question, view plane, display and the generator dialog).

#include "main/TMainForm.h"

#include "dialogs/DialogRoles.h"
#include "model/GridDB.h"
#include "model/ModelGeneration.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>

namespace {

}  // namespace

void TMainForm::QuickInitializeModel()
{
    ModelGeneration::QuickInitializeModel();
    ModelMayHaveChanged();
}

void TMainForm::BuildModelFromSegments(const std::vector<std::vector<float>>& columns,
                                       const std::vector<std::vector<float>>& beams,
                                       const std::vector<std::vector<float>>& others)
{
    ModelGeneration::BuildModelFromSegments(columns, beams, others);
    ModelMayHaveChanged();
}

// The school-building generator's frame on the grid it wrote: the tolerances follow the new grid,
// the views open on it, and closing them asks first.
void TMainForm::StartModelFromSegments(const std::vector<std::vector<float>>& columns,
                                       const std::vector<std::vector<float>>& beams,
                                       const std::vector<std::vector<float>>& others)
{
    GridDB->InitViewScale(GridDB->viewWidth, GridDB->viewHeight);
    ApplyModelScale();
    BuildModelFromSegments(columns, beams, others);
    New1Click(nullptr);
    ViewsMayClose = 0;
}

// Offered for a model on screen that has a grid and no node yet; the frame is built in the first
// view plane's terms and shown as the structure.
void TMainForm::QuickModelGeneration1Click(QObject*)
{
    if (View3D == nullptr || PlaneView == nullptr) return;
    if (!ModelGeneration::CanQuickInitializeModel()) return;
    if (ShowPlaneComboBox->count() > 0) {
        ShowPlaneComboBox->setCurrentIndex(0);
        ShowPlaneComboBox->setEditText(ShowPlaneComboBox->itemText(0));
    }
    ShowPlaneComboBoxChange(ShowPlaneComboBox);
    if (!ModelGeneration::ConfirmQuickInitializeModel()) return;
    QuickInitializeModel();
    ShowPlaneComboBoxChange(ShowPlaneComboBox);
    SpeedButton9Click(SpeedButton9);
}

// "Gantro": a cleared model and the school-building generator, which builds the model through
// BuildModelFromSegments. Refused while a model is on screen.
void TMainForm::SpeedButton5Click(QObject*)
{
    const WaitCursor hourglass;
    if (PlaneView != nullptr) return;
    // A model kept without its views may still hold unsaved changes.
    if (!SaveChangesFirst()) return;
    ClearSelection();
    ClearModel();
    ShowPlaneComboBox->clear();
    ShowPlaneComboBox->setEditText("");

    MainFormDialog* dialog = CreateDialog(DialogNames::TInitializeSchoolBuildingForm);
    if (dialog == nullptr) return;
    if (auto* tool = AsRole<SchoolToolDialog>(dialog)) {
        const SchoolToolDialog::Color3 boundary{BoundaryConditionColor[0], BoundaryConditionColor[1],
                                                BoundaryConditionColor[2]};
        tool->SetPreviewColors(NodeColor, BeamColor, ColumnColor, BraceColor, BackgroundColor, boundary);
    }
    ShowDialog(dialog);
}
