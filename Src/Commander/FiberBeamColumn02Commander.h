#pragma once

#include "Commander/ElementCommander.h"

// "Element FiberBeamColumn02 name nodeI nodeJ NoOfIntgPts section GJ yGA zGA [REZ GeoK OutCode
// FEFCase LFac E_Gp F_Gp PhiY]" (at least 10 tokens): one FiberBeamColumn02 element, on the
// updated-Lagrangian transformation when GeoK reads 1. The point count and the three rigidities
// are taken as magnitudes; tokens after PhiY are ignored.
class FiberBeamColumn02Commander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
