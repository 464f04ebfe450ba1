#pragma once

#include "Commander/SectionCommander.h"

// "Section BCSection name material surface A Iz Iy J Sz Sy Avy Avz" (at least 13 tokens): a
// BilinearSection when the material is of the "Bilinear" kind, otherwise a BCSection with that
// material for every spring.
class BCSectionCommander : public SectionCommander {
public:
    using SectionCommander::SectionCommander;
    void Execute(SpaceModel& theModel) override;
};
