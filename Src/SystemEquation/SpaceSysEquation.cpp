/*
 * Forwards construction to the base, which allocates and zeroes the arrays.
 */
#include "SystemEquation/SpaceSysEquation.h"

SpaceSysEquation::SpaceSysEquation(int numEq, std::int64_t storageSize, Recorder& recorder)
    : SystemEquation(numEq, storageSize, recorder)
{
}

SpaceSysEquation::~SpaceSysEquation() = default;
