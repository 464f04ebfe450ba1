// Result displays: the handlers that find the engine's result files, make the readers and open
// the display dialogs, the three animation timers, Show Structure, group colours, the Rayleigh
// coefficients of the eigen file and the scales of the element-state marks.
//
// The readers, steps and animation rules are the ResultSession's; the window drives it. Only one
// set of readers exists at a time. Every display handler first stops the timers, then frees the
// readers (which closes the display dialogs that hold copies of them). A timer tick asks the
// session for the next picture and repaints, or stops its timer.

#include "main/TMainForm.h"

#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/ResultWindowDialogs.h"
#include "dialogs/StepDisplayDialogs.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "model/AbsGroup.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/RunEnd.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>

// Starting values of the two scales, replaced when SetPanelStateScale and JointStateScale's setter
// work out a length from a threshold and the grid scale.
float TMainForm::PanelStateScale = 1000.0F;
float TMainForm::JointStateScale = 1000.0F;

namespace {

// The dialogs that are handed result readers. The same name creates a dialog, finds it when open
// and keys it in DialogWidgets and DialogMembers. A further dialog that keeps reader pointers must
// also join the list in CloseResultDialogs, or it would outlive its readers.
constexpr DialogName kModeShapeDialog = TSetShowModeShapeForm::ClassName;
constexpr DialogName kDeformShapeDialog = TSetShowDeformShapeForm::ClassName;
constexpr DialogName kHingeDialog = TSetPlasticHingeDisplayForm::ClassName;

// Closes the display dialog of that name when it is open.
void CloseOpenDialog(const TMainForm& form, DialogName name)
{
    // Only closes the widget. Unlike CloseResultDialogs, it neither erases the map entries nor
    // deletes anything itself.
    if (MainFormDialog* dialog = form.OpenDialog(name))
        if (QWidget* widget = dialog->Widget()) widget->close();
}

}  // namespace

// ---- Common steps ----

void TMainForm::StopResultTimers()
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
}

// Removes the reader dialogs completely: both map entries go, then the widget is closed and
// deleted. It has to run before the readers are released. A name without an entry is skipped, so
// calling it with no dialog open does nothing.
void TMainForm::CloseResultDialogs()
{
    for (DialogName dialogName : {kModeShapeDialog, kDeformShapeDialog, kHingeDialog}) {
        const std::string name = dialogName.String();
        const auto widget = DialogWidgets.find(name);
        if (widget == DialogWidgets.end()) continue;
        // close() may already delete the widget, depending on its attributes. The QPointer then
        // turns null and the delete below has nothing to do; a plain pointer would be deleted
        // twice.
        QPointer<QWidget> dialog = widget->second;
        // The entries go before close(), so code that runs while the dialog closes no longer finds
        // it in the maps.
        DialogWidgets.erase(widget);
        DialogMembers.erase(name);
        // The dialog holds copies of the readers about to go: it goes first (no dialog leaves its
        // results from one of its own handlers).
        if (!dialog.isNull()) dialog->close();
        delete dialog.data();
    }
}

// Wipes the results and hinge marks left on the model's elements by an earlier display. Beams,
// columns and braces share one element type and carry lists of markers; panels and joints have a
// single indicator, which goes back to 0.
void TMainForm::ClearElementStates()
{
    ElementDB->ClearElementResults();
    for (const std::vector<LineElement*>* list : {&ElementDB->beams, &ElementDB->columns, &ElementDB->braces})
        for (LineElement* e : *list) {
            e->ClearHingeState();
            e->hingeMarkers.clear();
            e->projectedHingeMarkers.clear();
        }
    for (PanelElement* p : ElementDB->panels) p->hingeIndicator = 0.0F;
    for (JointElement* j : ElementDB->joints) j->hingeIndicator = 0.0F;
}

// Switches off element states and every load flag, then passes the flags on through
// PushDisplayFlags. It does not repaint.
void TMainForm::ClearLoadDisplay()
{
    ShowElementStates = 0;
    DisplayLoadTag = 0;
    DisplayNodalLoad = 0;
    DisplayElementLoad = 0;
    PushDisplayFlags();
}

