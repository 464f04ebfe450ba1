#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Constraint" lines.
class ConstraintCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
