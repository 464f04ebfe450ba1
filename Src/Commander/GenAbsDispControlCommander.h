#pragma once

#include "Commander/StaticMethodCommander.h"

// "Analysis GenDispControl [<pattern> <factor>]... <target> <steps> <node> <DOF>": a
// generalised displacement-controlled analysis.
class GenAbsDispControlCommander : public StaticMethodCommander {
public:
    using StaticMethodCommander::StaticMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
    // A target of 0 is refused as the line is read (RefuseZeroTarget).
    void CheckTokens(Recorder& recorder) const override { RefuseZeroTarget("GenDispControl", recorder); }
};
