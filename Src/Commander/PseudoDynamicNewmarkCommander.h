#pragma once

#include "Commander/DynamicMethodCommander.h"

// "Analysis Dynamic PseudoDynamic01 ...": a pseudo-dynamic (hybrid) test driven by a host program
// that embeds the engine (a dynamic method holding the engine's host references).
class PseudoDynamicNewmarkCommander : public DynamicMethodCommander {
public:
    using DynamicMethodCommander::DynamicMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
