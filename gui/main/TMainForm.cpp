// The main window's construction and life cycle: start-up, clearing the model, the two views of a
// new model, Close All, Exit, tiling, the contact box and the maker's web page.

#include "main/TMainForm.h"

#include "base/PlatformUi.h"
#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "base/units/UnitControlCenter.h"
#include "files/AbsReader.h"
#include "files/ModelComments.h"
#include "files/ReadSAP7XX.h"
#include "main/TFeedBackForm.h"
#include "main/TProgressBarForm.h"
#include "main/TTextViewerForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/KeptLineStore.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/RecorderDB.h"
#include "records/AnalysisFactory.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace {

// The class name a dialog window was made under (CreateDialog), by which ClearModel finds the
// dialogs that hold records of the model, every copy of each.
constexpr const char* kDialogClassProperty = "korvalDialogClass";

// The maker's web page, opened by Help > "About NEPRAL".
constexpr const char* kMakerAddress = "https://www.nepral.example/";

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), Views(ViewFactory::Default())
{
    // The form's controls; the four school-building tool buttons stay hidden (they are reached
    // from the Tools menu).
    BuildControls();
    TrackToolMode();
    SpeedButton5->hide();
    SpeedButton32->hide();
    SpeedButton33->hide();
    SpeedButton31->hide();
    setWindowState(Qt::WindowMaximized);

    // The plane view's client size for fitting the view window: the screen's until a view exists.
    QSize client(1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) client = screen->availableSize();
    FetchStores(client.width(), client.height());
    ForeignReaderFactory = [] { return std::unique_ptr<AbsReader>(std::make_unique<ReadSAP7XX>()); };

    MODEL_VIEW = 1;
    MODE_SHAPE_VIEW = DEFORMED_SHAPE_VIEW = GROUP_VIEW = 0;
    ElementSelectOption = NodeSelectOption = 2;

    SetDisplaySizeDefaults();
    SetDisplaySwitchDefaults();
    SetDisplayColorDefaults();
    ReadDisplayColors();
    PushDisplayColors();

    ViewsMayClose = 1;
    AnimationMemoryBudget = 700000;
    AreaLoadMode = "BY_BEAN_SPAN_LOAD";
    LoadCaseFactory->areaLoadMode = AreaLoadMode;
    PickSize = 5.0;
    NodeStippleFactor = 1;
    NodeStipplePattern = 0x5555;
    FaceStippleFactor = 3;
    FaceStipplePattern = 0x5555;

    FormCreate();
}

// The stores outlive the window; the result readers and the model reader are its own. A running
// engine is stopped as by Exit. The views and the windows it owns (dialogs, progress and text
// windows) go first, while the window they look at on their way out is still whole: a view lets
// the window forget it, a display dialog holds the result readers and the selection it was opened
// on.
TMainForm::~TMainForm()
{
    // No engine outlives the window (a stopped gravity run leaves no files of its own).
    StopEngine();
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    std::vector<QPointer<QWidget>> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList()) windows.emplace_back(window);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && qobject_cast<QMenu*>(child) == nullptr) windows.emplace_back(child);
    for (const QPointer<QWidget>& window : windows) delete window.data();
}

void TMainForm::FormCreate()
{
    setWindowState(Qt::WindowMaximized);
    ShowCurrentUnits();
    ElementDB->SetViewPlane(ViewPlaneYZ, 1);
    NodeDB->SetViewPlane(ViewPlaneYZ, 1);
    ConstraintDB->SetViewPlane(ViewPlaneYZ, 1);
    // Whatever the stores hold at start is no work of this session.
    MarkModelSaved();
    SetCaption("KORVAL");
    // The start picture stays in the middle of the window, under the views.
    Image2->hide();
    Image1->adjustSize();
    const QSize area = MdiArea->size();
    Image1->move(area.width() / 2 - Image1->width() / 2, area.height() / 2 - Image1->height() / 2);
    Image1->show();
}

