#pragma once

#include "Commander/MaterialCommander.h"

// "Material Fracture <name> Ei fy nu UFac uB pB uC pC uD pD uE pE [uB' pB' ... uE' pE']": the
// Fracture law. Each negative-side value left out mirrors its positive one.
class FractureCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;

protected:
    // The values of the line: Ei, fy, nu, UFac and the sixteen point values.
    struct Values {
        double Ei, fy, nu, UFac;
        double points[16];
    };
    Values Read() const;
};
