#pragma once

#include "Commander/ElementCommander.h"

// "Element BeamColumn02 name nodeI nodeJ section [REZ GeoK OutCode FEFCase LFac E_Gp F_Gp PhiY]"
// (at least 6 tokens): one BeamColumn02 element. GeoK is 0 only when its token reads as the
// integer 0 and 1 otherwise (absent: 1, the updated-Lagrangian transformation). Tokens after
// PhiY are ignored.
class BeamColumn02Commander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
