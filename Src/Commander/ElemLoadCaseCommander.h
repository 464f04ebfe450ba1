#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "ElemLoadCase" lines.
class ElemLoadCaseCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
