// Result displays: the handlers that find the engine's result files, make the readers and open
// the display dialogs, the three animation timers, Show Structure, group colours, the Rayleigh
// coefficients of the eigen file and the scales of the element-state marks.
//
// Only one set of readers exists at a time. Every display handler first stops the timers, then
// frees the readers (which closes the display dialogs that hold copies of them). A tick lets
// pending events run, so a click may free the readers, close the views or the window during it:
// after the events the tick goes on only while the window, its timer and its flag are still
// there.

#include "main/TMainForm.h"

#include "Format/ResultLayout.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/ResultWindowDialogs.h"
#include "dialogs/StepDisplayDialogs.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "main/KorvalApplication.h"
#include "model/AbsGroup.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/PlatformUi.h"
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultFiles.h"
#include "results/ResultChunks.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

float TMainForm::PanelStateScale = 1000.0F;
float TMainForm::JointStateScale = 1000.0F;

namespace {

constexpr DialogName kModeShapeDialog = TSetShowModeShapeForm::ClassName;
constexpr DialogName kDeformShapeDialog = TSetShowDeformShapeForm::ClassName;
constexpr DialogName kHingeDialog = TSetPlasticHingeDisplayForm::ClassName;

template <class Reader>
std::vector<Reader*> Copies(const std::vector<std::unique_ptr<Reader>>& readers)
{
    std::vector<Reader*> copies;
    copies.reserve(readers.size());
    for (const auto& reader : readers) copies.push_back(reader.get());
    return copies;
}

template <class Reader>
bool Holds(const std::vector<std::unique_ptr<Reader>>& readers, const Reader* reader)
{
    if (reader == nullptr) return false;
    return std::any_of(readers.begin(), readers.end(), [reader](const auto& held) { return held.get() == reader; });
}

// The chunk index of a step, or -1 when the step or its chunk is not there.
std::int64_t ChunkIndexOf(std::int32_t step, std::int32_t stepCount, std::int32_t stepsPerChunk, bool numbered,
                       std::size_t chunks)
{
    if (step < 1 || step > stepCount || chunks == 0) return -1;
    std::int64_t index = 0;
    if (numbered) {
        if (stepsPerChunk < 1) return -1;
        index = (static_cast<std::int64_t>(step) - 1) / stepsPerChunk;
    }
    return index < static_cast<std::int64_t>(chunks) ? index : -1;
}

std::int32_t ToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// One reader per chunk found: a numbered chunk gets its first step and size; the one reader of an
// unnumbered file is also the single reader.
template <class Reader>
void MakeReaders(const ResultChunks::ChunkFiles& chunks, std::vector<std::unique_ptr<Reader>>& readers, Reader*& single)
{
    for (std::size_t k = 0; k < chunks.paths.size(); ++k) {
        auto reader = std::make_unique<Reader>(chunks.paths[k]);
        if (chunks.numbered) {
            reader->FirstStep = ToInt32(static_cast<std::int64_t>(k) * chunks.stepsPerChunk);
            reader->StepsPerChunk = chunks.stepsPerChunk;
        }
        readers.push_back(std::move(reader));
    }
    if (!chunks.numbered) single = readers.front().get();
}

// The result file basePath + suffix (its letters in any case), or empty after the message that
// it does not exist.
std::string FindResultFile(const std::string& basePath, const std::string& suffix)
{
    std::string path = ResultFiles::Find(basePath, suffix);
    if (path.empty()) PlatformUi::Current().ShowMessage(ResultFiles::MissingText(basePath + suffix));
    return path;
}

// Closes the display dialog of that name when it is open.
void CloseOpenDialog(const TMainForm& form, DialogName name)
{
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
    QCoreApplication::processEvents();
}

void TMainForm::CloseResultDialogs()
{
    for (DialogName dialogName : {kModeShapeDialog, kDeformShapeDialog, kHingeDialog}) {
        const std::string name = dialogName.String();
        const auto widget = DialogWidgets.find(name);
        if (widget == DialogWidgets.end()) continue;
        if (QWidget* dialog = widget->second.data()) {
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->close();
        }
        DialogWidgets.erase(widget);
        DialogMembers.erase(name);
    }
}

void TMainForm::ClearElementStates()
{
    ElementDB->ClearElementResults();
    for (const std::vector<LineElement*>* list : {&ElementDB->beams, &ElementDB->columns, &ElementDB->braces})
        for (LineElement* e : *list) {
            e->ClearHingeState();
            for (auto& marker : e->hingeMarkers) marker.clear();
            for (auto& marker : e->projectedHingeMarkers) marker.clear();
        }
    for (PanelElement* p : ElementDB->panels) p->hingeIndicator = 0.0F;
    for (JointElement* j : ElementDB->joints) j->hingeIndicator = 0.0F;
}

void TMainForm::ClearLoadDisplay()
{
    ShowElementStates = 0;
    DisplayLoadTag = 0;
    DisplayNodalLoad = 0;
    DisplayElementLoad = 0;
    PushDisplayFlags();
}

void TMainForm::SetStructureViewFlags()
{
    MODEL_VIEW = 1;
    MODE_SHAPE_VIEW = 0;
    DEFORMED_SHAPE_VIEW = 0;
    GROUP_VIEW = 0;
    ShowElementStates = 0;
    DisplayElementLoad = 0;
}

bool TMainForm::ReadStepCounts()
{
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(ModelBasePath, totals)) return false;
    NodeStepCount = totals.node;
    ElementStepCount = totals.element;
    EnergyStepCount = totals.energy;
    return true;
}

