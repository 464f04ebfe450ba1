#pragma once

#include "Commander/ElementCommander.h"

// "Element Truss name nodeI nodeJ material A [GeoK OutCode FEFCase LFac E_Gp F_Gp]": builds one
// truss and registers it in the model's element list (replacing an element of the same name).
class TrussCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
