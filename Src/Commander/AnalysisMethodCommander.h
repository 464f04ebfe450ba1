#pragma once

#include "Commander/Commander.h"

class Analyst;

// Commanders of the "Analysis" lines: each hands one analysis method to the analyst.
class AnalysisMethodCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(Analyst& theAnalyst, int argument) = 0;
};
