#pragma once

#include "Commander/StaticMethodCommander.h"

// "Analysis GenDispControl [<pattern> <factor>]... <target> <steps> <node> <DOF>": a
// generalised displacement-controlled analysis.
class GenAbsDispControlCommander : public StaticMethodCommander {
public:
    using StaticMethodCommander::StaticMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
