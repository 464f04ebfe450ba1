#pragma once

#include "Commander/DynamicMethodCommander.h"

// "Analysis Dynamic Newmark ...": a Newmark time history (a dynamic method).
class NewmarkCommander : public DynamicMethodCommander {
public:
    using DynamicMethodCommander::DynamicMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
