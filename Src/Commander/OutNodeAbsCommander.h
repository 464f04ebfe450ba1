#pragma once

#include "Commander/OutputCommander.h"

// "Output NodeAbs <nodes>": marks nodes for output of their absolute responses.
class OutNodeAbsCommander : public OutputCommander {
public:
    using OutputCommander::OutputCommander;
    void Execute(SpaceModel& theModel) override;
};