void TMainForm::ClearModel()
{
    // The plot windows read the model's nodes and elements: their reads stop before these go.
    StopPlotReads();
    // The windows on the model's results and files go with it.
    CloseModelWindows(ModelBasePath);
    CloseModelRecordDialogs();
    fileSettings_.ResetModelSettings();

    // Elements go before the nodes they hang on; the units stay as chosen.
    GridDB->Clear();
    ElementDB->Clear();
    NodeDB->Clear();
    MaterialFlyweightFactory->Clear();
    SectionFlyweightFactory->Clear();
    AnalysisFactory->Clear();
    CommandHistoryCenter->Clear();
    LoadCaseFactory->Clear();
    REZFactory->Clear();
    InteractionSurfaceDB->Clear();
    ForceGpDB->Clear();
    EnergyGpDB->Clear();
    ConstraintDB->Clear();
    RecorderDB->Clear();
    VelocityDepPropertiesFactory->Clear();
    JointElementPropertiesFactory->Clear();
    PanelElementPropertiesFactory->Clear();
    KeptLineStore::Instance()->Clear();
    CommentLineStore::Instance()->Clear();
    // The groups shown in colour were the group stores' own: the pictures no longer find them.
    ShownGroups.clear();
    ShownGroupColors.clear();
    // An empty model is nothing to keep.
    MarkModelSaved();
}

void TMainForm::CloseModelRecordDialogs()
{
    // A grid dialog of New Model that closes here leaves for another model: no cancelled new model.
    closingModelDialogs_ = true;
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{closingModelDialogs_};
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!window->isWindow()) continue;
        const QByteArray made = window->property(kDialogClassProperty).toByteArray();
        for (DialogName name : DialogNames::ModelRecordDialogs)
            if (made == name.String().c_str()) window->close();
    }
}

void TMainForm::FreeResultReaders()
{
    // The display dialogs hold copies of the reader pointers: they go first.
    CloseResultDialogs();
    results_.Leave();
}

void TMainForm::New1Click(QObject*)
{
    FillViewPlaneCombo();
    ShowPlaneComboBoxChange(ShowPlaneComboBox);

    if (Views.MakePlaneView && Views.MakeView3D) {
        // The 3-D view opens on the model as "Restore full size" leaves it: from the scale known
        // now, and again once the plane view has fitted the scale to its window.
        View3D = Views.MakeView3D(*this);
        View3D->RestoreFullSize(GridDB->scale);
        view3DCameraFromFit_ = true;
        PlaneView = Views.MakePlaneView(*this);
    }
    for (QWidget* view : {View3D ? View3D->Widget() : nullptr, PlaneView ? PlaneView->Widget() : nullptr}) {
        if (view == nullptr) continue;
        QMdiSubWindow* window = MdiArea->addSubWindow(view);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(view, &QObject::destroyed, this, &TMainForm::ForgetView);
        window->show();
    }
    planeViewWidget_ = PlaneView ? PlaneView->Widget() : nullptr;
    view3DWidget_ = View3D ? View3D->Widget() : nullptr;
    Vertical1Click(this);
    UpdateCommandStates();

    if (SelectionDialogWidget) {
        SelectionDialogWidget->close();
        SelectionDialogWidget->deleteLater();
    }
    SelectionDialog = nullptr;
    ElementSelectOption = NodeSelectOption = 2;
    if (MainFormDialog* dialog = CreateDialog(DialogNames::TSelectionForm)) {
        SelectionDialog = dialog;
        SelectionDialogWidget = dialog->Widget();
        dialog->Widget()->hide();
    }
}

void TMainForm::NewModel1Click(QObject* Sender) { NewFileSpeedButtonClick(Sender); }

void TMainForm::NewFileSpeedButtonClick(QObject*)
{
    SpeedButton9Click(SpeedButton9);
    if (!CloseOpenModelFirst()) return;
    InputFilePath.clear();
    AnalysisTitle.clear();
    if (IsAddModeActive()) {
        SelectSpeedButton->setChecked(true);
        SelectSpeedButtonClick(SelectSpeedButton);
        ReleaseAddButtons();
        SelectSpeedButton->setChecked(true);
    }
    FreeResultReaders();
    ClearSelection();
    ClearModel();

    // A cancelled title box leaves the title empty; the new model goes on.
    AnalysisTitle = PlatformUi::Current().InputBox("Analysis Title", "Title", "").value_or("");

    newModelStarted_ = false;
    ShowDialog(CreateDialog(DialogNames::TGridForm));
    PlatformUi::Current().ShowMessage("Please define units of the system!");
}

