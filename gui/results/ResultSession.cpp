/*
 * Holds the readers of one run's results and moves its three animations on, tick by tick. The step
 * counts have to be read before a step can be looked up, because a step maps to a reader only when
 * it lies within its count; the chunk holders then turn it into an index into their readers. The
 * current-reader pointers borrow from those holders, so they are reset whenever a holder is
 * emptied or refilled. A node or hinge tick raises its step first, then finds the reader, hands it
 * the step and lets it read; the returned Tick tells the caller whether to repaint or stop.
 */
#include "results/ResultSession.h"

#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ResultFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Clamps instead of wrapping: a negative count becomes 0 and one above 2147483647 becomes
// 2147483647.
std::int32_t ToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// The holder keeps ownership, so a list made here dangles once the holder is cleared or set up
// again.
template <class Reader>
std::vector<Reader*> Pointers(const std::vector<std::unique_ptr<Reader>>& readers)
{
    std::vector<Reader*> pointers;
    pointers.reserve(readers.size());
    for (const auto& reader : readers) pointers.push_back(reader.get());
    return pointers;
}

// The chunk of a step that lies within the step count, or -1.
template <class Reader>
std::int64_t ChunkOfStep(const ResponseChunks<Reader>& chunks, std::int32_t step, std::int32_t stepCount)
{
    // IndexOf does not know the step count, so the bound is checked here; with a count of 0 no
    // step passes.
    if (step < 1 || step > stepCount) return -1;
    return chunks.IndexOf(step);
}

}  // namespace

// Constructor and destructor are defaulted here, where the mode-shape, energy and eigen readers
// are complete types: the header only declares them, and unique_ptr needs the full type to delete
// one.
ResultSession::ResultSession() = default;
ResultSession::~ResultSession() = default;

// ---- Loading and leaving ----

void ResultSession::Leave()
{
    // The flags and the borrowed pointers are reset before the owners free their readers. Step
    // counts, current steps and chunk indexes keep their values.
    ModeAnimationOn = NodeAnimationOn = HingeAnimationOn = 0;
    CurrentNodeReader = nullptr;
    CurrentHingeReader = nullptr;
    ModeShapeReader.reset();
    hingeChunks_.Clear();
    nodeChunks_.Clear();
}

bool ResultSession::ReadStepCounts(const std::string& basePath)
{
    // The totals go into a local first, so a failed read leaves the three counts as they were.
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) return false;
    NodeStepCount = totals.node;
    ElementStepCount = totals.element;
    EnergyStepCount = totals.energy;
    return true;
}

bool ResultSession::CollectNodeReaders(const std::string& basePath, std::int64_t nodes, std::int32_t budgetKB)
{
    // Reset before Setup drops the reader it may point to; it stays null until a step is drawn.
    CurrentNodeReader = nullptr;
    return nodeChunks_.Setup(basePath, nodes, budgetKB);
}

bool ResultSession::CollectHingeReaders(const std::string& basePath, std::int64_t elements, std::int32_t budgetKB)
{
    CurrentHingeReader = nullptr;
    return hingeChunks_.Setup(basePath, elements, budgetKB);
}

void ResultSession::DropNodeReaders()
{
    CurrentNodeReader = nullptr;
    nodeChunks_.Clear();
}

bool ResultSession::OpenModeShapes(const std::string& inputPath)
{
    // The new reader replaces the former one before it is tested, so after a failure neither is
    // left and TickMode does nothing.
    ModeShapeReader = std::make_unique<ReadModeShape3D>(inputPath);
    if (ModeShapeReader->IsReady) return true;
    PlatformUi::Current().ShowMessage(" ModeShape3DReader fail ");
    ModeShapeReader.reset();
    return false;
}

bool ResultSession::OpenEnergy(const std::string& basePath)
{
    // The old table goes first, so no failure below leaves another model's energies in place.
    // ReadStepCounts also overwrites the node and element counts.
    EnergyReader.reset();
    EnergyStepCount = 0;
    if (!ReadStepCounts(basePath)) return false;
    const std::string path = FindResultFile(basePath, ".ENERGY");
    if (path.empty()) return false;
    // Without the max a negative count would turn into a huge unsigned one: -1 would ask for
    // 4294967295 steps instead of 0.
    EnergyReader = std::make_unique<ReadEnergy3D>(path, static_cast<std::uint32_t>(std::max(0, EnergyStepCount)));
    // The reader object is kept even when it could not open its file, so callers have to go by
    // this result and not by a non-null EnergyReader.
    return EnergyReader->IsOpen;
}

bool ResultSession::OpenEigen(const std::string& basePath)
{
    const std::string path = FindResultFile(basePath, ".EIGEN");
    if (path.empty()) return false;
    EigenReader = std::make_unique<ReadEigen>(path);
    return true;
}

std::string ResultSession::FindResultFile(const std::string& basePath, const std::string& suffix)
{
    std::string path = ResultFiles::Find(basePath, suffix);
    if (path.empty()) PlatformUi::Current().ShowMessage(ResultFiles::MissingText(basePath + suffix));
    return path;
}

std::string ResultSession::NoResponseFileText(const char* what, std::int32_t step)
{
    return "There is no " + std::string(what) + " response file for analysis step " + std::to_string(step) + ".";
}

HingeState ResultSession::HingeStateOf(int k)
{
    switch (k) {
    case 1: return HingeState::EnvelopePositive;
    case 2: return HingeState::EnvelopeNegative;
    case 3: return HingeState::AccumulativePositive;
    case 4: return HingeState::AccumulativeNegative;
    default: return HingeState::Now;
    }
}

// ---- Steps and chunks ----