// Selects the plain model view by setting the members only: no push to the views and no repaint.
// DisplayNodalLoad and DisplayLoadTag are left alone, which is why the display handlers call
// ClearLoadDisplay first.
void TMainForm::SetStructureViewFlags()
{
    MODEL_VIEW = 1;
    MODE_SHAPE_VIEW = 0;
    DEFORMED_SHAPE_VIEW = 0;
    GROUP_VIEW = 0;
    ShowElementStates = 0;
    DisplayElementLoad = 0;
}

// False means no usable node readers. The deformed-shape display then ends, while the hinge
// display goes on without them.
bool TMainForm::CollectNodeReaders()
{
    return results_.CollectNodeReaders(ModelBasePath, NodeDB->GetNodeCount(), AnimationMemoryBudget);
}

// Asks each open plot window to stop reading. The type is tested with dynamic_cast, and only
// top-level widgets are searched, so a plot window embedded in another widget would not be found.
void TMainForm::StopPlotReads()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* plots = dynamic_cast<TDisplayResponseTimeHistoryForm*>(window)) plots->StopRead();
}

void TMainForm::ShowAnalysisStepText(std::int32_t step, std::int32_t count)
{
    // Step 12 of 400 reads "Analysis Step: 12/400".
    StepStatusText = "Analysis Step: " + std::to_string(step) + "/" + std::to_string(count);
    SetStatusPanelText(2, QString::fromStdString(StepStatusText));
}

void TMainForm::ShowStoppedRunNote()
{
    const RunEnd run = RunEnd::Read(ModelBasePath);
    // A run that was not stopped writes an empty text, so the note of an earlier stopped run does
    // not stay in the panel.
    SetStatusPanelText(1, run.stopped ? QString::fromStdString(run.StoppedNote()) : QString());
}

// True while the 3D view still has a frame to draw. The timer handlers then return before asking
// the session for a step, so a slow view delays the animation instead of losing steps.
bool TMainForm::AnimationFrameOwed() const { return View3D != nullptr && View3D->FramePending(); }

// Shared end of the three ticks. A step of 0 leaves the status text as it was. When nothing was
// drawn the timer stops and false is returned, and the caller must then leave flags and views
// untouched.
bool TMainForm::FinishResultTick(QTimer* timer, const ResultSession::Tick& tick)
{
    if (tick.step > 0) ShowAnalysisStepText(tick.step, tick.count);
    if (!tick.drawn) timer->stop();
    return tick.drawn;
}

// ---- Show Structure ----

void TMainForm::SpeedButton9Click(QObject*)
{
    // Besides serving the button, this handler is the way back after a failure: the mode-shape
    // code calls it when an exception arrives. Stopping the timers comes first so that no later
    // tick asks for readers that are gone.
    StopResultTimers();
    FreeResultReaders();
    ClearSelection();
    ClearLoadDisplay();
    RepaintViews();
    ReleaseAddButtons();
    SetStructureViewFlags();
    SpeedButton9->setChecked(true);
    RepaintViews();
    SetStatusPanelText(0, "Show Structure - Ready");
    SetStatusPanelText(1, "");
    SetStatusPanelText(2, "");
}

void TMainForm::Structure1Click(QObject* Sender) { SpeedButton9Click(Sender); }

// ---- Loads and groups ----

void TMainForm::SpeedButton25Click(QObject*)
{
    StopResultTimers();
    FreeResultReaders();
    ClearSelection();
    StopResultTimers();
    ClearLoadDisplay();
    if (PlaneView == nullptr) return;
    SetStructureViewFlags();
    ShowDialog(CreateDialog(DialogNames::TSetLoadDisplayForm));
}

void TMainForm::ShowLoadCase1Click(QObject* Sender) { SpeedButton25Click(Sender); }

void TMainForm::SpeedButton26Click(QObject*)
{
    FreeResultReaders();
    ClearSelection();
    StopResultTimers();
    ClearLoadDisplay();
    if (PlaneView == nullptr) return;
    // Must be tested before SetStructureViewFlags, which sets GROUP_VIEW to 0 and would make a
    // second press look like a first.
    if (GROUP_VIEW == 1) {
        // A second press takes the group picture away.
        MODEL_VIEW = 1;
        MODE_SHAPE_VIEW = DEFORMED_SHAPE_VIEW = GROUP_VIEW = 0;
        RepaintViews();
        return;
    }
    SetStructureViewFlags();
    ShowDialog(CreateDialog(DialogNames::TSeDisplayGroupForm));
}

