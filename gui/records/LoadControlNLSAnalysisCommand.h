#pragma once

#include "records/AnalysisCommand.h"

// The load-control analysis case: its load combination applied in loadSteps steps.
// Engine line (enabled, and some load case carries nodal loads): "Analysis  LoadControl  ",
// the pairs of the load cases that carry nodal loads, the number of steps. When none does, the
// pairs of zeroLoadPatterns instead, each with its zero nodal load line after it.
class LoadControlNLSAnalysisCommand : public AnalysisCommand {
public:
    LoadControlNLSAnalysisCommand() : AnalysisCommand("LoadControlNLSAnalysis") {}

    void WriteEngineCommand(std::ostream& out) override;
    void WriteGuiCommand(std::ostream& out) override;

    CaseInteger loadSteps = 0;

protected:
    bool AddTo(AnalysisFactory& store) override;
};
