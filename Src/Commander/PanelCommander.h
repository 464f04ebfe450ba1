#pragma once

#include "Commander/ElementCommander.h"

// "Element Panel name nodeI nodeJ nodeK nodeL material T [OutCode E_Gp F_Gp]": builds one shear
// panel and registers it in the model's element list (replacing an element of the same name).
class PanelCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
