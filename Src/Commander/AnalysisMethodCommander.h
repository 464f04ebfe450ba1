#pragma once

#include "Analyst/Analyst.h"
#include "Analyst/AnalystCommand.h"
#include "Commander/Commander.h"

// Commanders of the "Analysis" lines: each hands one analysis method to the analyst.
class AnalysisMethodCommander : public KeywordCommander, public AnalystCommand {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(Analyst& theAnalyst, int argument) = 0;
    void ExecuteOn(Analyst& analyst, Recorder& recorder) override
    {
        const Executing executing(*this, recorder);
        Execute(analyst, Analyst::kCommanderArgument);
    }
};