ReadNodeDis3D* ResultSession::NodeReaderForStep(std::int32_t step)
{
    const std::int64_t index = ChunkOfStep(nodeChunks_, step, NodeStepCount);
    if (index < 0) return nullptr;
    // Written only when a chunk was found; after a failed lookup it still names the last chunk
    // that served a step.
    NodeChunkIndex = static_cast<std::int32_t>(index);
    return nodeChunks_.Readers()[static_cast<std::size_t>(index)].get();
}

ReadPlasticHinge3D* ResultSession::HingeReaderForStep(std::int32_t step)
{
    const std::int64_t index = ChunkOfStep(hingeChunks_, step, ElementStepCount);
    if (index < 0) return nullptr;
    HingeChunkIndex = static_cast<std::int32_t>(index);
    return hingeChunks_.Readers()[static_cast<std::size_t>(index)].get();
}

std::vector<ReadNodeDis3D*> ResultSession::NodeReaders() const { return Pointers(nodeChunks_.Readers()); }

std::vector<ReadPlasticHinge3D*> ResultSession::HingeReaders() const { return Pointers(hingeChunks_.Readers()); }

std::int32_t ResultSession::NodeStepsPerChunk() const { return ToInt32(nodeChunks_.StepsPerChunk()); }

std::int32_t ResultSession::ElementStepsPerChunk() const { return ToInt32(hingeChunks_.StepsPerChunk()); }

void ResultSession::DropSingleNodeReader()
{
    ReadNodeDis3D* single = SingleNodeReader();
    if (single == nullptr) return;
    // The one reader of an unnumbered file is the only one.
    if (CurrentNodeReader == single) CurrentNodeReader = nullptr;
    nodeChunks_.Clear();
}

// ---- Animations ----

void ResultSession::StartModeAnimation()
{
    ModeAmplitude = std::fabs(ModeAmplitude);
    // An amplitude of -2 gives a bound of 2, a start at -2 and a change of 0.2, so the first tick
    // draws about -1.8 and the sweep to the other bound takes about 20 ticks.
    ModeFactor = -ModeAmplitude;
    ModeFactorStep = std::fabs(0.1F * ModeAmplitude);
}

ResultSession::Tick ResultSession::TickMode()
{
    Tick tick;
    if (ModeAnimationOn == 0 || ModeShapeReader == nullptr) return tick;
    ModeFactor += ModeFactorStep;
    // The factor is not pulled back to the bound: with a bound of 2 a factor of 2.2 is still
    // drawn, and the next tick moves the other way. The bound must not be negative, which
    // StartModeAnimation ensures; otherwise both tests could hold in one tick and cancel each
    // other.
    if (ModeFactor > ModeAmplitude) ModeFactorStep = -ModeFactorStep;
    if (-ModeAmplitude > ModeFactor) ModeFactorStep = -ModeFactorStep;
    ModeShapeReader->ScaleFactor = ModeFactor;
    tick.advanced = true;
    // A reader that cannot read said why; a message every tick helps nobody.
    tick.drawn = ModeShapeReader->UpdateDeformedShape();
    return tick;
}

bool ResultSession::DrawNodeStep(std::int32_t scaleFactor)
{
    ReadNodeDis3D* reader = NodeReaderForStep(NodeStep);
    if (reader == nullptr) {
        PlatformUi::Current().ShowMessage(NoResponseFileText("node", NodeStep));
        return false;
    }
    // Remembered before the read, so it names this reader even when the read fails.
    CurrentNodeReader = reader;
    reader->CurrentStep = NodeStep;
    reader->ScaleFactor = scaleFactor;
    return reader->UpdateDeformedShape();
}

ResultSession::Tick ResultSession::TickNode(std::int32_t scaleFactor)
{
    Tick tick;
    if (NodeAnimationOn == 0) return tick;
    // The step moves before it is checked: with 10 steps and a start at 0, ten ticks draw steps 1
    // to 10 and the eleventh leaves NodeStep at 11 with drawn false.
    ++NodeStep;
    tick.advanced = true;
    // Past the last step the last one stays on the screen with its status.
    if (NodeStep > NodeStepCount) return tick;
    // Only a step with a reader gets a status text. When there is none, DrawNodeStep repeats the
    // lookup and shows the message.
    if (NodeReaderForStep(NodeStep) != nullptr) {
        tick.step = NodeStep;
        tick.count = NodeStepCount;
    }
    tick.drawn = DrawNodeStep(scaleFactor);
    return tick;
}

ResultSession::Tick ResultSession::TickHinge(std::int32_t scaleFactor, float threshold)
{
    Tick tick;
    if (HingeAnimationOn == 0) return tick;
    ++HingeStep;
    tick.advanced = true;
    if (HingeStep > ElementStepCount) return tick;
    ReadPlasticHinge3D* reader = HingeReaderForStep(HingeStep);
    if (reader == nullptr) {
        PlatformUi::Current().ShowMessage(NoResponseFileText("element", HingeStep));
        return tick;
    }
    CurrentHingeReader = reader;
    // Threshold and step are handed over on every tick, because the next step may belong to
    // another chunk with a reader of its own.
    reader->HingeThreshold = threshold;
    reader->CurrentStep = HingeStep;
    tick.step = HingeStep;
    tick.count = ElementStepCount;
    // Equal counts are taken to mean that both kinds were written at the same steps. A failed node
    // draw then ends the tick before the element state is read, with drawn false although the
    // status is filled.
    if (NodeStepCount == ElementStepCount && HasNodeReaders()) {
        // The node steps are the element steps: the step text is the one above.
        NodeStep = HingeStep;
        if (!DrawNodeStep(scaleFactor)) return tick;
    }
    // The kind counts the dialog's state items from 1.
    tick.drawn = reader->ReadState(HingeStateOf(HingeStateKind - 1));
    return tick;
}
