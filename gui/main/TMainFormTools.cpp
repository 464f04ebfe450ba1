// Tool modes, view planes, zoom, snapshots and printing.

#include "main/TMainForm.h"

#include "base/PlatformUi.h"
#include "main/QtPlatformUi.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QToolButton>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

// Steps 1 to 5 of choosing the plane of the combo box's text; false when the text names a grid
// line or inclined plane the grid does not have (then nothing else is to change).
bool ApplyPlaneOfCombo(TMainForm& form)
{
    // ViewPlaneText takes the new text before it is checked, so after a refusal it still holds the
    // refused text. The reference below is to that member, not to a copy.
    form.ViewPlaneText = form.ShowPlaneComboBox->currentText().toStdString();
    const std::string& text = form.ViewPlaneText;
    const ViewPlaneChoice::Outcome outcome = ViewPlaneChoice::Apply(text);
    // The emptiness test must come first, since front() on an empty string is undefined. The name
    // is set before the validity test below, so it follows a text with one of these first letters
    // even when that text is refused; with another first letter the earlier name stays.
    if (!text.empty() && (text.front() == 'X' || text.front() == 'Z' || text.front() == 'Y' || text.front() == 'I'))
        form.ViewPlaneName = outcome.name;
    if (!outcome.valid) return false;
    form.ShowPlaneComboBox->setCurrentText(QString::fromStdString(text));
    if (form.PlaneView != nullptr) {
        // The type is read only after Apply has accepted the text, so the plane view gets the type
        // that holds once the choice is made.
        form.PlaneView->PlaneType = form.ElementDB->GetViewPlaneType();
        form.PlaneView->Widget()->setWindowTitle("Plane View of " + form.ShowPlaneComboBox->currentText());
    }
    return true;
}

// The view may be given either as the MDI subwindow itself or as the widget inside it; both count
// as active. With no active subwindow, or a null view, the answer is false.
bool IsActiveView(const TMainForm& form, QWidget* view)
{
    const QMdiSubWindow* active = form.MdiArea->activeSubWindow();
    return active != nullptr && view != nullptr && (active->widget() == view || active == view);
}

// The folder snapshots go to: the model's, or the current folder without a model.
std::string SnapshotFolder(const std::string& modelBasePath)
{
    if (!modelBasePath.empty()) {
        // A base path without a folder has an empty parent: "frame" falls through to the current
        // folder, while "/models/frame" gives "/models".
        const std::filesystem::path folder = std::filesystem::path(modelBasePath).parent_path();
        if (!folder.empty()) return folder.string();
    }
    return QDir::currentPath().toStdString();
}

// The name does not contain the model's, so models in one folder share the file and each snapshot
// replaces the one before. Saving and printing both build the path here, which is how printing
// finds the picture just saved.
std::string FullScreenFile(const std::string& modelBasePath)
{
    return (std::filesystem::path(SnapshotFolder(modelBasePath)) / "Full Screen.bmp").string();
}

}  // namespace

// Copies the window's integer flags, where any nonzero value means on, into the switches of the
// node and element databases. DisplayLoadTag feeds both. It is a one-way copy: after a flag
// changes, this has to run again before the databases see it. The leading :: names the classes,
// which the members of the same name would otherwise hide.
void TMainForm::PushDisplayFlags()
{
    ::NodeDB::DisplaySwitches& nodes = NodeDB->display;
    nodes.loadTag = DisplayLoadTag != 0;
    nodes.boundaryCondition = DisplayBoundaryCondition != 0;
    nodes.nodalMass = DisplayNodalMass != 0;
    nodes.nodalLoad = DisplayNodalLoad != 0;
    nodes.nodeTag = DisplayNodeTag != 0;
    nodes.doubleNodeTag = DisplayDoubleNodeTag != 0;
    ::ElementDB::DisplaySwitches& elements = ElementDB->display;
    elements.loadTag = DisplayLoadTag != 0;
    elements.elementLoad = DisplayElementLoad != 0;
    elements.elementTag = DisplayElementTag != 0;
    elements.elemType = DisplayElemType != 0;
    elements.elemSec = DisplayElemSec != 0;
    elements.elemMat = DisplayElemMat != 0;
    elements.crossSection = DisplayCrossSection != 0;
    elements.rez = DisplayREZ != 0;
    elements.rezTag = DisplayREZ_Tag != 0;
    elements.shrinkage = DisplayShrinkage != 0;
    elements.area = Display_Area != 0;
}