void TMainForm::ShowGroupClick(QObject* Sender) { SpeedButton26Click(Sender); }

// ---- Mode shapes ----

void TMainForm::SpeedButton10Click(QObject*)
{
    StopResultTimers();
    FreeResultReaders();
    ClearSelection();
    if (ResultSession::FindResultFile(ModelBasePath, std::string(Format::kModeShapeSuffix)).empty()) return;
    try {
        ClearLoadDisplay();
        if (PlaneView == nullptr) return;
        // When the plane view sits in an MDI subwindow, that window is brought back from minimized
        // or maximized. With another parent, or none, the cast gives null and nothing happens.
        if (auto* window = qobject_cast<QMdiSubWindow*>(PlaneView->Widget()->parentWidget())) window->showNormal();
        SetStructureViewFlags();
        if (!results_.OpenModeShapes(InputFilePath)) {
            MODEL_VIEW = 1;
            return;
        }
        if (MainFormDialog* dialog = CreateDialog(kModeShapeDialog)) {
            // The dialog receives a bare pointer while results_ keeps ownership, so it must be
            // closed before the reader is released. A dialog without this role is shown without a
            // reader.
            if (auto* display = AsRole<ResultReaderDialog>(dialog))
                display->SetModeShapeReader(results_.ModeShapeReader.get());
            ShowDialog(dialog);
        }
    } catch (...) {
        // Puts the window back into structure view before the exception travels on, so a
        // half-opened mode display does not remain.
        SpeedButton9Click(SpeedButton9);
        throw;
    }
}

void TMainForm::ModeShape1Click(QObject* Sender) { SpeedButton10Click(Sender); }

void TMainForm::ModeShapeAniExecute(QObject*)
{
    CloseOpenDialog(*this, kModeShapeDialog);
    // The session's mode animation is set up before the timer runs, because each tick continues
    // from that state.
    results_.StartModeAnimation();
    Timer1->start();
}

void TMainForm::Timer1Timer(QObject*)
{
    if (AnimationFrameOwed()) return;
    try {
        const ResultSession::Tick tick = results_.TickMode();
        // The cast cuts toward zero: 12.7 becomes 12 and -12.7 becomes -12. A tick that did not
        // advance keeps the previous factor.
        if (tick.advanced) ResultScaleFactor = static_cast<std::int32_t>(results_.ModeFactor);
        if (!FinishResultTick(Timer1, tick)) return;
        MODEL_VIEW = 0;
        MODE_SHAPE_VIEW = 1;
        DEFORMED_SHAPE_VIEW = 0;
        ShowElementStates = 0;
        if (PlaneView != nullptr) PlaneView->FormPaint();
        if (View3D != nullptr) View3D->FormPaint();
    } catch (...) {
        // The exception ends here because it must not pass from a timer handler into Qt's event
        // loop. The call also stops Timer1, so the failing tick is not repeated.
        SpeedButton9Click(SpeedButton9);
    }
}

// ---- Deformed shapes ----

void TMainForm::SpeedButton11Click(QObject*)
{
    StopResultTimers();
    ClearSelection();
    FreeResultReaders();
    // Node values from an earlier display are cleared before new readers are collected.
    NodeDB->ClearResultValues();
    ClearLoadDisplay();
    SetStructureViewFlags();
    StopResultTimers();

    // If this or a later check ends the handler, the view flags already select the plain
    // structure.
    if (!results_.ReadStepCounts(ModelBasePath)) return;
    ShowStoppedRunNote();
    if (!CollectNodeReaders()) return;
    if (PlaneView == nullptr) return;
    ReleaseAddButtons();
    SetStructureViewFlags();
    if (MainFormDialog* dialog = CreateDialog(kDeformShapeDialog)) {
        if (auto* display = AsRole<ResultReaderDialog>(dialog))
            display->SetNodeReaders(results_.SingleNodeReader(), results_.NodeReaders());
        ShowDialog(dialog);
    }
}

