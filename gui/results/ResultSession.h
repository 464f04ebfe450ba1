#pragma once

#include "results/ReadPlasticHinge3D.h"
#include "results/ResultChunks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReadEigen;
class ReadEnergy3D;
class ReadModeShape3D;
class ReadNodeDis3D;

// The results the main window shows, and their rules, without any window: the readers of one run
// (mode shapes, the node and element response chunks, the energy and eigen tables), the step
// counts, the current steps, and the three animations (mode-shape oscillation, deformed shapes
// and plastic hinges step by step).
//
// Only one set of readers exists at a time: Leave() frees them (and switches the animations off)
// before another display loads its own. The window drives the animations: each timer tick calls
// Tick...() and repaints when the tick drew, or stops its timer.
//
//   ResultSession results;
//   if (results.ReadStepCounts(base) && results.CollectNodeReaders(base, nodes, budgetKB)) {
//       results.NodeStep = 0;
//       results.NodeAnimationOn = 1;
//       while (results.TickNode(20).drawn) { /* paint */ }
//   }
//
// Messages (a missing file, a step without a chunk) go through PlatformUi.
class ResultSession {
public:
    ResultSession();
    ~ResultSession();
    ResultSession(const ResultSession&) = delete;
    ResultSession& operator=(const ResultSession&) = delete;

    // What one animation tick did.
    struct Tick {
        // The step or the mode factor moved on.
        bool advanced = false;
        // The new picture is read: the timer goes on and the views are repainted. When false the
        // timer stops (the animation is off, passed its last step, or a read failed).
        bool drawn = false;
        // When not 0, the status shows "Analysis Step: step/count".
        std::int32_t step = 0;
        std::int32_t count = 0;
    };

    // ---- Loading and leaving ----
    // Frees every response and mode-shape reader and switches the animations off; the energy and
    // eigen tables stay.
    void Leave();
    // The output-step counts of "<model>.BRINEL"; false, with a message, when the file is missing.
    bool ReadStepCounts(const std::string& basePath);
    // The readers of the node (element) response chunks of the model's objects (dropping the ones
    // held before); false, with a message, when there are none.
    bool CollectNodeReaders(const std::string& basePath, std::int64_t nodes, std::int32_t budgetKB);
    bool CollectHingeReaders(const std::string& basePath, std::int64_t elements, std::int32_t budgetKB);
    // Drops the node readers (after a failed look for them).
    void DropNodeReaders();
    // The mode-shape reader of the model file; false after the message " ModeShape3DReader fail ".
    bool OpenModeShapes(const std::string& inputPath);
    // The energy table "<model>.ENERGY" for EnergyStepCount steps (the step counts are read
    // first); false, with a message, when a file is missing or the table cannot be read.
    bool OpenEnergy(const std::string& basePath);
    // The eigen table "<model>.EIGEN"; false, with a message, when it is missing.
    bool OpenEigen(const std::string& basePath);

    // The result file basePath + suffix (its letters in any case), or empty after the message that
    // it does not exist.
    static std::string FindResultFile(const std::string& basePath, const std::string& suffix);
    // "There is no <what> response file for analysis step <step>."
    static std::string NoResponseFileText(const char* what, std::int32_t step);
    // The element state of kind k counted from 0: now, envelope (+), envelope (-), accumulative
    // (+), accumulative (-); any other k reads the state now.
    static HingeState HingeStateOf(int k);

