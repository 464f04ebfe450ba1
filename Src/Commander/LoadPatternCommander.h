#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "LoadPattern" lines.
class LoadPatternCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
