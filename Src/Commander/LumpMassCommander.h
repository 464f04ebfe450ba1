#pragma once

#include "Commander/MassCommander.h"

// "Mass <node> [six masses UX..RZ]": sets the lumped masses of the node (1e-6 when missing).
class LumpMassCommander : public MassCommander {
public:
    using MassCommander::MassCommander;
    void Execute(SpaceModel& theModel) override;
};
