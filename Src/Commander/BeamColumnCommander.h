#pragma once

#include "Commander/ElementCommander.h"

// "Element BeamColumn name nodeI nodeJ section [REZ GeoK OutCode FEFCase LFac E_Gp F_Gp PhiY
// KZii KZjj KZij KYii KYjj KYij]" (at least 6 tokens): one BeamColumn element. Tokens after the
// sixth coefficient are ignored.
class BeamColumnCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;
};
