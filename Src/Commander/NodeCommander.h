#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "Node" lines.
class NodeCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;
};
