#pragma once

#include "Commander/DynamicMethodCommander.h"

// "Analysis Dynamic Newmark02 ...": a Newmark time history with unbalanced-force corrections.
class Newmark02Commander : public DynamicMethodCommander {
public:
    using DynamicMethodCommander::DynamicMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