void TMainForm::DeformedShape1Click(QObject* Sender) { SpeedButton11Click(Sender); }

void TMainForm::DeformedShapeAniExecute(QObject*)
{
    CloseOpenDialog(*this, kDeformShapeDialog);
    Timer2->start();
}

void TMainForm::Timer2Timer(QObject*)
{
    if (AnimationFrameOwed()) return;
    if (!FinishResultTick(Timer2, results_.TickNode(ResultScaleFactor))) return;
    MODEL_VIEW = 0;
    MODE_SHAPE_VIEW = 0;
    DEFORMED_SHAPE_VIEW = 1;
    ShowElementStates = 0;
    RepaintViews();
}

// Display > "Animation": switches a shown deformed shape off; without one it opens the
// deformed-shape display, whose dialog starts the animation.
void TMainForm::AnimationClick(QObject*)
{
    if (DEFORMED_SHAPE_VIEW != 1) {
        SpeedButton11Click(SpeedButton11);
        return;
    }
    // Stopped before the reader is dropped below, since its ticks ask the session for node
    // results.
    Timer2->stop();
    DEFORMED_SHAPE_VIEW = MODE_SHAPE_VIEW = GROUP_VIEW = 0;
    ShowElementStates = 0;
    DisplayElementLoad = 0;
    MODEL_VIEW = 1;
    if (results_.SingleNodeReader() != nullptr) {
        // The dialogs hold copies of the reader: they go with it.
        CloseResultDialogs();
        results_.DropSingleNodeReader();
    }
}

// ---- Plastic hinges ----

void TMainForm::SpeedButton23Click(QObject*)
{
    StopResultTimers();
    ClearElementStates();
    FreeResultReaders();
    ClearSelection();
    StopResultTimers();
    ClearLoadDisplay();
    SetStructureViewFlags();

    if (!results_.ReadStepCounts(ModelBasePath)) return;
    ShowStoppedRunNote();
    // Hinge readers are required, so failure ends the display. Node readers are optional: with 200
    // node steps and 200 element steps they are collected too, with 200 and 100 they are not.
    if (!results_.CollectHingeReaders(ModelBasePath, ElementDB->GetElementCount(), AnimationMemoryBudget)) return;
    // The deformed shape of the same step only when the node steps are the element steps.
    if (results_.NodeStepCount == results_.ElementStepCount && !CollectNodeReaders()) results_.DropNodeReaders();
    if (PlaneView == nullptr) return;
    SetStructureViewFlags();
    if (MainFormDialog* dialog = CreateDialog(kHingeDialog)) {
        if (auto* display = AsRole<ResultReaderDialog>(dialog)) {
            display->SetHingeReaders(results_.SingleHingeReader(), results_.HingeReaders());
            display->SetNodeReaders(results_.SingleNodeReader(), results_.NodeReaders());
        }
        ShowDialog(dialog);
    }
}

void TMainForm::ShowPlasticHinge1Click(QObject* Sender) { SpeedButton23Click(Sender); }

void TMainForm::PlasticHingeAniExecute(QObject*)
{
    CloseOpenDialog(*this, kHingeDialog);
    Timer3->start();
}

void TMainForm::Timer3Timer(QObject*)
{
    if (AnimationFrameOwed()) return;
    if (!FinishResultTick(Timer3, results_.TickHinge(ResultScaleFactor, StateThreshold))) return;
    MODEL_VIEW = 0;
    MODE_SHAPE_VIEW = 0;
    // Hinge marks appear together with the deformed shape, so this tick sets both flags; the other
    // two ticks set ShowElementStates to 0.
    DEFORMED_SHAPE_VIEW = 1;
    ShowElementStates = 1;
    RepaintViews();
}

// ---- Energies and plots ----

