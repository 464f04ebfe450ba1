#pragma once

#include "Commander/StaticMethodCommander.h"

// "Analysis LoadControl [<pattern> <factor>]... <steps>": a load-controlled analysis.
class LoadControlCommander : public StaticMethodCommander {
public:
    using StaticMethodCommander::StaticMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
