#pragma once

#include "Commander/FiberCommander.h"

// "Fiber UniaxialFiber name y z area material" (exactly 7 tokens): one fibre appended to the
// model's fibre list (a repeated name adds a further fibre).
class UniaxialFiberCommander : public FiberCommander {
public:
    using FiberCommander::FiberCommander;
    void Execute(SpaceModel& theModel) override;
};
