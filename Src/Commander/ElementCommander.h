#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Element" lines.
class ElementCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
