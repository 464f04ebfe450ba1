/*
 * Adapts control-data commanders to the analyst's command interface: ExecuteOn opens a reporting
 * scope, which lasts until the derived class's Execute has returned.
 */
#pragma once

#include "Analyst/AnalystCommand.h"
#include "Commander/Commander.h"

class Analyst;

// Commanders of the "ControlData" lines.
class AnalysisCtrlCommander : public KeywordCommander, public AnalystCommand {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(Analyst& theAnalyst) = 0;
    void ExecuteOn(Analyst& analyst, Recorder& recorder) override
    {
        const Executing executing(*this, recorder);
        Execute(analyst);
    }
};
