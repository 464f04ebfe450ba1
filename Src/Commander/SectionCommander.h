#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Section" lines.
class SectionCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