bool TMainForm::CollectNodeReaders()
{
    NodeResponseReaders.clear();
    SingleNodeReader = nullptr;
    CurrentNodeReader = nullptr;
    ResultChunks::ChunkFiles chunks;
    if (!ResultChunks::Find(ModelBasePath, Format::kNodeStepSuffix, NodeDB->GetNodeCount(), Format::NodeRecord::kBytes,
                           AnimationMemoryBudget, "node", chunks))
        return false;
    NodeStepsPerChunk = ToInt32(chunks.stepsPerChunk);
    MakeReaders(chunks, NodeResponseReaders, SingleNodeReader);
    NodeChunksNumbered = chunks.numbered ? 1 : 0;
    return true;
}

bool TMainForm::CollectHingeReaders()
{
    HingeReaders.clear();
    SingleHingeReader = nullptr;
    CurrentHingeReader = nullptr;
    ResultChunks::ChunkFiles chunks;
    if (!ResultChunks::Find(ModelBasePath, Format::kElementStepSuffix, ElementDB->GetElementCount(),
                           Format::ElementRecord::kBytes, AnimationMemoryBudget, "element", chunks))
        return false;
    ElementStepsPerChunk = ToInt32(chunks.stepsPerChunk);
    MakeReaders(chunks, HingeReaders, SingleHingeReader);
    HingeChunksNumbered = chunks.numbered ? 1 : 0;
    return true;
}

ReadNodeDis3D* TMainForm::NodeReaderForStep(std::int32_t step)
{
    const std::int64_t index =
        ChunkIndexOf(step, NodeStepCount, NodeStepsPerChunk, NodeChunksNumbered != 0, NodeResponseReaders.size());
    if (index < 0) return nullptr;
    NodeChunkIndex = static_cast<std::int32_t>(index);
    return NodeResponseReaders[static_cast<std::size_t>(index)].get();
}

ReadPlasticHinge3D* TMainForm::HingeReaderForStep(std::int32_t step)
{
    const std::int64_t index =
        ChunkIndexOf(step, ElementStepCount, ElementStepsPerChunk, HingeChunksNumbered != 0, HingeReaders.size());
    if (index < 0) return nullptr;
    HingeChunkIndex = static_cast<std::int32_t>(index);
    return HingeReaders[static_cast<std::size_t>(index)].get();
}