    // ---- Steps and chunks ----
    // The reader of output step s among the node (element) response readers, or null when the
    // step is outside 1 .. the step count or its chunk has no reader. Sets the chunk index.
    ReadNodeDis3D* NodeReaderForStep(std::int32_t step);
    ReadPlasticHinge3D* HingeReaderForStep(std::int32_t step);
    // All readers, in chunk order, and the one reader of an unnumbered file (null when the chunks
    // are numbered).
    std::vector<ReadNodeDis3D*> NodeReaders() const;
    std::vector<ReadPlasticHinge3D*> HingeReaders() const;
    ReadNodeDis3D* SingleNodeReader() const { return nodeChunks_.Single(); }
    ReadPlasticHinge3D* SingleHingeReader() const { return hingeChunks_.Single(); }
    bool HasNodeReaders() const { return !nodeChunks_.Readers().empty(); }
    bool HasHingeReaders() const { return !hingeChunks_.Readers().empty(); }
    // Output steps per chunk and whether the chunks are numbered files (also when there are none).
    std::int32_t NodeStepsPerChunk() const;
    std::int32_t ElementStepsPerChunk() const;
    bool NodeChunksNumbered() const { return !HasNodeReaders() || nodeChunks_.Numbered(); }
    bool HingeChunksNumbered() const { return !HasHingeReaders() || hingeChunks_.Numbered(); }
    // The index of the chunk that holds step s (whatever the step count), or -1 when it has none.
    std::int64_t NodeChunkOf(std::int32_t step) const { return nodeChunks_.IndexOf(step); }
    std::int64_t HingeChunkOf(std::int32_t step) const { return hingeChunks_.IndexOf(step); }
    // Drops the one reader of an unnumbered node file (the deformed shape switched off).
    void DropSingleNodeReader();

    // ---- Animations ----
    // Starts the mode-shape oscillation: the amplitude taken positive, the factor from minus the
    // amplitude in steps of a tenth of it.
    void StartModeAnimation();
    // The factor moves one step and reverses once it passed a bound; the mode shape is redrawn
    // with it.
    Tick TickMode();
    // The next node step, drawn with the scale factor; at the last step the animation stops and
    // the last step stays.
    Tick TickNode(std::int32_t scaleFactor);
    // The next element step: its state of HingeStateKind with the threshold, and when the node
    // steps are the element steps the deformed shape of the same step.
    Tick TickHinge(std::int32_t scaleFactor, float threshold);

    // ---- Readers, owned ----
    std::unique_ptr<ReadModeShape3D> ModeShapeReader;
    std::unique_ptr<ReadEnergy3D> EnergyReader;
    std::unique_ptr<ReadEigen> EigenReader;
    // The readers of the steps drawn last (one of the response readers, or null).
    ReadNodeDis3D* CurrentNodeReader = nullptr;
    ReadPlasticHinge3D* CurrentHingeReader = nullptr;

    // ---- Steps ----
    // Output-step counts of ".BRINEL", the current steps (from 1) and the index of the chunk that
    // holds them.
    std::int32_t NodeStepCount = 0;
    std::int32_t ElementStepCount = 0;
    std::int32_t EnergyStepCount = 0;
    std::int32_t NodeStep = 0;
    std::int32_t HingeStep = 0;
    std::int32_t NodeChunkIndex = 0;
    std::int32_t HingeChunkIndex = 0;

    // ---- Animation state ----
    // Mode-shape oscillation: bound, current factor and change per tick.
    float ModeAmplitude = 0.0F;
    float ModeFactor = 0.0F;
    float ModeFactorStep = 0.0F;
    // An animation ticks only while its flag is 1.
    std::uint8_t ModeAnimationOn = 0;
    std::uint8_t NodeAnimationOn = 0;
    std::uint8_t HingeAnimationOn = 0;

    // ---- Hinge display choices ----
    // The element state the hinge animation reads: 1 now, 2 envelope (+), 3 envelope (-),
    // 4 accumulative (+), 5 accumulative (-).
    std::int32_t HingeStateKind = 1;
    // What the hinge dialog shows again when it opens: its "State" item and its "Show Deformed
    // Shape" box.
    std::int32_t HingeStateIndex = 0;
    std::uint8_t HingeShowDeformedChecked = 0;

private:
    // The deformed shape of NodeStep with the scale factor; false, with a message when the step
    // has no reader.
    bool DrawNodeStep(std::int32_t scaleFactor);

    NodeResponseChunks nodeChunks_;
    ElementResponseChunks hingeChunks_;
};
