#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Material" lines.
class MaterialCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
