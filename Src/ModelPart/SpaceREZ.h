#pragma once

#include "ModelPart/RigidEndZone.h"

// Rigid end zone lengths along global X, Y, Z at ends I and J, in the order X_I, X_J, Y_I,
// Y_J, Z_I, Z_J.
class SpaceREZ : public RigidEndZone {
public:
    SpaceREZ(std::string name, const double* values);
    ~SpaceREZ() override;

    // "   %-5s" name, "%12.3E" per length, "\n".
    void Print(std::FILE* file) const override;

    double lengths[6] = {};
};