void TMainForm::CloseAllExecute(QObject*)
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    if (!PlatformUi::Current().Confirm("Close All?", "Please note!")) return;
    // Cancel here keeps the model, its views and its marker.
    if (!SaveChangesFirst()) return;
    // No engine may go on working on the files of a model that is gone.
    StopEngine();

    ViewsMayClose = 1;
    ClearSelection();
    FreeResultReaders();
    ClearModel();
    CloseViews();

    InputFilePath.clear();
    ModelBasePath.clear();
    SetCaption("KORVAL");
    SpeedButton24->setChecked(true);
    UpdateCommandStates();
}

void TMainForm::CloseViews()
{
    // The views are forgotten at once; their windows go when the event loop deletes them.
    for (QWidget* view : {view3DWidget_, planeViewWidget_}) {
        if (view == nullptr) continue;
        disconnect(view, &QObject::destroyed, this, &TMainForm::ForgetView);
        if (QWidget* window = view->parentWidget(); qobject_cast<QMdiSubWindow*>(window) != nullptr)
            window->close();
        else
            view->close();
    }
    View3D = nullptr;
    PlaneView = nullptr;
    view3DWidget_ = planeViewWidget_ = nullptr;
}

void TMainForm::ForgetCancelledNewModel(QObject* hiddenWindow)
{
    if (newModelStarted_ || HasModel() || closingModelDialogs_) return;
    if (hiddenWindow->property(kDialogClassProperty).toByteArray() != DialogNames::TGridForm.String().c_str()) return;
    AnalysisTitle.clear();
    MarkModelSaved();
}

bool TMainForm::CloseOpenModelFirst()
{
    // The save question comes before "Close All?", once: Close All does not ask again.
    if (!SaveChangesFirst()) return false;
    if (!HasModel()) return true;
    changesSettled_ = true;
    CloseAllExecute(this);
    changesSettled_ = false;
    return !HasModel();
}

void TMainForm::Exit1Click(QObject*)
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    // Unsaved changes are settled first, once: the views' own questions follow and do not offer
    // to save again.
    if (!SaveChangesFirst()) {
        event->ignore();
        return;
    }
    changesSettled_ = true;
    // The views may refuse to close (each may ask first); the window then stays.
    MdiArea->closeAllSubWindows();
    changesSettled_ = false;
    if (!MdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // A running engine ends before the program does.
    StopEngine();
    event->accept();
}

void TMainForm::Vertical1Click(QObject*) { TileViews(true); }

void TMainForm::Horizontal1Click(QObject*) { TileViews(false); }

// The views in the order they were made.
void TMainForm::TileViews(bool sideBySide)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && !window->isMinimized()) windows << window;
    if (windows.isEmpty()) return;
    const QRect area = MdiArea->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (sideBySide) {
            const int left = area.width() * i / n;
            const int right = area.width() * (i + 1) / n;
            windows[i]->setGeometry(left, 0, right - left, area.height());
        } else {
            const int top = area.height() * i / n;
            const int bottom = area.height() * (i + 1) / n;
            windows[i]->setGeometry(0, top, area.width(), bottom - top);
        }
    }
}

void TMainForm::ForgetView(QObject* window)
{
    if (window == planeViewWidget_) {
        PlaneView = nullptr;
        planeViewWidget_ = nullptr;
    }
    if (window == view3DWidget_) {
        View3D = nullptr;
        view3DWidget_ = nullptr;
    }
    UpdateCommandStates();
}

void TMainForm::AboutKORVAL1Click(QObject*)
{
    FeedBackForm = new TFeedBackForm(this);
    FeedBackForm->show();
}

void TMainForm::AboutNEPRAL1Click(QObject*)
{
    if (!PlatformUi::Current().OpenUrl(kMakerAddress)) PlatformUi::Current().ShowMessage("Didn't make it!");
}

