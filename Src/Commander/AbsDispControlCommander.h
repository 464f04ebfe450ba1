#pragma once

#include "Commander/StaticMethodCommander.h"

// "Analysis AbsDispControl [<pattern> <factor>]... <target> <steps> <node> <DOF>": a
// displacement-controlled analysis.
class AbsDispControlCommander : public StaticMethodCommander {
public:
    using StaticMethodCommander::StaticMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
    // A target of 0 is refused as the line is read (RefuseZeroTarget).
    void CheckTokens(Recorder& recorder) const override { RefuseZeroTarget("AbsDispControl", recorder); }
};
