#pragma once

#include "Commander/ElementCommander.h"

// "Element ThreeDRotationalJoint name nodeI nodeJ nodeK Mat1 Mat2 Mat3 Ki1 Ki2 Ki3 [OutCode E_Gp]":
// builds one three-node rotational joint and registers it in the model's element list
// (replacing an element of the same name). Each Ki is its magnitude, never below 1e-10.
class ThreeDRotationalJointCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
