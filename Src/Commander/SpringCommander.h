#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Spring" lines.
class SpringCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