MainFormDialog* TMainForm::CreateDialog(DialogName className)
{
    MainFormDialog* dialog = DialogFactory::Instance().Create(className, *this);
    if (dialog == nullptr) return nullptr;
    // The dialog stays a window of its own but goes with the main window at the latest.
    QWidget* widget = dialog->Widget();
    if (widget->parent() == nullptr) widget->setParent(this, widget->windowFlags() | Qt::Window);
    // What a dialog changed shows in the caption once it closes (or hides).
    widget->installEventFilter(this);
    const std::string name = className.String();
    widget->setProperty(kDialogClassProperty, QByteArray::fromStdString(name));
    DialogMembers[name] = dialog;
    DialogWidgets[name] = widget;
    return dialog;
}

MainFormDialog* TMainForm::OpenDialog(DialogName className) const
{
    const std::string name = className.String();
    const auto widget = DialogWidgets.find(name);
    if (widget == DialogWidgets.end() || widget->second.isNull()) return nullptr;
    return DialogMembers.at(name);
}

namespace {

// Whether the file is one of the model's: its path is the model path followed by a suffix (".ECHO",
// ".ipt_echo", "[LATERAL_CAPACITY_...].txt"), not the path of another file whose name starts alike.
bool IsModelFile(const QString& file, const std::string& modelBasePath)
{
    if (modelBasePath.empty()) return false;
    const std::string path = file.toStdString();
    if (path.size() <= modelBasePath.size() || path.compare(0, modelBasePath.size(), modelBasePath) != 0) return false;
    const char next = path[modelBasePath.size()];
    return next == '.' || next == '[';
}

}  // namespace

void TMainForm::CloseModelWindows(const std::string& modelBasePath)
{
    std::vector<QPointer<QWidget>> closing;
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!window->isWindow()) continue;
        const QByteArray made = window->property(kDialogClassProperty).toByteArray();
        bool goes = false;
        for (DialogName name : DialogNames::ModelWindows)
            if (made == name.String().c_str()) goes = true;
        if (const auto* viewer = qobject_cast<TTextViewerForm*>(window))
            goes = IsModelFile(viewer->FilePath(), modelBasePath);
        if (goes) closing.emplace_back(window);
    }
    for (DialogName name : DialogNames::ModelWindows) {
        DialogWidgets.erase(name.String());
        DialogMembers.erase(name.String());
    }
    for (const QPointer<QWidget>& window : closing) {
        if (window.isNull()) continue;
        window->close();
        // A window that did not free itself on closing goes all the same.
        if (!window.isNull()) window->deleteLater();
    }
}

bool TMainForm::BringForward(DialogName className)
{
    MainFormDialog* open = OpenDialog(className);
    QWidget* window = open != nullptr ? open->Widget() : nullptr;
    if (window == nullptr || !window->isVisible()) return false;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    return true;
}

void TMainForm::ShowDialog(MainFormDialog* dialog)
{
    if (dialog == nullptr) return;
    QWidget* widget = dialog->Widget();
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->show();
}

void TMainForm::ChooseUnits(const QString& units)
{
    UnitComboBox->setCurrentText(units);
    UnitComboBoxChange(UnitComboBox);
}

void TMainForm::StartModelFromGrid(bool gridOnly)
{
    newModelStarted_ = true;
    ApplyModelScale();
    if (!gridOnly) QuickInitializeModel();
    New1Click(nullptr);
    ViewsMayClose = 0;
    ModelMayHaveChanged();
}

const ReadEnergy3D* TMainForm::OpenEnergyTable(std::int32_t& stepCount) const
{
    stepCount = results_.EnergyStepCount;
    return results_.EnergyReader.get();
}

QString TMainForm::StatusPanelText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(StatusPanels.size())) return {};
    return StatusPanels[panel]->text();
}

void TMainForm::SetStatusPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= static_cast<int>(StatusPanels.size())) return;
    StatusPanels[panel]->setText(text);
}

void TMainForm::ClearSelection() { Sel.ClearSelection(); }

void TMainForm::ShowSelectionCount() { SetStatusPanelText(0, QString::fromStdString(Sel.ShowSelectionCount())); }
