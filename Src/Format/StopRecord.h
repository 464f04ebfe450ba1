#pragma once

#include "Format/ReadStatus.h"
#include "Format/ResultLayout.h"
#include "Format/StopKind.h"

#include <filesystem>
#include <string>
#include <string_view>

// Where and why a run stopped: the engine writes "<MODEL>.Stop" once, when a fatal error ends
// the run, and every run removes the file of an earlier one before it starts (kResultSuffixes),
// so the file is there exactly when the last run stopped. A complete run writes none. The
// graphical program reads where a run stopped from it, never from the engine's text.
//
// The file is text, one field a line, each line its key (12 columns) and its value, in this order:
//
//                          KORVAL  Stop Record
//     Kind        OutOfBalance
//     Stage       Analysis
//     Analysis    2
//     Method      Pushover
//     Step        43
//     Steps       90
//     Time        0.43
//     Equation    142
//     Node        N11
//     DOF         RX
//
// A number that is not named is 0 (Time "-" when the stop names no time; Node and DOF empty), so
// the step and the equation are written only where the stop's message names them. Numbers are
// written and read without regard to the locale (the time in its shortest exact form).
namespace Format {

// The two methods a push-over curve comes from, as an analysis line names them.
inline constexpr std::string_view kPushoverMethod = "Pushover";
inline constexpr std::string_view kAbsDispControlMethod = "AbsDispControl";

// The step, time and equation a stop names; what it does not name stays 0 (hasTime false).
struct StopPlace {
    int step = 0;   // the step (a sub-step of the pre-step), from 1
    int steps = 0;  // the steps of the analysis (sub-steps of the pre-step)
    bool hasTime = false;
    double time = 0.0;  // the time of the step, for a time history
    int equation = 0;   // from 1
    std::string node;   // the equation's node and DOF ("UX" ... "RZ")
    std::string dof;
};

struct StopRecord {
    StopKind kind = StopKind::kUnexpected;
    StopStage stage = StopStage::kBeforeAnalyses;
    int analysis = 0;    // the analysis's place in the input's list, from 1 (kAnalysis only)
    std::string method;  // the method as its analysis line writes it ("Dynamic Newmark02"; kAnalysis only)
    StopPlace place;

    // The analysis step the run stopped at: Step of a stop in an analysis, else 0 (a sub-step of
    // the pre-step is no analysis step).
    int AnalysisStep() const { return stage == StopStage::kAnalysis ? place.step : 0; }
    // The run stopped while an analysis (or the pre-step) ran: the output steps it finished
    // before stay readable.
    bool InAnalysis() const { return stage == StopStage::kPreStep || stage == StopStage::kAnalysis; }
};

std::string_view StopKindWord(StopKind kind);
std::string_view StopStageWord(StopStage stage);

// The file's text for the record, and the record of a text; a text of another layout is refused
// naming the file and its line.
std::string StopRecordText(const StopRecord& record);
ReadStatus ParseStopRecord(std::string_view text, const std::filesystem::path& file, StopRecord& record);

// Writes the record (false when the file cannot be written whole); reads it (a missing file is
// refused as every missing result file).
bool WriteStopRecord(const std::filesystem::path& file, const StopRecord& record);
ReadStatus ReadStopRecord(const std::filesystem::path& file, StopRecord& record);

}  // namespace Format
