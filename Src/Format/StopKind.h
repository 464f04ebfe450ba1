#pragma once

// What kind of stop ended a run and where the run was (Format/StopRecord.h): the engine's
// messages name the kind of each fatal error (Format/EngineMessages.h).
namespace Format {

// What stopped the run.
enum class StopKind {
    kInput,         // the input file or a line of it refused
    kOutOfBalance,  // a step still out of balance after its corrections
    kMechanism,     // the loads passed what the structure can carry
    kUnstable,      // a stiffness that cannot be solved (no pivot, no finite solution)
    kSection,       // a section that found no state
    kMaterial,      // a material that found no state or refused a strain
    kElement,       // an element that found no state (a fibre member's passes)
    kModeShape,     // a mode-shape analysis that cannot go on
    kResultFile,    // a result file that cannot be made, written or read back
    kOutOfMemory,   // memory the run needs is not there
    kLaboratory,    // a hybrid test's host, laboratory database or force file
    kEngine,        // one of the engine's checks of its own bookkeeping
    kUnexpected,    // a failure the engine has no message of its own for
};

// Where the run was when it stopped.
enum class StopStage {
    kBeforeAnalyses,  // reading and building the model, numbering, opening the result files
    kPreStep,         // the element loads' pre-step
    kAnalysis,        // an analysis (Analysis, Method)
    kAfterAnalyses,   // storing the results of a run whose analyses are done
};

}  // namespace Format
