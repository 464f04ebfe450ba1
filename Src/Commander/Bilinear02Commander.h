#pragma once

#include "Commander/MaterialCommander.h"

// "Material Bilinear02 <name> ...": the Bilinear02 law (token 8 equal to 1: buckling mode).
class Bilinear02Commander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
