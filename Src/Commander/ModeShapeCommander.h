#pragma once

#include "Commander/AnalysisMethodCommander.h"

// "Analysis ModeShape <modes> <Mode1> <Mode2> <DampingRatio1> <DampingRatio2>": a mode-shape
// analysis (a modal method) with the two modes and damping ratios of its Rayleigh coefficients.
class ModeShapeCommander : public AnalysisMethodCommander {
public:
    using AnalysisMethodCommander::AnalysisMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
