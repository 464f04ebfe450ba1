/*
 * Runs the inherited Define template with ConcreteYieldSurface as its surface type.
 */
#include "Commander/ConcreteYieldSurfaceCommander.h"

#include "Section/ConcreteYieldSurface.h"

void ConcreteYieldSurfaceCommander::Execute(SpaceModel& theModel) { Define<ConcreteYieldSurface>(theModel); }