bool TMainForm::HoldsReader(const ReadNodeDis3D* reader) const { return Holds(NodeResponseReaders, reader); }

bool TMainForm::HoldsReader(const ReadPlasticHinge3D* reader) const { return Holds(HingeReaders, reader); }

bool TMainForm::HoldsReader(const ReadModeShape3D* reader) const
{
    return reader != nullptr && ModeShapeReader.get() == reader;
}

void TMainForm::ShowAnalysisStepText(std::int32_t step, std::int32_t count)
{
    StepStatusText = "Analysis Step: " + std::to_string(step) + "/" + std::to_string(count);
    SetStatusPanelText(2, QString::fromStdString(StepStatusText));
}

bool TMainForm::BeginResultTick(QTimer* timer, const std::uint8_t& animationOn)
{
    if (animationOn == 0) {
        timer->stop();
        return false;
    }
    if (tickRunning_) return false;
    tickRunning_ = true;
    const QPointer<TMainForm> alive(this);
    QCoreApplication::processEvents();
    // The window may be gone: nothing of it is touched then.
    if (alive.isNull()) return false;
    tickRunning_ = false;
    return animationOn != 0 && timer->isActive();
}

bool TMainForm::ShowNodeStep(QTimer* timer)
{
    ReadNodeDis3D* reader = NodeReaderForStep(NodeStep);
    if (reader == nullptr) {
        timer->stop();
        PlatformUi::Current().ShowMessage(StepDisplayDialogs::NoResponseFileText("node", NodeStep));
        return false;
    }
    CurrentNodeReader = reader;
    reader->CurrentStep = NodeStep;
    ShowAnalysisStepText(NodeStep, NodeStepCount);
    reader->ScaleFactor = ResultScaleFactor;
    if (!reader->UpdateDeformedShape()) {
        timer->stop();
        return false;
    }
    return true;
}

// ---- Show Structure ----

