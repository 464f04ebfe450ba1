#pragma once

#include "dialogs/DialogContext.h"
#include "dialogs/DialogFactory.h"
#include "dialogs/ResultDisplayHost.h"
#include "files/EngineRunController.h"
#include "files/GravityRunFiles.h"
#include "files/ModelChangeTracker.h"
#include "files/ModelFile.h"
#include "main/MainWindowControls.h"
#include "main/MainWindowState.h"
#include "model/DisplaySettings.h"
#include "model/ModelEditActions.h"
#include "results/ResultSession.h"
#include "views/ModelViews.h"
#include "views/ViewHost.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QKeySequence;
class QMdiArea;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
class QToolButton;

class AbsGroup;
class AbsReader;
class ForceUnit;
class JointElement;
class LengthUnit;
class LineElement;
class PanelElement;
class TFeedBackForm;
class TEngineProgressForm;
class TProgressBarForm;

// The main window of the graphical program: an MDI parent whose two children are the model views.
// It starts the program, holds the display state (colours, sizes and switches inherited from
// DisplaySettings, the view modes), the one selection of the program, the model file's paths and
// settings and the results shown (a ResultSession, which it drives), opens, saves and runs models
// and launches every dialog.
//
// Its handlers keep the names of the menu items, actions and tool buttons they serve and take the
// sender; they are declared below, grouped by the file that defines them. The stores, the
// selection, the file settings and the number display are held once (MainWindowState), the controls
// built once (MainWindowControls). The implementation is split by area: TMainForm.cpp
// (construction, life cycle, selection), TMainFormMenus.cpp (menus, tool bars, status bar),
// TMainFormDisplay.cpp (settings files), TMainFormUnits.cpp (units, view scale), TMainFormFile.cpp
// (open, reopen, save), TMainFormRun.cpp (engine runs), TMainFormViewers.cpp (text viewers),
// TMainFormTools.cpp (tool modes, view planes, snapshots, print), TMainFormResults.cpp (result
// displays), TMainFormEdit.cpp (editing actions), TMainFormDialogs.cpp (dialog launching),
// TMainFormAreas.cpp (AREAs, area loads), TMainFormGeneration.cpp (generation from the grid),
// TMainFormSchool.cpp (school-building tools).
//
// Message boxes, input boxes, file dialogs and the like go through PlatformUi. Dialogs are made by
// DialogFactory (a class that nobody registered opens nothing), each with the main window as its
// DialogContext; the views by the ViewFactory in Views. The views see the window as their
// ViewHost (TMainFormViewHost.cpp); the tool mode they read follows the checked mode button of
// ToolBar2.
class TMainForm : public QMainWindow,
                  public DisplaySettings,
                  public DialogContext,
                  public ViewHost,
                  public ResultDisplayHost,
                  public MainWindowControls,
                  public MainWindowState {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- Start-up and life cycle ----
    void FormCreate();
    void ClearModel();
    void FreeResultReaders();

    // ---- Display settings files ----
    void WriteDisplayColors() override;
    void WriteDisplaySizes() override;
    void WriteDisplayItems() override;
    // The path a settings file is read from: the user's configuration folder when the file is
    // there, else the program's folder; and the path it is written to (the user's folder).
    std::string DisplayFileToRead(const char* fileName) const;
    std::string DisplayFileToWrite(const char* fileName) const;

    // ---- Units and view scale ----
    void ApplyModelScale() override;

    // ---- Unsaved changes ----
    // The model may have changed: the caption's "*" follows once the events of the moment are
    // handled (many calls in a row cost one comparison).
    void ModelMayHaveChanged();
    // Whether the model differs from its file (or, never saved, from an empty model); sets the
    // caption's marker to match.
    bool ModelChanged();
    // The caption without the "*" of a changed model.
    QString Caption() const { return caption_; }

    // ---- Model file and engine ----
    void ClearUndoHistory() override;
    void UpdateUndoRedoButtons() override;
    // Makes the reader of foreign (SAP7XX, "*.s2k") models: a ReadSAP7XX unless replaced. When
    // emptied, a foreign model is refused with a message.
    std::function<std::unique_ptr<AbsReader>()> ForeignReaderFactory;

    // Ends a running engine (Exit, Close All); its end is handled before this returns.
    void StopEngine();
    // The folder of the engine program: the program's own folder unless EngineFolderOverride
    // names another (tests run the engine of the build).
    std::string EngineFolder() const;
    std::string EngineFolderOverride;
    // The running (or last) engine run and its window.
    EngineRunController Engine;
    QPointer<TEngineProgressForm> EngineProgressForm;
    std::optional<EngineRunController::End> LastEngineRunEnd;

    // ---- Tool modes, view planes, snapshots ----
    void RepaintViews() override;
    void PushDisplayFlags() override;
    void EnableSaveButton() override;
    // The one place that enables or disables Save (its menu item and tool button share one action).
    void SetSaveEnabled(bool enabled);
    void ReleaseAddButtons();
    bool IsAddModeActive() const;
    void ApplyViewPlaneSelection();
    void FillViewPlaneCombo();
    void RefillViewPlanes() override;

    // ---- Result displays (the operations other areas call) ----
    // Colours the shown groups: with n groups, each channel of the colour of group k (from 1) is
    // its start value (red 1, green 0.5, blue 0) plus k / n, wrapped to 0 when it passes 1.
    void AssignGroupColors() override;
    // The colour of the first shown group that holds an element of this name; false when none.
    bool FindElementGroupColor(const LineElement* element, float& r, float& g, float& b) const;
    // Scales of the element-state marks for threshold t: a state value equal to t is drawn 10
    // pixels long (10 x model length per pixel / t; a threshold of 0 counts as 0.01).
    static float StateMarkScale(float threshold, double unitsPerPixel);
    void SetLineStateScale1(float threshold);
    void SetLineStateScale2(float threshold);
    void SetLineStateScale3(float threshold);
    void SetPanelStateScale(float threshold);
    void SetJointStateScale(float threshold);
    // ---- What the result display dialogs are given (ResultDisplayHost) ----
    QTimer& AnimationTimer(ResultAnimation animation) override;
    void StartAnimation(ResultAnimation animation) override;
    void SetStateMarkSize(float threshold) override;
    double StateMarkLength(float threshold) const override;
    // The Rayleigh coefficients of "<model>.EIGEN" into RayleighAlpha and RayleighBeta; false,
    // with a message, when the file is missing.
    bool LoadRayleighCoefficients();
    // The results shown: their readers, steps and animations.
    ResultSession& Results() override { return results_; }
    const ResultSession& Results() const { return results_; }

    // ---- Selection (besides MainWindowState) ----
    void ClearSelection() override;
    void ShowSelectionCount() override;

    // ---- AREAs and area loads ----
    void DistributeAreaLoads() override;
    void DistributeAreaLoadsToNodes(const std::string& pattern);
    void DistributeAreaLoadsToBeams(const std::string& pattern);

    // ---- Generation from the grid ----
    void QuickInitializeModel();
    void BuildModelFromSegments(const std::vector<std::vector<float>>& columns,
                                const std::vector<std::vector<float>>& beams,
                                const std::vector<std::vector<float>>& others);
    void StartModelFromSegments(const std::vector<std::vector<float>>& columns,
                                const std::vector<std::vector<float>>& beams,
                                const std::vector<std::vector<float>>& others) override;

    // ---- Dialog seam ----
    // Creates a dialog of the named class through DialogFactory, made with this window as its
    // context, keeps it as the member of that class and returns it; null when the class is not
    // registered.
    MainFormDialog* CreateDialog(DialogName className) override;
    // The open dialog last created for the class, or null.
    MainFormDialog* OpenDialog(DialogName className) const;
    // Shows a dialog modeless; it frees itself when closed.
    void ShowDialog(MainFormDialog* dialog);

    // ---- Status bar ----
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text) override;
    void ShowAnalysisStepText(std::int32_t step, std::int32_t count) override;

    // ---- What the dialogs are made with (DialogContext) ----
    ModelFileSession& FileSettings() override { return fileSettings_; }
    void ChooseUnits(const QString& units) override;
    void ShowPlaneComboBoxChange(QObject* Sender = nullptr) override;
    void StartModelFromGrid(bool gridOnly) override;
    void ShowCaseLoads(const std::string& caseName) override;
    void ShowAreaLoads() override;
    std::int32_t ResponseChunkSizeKB() const override { return AnimationMemoryBudget; }
    const ReadEnergy3D* OpenEnergyTable(std::int32_t& stepCount) const override;
    std::optional<std::pair<float, float>> ReadRayleighCoefficients() override;
    std::size_t ShownGroupCount() const override { return ShownGroups.size(); }
    void ShowGroupsInColour(const std::vector<AbsGroup*>& groups) override;
    void ShowGroupView() override;
    DisplaySettings* ViewSettings() override { return this; }
    Selection* ModelSelection() override { return &Sel; }
    bool DivideSelectedElements(std::int32_t pieces, float ratio) override;

    // ---- The views' host ----
    ToolMode Mode() const override { return toolMode_; }
    bool SnapToGrid() const override;
    bool SnapToNodes() const override;
    const DisplaySettings& Display() const override { return *this; }
    ViewState State() const override;
    const std::string& StateLegend() const override;
    bool GroupColor(const LineElement* element, float& r, float& g, float& b) const override;
    bool GroupColor(const PanelElement* element, float& r, float& g, float& b) const override;
    bool GroupColor(const JointElement* element, float& r, float& g, float& b) const override;
    Selection& ViewSelection() override { return Sel; }
    bool MouseButtonIsDown() const override { return MouseButtonDown != 0; }
    void SetMouseButtonDown(bool down) override { MouseButtonDown = down ? 1 : 0; }
    void AddPanelOnPickedNodes() override;
    void AddAREAOnPickedNodes() override;
    void OpenDataWindows(DataWindow kind) override;
    void ShowViewMenu(const QPoint& globalPosition) override;
    void StopAnimations() override;
    bool ViewsMayCloseFreely() const override { return ViewsMayClose != 0; }
    void SetViewsMayClose(bool mayClose) override { ViewsMayClose = mayClose ? 1 : 0; }
    void CloseProject() override;
    bool ShowsView(const PlaneViewWindow* view) const override { return view != nullptr && PlaneView == view; }
    bool ShowsView(const View3DWindow* view) const override { return view != nullptr && View3D == view; }
    void ViewGone(const PlaneViewWindow* view) override;
    void ViewGone(const View3DWindow* view) override;
    void ModelScaleFitted() override;

    // ---- Handlers of the menu items, actions, tool buttons and timers ----
    // Plain members, not slots: TMainFormMenus.cpp connects the menus, tool bars and timers to them
    // through member pointers and lambdas, none by name. Each takes the sender, null when called
    // directly. The plane selector's handler, which the dialogs also call, is declared with the
    // dialog context's operations above.

    // Start-up and life cycle (TMainForm.cpp)
    void New1Click(QObject* Sender = nullptr);
    void NewModel1Click(QObject* Sender = nullptr);
    void NewFileSpeedButtonClick(QObject* Sender = nullptr);
    void CloseAllExecute(QObject* Sender = nullptr);
    void Exit1Click(QObject* Sender = nullptr);
    void Vertical1Click(QObject* Sender = nullptr);
    void Horizontal1Click(QObject* Sender = nullptr);
    void AboutKORVAL1Click(QObject* Sender = nullptr);
    void AboutNEPRAL1Click(QObject* Sender = nullptr);

    // Units (TMainFormUnits.cpp)
    void UnitComboBoxChange(QObject* Sender = nullptr);

    // Open, reopen, save (TMainFormFile.cpp)
    void DataReadExecute(QObject* Sender = nullptr);
    void ReopenClick(QObject* Sender = nullptr);
    void DataSaveExecute(QObject* Sender = nullptr);
    void SpeedButton27Click(QObject* Sender = nullptr);
    void SaveAs1Click(QObject* Sender = nullptr);

    // Engine runs (TMainFormRun.cpp)
    void RunAnalysisExecute(QObject* Sender = nullptr);
    void RunGravityAnalysis1Click(QObject* Sender = nullptr);
    void RunMRFGravityAnalysis1Click(QObject* Sender = nullptr);

    // Text viewers (TMainFormViewers.cpp)
    void Opentheiptfile1Click(QObject* Sender = nullptr);
    void ECHO1Click(QObject* Sender = nullptr);
    void OpentheECHO2file1Click(QObject* Sender = nullptr);
    void Eigen1Click(QObject* Sender = nullptr);
    void OpentheENERGYfile1Click(QObject* Sender = nullptr);
    void Lateral1Click(QObject* Sender = nullptr);
    void HingeProperties1Click(QObject* Sender = nullptr);
    void SpeedButton18Click(QObject* Sender = nullptr);

    // Tool modes, view planes, zoom, snapshots, print (TMainFormTools.cpp)
    void SelectSpeedButtonClick(QObject* Sender = nullptr);
    void PointertoSelect1Click(QObject* Sender = nullptr);
    void RBSpeedButtonClick(QObject* Sender = nullptr);
    void RubberBand1Click(QObject* Sender = nullptr);
    void SpeedButton28Click(QObject* Sender = nullptr);
    void IntersectingSelect1Click(QObject* Sender = nullptr);
    void AddBeamColumnSpeedButtonClick(QObject* Sender = nullptr);
    void AddTrussSpeedButtonClick(QObject* Sender = nullptr);
    void SpeedButton19Click(QObject* Sender = nullptr);
    void SpeedButton24Click(QObject* Sender = nullptr);
    void SpeedButton15Click(QObject* Sender = nullptr);
    void AddBeamColumn1Click(QObject* Sender = nullptr);
    void AddTruss1Click(QObject* Sender = nullptr);
    void AddDamper1Click(QObject* Sender = nullptr);
    void AddNode1Click(QObject* Sender = nullptr);
    void SanptoGridIntersections1Click(QObject* Sender = nullptr);
    void SnaptoNodes1Click(QObject* Sender = nullptr);
    void SpeedButton13Click(QObject* Sender = nullptr);
    void SpeedButton14Click(QObject* Sender = nullptr);
    void SpeedButton12Click(QObject* Sender = nullptr);
    void SpeedButton21Click(QObject* Sender = nullptr);
    void PrintSpeedButtonClick(QObject* Sender = nullptr);

    // Result displays (TMainFormResults.cpp)
    void SpeedButton9Click(QObject* Sender = nullptr);
    void Structure1Click(QObject* Sender = nullptr);
    void SpeedButton25Click(QObject* Sender = nullptr);
    void ShowLoadCase1Click(QObject* Sender = nullptr);
    void SpeedButton26Click(QObject* Sender = nullptr);
    void ShowGroupClick(QObject* Sender = nullptr);
    void SpeedButton10Click(QObject* Sender = nullptr);
    void ModeShape1Click(QObject* Sender = nullptr);
    void SpeedButton11Click(QObject* Sender = nullptr);
    void DeformedShape1Click(QObject* Sender = nullptr);
    void SpeedButton23Click(QObject* Sender = nullptr);
    void ShowPlasticHinge1Click(QObject* Sender = nullptr);
    void SpeedButton29Click(QObject* Sender = nullptr);
    void EnergyDistribution1Click(QObject* Sender = nullptr);
    void AnimationClick(QObject* Sender = nullptr);
    void SpeedButton30Click(QObject* Sender = nullptr);
    void ModeShapeAniExecute(QObject* Sender = nullptr);
    void DeformedShapeAniExecute(QObject* Sender = nullptr);
    void PlasticHingeAniExecute(QObject* Sender = nullptr);
    void Timer1Timer(QObject* Sender = nullptr);
    void Timer2Timer(QObject* Sender = nullptr);
    void Timer3Timer(QObject* Sender = nullptr);

    // Editing actions (TMainFormEdit.cpp)
    void SpeedButton17Click(QObject* Sender = nullptr);
    void SpeedButton20Click(QObject* Sender = nullptr);
    void Deselect1Click(QObject* Sender = nullptr);
    void SpeedButton7Click(QObject* Sender = nullptr);
    void SpeedButton8Click(QObject* Sender = nullptr);
    void AssignDoubleNodeExecute(QObject* Sender = nullptr);
    void AssignJointElementExecute(QObject* Sender = nullptr);
    void AddPanelElementExecute(QObject* Sender = nullptr);
    void AssignRigidDiaphragmExecute(QObject* Sender = nullptr);
    void AssignElemPhiExecute(QObject* Sender = nullptr);
    void AssignKiExecute(QObject* Sender = nullptr);
    void AssignThicknessExecute(QObject* Sender = nullptr);
    void AssignDampingCoefficientExecute(QObject* Sender = nullptr);
    void AssignDampingExponentExecute(QObject* Sender = nullptr);
    void RenameLineElementExecute(QObject* Sender = nullptr);
    void Rename1Click(QObject* Sender = nullptr);
    void Rename2Click(QObject* Sender = nullptr);
    void ConvertToBCExecute(QObject* Sender = nullptr);
    void ConvertToTrussExecute(QObject* Sender = nullptr);
    void ConvertToDamperExecute(QObject* Sender = nullptr);
    void MergeElemClick(QObject* Sender = nullptr);
    bool DivideSelectedLineElements(QObject* Sender = nullptr);
    void DefaultLocalAxis1Click(QObject* Sender = nullptr);
    void On1Click(QObject* Sender = nullptr);
    void Off1Click(QObject* Sender = nullptr);
    void On2Click(QObject* Sender = nullptr);
    void Off2Click(QObject* Sender = nullptr);

    // Dialog launching (TMainFormDialogs.cpp)
    void SpeedButton1Click(QObject* Sender = nullptr);
    void DefineMaterialExecute(QObject* Sender = nullptr);
    void SpeedButton2Click(QObject* Sender = nullptr);
    void DefineFrameSectionExecute(QObject* Sender = nullptr);
    void DefineVelocityDepElementActionExecute(QObject* Sender = nullptr);
    void DefineJEPClick(QObject* Sender = nullptr);
    void DefinePEPActionExecute(QObject* Sender = nullptr);
    void DefineFiberSection1Click(QObject* Sender = nullptr);
    void DefineREZExecute(QObject* Sender = nullptr);
    void DefineInteractionSurfaceExecute(QObject* Sender = nullptr);
    void DefineFGroupExecute(QObject* Sender = nullptr);
    void DefineEGroupExecute(QObject* Sender = nullptr);
    void DefineStaticLoad1Click(QObject* Sender = nullptr);
    void SpeedButton4Click(QObject* Sender = nullptr);
    void DefineConstraint1Click(QObject* Sender = nullptr);
    void AssignElementSectionExecute(QObject* Sender = nullptr);
    void AssignElementLoadExecute(QObject* Sender = nullptr);
    void AssignREZExecute(QObject* Sender = nullptr);
    void ModifyStiffnessExecute(QObject* Sender = nullptr);
    void AssignVDPActionExecute(QObject* Sender = nullptr);
    void AssignElementMaterialExecute(QObject* Sender = nullptr);
    void AssignForceGroupExecute(QObject* Sender = nullptr);
    void AssignEnergyGroupExecute(QObject* Sender = nullptr);
    void AssignJEPActionExecute(QObject* Sender = nullptr);
    void AssignPEPActionExecute(QObject* Sender = nullptr);
    void AssignNodeForceExecute(QObject* Sender = nullptr);
    void AssignNodeMassExecute(QObject* Sender = nullptr);
    void AssignNodeDOFExecute(QObject* Sender = nullptr);
    void AssignNodalLinearSpringExecute(QObject* Sender = nullptr);
    void Moveodes1Click(QObject* Sender = nullptr);
    void TranslateNodesExecute(QObject* Sender = nullptr);
    void ArrangeSecondaryNodeExecute(QObject* Sender = nullptr);
    void QuickRearrangeNodesExecute(QObject* Sender = nullptr);
    void DrawaNode1Click(QObject* Sender = nullptr);
    void DivideElemClick(QObject* Sender = nullptr);
    void EditXZGridDataExecute(QObject* Sender = nullptr);
    void EditStoryGridDataExecute(QObject* Sender = nullptr);
    void EditInclinedPlane1Click(QObject* Sender = nullptr);
    void SpeedButton6Click(QObject* Sender = nullptr);
    void AnalysisSetting1Click(QObject* Sender = nullptr);
    void OutputSettingExecute(QObject* Sender = nullptr);
    void Tolerance1Click(QObject* Sender = nullptr);
    void SpeedButton16Click(QObject* Sender = nullptr);
    void Search1Click(QObject* Sender = nullptr);
    void SetDisplayItems1Click(QObject* Sender = nullptr);
    void SpeedButton22Click(QObject* Sender = nullptr);
    void ShowLineDataExecute(QObject* Sender = nullptr);
    void ShowPointDataExecute(QObject* Sender = nullptr);
    void ShowPanelDataExecute(QObject* Sender = nullptr);
    void ShowJointDataExecute(QObject* Sender = nullptr);

    // AREAs and area loads (TMainFormAreas.cpp)
    void AddAREAActionExecute(QObject* Sender = nullptr);
    void AssignAreaLoadExecute(QObject* Sender = nullptr);
    void ShowAreaDataClick(QObject* Sender = nullptr);
    void byBeamSpanLoadClick(QObject* Sender = nullptr);
    void byNodalLoadClick(QObject* Sender = nullptr);

    // Generation from the grid (TMainFormGeneration.cpp)
    void QuickModelGeneration1Click(QObject* Sender = nullptr);
    void SpeedButton5Click(QObject* Sender = nullptr);

    // School-building tools (TMainFormSchool.cpp)
    void SpeedButton31Click(QObject* Sender = nullptr);
    void SpeedButton32Click(QObject* Sender = nullptr);
    void SpeedButton33Click(QObject* Sender = nullptr);
    void Elastic1Click(QObject* Sender = nullptr);
    void WOShearFailure1Click(QObject* Sender = nullptr);
    void SetBuildingOptions1Click(QObject* Sender = nullptr);

