#pragma once

#include "Commander/OutputCommander.h"

// "Output NodeFile <file> <nodes>": a result file of the histories of chosen nodes.
class OutNodeFileCommander : public OutputCommander {
public:
    using OutputCommander::OutputCommander;
    void Execute(SpaceModel& theModel) override;
};
