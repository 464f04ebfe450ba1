#pragma once

#include "Commander/AnalysisCtrlCommander.h"

// "ControlData GeometricNL <code>": the geometric-nonlinearity code (0, 1 or 2) of every analysis.
class GeoNLCommander : public AnalysisCtrlCommander {
public:
    using AnalysisCtrlCommander::AnalysisCtrlCommander;
    void Execute(Analyst& theAnalyst) override;
};
