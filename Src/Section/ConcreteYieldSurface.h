#pragma once

#include "Section/InteractionSurface.h"

// Interaction surface of a reinforced-concrete section (type word "RC"): the break points
// apply to tension; under compression all four factors fall linearly to 0 at the compressive
// axial capacity.
class ConcreteYieldSurface : public InteractionSurface {
public:
    // The break points (MC, PC) and (MD, PD) belong to the second axis' positive and negative
    // directions. Moment ratios are stored as their magnitude (at least 0.001), the negative ones
    // negated; axial ratios as their magnitude, 1 as 0.999 and at least 0.001; an exponent other
    // than 0 is at least 1.
    ConcreteYieldSurface(std::string& nameText, double MA, double PA, double MB, double PB, double MC, double PC,
                         double MD, double PD, double alpha1, double alpha2);

    InteractionSurface* GetCopy() override;
    void GetMomentCapacities(double& out1, double& out2, double& out3, double& out4, double a, double b, double c,
                             double d, double P) override;
    void Print(std::FILE* file) override;
};