void TMainForm::SpeedButton29Click(QObject*)
{
    // A running animation must not read the readers freed here.
    StopResultTimers();
    FreeResultReaders();
    if (!results_.OpenEnergy(ModelBasePath)) return;
    // The window open shows the table just read, brought to the front.
    if (MainFormDialog* open = OpenDialog(ShowEnergyDialog::ClassName))
        if (ShowEnergyDialog::Refresh(*open, *this) && BringForward(ShowEnergyDialog::ClassName)) return;
    // Reached when no energy window is open, and also when the open one could not be refreshed or
    // brought forward.
    ShowDialog(CreateDialog(ShowEnergyDialog::ClassName));
}

void TMainForm::EnergyDistribution1Click(QObject* Sender) { SpeedButton29Click(Sender); }

// One plot window: the one open is brought to the front.
void TMainForm::SpeedButton30Click(QObject*)
{
    if (BringForward(ResponseTimeHistoryDialog::ClassName)) return;
    ShowDialog(CreateDialog(ResponseTimeHistoryDialog::ClassName));
}

// ---- Rayleigh coefficients ----

bool TMainForm::LoadRayleighCoefficients()
{
    // On failure the two members keep their earlier values, so callers must look at the result
    // before using them.
    if (!results_.OpenEigen(ModelBasePath)) return false;
    RayleighAlpha = results_.EigenReader->Alpha;
    RayleighBeta = results_.EigenReader->Beta;
    return true;
}

// Reads the eigen file on each call and overwrites the stored coefficients on success. An empty
// optional means it could not be opened, which keeps that case apart from coefficients of zero.
std::optional<std::pair<float, float>> TMainForm::ReadRayleighCoefficients()
{
    if (!LoadRayleighCoefficients()) return std::nullopt;
    return std::make_pair(RayleighAlpha, RayleighBeta);
}

// ---- Group colours ----

void TMainForm::ShowGroupsInColour(const std::vector<AbsGroup*>& groups)
{
    // Copies the pointers, not the groups, so the groups must stay alive while they are shown.
    // Colours are matched by position and have to be assigned again whenever this list changes.
    ShownGroups = groups;
    AssignGroupColors();
}

// Sets these two flags only; repainting is left to the caller.
void TMainForm::ShowGroupView()
{
    MODEL_VIEW = 0;
    GROUP_VIEW = 1;
}

// Gives each shown group a colour by moving three channels, started at different points, by the
// same step. The empty list returns before the division by its size.
void TMainForm::AssignGroupColors()
{
    ShownGroupColors.clear();
    if (ShownGroups.empty()) return;
    // Four groups give d = 0.25. A channel that passes 1 restarts at 0, not at the remainder, so
    // the colours are (0, 0.75, 0.25), (0.25, 1, 0.5), (0.5, 0, 0.75) and (0.75, 0.25, 1). A
    // single group gets (0, 0, 1).
    const float d = 1.0F / static_cast<float>(ShownGroups.size());
    float r = 1.0F, g = 0.5F, b = 0.0F;
    for (std::size_t k = 0; k < ShownGroups.size(); ++k) {
        r += d;
        if (r > 1.0F) r = 0.0F;
        g += d;
        if (g > 1.0F) g = 0.0F;
        b += d;
        if (b > 1.0F) b = 0.0F;
        ShownGroupColors.push_back({r, g, b});
    }
}

namespace {

// One search for all element kinds; the member pointer picks which list of the group is read.
// Elements match by name, not by address, and the first group in the list wins when several hold
// the element. On false r, g and b are unchanged, so the caller needs its own default colour.
template <class Element>
bool FindGroupColor(const std::vector<AbsGroup*>& groups, const std::vector<std::array<float, 3>>& colors,
                    std::vector<Element*> AbsGroup::*members, const Element* element, float& r, float& g, float& b)
{
    if (element == nullptr) return false;
    // Bounded by both lists, so a group without a colour is not looked up. Null groups are skipped
    // without shifting the index, which keeps groups and colours paired.
    for (std::size_t k = 0; k < groups.size() && k < colors.size(); ++k) {
        const AbsGroup* group = groups[k];
        if (group == nullptr) continue;
        const std::vector<Element*>& list = group->*members;
        if (std::any_of(list.begin(), list.end(), [element](const Element* member) {
                return member != nullptr && member->name == element->name;
            })) {
            r = colors[k][0];
            g = colors[k][1];
            b = colors[k][2];
            return true;
        }
    }
    return false;
}

}  // namespace

