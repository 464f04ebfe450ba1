#include "SystemEquation/SpaceSysEquation.h"

SpaceSysEquation::SpaceSysEquation(int numEq, int storageSize, Recorder& recorder)
    : SystemEquation(numEq, storageSize, recorder)
{
}

SpaceSysEquation::~SpaceSysEquation() = default;
