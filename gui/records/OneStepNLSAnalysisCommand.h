#pragma once

#include "records/AnalysisCommand.h"

// The gravity analysis case: one load step of its load combination.
//
// Engine line: "Analysis  Gravity  " with a pair for every load case that carries nodal loads
// and, in the "BY_NODAL_LOAD" area-load mode, a "GUI_AREA_LOAD_<case>" pair with the same factor
// for every load case that carries area loads. When none of its load cases carries such loads
// and the model has nodes, it still gives the engine a gravity analysis, on a zero nodal load
// pattern of its first load case at the model's first node.
class OneStepNLSAnalysisCommand : public AnalysisCommand {
public:
    OneStepNLSAnalysisCommand() : AnalysisCommand("OneStepNLSAnalysis") {}

    void WriteEngineCommand(std::ostream& out) override;
    void WriteGuiCommand(std::ostream& out) override;

protected:
    bool AddTo(AnalysisFactory& store) override;
};
