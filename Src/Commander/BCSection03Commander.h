#pragma once

#include "Commander/SectionCommander.h"

// "Section BCSection03 name m1..m9 surface A Iz Iy J Sz Sy Avy Avz" (at least 21 tokens): the hinge
// materials of Mz_I, Mz_J, My_I, My_J, Vy_I, Vy_J, Vz_I, Vz_J and the axial one.
class BCSection03Commander : public SectionCommander {
public:
    using SectionCommander::SectionCommander;
    void Execute(SpaceModel& theModel) override;
};
