#pragma once

#include "Commander/SectionCommander.h"

// "Section BCSection02 name m1..m5 surface A Iz Iy J Sz Sy Avy Avz" (at least 17 tokens): the five
// materials for z bending, y bending, y shear, z shear and axial/torsion.
class BCSection02Commander : public SectionCommander {
public:
    using SectionCommander::SectionCommander;
    void Execute(SpaceModel& theModel) override;
};
