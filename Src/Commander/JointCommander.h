#pragma once

#include "Commander/ElementCommander.h"

// "Element Joint name nodeI nodeJ material Ki axis [OutCode E_Gp xK yK zK]": builds one joint and
// registers it in the model's element list (replacing an element of the same name). The axis is
// upper-cased in the token and must be "RX", "RY", "RZ" or "0"; for "0" the line must give point
// K, away from the midpoint of the two nodes (the axis points from the midpoint towards K).
class JointCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
