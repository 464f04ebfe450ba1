#pragma once

#include "Commander/ElementCommander.h"

// "Element FiberBeamColumn name nodeI nodeJ NoOfIntgPts section GJ yGA zGA [REZ GeoK OutCode
// FEFCase LFac E_Gp F_Gp PhiY]" (at least 10 tokens): one FiberBeamColumn element. The point count
// and the three rigidities are taken as magnitudes; tokens after PhiY are ignored.
class FiberBeamColumnCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
