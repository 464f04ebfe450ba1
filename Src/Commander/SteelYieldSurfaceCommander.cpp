/*
 * Defines a SteelYieldSurface through the inherited Define template.
 */
#include "Commander/SteelYieldSurfaceCommander.h"

#include "Section/SteelYieldSurface.h"

void SteelYieldSurfaceCommander::Execute(SpaceModel& theModel) { Define<SteelYieldSurface>(theModel); }
