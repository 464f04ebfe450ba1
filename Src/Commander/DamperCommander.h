#pragma once

#include "Commander/ElementCommander.h"

// "Element Damper name nodeI nodeJ material A C [eta OutCode E_Gp F_Gp model_type]": builds one
// damper and registers it in the model's element list (replacing an element of the same name).
class DamperCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