void TMainForm::SpeedButton9Click(QObject*)
{
    for (QTimer* timer : {Timer1, Timer2, Timer3}) {
        timer->stop();
        QCoreApplication::processEvents();
    }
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
    if (GROUP_VIEW == 1) {
        // A second press takes the group picture away.
        MODEL_VIEW = 1;
        MODE_SHAPE_VIEW = DEFORMED_SHAPE_VIEW = GROUP_VIEW = 0;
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
    if (FindResultFile(ModelBasePath, std::string(Format::kModeShapeSuffix)).empty()) return;
    try {
        ClearLoadDisplay();
        if (PlaneView == nullptr) return;
        if (auto* window = qobject_cast<QMdiSubWindow*>(PlaneView->Widget()->parentWidget())) window->showNormal();
        SetStructureViewFlags();
        ModeShapeReader = std::make_unique<ReadModeShape3D>(InputFilePath);
        if (!ModeShapeReader->IsReady) {
            PlatformUi::Current().ShowMessage(" ModeShape3DReader fail ");
            ModeShapeReader.reset();
            MODEL_VIEW = 1;
            return;
        }
        if (MainFormDialog* dialog = CreateDialog(kModeShapeDialog)) {
            if (auto* display = AsRole<ResultReaderDialog>(dialog)) display->SetModeShapeReader(ModeShapeReader.get());
            ShowDialog(dialog);
        }
    } catch (...) {
        SpeedButton9Click(SpeedButton9);
        throw;
    }
}

void TMainForm::ModeShape1Click(QObject* Sender) { SpeedButton10Click(Sender); }

void TMainForm::ModeShapeAniExecute(QObject*)
{
    CloseOpenDialog(*this, kModeShapeDialog);
    ModeAmplitude = std::fabs(ModeAmplitude);
    ModeFactor = -ModeAmplitude;
    ModeFactorStep = std::fabs(0.1F * ModeAmplitude);
    Timer1->start();
}

void TMainForm::Timer1Timer(QObject*)
{
    if (!BeginResultTick(Timer1, ModeAnimationOn)) return;
    if (ModeShapeReader == nullptr) {
        Timer1->stop();
        return;
    }
    try {
        ModeFactor += ModeFactorStep;
        if (ModeFactor > ModeAmplitude) ModeFactorStep = -ModeFactorStep;
        if (-ModeAmplitude > ModeFactor) ModeFactorStep = -ModeFactorStep;
        ModeShapeReader->ScaleFactor = ModeFactor;
        ResultScaleFactor = static_cast<std::int32_t>(ModeFactor);
        if (!ModeShapeReader->UpdateDeformedShape()) {
            // The reader said why; a message every tick helps nobody.
            Timer1->stop();
            return;
        }
        MODEL_VIEW = 0;
        MODE_SHAPE_VIEW = 1;
        DEFORMED_SHAPE_VIEW = 0;
        ShowElementStates = 0;
        if (PlaneView != nullptr) PlaneView->FormPaint();
        if (View3D != nullptr) View3D->FormPaint();
    } catch (...) {
        SpeedButton9Click(SpeedButton9);
    }
}

// ---- Deformed shapes ----

void TMainForm::SpeedButton11Click(QObject*)
{
    StopResultTimers();
    ClearSelection();
    FreeResultReaders();
    NodeDB->ClearResultValues();
    ClearLoadDisplay();
    SetStructureViewFlags();
    StopResultTimers();

    if (!ReadStepCounts()) return;
    if (!CollectNodeReaders()) return;
    if (PlaneView == nullptr) return;
    ReleaseAddButtons();
    SetStructureViewFlags();
    if (MainFormDialog* dialog = CreateDialog(kDeformShapeDialog)) {
        if (auto* display = AsRole<ResultReaderDialog>(dialog))
            display->SetNodeReaders(SingleNodeReader, Copies(NodeResponseReaders));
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
    if (!BeginResultTick(Timer2, NodeAnimationOn)) return;

    ++NodeStep;
    if (NodeStep > NodeStepCount) {
        // The last step stays on the screen with its status.
        Timer2->stop();
        return;
    }
    if (!ShowNodeStep(Timer2)) return;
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
    Timer2->stop();
    DEFORMED_SHAPE_VIEW = MODE_SHAPE_VIEW = GROUP_VIEW = 0;
    ShowElementStates = 0;
    DisplayElementLoad = 0;
    MODEL_VIEW = 1;
    if (SingleNodeReader != nullptr) {
        // The dialogs hold copies of the reader: they go with it.
        CloseResultDialogs();
        ReadNodeDis3D* single = SingleNodeReader;
        if (CurrentNodeReader == single) CurrentNodeReader = nullptr;
        std::erase_if(NodeResponseReaders, [single](const auto& held) { return held.get() == single; });
        SingleNodeReader = nullptr;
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

    if (!ReadStepCounts()) return;
    if (!CollectHingeReaders()) return;
    // The deformed shape of the same step only when the node steps are the element steps.
    if (NodeStepCount == ElementStepCount && !CollectNodeReaders()) NodeResponseReaders.clear();
    if (PlaneView == nullptr) return;
    SetStructureViewFlags();
    if (MainFormDialog* dialog = CreateDialog(kHingeDialog)) {
        if (auto* display = AsRole<ResultReaderDialog>(dialog)) {
            display->SetHingeReaders(SingleHingeReader, Copies(HingeReaders));
            display->SetNodeReaders(SingleNodeReader, Copies(NodeResponseReaders));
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
    if (!BeginResultTick(Timer3, HingeAnimationOn)) return;

    ++HingeStep;
    if (HingeStep > ElementStepCount) {
        Timer3->stop();
        return;
    }
    ReadPlasticHinge3D* reader = HingeReaderForStep(HingeStep);
    if (reader == nullptr) {
        Timer3->stop();
        PlatformUi::Current().ShowMessage(StepDisplayDialogs::NoResponseFileText("element", HingeStep));
        return;
    }
    CurrentHingeReader = reader;
    reader->HingeThreshold = StateThreshold;
    reader->CurrentStep = HingeStep;
    ShowAnalysisStepText(HingeStep, ElementStepCount);

    if (NodeStepCount == ElementStepCount && !NodeResponseReaders.empty()) {
        // The node steps are the element steps: the step text it shows is the one above.
        NodeStep = HingeStep;
        if (!ShowNodeStep(Timer3)) return;
    }

    // The kind counts the dialog's state items from 1.
    if (!reader->ReadState(StepDisplayDialogs::HingeStateOf(HingeStateKind - 1))) {
        Timer3->stop();
        return;
    }
    MODEL_VIEW = 0;
    MODE_SHAPE_VIEW = 0;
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
    EnergyReader.reset();
    EnergyStepCount = 0;
    if (!ReadStepCounts()) return;
    const std::string path = FindResultFile(ModelBasePath, ".ENERGY");
    if (path.empty()) return;
    EnergyReader = std::make_unique<ReadEnergy3D>(path, static_cast<std::uint32_t>(std::max(0, EnergyStepCount)));
    if (!EnergyReader->IsOpen) return;
    ShowDialog(CreateDialog(ShowEnergyDialog::ClassName));
}

void TMainForm::EnergyDistribution1Click(QObject* Sender) { SpeedButton29Click(Sender); }

void TMainForm::SpeedButton30Click(QObject*)
{
    ShowDialog(CreateDialog(ResponseTimeHistoryDialog::ClassName));
}

// ---- Rayleigh coefficients ----

bool TMainForm::LoadRayleighCoefficients()
{
    const std::string path = FindResultFile(ModelBasePath, ".EIGEN");
    if (path.empty()) return false;
    EigenReader = std::make_unique<ReadEigen>(path);
    RayleighAlpha = EigenReader->Alpha;
    RayleighBeta = EigenReader->Beta;
    return true;
}

// ---- Group colours ----

void TMainForm::AssignGroupColors()
{
    ShownGroupColors.clear();
    if (ShownGroups.empty()) return;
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

template <class Element>
bool FindGroupColor(const std::vector<AbsGroup*>& groups, const std::vector<std::array<float, 3>>& colors,
                    std::vector<Element*> AbsGroup::*members, const Element* element, float& r, float& g, float& b)
{
    if (element == nullptr) return false;
    for (std::size_t k = 0; k < groups.size() && k < colors.size(); ++k) {
        const AbsGroup* group = groups[k];
        if (group == nullptr) continue;
        const std::vector<Element*>& list = group->*members;
        if (std::any_of(list.begin(), list.end(),
                        [element](const Element* member) { return member != nullptr && member->name == element->name; })) {
            r = colors[k][0];
            g = colors[k][1];
            b = colors[k][2];
            return true;
        }
    }
    return false;
}

}  // namespace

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

float TMainForm::StateMarkScale(float threshold, double unitsPerPixel)
{
    if (threshold != 0.0F) return static_cast<float>(10.0 * unitsPerPixel / threshold);
    return static_cast<float>(10.0 * unitsPerPixel * 100.0);
}

void TMainForm::SetLineStateScale1(float threshold) { LineElement::circleScale = StateMarkScale(threshold, GridDB->scale); }

void TMainForm::SetLineStateScale2(float threshold) { LineElement::squareScale = StateMarkScale(threshold, GridDB->scale); }

void TMainForm::SetLineStateScale3(float threshold) { LineElement::axialScale = StateMarkScale(threshold, GridDB->scale); }

void TMainForm::SetPanelStateScale(float threshold) { PanelStateScale = StateMarkScale(threshold, GridDB->scale); }

void TMainForm::SetJointStateScale(float threshold) { JointStateScale = StateMarkScale(threshold, GridDB->scale); }
