#pragma once

#include "Commander/OutputCommander.h"

// "Output OutFlag": the output intervals and the node and element file codes.
class OutFlagCommander : public OutputCommander {
public:
    using OutputCommander::OutputCommander;
    void Execute(SpaceModel& theModel) override;
};
