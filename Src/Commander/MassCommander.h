#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Mass" lines.
class MassCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
