#pragma once

#include "Commander/MaterialCommander.h"

// "Material Parallel <name> <members>": materials sharing one strain; members must be defined earlier.
class ParallelMaterialCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
