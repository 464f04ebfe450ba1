#pragma once

#include "Commander/ElementCommander.h"

// "Element BilinearDamper name nodeI nodeJ material A Fr C1 C2 [OutCode E_Gp F_Gp model_type]":
// builds one bilinear damper and registers it in the model's element list (replacing an element
// of the same name). C2 keeps its sign; A, Fr and C1 are taken as magnitudes.
class BDHCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
