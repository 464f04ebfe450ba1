#pragma once

#include "Commander/MaterialCommander.h"

// "Material Bilinear03 <name> ...": the Bilinear03 law.
class Bilinear03Commander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
