#pragma once

#include "Commander/InteractionSurfaceCommander.h"

// "InteractionSurface RC name MA PA MB PB [MC PC MD PD alpha1 alpha2]" (at least 7 tokens): the third and fourth points
// default to the first and second, the exponents to 1.0. A surface of an existing name replaces it silently.
class ConcreteYieldSurfaceCommander : public InteractionSurfaceCommander {
public:
    using InteractionSurfaceCommander::InteractionSurfaceCommander;
    void Execute(SpaceModel& theModel) override;
};
