#pragma once

#include "Commander/OutputCommander.h"

// "Output NodeDofFile <file> <node DOF>...": a result file of chosen node DOFs.
class OutNodeFileCommander02 : public OutputCommander {
public:
    using OutputCommander::OutputCommander;
    void Execute(SpaceModel& theModel) override;
};
