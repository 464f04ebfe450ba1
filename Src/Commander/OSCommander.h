#pragma once

#include "Commander/DynamicMethodCommander.h"

// "Analysis Dynamic OS ... [<Beta0> [<fourth value>]]": an operator-splitting time history.
class OSCommander : public DynamicMethodCommander {
public:
    using DynamicMethodCommander::DynamicMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
