#pragma once

#include "Commander/MaterialCommander.h"

// "Material Concrete <name> Ec fc ec ecu [nu]": the Concrete law. A line whose Ec is not above
// fc / ec has no envelope curve and is refused.
class ConcreteCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
