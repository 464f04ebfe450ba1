#pragma once

#include "Commander/OutputCommander.h"

// "Output NodeRel <DOF|All> <node1 node2>...": node pairs whose relative responses are written.
class OutNodeRelCommander : public OutputCommander {
public:
    using OutputCommander::OutputCommander;
    void Execute(SpaceModel& theModel) override;
};
