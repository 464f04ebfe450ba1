#pragma once

#include "Commander/MaterialCommander.h"

// "Material TensionOnlyBilinear <name> ...": the TensionOnlyBilinear law.
class TensionOnlyBilinearCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
