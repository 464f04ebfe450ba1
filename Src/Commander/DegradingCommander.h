#pragma once

#include "Commander/MaterialCommander.h"

// "Material Degrading <name> Ei fyt fyc SHR+ SHR- Fstiff1 Fstrength1 Fpinch1 [BV Fstiff2
// Fstrength2 Fpinch2 nu]": the degrading law with pinching. Fstiff is at most 1e12; Fstrength
// and Fpinch are at most 1 and at least 1e-6 (a zero factor would give a branch without
// stiffness); BV defaults to 0 and the second set to the first.
class DegradingCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
