#pragma once

#include "Commander/ElementLoadCommander.h"

// "ElementLoad FEF <name> <direction> [twelve end forces]": fixed-end forces (1: global axes).
class FEFCommander : public ElementLoadCommander {
public:
    using ElementLoadCommander::ElementLoadCommander;
    void Execute(SpaceModel& theModel) override;
};