// Beams, columns and braces are all line elements, so this one lookup serves the three.
bool TMainForm::FindElementGroupColor(const LineElement* element, float& r, float& g, float& b) const
{
    return FindGroupColor(ShownGroups, ShownGroupColors, &AbsGroup::lineElements, element, r, g, b);
}

bool TMainForm::FindPanelGroupColor(const PanelElement* element, float& r, float& g, float& b) const
{
    return FindGroupColor(ShownGroups, ShownGroupColors, &AbsGroup::panelElements, element, r, g, b);
}

bool TMainForm::FindJointGroupColor(const JointElement* element, float& r, float& g, float& b) const
{
    return FindGroupColor(ShownGroups, ShownGroupColors, &AbsGroup::jointElements, element, r, g, b);
}

// ---- State-mark scales ----

namespace {

// Ten pixels over the threshold; 0 stands for 0.01. In double: a length beyond single precision
// is told as it is to the dialogs that refuse it.
double MarkLength(float threshold, double unitsPerPixel)
{
    // With 0.5 units per pixel and a threshold of 0.02 the result is 250: a state of 0.02 is then
    // 5 units long, which is 10 pixels. A threshold of 0 takes the branch below and gives 500.
    if (threshold != 0.0F) return 10.0 * unitsPerPixel / threshold;
    return 10.0 * unitsPerPixel * 100.0;
}

}  // namespace

// A float holds lengths up to about 3.4e38. StateMarkLength gives the same length in double, so a
// threshold can be checked before it is applied here.
float TMainForm::StateMarkScale(float threshold, double unitsPerPixel)
{
    return static_cast<float>(MarkLength(threshold, unitsPerPixel));
}

double TMainForm::StateMarkLength(float threshold) const { return MarkLength(threshold, GridDB->scale); }

// circleScale belongs to the class, so one call changes the marks of all line elements. The length
// uses the grid scale at the moment of the call; after that scale changes, the setter must be
// called again to keep the pixel size.
void TMainForm::SetLineStateScale1(float threshold)
{
    LineElement::circleScale = StateMarkScale(threshold, GridDB->scale);
}

void TMainForm::SetLineStateScale2(float threshold)
{
    LineElement::squareScale = StateMarkScale(threshold, GridDB->scale);
}

void TMainForm::SetLineStateScale3(float threshold)
{
    LineElement::axialScale = StateMarkScale(threshold, GridDB->scale);
}

void TMainForm::SetPanelStateScale(float threshold) { PanelStateScale = StateMarkScale(threshold, GridDB->scale); }

void TMainForm::SetJointStateScale(float threshold) { JointStateScale = StateMarkScale(threshold, GridDB->scale); }

// ---- What the result display dialogs are given ----

QTimer& TMainForm::AnimationTimer(ResultAnimation animation)
{
    // Must pair animations with timers as StartAnimation does through its handlers. The hinge case
    // leaves the switch to reach the final return, so every path returns a timer.
    switch (animation) {
    case ResultAnimation::ModeShape: return *Timer1;
    case ResultAnimation::DeformedShape: return *Timer2;
    case ResultAnimation::PlasticHinge: break;
    }
    return *Timer3;
}

// Runs the same handlers as the actions: each closes its own dialog and then starts its timer. The
// readers are not opened here, so the matching display handler must have collected them before.
void TMainForm::StartAnimation(ResultAnimation animation)
{
    switch (animation) {
    case ResultAnimation::ModeShape: ModeShapeAniExecute(); return;
    case ResultAnimation::DeformedShape: DeformedShapeAniExecute(); return;
    case ResultAnimation::PlasticHinge: PlasticHingeAniExecute(); return;
    }
}

// Applies one threshold to all five scales, so a state equal to it is drawn at the same length for
// line, panel and joint marks.
void TMainForm::SetStateMarkSize(float threshold)
{
    SetLineStateScale1(threshold);
    SetLineStateScale2(threshold);
    SetLineStateScale3(threshold);
    SetPanelStateScale(threshold);
    SetJointStateScale(threshold);
}