public:
    // ---- Windows ----
    QMdiArea* MdiArea = nullptr;
    PlaneViewWindow* PlaneView = nullptr;  // null when none
    View3DWindow* View3D = nullptr;        // null when none
    ViewFactory Views;                     // makes the two views
    // The printer print jobs go to; when null, the one the platform layer's print dialog set up.
    QPrinter* PrintTarget = nullptr;

    // ---- Texts ----
    std::string EnginePath;
    std::string ViewPlaneName;
    std::string ViewPlaneText;
    std::string AreaLoadMode;

    // ---- Display state besides the settings files ----
    std::uint8_t ViewsMayClose = 1;
    std::int32_t AnimationMemoryBudget = 700000;

    // ---- Units: copies of the current units, taken at start ----
    std::unique_ptr<ForceUnit> CurrentForceUnit;
    std::unique_ptr<LengthUnit> CurrentLengthUnit;

    // ---- Editing ----
    std::int32_t DivisionCount = 2;
    float DivisionRatio = 1.0F;

    // ---- Result displays ----
    std::vector<AbsGroup*> ShownGroups;
    // Scales of the panel and joint state marks, which both views use (the line elements keep
    // theirs in LineElement).
    static float PanelStateScale;
    static float JointStateScale;

private:
    // Tests look at the window's inner state, and set some of it up, through this one friend.
    friend struct MainWindowProbe;

    // ---- State no other class reads ----
    QPointer<TFeedBackForm> FeedBackForm;
    std::uint8_t GROUP_VIEW = 0;
    double PickSize = 5.0;
    std::int32_t NodeStippleFactor = 1;
    std::int32_t NodeStipplePattern = 0x5555;
    std::int32_t FaceStippleFactor = 3;
    std::uint8_t MouseButtonDown = 0;                    // set by a left press in either view, cleared by the release
    std::vector<std::array<float, 3>> ShownGroupColors;  // one per shown group
    float RayleighAlpha = 0.0F;
    float RayleighBeta = 0.0F;
    QPointer<TProgressBarForm> ProgressForm;
    // The files of the gravity run going on (its variant of the model and the variant's results),
    // for the model it was started for; its results become that model's once it has ended.
    std::unique_ptr<GravityRunFiles> gravityRun_;
    double MinElementLength = 0.001;
    std::int32_t FaceStipplePattern = 0x5555;
    // The dialog last created per class.
    std::map<std::string, QPointer<QWidget>> DialogWidgets;
    std::map<std::string, MainFormDialog*> DialogMembers;
    QPointer<QWidget> SelectionDialogWidget;

    // ---- Display settings files ----
    void SetDisplaySizeDefaults();
    void SetDisplaySwitchDefaults();
    void SetDisplayColorDefaults();
    void ReadDisplayColors();
    void ReadDisplaySizes();
    void ReadDisplayItems();
    void PushDisplayColors() override;
    void PushDisplaySizes() override;
    // The user's configuration folder of the program.
    static std::string UserSettingsFolder();
    // ---- Units and view scale ----
    void ShowCurrentUnits();
    // The file the saves write: the model file, or for a foreign model the input file of its
    // name beside it (the foreign file is never overwritten).
    std::string ModelFileTarget() const;
    // "Save" and the gravity saves, telling how they ended (only Saved wrote the file).
    ModelFile::SaveStatus SaveModelFile();
    // The two writes of the whole model: over its file, and to a file the user names.
    ModelFile::SaveStatus RewriteModelFile();
    ModelFile::SaveStatus SaveModelAs();
    // Before a changed model is set aside: asks to save it (Save, Discard, Cancel). True when the
    // caller may go on: nothing was changed, the changes were saved, or the user discarded them.
    bool SaveChangesFirst();
    // New Model sets the model held aside first: the save question for a changed model (also one
    // kept without its views), then, with a model open, "Close All?" as Close All asks it, without
    // asking to save again. False when the user keeps the model.
    bool CloseOpenModelFirst();
    // Save, Save as, Undo, Redo and Delete enabled by what they can do now.
    void UpdateCommandStates();
    // The caption, with "*" in front while the model has unsaved changes.
    void SetCaption(const QString& caption);
    // The model as it is now is the one its file holds: no marker.
    void MarkModelSaved();
    bool HasModel() const { return View3D != nullptr || PlaneView != nullptr; }
    QString caption_;
    ModelChangeTracker changes_;
    bool markedChanged_ = false;
    bool markerRefreshPending_ = false;
    // Set while the window closes after the user settled the unsaved changes.
    bool changesSettled_ = false;
    // Set while a read has the model's stores (OpenModelFile): the model held now is aside and
    // the file's model half read, so nothing that shows the model may look at the stores.
    bool readingModel_ = false;
    // Set when the grid dialog of New Model built the model; its Cancel leaves the empty model
    // of before, nothing to keep.
    bool newModelStarted_ = false;
    // Set while CloseModelRecordDialogs closes the dialogs of the model that goes.
    bool closingModelDialogs_ = false;
    // The views of a model were just made: the 3-D view takes its camera from the scale the plane
    // view fits when its window is made.
    bool view3DCameraFromFit_ = false;
    // The grid dialog of New Model closed by the user without building: the title asked for it
    // goes with the model it was for, and the empty model is nothing to keep. (Closed because
    // another model takes the place of the empty one, it leaves that model's title alone.)
    void ForgetCancelledNewModel(QObject* hiddenWindow);
    // Writes the gravity runs' variant of the model (only the gravity cases, and without braces
    // when asked) into a run folder of its own, which variant receives; the model file is not
    // touched. Nothing when the model has no file or no plane view.
    ModelFile::SaveStatus SaveModelVariant(bool withoutBraces, std::unique_ptr<GravityRunFiles>& variant);
    // ---- Engine ----
    void LaunchEngine();
    void PrintBitmapFile(const std::string& fileName);
    bool FindPanelGroupColor(const PanelElement* element, float& r, float& g, float& b) const;
    bool FindJointGroupColor(const JointElement* element, float& r, float& g, float& b) const;
    // Status panel 1 says when the results shown are those of a run that stopped on an error
    // (RunEnd::StoppedNote), and is emptied otherwise.
    void ShowStoppedRunNote();
    // The editing actions on the selection (made on first use).
    ModelEditActions& Edits();

    ResultSession results_;

