#pragma once

#include "Commander/MaterialCommander.h"

// "Material BilinearElastic <name> ...": the BilinearElastic law.
class BilinearElasticCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
