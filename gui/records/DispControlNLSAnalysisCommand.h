#pragma once

#include "records/AnalysisCommand.h"

// The displacement-control analysis case: its load combination scaled so that the monitored
// node's degree of freedom (controlledDof) reaches totalDisplacement in `steps` steps; the
// pushover flag makes it a pushover analysis ("Pushover" instead of "AbsDispControl").
// Engine line (enabled, and some load case carries nodal loads): the keyword words, the pairs of
// the load cases that carry nodal loads, displacement, steps, node and degree of freedom. When
// none does, the pairs of zeroLoadPatterns instead, each with its zero nodal load line after it.
class DispControlNLSAnalysisCommand : public AnalysisCommand {
public:
    DispControlNLSAnalysisCommand() : AnalysisCommand("DispControlNLSAnalysis") {}

    void WriteEngineCommand(std::ostream& out) override;
    void WriteGuiCommand(std::ostream& out) override;

    CaseReal totalDisplacement = 0.0F;
    CaseInteger steps = 0;
    std::string monitoredNode;
    bool pushover = false;

protected:
    bool AddTo(AnalysisFactory& store) override;
};
