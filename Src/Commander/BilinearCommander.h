#pragma once

#include "Commander/MaterialCommander.h"

// "Material Bilinear <name> ...": the Bilinear law.
class BilinearCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
