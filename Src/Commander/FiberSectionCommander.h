#pragma once

#include "Commander/SectionCommander.h"

// "Section FiberSection name N firstFibre lastFibre" (exactly 6 tokens): the N fibres of the model's
// fibre list from the first fibre's position on.
class FiberSectionCommander : public SectionCommander {
public:
    using SectionCommander::SectionCommander;
    void Execute(SpaceModel& theModel) override;
};
