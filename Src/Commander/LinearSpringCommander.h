#pragma once

#include "Commander/SpringCommander.h"

// "Spring <node> <six diagonal terms> [<code> <value>]...": a linear 6 x 6 spring to the ground;
// a code such as KUXRZ names the two DOFs of an off-diagonal term by its characters 2-3 and 4-5.
class LinearSpringCommander : public SpringCommander {
public:
    using SpringCommander::SpringCommander;
    void Execute(SpaceModel& theModel) override;
};
