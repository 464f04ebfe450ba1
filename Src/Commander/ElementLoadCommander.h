#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "ElementLoad" lines.
class ElementLoadCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
