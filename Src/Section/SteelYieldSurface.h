#pragma once

#include "Section/InteractionSurface.h"

// Interaction surface of a steel section (type word "Steel"): the break points apply on both
// sides of the axial force, mirrored for compression.
class SteelYieldSurface : public InteractionSurface {
public:
    // The break points (ME, PE) and (MF, PF) belong to the second axis' positive and negative
    // directions. Moment ratios are stored as their magnitude (at least 0.001), the negative ones
    // negated; axial ratios as their magnitude, 1 as 0.999 and at least 0.001; an exponent other
    // than 0 is at least 1.
    SteelYieldSurface(std::string& nameText, double MA, double PA, double MB, double PB, double ME, double PE,
                      double MF, double PF, double alpha1, double alpha2);

    InteractionSurface* GetCopy() override;
    void GetMomentCapacities(double& out1, double& out2, double& out3, double& out4, double a, double b, double c,
                             double d, double P) override;
    void Print(std::FILE* file) override;
};
