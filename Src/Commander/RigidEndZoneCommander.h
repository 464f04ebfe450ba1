#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "RigidEndZone" lines.
class RigidEndZoneCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
