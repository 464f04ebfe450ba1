#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "InteractionSurface" lines.
class InteractionSurfaceCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
