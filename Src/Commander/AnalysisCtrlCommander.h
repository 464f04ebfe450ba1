#pragma once

#include "Commander/Commander.h"

class Analyst;

// Commanders of the "ControlData" lines.
class AnalysisCtrlCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(Analyst& theAnalyst) = 0;
};
