#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Fiber" lines.
class FiberCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
