#pragma once

#include "Commander/StaticMethodCommander.h"

// "Analysis Pushover [<pattern> <factor>]... <target> <steps> <node> <DOF>": a pushover
// analysis.
class PushoverCommander : public StaticMethodCommander {
public:
    using StaticMethodCommander::StaticMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
    // A target of 0 is refused as the line is read (RefuseZeroTarget).
    void CheckTokens(Recorder& recorder) const override { RefuseZeroTarget("Pushover", recorder); }
};
