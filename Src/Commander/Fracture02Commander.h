#pragma once

#include "Commander/FractureCommander.h"

// "Material Fracture02 <name> ...": the Fracture02 law, read as a "Fracture" line.
class Fracture02Commander : public FractureCommander {
public:
    using FractureCommander::FractureCommander;
    void Execute(SpaceModel& theModel) override;
};