public:
    // The element step shown last (the snapshots are named by it).
    std::int32_t& HingeStep = results_.HingeStep;

private:
    // The reader of the last open; it stays after reading.
    std::unique_ptr<AbsReader> ModelReader;

    MainFormDialog* SelectionDialog = nullptr;  // the hidden selection dialog, when made

protected:
    void closeEvent(QCloseEvent* event) override;
    // A dialog of the window that closes or hides may have changed the model.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildToolBars();
    void BuildStatusBar();
    // Tiles the views side by side (each the full height) or one above the other.
    void TileViews(bool sideBySide);
    // Forgets the view whose window is gone.
    void ForgetView(QObject* window);
    // Adds a menu item, optionally with a shortcut, that runs the handler.
    QAction* AddItem(QMenu* menu, const QString& caption, void (TMainForm::*handler)(QObject*),
                     const QKeySequence& shortcut = {});
    // A tool button that shows the hint and runs the menu item's command: one action, enabled
    // and disabled for both.
    QToolButton* AddCommandButton(QToolBar* bar, QAction* command, const QString& hint);
    QToolButton* AddButton(QToolBar* bar, const QString& hint, void (TMainForm::*handler)(QObject*));

    std::unique_ptr<ModelEditHost> editHost_;
    std::unique_ptr<ModelEditActions> edits_;
    QWidget* planeViewWidget_ = nullptr;
    QWidget* view3DWidget_ = nullptr;

    // Opening (TMainFormFile.cpp): the read of an input or foreign model file and the steps after.
    // Nothing of the model held now changes until the file has been read.
    void OpenModelFile(const std::string& path, bool reopen);
    // While a read has the stores, an event loop (the progress window, a message box) must not
    // let the views paint, the animations step or the caption's marker compare the stores:
    // PauseForRead stops them (answering which animation timers ran), ResumeAfterRead lets them
    // go on as they were.
    std::array<bool, 3> PauseForRead();
    void ResumeAfterRead(const std::array<bool, 3>& running);
    // After a read that succeeded: what showed the model held before lets go of it, as Close All
    // leaves a model (an engine running ends only when the model had its views open).
    void LeaveHeldModel(const std::string& basePathBefore, bool viewsBefore);
    // The dialogs that hold records or objects of the model or act on it or its selection
    // (DialogNames::ModelRecordDialogs): every open one closes, two of one class included.
    void CloseModelRecordDialogs();
    // The two views close and are forgotten at once.
    void CloseViews();
    // The steps after a read: the grid, the unit selector set to the pair text, the views.
    void FinishModelLoad(const std::string& unitPairText);
    // Engine runs (TMainFormRun.cpp).
    enum class RunKind { All, Gravity, GravityWithoutBraces };
    void RunModelFile(RunKind kind);
    // Asks ("FilePath") and starts the engine on the model's file, or on the given gravity
    // variant; false when nothing was started (the variant's folder is then gone).
    bool LaunchEngineRun(std::unique_ptr<GravityRunFiles> variant = nullptr);
    // Run All without updating the file: asks ("Please note!") whether to run the file as it was
    // last saved when the model on screen holds edits the file lacks, or the file (read now)
    // gives elements without their properties (FilePropertyGaps), naming them; true to run it
    // (also when there is nothing to say), false to run nothing.
    bool ConfirmRunOfSavedFile();
    void EngineRunEnded(const EngineRunController::End& end);
    bool EngineBusy();
    void SelectPointerTool();
    // Text viewers (TMainFormViewers.cpp).
    void ShowModelTextFile(const std::string& suffix);
    // Result displays (TMainFormResults.cpp).
    void StopResultTimers();
    void CloseResultDialogs();
    // The windows that show a model's results or write files beside it go with that model: every
    // open one closes (two of one kind included) when the model is closed, replaced by another or
    // saved under another name. They are the ground-acceleration window, the plot and energy
    // windows, the result display dialogs, the hinge-property tool and the text viewers of files
    // named after modelBasePath (the model that goes).
    void CloseModelWindows(const std::string& modelBasePath);
    // The open window of the class, made by CreateDialog and still shown, brought to the front
    // (restored when minimized); false when none is open.
    bool BringForward(DialogName className);
    void ClearElementStates();
    void ClearLoadDisplay();
    void SetStructureViewFlags();
    bool CollectNodeReaders();
    bool CollectHingeReaders();
    void StopPlotReads();
    // What the timer does after a tick: stops when nothing was drawn, shows the step of the tick.
    bool FinishResultTick(QTimer* timer, const ResultSession::Tick& tick);
    // The 3-D view has not yet drawn the frame of the last animation step: the next step waits.
    bool AnimationFrameOwed() const;
    // The tool mode of the checked mode button (TMainFormTools.cpp keeps it).
    void TrackToolMode();
    ToolMode toolMode_ = ToolMode::None;
};
