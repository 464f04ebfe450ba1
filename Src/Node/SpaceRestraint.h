#pragma once

#include "Node/DOF.h"

#include <array>

// Restraint record of a three-dimensional node: codes for UX, UY, UZ, RX, RY, RZ.
class SpaceRestraint : public DOF {
public:
    SpaceRestraint(std::string name, const std::array<std::string, 6>& codes);
    ~SpaceRestraint() override;

    // "  %5s" with the first code, "%5s" with each of the other five.
    void Print(std::FILE* file) const override;
    const std::string& GetCode(int dof) const override;

private:
    std::array<std::string, 6> codes;
};
