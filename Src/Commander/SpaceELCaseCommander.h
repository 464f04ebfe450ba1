#pragma once

#include "Commander/ElemLoadCaseCommander.h"

// "ElemLoadCase <name> <load factor>...": a combination of element loads with factors.
class SpaceELCaseCommander : public ElemLoadCaseCommander {
public:
    using ElemLoadCaseCommander::ElemLoadCaseCommander;
    void Execute(SpaceModel& theModel) override;
};