void TMainForm::EnableSaveButton()
{
    // Save also serves a model that has no file yet (it asks for one) while the model is open.
    std::error_code error;
    // The error_code overload keeps exists() from throwing on a path it cannot query; such a file
    // counts as absent. This method only switches saving on, and ModelMayHaveChanged runs whether
    // or not it did.
    if ((!InputFilePath.empty() && std::filesystem::exists(InputFilePath, error)) || HasModel()) SetSaveEnabled(true);
    ModelMayHaveChanged();
}

void TMainForm::SetSaveEnabled(bool enabled) { SaveAs1->setEnabled(enabled); }

// Applies the plane without refreshing picks or repainting, and drops the result, so a caller that
// needs either must do it itself.
void TMainForm::ApplyViewPlaneSelection() { ApplyPlaneOfCombo(*this); }

void TMainForm::ShowPlaneComboBoxChange(QObject*)
{
    // A refused plane ends here, leaving picks and views as they are.
    if (!ApplyPlaneOfCombo(*this)) return;
    RefreshPickedFromSelection();
    RepaintViews();
}

void TMainForm::FillViewPlaneCombo()
{
    ShowPlaneComboBox->clear();
    for (const std::string& entry : ViewPlaneChoice::Entries())
        ShowPlaneComboBox->addItem(QString::fromStdString(entry));
    // With no entries there is no first one to choose, and the combo box stays empty.
    if (ShowPlaneComboBox->count() > 0) {
        ShowPlaneComboBox->setCurrentIndex(0);
        ShowPlaneComboBox->setCurrentText(ShowPlaneComboBox->itemText(0));
    }
}

void TMainForm::RefillViewPlanes()
{
    FillViewPlaneCombo();
    ShowPlaneComboBoxChange(ShowPlaneComboBox);
    // Needed for the case where the handler above refuses the plane and returns before its own
    // repaint. When the plane is accepted, the views are painted twice.
    RepaintViews();
}

// ---- Picking and drawing modes ----

void TMainForm::SelectSpeedButtonClick(QObject*)
{
    if (PlaneView == nullptr) return;
    PlaneView->Widget()->setCursor(Qt::ArrowCursor);
    SetStatusPanelText(0, "Select");
    SetStatusPanelText(1, "");
    SetStatusPanelText(2, "");
}

void TMainForm::PointertoSelect1Click(QObject* Sender)
{
    // In Qt, setChecked emits toggled but not clicked. The toggle updates the tool mode through
    // TrackToolMode, while the cursor and status texts need the direct call below. The other menu
    // versions of the mode buttons follow the same pattern.
    SelectSpeedButton->setChecked(true);
    SelectSpeedButtonClick(Sender);
}

void TMainForm::RBSpeedButtonClick(QObject*)
{
    if (PlaneView == nullptr || View3D == nullptr) return;
    PlaneView->Widget()->setCursor(Qt::DragMoveCursor);
    SetStatusPanelText(0, "Rubber Band");
    SetStatusPanelText(1, "");
    SetStatusPanelText(2, "");
}

void TMainForm::RubberBand1Click(QObject* Sender)
{
    RBSpeedButton->setChecked(true);
    RBSpeedButtonClick(Sender);
}

void TMainForm::SpeedButton28Click(QObject*)
{
    if (PlaneView == nullptr) return;
    PlaneView->Widget()->setCursor(Qt::DragMoveCursor);
    SetStatusPanelText(0, "Intersection Line");
    SetStatusPanelText(1, "");
    SetStatusPanelText(2, "");
}

void TMainForm::IntersectingSelect1Click(QObject* Sender)
{
    SpeedButton28->setChecked(true);
    SpeedButton28Click(Sender);
}

void TMainForm::AddBeamColumnSpeedButtonClick(QObject*)
{
    if (PlaneView == nullptr) return;
    PlaneView->Widget()->setCursor(Qt::CrossCursor);
    SetStatusPanelText(0, "Create Elements or Nodes");
    SetStatusPanelText(1, "");
    SetStatusPanelText(2, "");
}

// The mode is the button's own down state; nothing else changes.
void TMainForm::AddTrussSpeedButtonClick(QObject*) {}

void TMainForm::SpeedButton19Click(QObject*) {}

void TMainForm::SpeedButton24Click(QObject*) {}

