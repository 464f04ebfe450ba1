#pragma once

#include "Commander/StaticMethodCommander.h"

// "Analysis Gravity [<pattern> <factor>]...": a gravity analysis (a linear method).
class GravityCommander : public StaticMethodCommander {
public:
    using StaticMethodCommander::StaticMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
