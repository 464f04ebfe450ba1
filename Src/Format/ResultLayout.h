#pragma once

#include "Format/FileContract.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The binary result files and their records. A record is a run of doubles; the constants of a
// record type are the positions (in doubles, from 0) of its fields. Files are named
// "<model path><suffix>"; the step files carry their chunk number (from 1) after the suffix.
namespace Format {

inline constexpr std::string_view kNodeStepSuffix = ".showNode";
inline constexpr std::string_view kElementStepSuffix = ".showElem";
inline constexpr std::string_view kEnergySuffix = ".showEngy";
inline constexpr std::string_view kModeShapeSuffix = ".showMode";
inline constexpr std::string_view kStepTotalsSuffix = ".BRINEL";
inline constexpr std::string_view kStopSuffix = ".Stop";

// Every result file a run writes for a model, by suffix (".Stop" is the stop record,
// StopRecord.h). A run removes them all before it writes
// its own, so that no file of an earlier run is taken for one of this run. The step files also
// carry their chunk number after kNodeStepSuffix and kElementStepSuffix (from 1, at most
// ChunkRule::kMaxNodeChunkFiles and ChunkRule::kMaxElementChunkFiles).
inline constexpr std::string_view kResultSuffixes[] = {
    ".Echo",         ".Element",         ".NodeAbsDisp",   ".NodeRelDisp", ".NodeRelVel",     ".NodeRelAcc",
    ".SectionX",     ".SectionY",        ".SectionZ",      ".Energy",      ".NodeEnvelope",   ".ElemEnvelope",
    kNodeStepSuffix, kElementStepSuffix, ".NodeDisRecord", ".ElemRecord",  ".NodeVelRecord",  ".NodeAccRecord",
    ".Eigen",        kStepTotalsSuffix,  kModeShapeSuffix, kEnergySuffix,  ".DuctilityIndex", ".DamageIndex",
    ".NodeAbsVel",   ".NodeAcc",         kStopSuffix};

// One node at one output step of ".showNode<k>": the time (dynamic) or the step number
// (static), then the six displacements, the six velocities and the six accelerations, each in
// the DOF order UX, UY, UZ, RX, RY, RZ. Every node of the model has a record at every step.
struct NodeRecord {
    static constexpr int kDoubles = 19;
    static constexpr std::size_t kBytes = kDoubles * kDoubleBytes;
    static constexpr int kTime = 0;
    static constexpr int kDisplacement = 1;
    static constexpr int kVelocity = 7;
    static constexpr int kAcceleration = 13;
    // The field of DOF dof (0 UX ... 5 RZ) of response kind 0 displacement, 1 velocity,
    // 2 acceleration.
    static constexpr int Response(int kind, int dof) { return kDisplacement + 6 * kind + dof; }
};

// One element at one output step of ".showElem<k>": a fixed number of doubles whose fields are
// the element kind's own layout (below); fields a kind does not use hold 0.
struct ElementRecord {
    static constexpr int kDoubles = 200;
    static constexpr std::size_t kBytes = kDoubles * kDoubleBytes;
    static constexpr int kTime = 0;
};

// One energy output step of ".showEngy": the time or step, the input, kinetic, damping and
// strain energies of the model, then the energy of each energy group in the model's order.
struct EnergyRecord {
    static constexpr int kTime = 0;
    static constexpr int kInput = 1;
    static constexpr int kKinetic = 2;
    static constexpr int kDamping = 3;
    static constexpr int kStrain = 4;
    static constexpr int kFirstGroup = 5;
    static constexpr int Doubles(int groups) { return kFirstGroup + groups; }
};

// One mode-shape analysis in ".showMode": a 32-bit count n of modes, the n periods, then for
// each mode, for each node in model order, six components UX ... RZ (0 for a DOF without an
// equation). The blocks of the run's mode-shape analyses follow one another.
struct ModeShapeBlock {
    static constexpr std::size_t kCountBytes = kInt32Bytes;
    // Doubles after the count.
    static constexpr std::int64_t Values(std::int64_t modes, std::int64_t nodes) { return modes + modes * nodes * 6; }
    static constexpr std::int64_t Bytes(std::int64_t modes, std::int64_t nodes)
    {
        return static_cast<std::int64_t>(kCountBytes) + Values(modes, nodes) * static_cast<std::int64_t>(kDoubleBytes);
    }
    // Position of a component among the shapes (after the periods), 0-based mode.
    static constexpr std::int64_t ShapeIndex(std::int64_t mode, std::int64_t node, int dof, std::int64_t nodes)
    {
        return (mode * nodes + node) * 6 + dof;
    }
};

// ".BRINEL": the totals of node, element, energy and force-group output steps of the run, four
// 32-bit integers in that order, written last of all.
struct StepTotals {
    std::int32_t node = 0;
    std::int32_t element = 0;
    std::int32_t energy = 0;
    std::int32_t forceGroup = 0;
    static constexpr int kFields = 4;
    static constexpr std::size_t kBytes = kFields * kInt32Bytes;
};

}  // namespace Format