void TMainForm::SpeedButton15Click(QObject* Sender)
{
    // Only an add mode is left for Select; in any other mode, such as the rubber band, the button
    // that is down stays down.
    if (!IsAddModeActive()) return;
    SelectSpeedButton->setChecked(true);
    SelectSpeedButtonClick(Sender);
}

namespace {

// The checked action must itself be in the list, or the whole list ends up unchecked.
void CheckOnly(QAction* checked, std::initializer_list<QAction*> items)
{
    for (QAction* item : items) item->setChecked(item == checked);
}

// A checkable menu item has toggled itself when the menu triggered it; a direct call toggles it.
void Toggle(QAction* item, QObject* sender)
{
    if (sender != item) item->toggle();
}

}  // namespace

void TMainForm::AddBeamColumn1Click(QObject*)
{
    CheckOnly(AddBeamColumn1, {AddBeamColumn1, AddTruss1, AddDamper1, AddNode1});
}

void TMainForm::AddTruss1Click(QObject*) { CheckOnly(AddTruss1, {AddBeamColumn1, AddTruss1, AddDamper1, AddNode1}); }

void TMainForm::AddDamper1Click(QObject*) { CheckOnly(AddDamper1, {AddBeamColumn1, AddTruss1, AddDamper1, AddNode1}); }

void TMainForm::AddNode1Click(QObject*) { CheckOnly(AddNode1, {AddBeamColumn1, AddTruss1, AddDamper1, AddNode1}); }

void TMainForm::SanptoGridIntersections1Click(QObject* Sender) { Toggle(SanptoGridIntersections1, Sender); }

void TMainForm::SnaptoNodes1Click(QObject* Sender) { Toggle(SnaptoNodes1, Sender); }

// ---- Zoom ----

void TMainForm::SpeedButton13Click(QObject*)
{
    // Both views must exist even though only the active one is zoomed. The plane view scales its
    // first two factors, the 3D view all of them; two clicks take a zoom of 1 to 1.1 and then
    // 1.21.
    if (PlaneView == nullptr || View3D == nullptr) return;
    constexpr float factor = 1.1F;
    if (IsActiveView(*this, PlaneView->Widget())) {
        PlaneView->Zoom[0] *= factor;
        PlaneView->Zoom[1] *= factor;
        PlaneView->FormPaint();
    }
    if (IsActiveView(*this, View3D->Widget())) {
        for (float& zoom : View3D->Zoom) zoom *= factor;
        View3D->FormPaint();
    }
}

void TMainForm::SpeedButton14Click(QObject*)
{
    if (PlaneView == nullptr || View3D == nullptr) return;
    // The reciprocal of the zoom-in factor, so one step out undoes one step in, apart from float
    // rounding.
    constexpr float factor = 1.0F / 1.1F;
    if (IsActiveView(*this, PlaneView->Widget()) && PlaneView->Zoom[0] > 0) {
        PlaneView->Zoom[0] *= factor;
        PlaneView->Zoom[1] *= factor;
        PlaneView->FormPaint();
    }
    if (IsActiveView(*this, View3D->Widget()) && View3D->Zoom[0] > 0) {
        for (float& zoom : View3D->Zoom) zoom *= factor;
        View3D->FormPaint();
    }
}

void TMainForm::SpeedButton12Click(QObject*)
{
    if (PlaneView == nullptr || View3D == nullptr) return;
    PlaneView->Zoom = {1, 1, 1};
    PlaneView->Pan = {0, 0, 0};
    View3D->RestoreFullSize(GridDB->scale);
    RepaintViews();
}

// ---- Snapshots and printing ----

void TMainForm::SpeedButton21Click(QObject* Sender)
{
    // The add mode ends before the window is grabbed, so the picture shows Select as the pressed
    // button.
    if (IsAddModeActive()) {
        SelectSpeedButton->setChecked(true);
        SelectSpeedButtonClick(Sender);
    }
    const std::string file = FullScreenFile(ModelBasePath);
    // grab() renders this window, not the whole screen.
    const QImage picture = grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!picture.save(QString::fromStdString(file), "BMP"))
        throw std::runtime_error("Cannot create file \"" + file + "\".");
    // The step number is appended directly to the base path: "/models/frame" at step 12 passes
    // "/models/frame12".
    if (View3D != nullptr) View3D->SaveSnapshot(ModelBasePath + std::to_string(HingeStep));
}

