#pragma once

#include "records/AnalysisCommand.h"

// The mode-shape analysis case. It goes to the front of the queue, so that the engine finds
// the modes before the other analyses, unless the first case is modal already; then it is
// appended. Cases of a used name are accepted.
// Engine line (enabled): "Analysis  ModeShape  " and the five numbers, each followed by two
// blanks; it carries no case name.
class ModalAnalysisCommand : public AnalysisCommand {
public:
    ModalAnalysisCommand() : AnalysisCommand("ModalAnalysis") {}

    void WriteEngineCommand(std::ostream& out) override;
    void WriteGuiCommand(std::ostream& out) override;

    CaseInteger numberOfModes = 0;
    CaseInteger firstModeId = 0;
    CaseInteger secondModeId = 0;
    CaseReal firstModeDamping = 0.0F;   // C1
    CaseReal secondModeDamping = 0.0F;  // C2

protected:
    bool AddTo(AnalysisFactory& store) override;
};
