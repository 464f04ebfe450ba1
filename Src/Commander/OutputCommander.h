#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Output" lines.
class OutputCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