void TMainForm::PrintSpeedButtonClick(QObject* Sender)
{
    // The snapshot is taken before the print question, so the file is rewritten even when printing
    // is declined. If it cannot be saved, the exception ends the printing too.
    SpeedButton21Click(Sender);
    if (!PlatformUi::Current().ConfirmPrint()) return;
    PrintBitmapFile(FullScreenFile(ModelBasePath));
    std::error_code error;
    for (const char* suffix : {"_2D.bmp", "_3D.bmp"}) {
        const std::string file = ModelBasePath + suffix;
        // These two pictures are optional and skipped when absent. Without a model the name would
        // be a bare "_2D.bmp" in the current folder, which is not to be printed.
        if (!ModelBasePath.empty() && std::filesystem::exists(file, error)) PrintBitmapFile(file);
    }
}

void TMainForm::PrintBitmapFile(const std::string& fileName)
{
    QImage bitmap;
    if (!bitmap.load(QString::fromStdString(fileName)))
        throw std::runtime_error("Cannot open file \"" + fileName + "\".");
    // PrintTarget takes precedence; otherwise the Qt user interface supplies its printer. With
    // neither, nothing is printed and no error is raised, but an unreadable file has already
    // thrown above.
    QPrinter* printer = PrintTarget;
    if (printer == nullptr) {
        if (auto* qtUi = dynamic_cast<QtPlatformUi*>(&PlatformUi::Current())) printer = qtUi->Printer();
    }
    if (printer == nullptr) return;
    QPainter painter;
    if (!painter.begin(printer)) throw std::runtime_error("Cannot print \"" + fileName + "\".");
    const QRect page = painter.viewport();
    const PrintedSize size = ScaleToPage(bitmap.width(), bitmap.height(), page.width(), page.height());
    painter.drawImage(QRect(0, 0, size.width, size.height), bitmap);
    painter.end();
}

void TMainForm::RepaintViews()
{
    ShowSelectionCount();
    if (View3D != nullptr) View3D->FormPaint();
    if (PlaneView != nullptr) PlaneView->FormPaint();
}

void TMainForm::ReleaseAddButtons()
{
    // The buttons are exclusive: lifting one needs the group's exclusivity off for a moment.
    ModeButtons->setExclusive(false);
    // Lifting the pressed button sends an unchecked toggle, which the handler in TrackToolMode
    // turns into ToolMode::None.
    for (QToolButton* button :
         {AddNodeSpeedButton, AddBeamColumnSpeedButton, AddTrussSpeedButton, AddDamperSpeedButton})
        button->setChecked(false);
    ModeButtons->setExclusive(true);
}

bool TMainForm::IsAddModeActive() const { return IsAddMode(toolMode_); }

// The tool mode is the one of the mode button that is down: each button of the exclusive group
// carries its mode as its id, and the mode follows every change of the checked button, whether
// a click, a menu item or code checked it. Releasing the add buttons leaves no mode.
void TMainForm::TrackToolMode()
{
    const std::pair<QToolButton*, ToolMode> modes[] = {
        {AddNodeSpeedButton, ToolMode::AddNode},       {AddBeamColumnSpeedButton, ToolMode::AddBeamColumn},
        {AddTrussSpeedButton, ToolMode::AddTruss},     {AddDamperSpeedButton, ToolMode::AddDamper},
        {AddPanelSpeedButton, ToolMode::AddPanel},     {AddAREASpeedButton, ToolMode::AddAREA},
        {SelectSpeedButton, ToolMode::Select},         {RBSpeedButton, ToolMode::RubberBand},
        {SpeedButton28, ToolMode::IntersectingSelect}, {DefineIPSpeedButton, ToolMode::DefineInclinedPlane},
        {SpeedButton19, ToolMode::Translate},          {SpeedButton24, ToolMode::Rotate},
    };
    // The starting mode is read from the buttons here, because the connection below reports only
    // later changes.
    toolMode_ = ToolMode::None;
    for (const auto& [button, mode] : modes) {
        ModeButtons->setId(button, static_cast<int>(mode));
        if (button->isChecked()) toolMode_ = mode;
    }
    connect(ModeButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        const auto mode = static_cast<ToolMode>(id);
        // A switch between buttons sends two toggles, and this works in either order. From AddNode
        // to Select, if Select reports first, the mode is already Select when AddNode reports its
        // release, so the release no longer matches and changes nothing.
        if (checked)
            toolMode_ = mode;
        else if (toolMode_ == mode)
            toolMode_ = ToolMode::None;
    });
}
