#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "DOF" lines.
class DOFCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
