#pragma once

#include "Commander/MaterialCommander.h"

// "Material Elastic <name> ...": the Elastic law.
class ElasticCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
