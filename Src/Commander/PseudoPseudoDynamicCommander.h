#pragma once

#include "Commander/DynamicMethodCommander.h"

// "Analysis Dynamic PseudoPseudoDynamic01 ...": a pseudo-dynamic test rehearsed on the measured
// forces of "testforce.txt" (a dynamic method holding the engine's host references).
class PseudoPseudoDynamicCommander : public DynamicMethodCommander {
public:
    using DynamicMethodCommander::DynamicMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
