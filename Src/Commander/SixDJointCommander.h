#pragma once

#include "Commander/ElementCommander.h"

// "Element SixDJoint name nodeI nodeJ Mat1 .. Mat6 C1 .. C6 [eta1 .. eta6 OutCode E_Gp]": builds
// one six-DOF joint (materials and dashpots in the order DX, DY, DZ, RX, RY, RZ) and registers it
// in the model's element list (replacing an element of the same name). Every number is taken as
// its magnitude; an exponent the line leaves out is 1.
class SixDJointCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
