#pragma once

#include "Commander/ElementCommander.h"

// "Element Gap name nodeI nodeJ material OutCode E_Gp [F_Gp]": builds one gap and registers it
// in the model's element list (replacing an element of the same name). End nodes at the same
// point stop the run: such a gap has no direction and would carry nothing.
class GapCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
