#pragma once

#include "Commander/LoadPatternCommander.h"

// "LoadPattern GroundAccel <pattern> <file> [time factor [acceleration factor]]": a ground
// acceleration record read from a file.
class GroundAccelCommander : public LoadPatternCommander {
public:
    using LoadPatternCommander::LoadPatternCommander;
    void Execute(SpaceModel& theModel) override;
};
