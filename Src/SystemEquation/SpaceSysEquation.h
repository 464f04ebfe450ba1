#pragma once

#include "SystemEquation/SystemEquation.h"

// The system equation of the three-dimensional engine; it adds nothing to its base.
class SpaceSysEquation : public SystemEquation {
public:
    SpaceSysEquation(int numEq, std::int64_t storageSize, Recorder& recorder);
    ~SpaceSysEquation() override;
};
