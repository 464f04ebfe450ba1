#pragma once

#include "Commander/ConstraintCommander.h"

// "Constraint Diaphragm <name> <master> <slaves>": a rigid floor diaphragm; "S a b" stands for
// the nodes named a to b.
class DiaphragmCommander : public ConstraintCommander {
public:
    using ConstraintCommander::ConstraintCommander;
    void Execute(SpaceModel& theModel) override;
};
