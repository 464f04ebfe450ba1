#pragma once

#include "Commander/RigidEndZoneCommander.h"

// "RigidEndZone <name> [six lengths X_I X_J Y_I Y_J Z_I Z_J]": defines a rigid end zone.
class SpaceREZCommander : public RigidEndZoneCommander {
public:
    using RigidEndZoneCommander::RigidEndZoneCommander;
    void Execute(SpaceModel& theModel) override;
};
