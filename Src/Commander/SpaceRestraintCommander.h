#pragma once

#include "Commander/DOFCommander.h"

// "DOF <node> [six codes UX..RZ]": gives the node its restraint record ("0" free, "-1" fixed,
// otherwise the name of the node whose same DOF this one shares).
class SpaceRestraintCommander : public DOFCommander {
public:
    using DOFCommander::DOFCommander;
    void Execute(SpaceModel& theModel) override;
};
