#pragma once

#include "Commander/OutputCommander.h"

// "Output ElementFile <file> <elements>": a result file of the histories of chosen elements.
class OutElemFileCommander : public OutputCommander {
public:
    using OutputCommander::OutputCommander;
    void Execute(SpaceModel& theModel) override;
};
