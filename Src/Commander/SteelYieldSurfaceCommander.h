#pragma once

#include "Commander/InteractionSurfaceCommander.h"

// "InteractionSurface Steel name MA PA MB PB [ME PE MF PF alpha1 alpha2]" (at least 7 tokens): the third and fourth
// points default to the first and second, the exponents to 1.0. A surface of an existing name replaces it silently.
class SteelYieldSurfaceCommander : public InteractionSurfaceCommander {
public:
    using InteractionSurfaceCommander::InteractionSurfaceCommander;
    void Execute(SpaceModel& theModel) override;
};
