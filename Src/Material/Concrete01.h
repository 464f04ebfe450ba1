#pragma once

#include "Material/UniaxialMaterial.h"

// Concrete without tensile strength, compression negative. Envelope: the parabola
// fpc (2 eta - eta^2), eta = e / epsc0, up to epsc0; a straight line to (epscu, fpcu); fpcu
// beyond. Unloading and reloading run along a secant to an end strain set by the largest
// compressive strain (ConcreteUnloading.h); any positive strain carries nothing. Each parameter
// is made negative. setTrialStrain always returns 0.
class Concrete01 : public UniaxialMaterial {
public:
    Concrete01(double fpc, double epsc0, double fpcu, double epscu);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    // 2 fpc / epsc0.
    double getInitialTangent() override { return 2.0 * fpc / epsc0; }

    int commitState() override;
    int revertToCommitted() override;
    int revertToInitial() override;
    // The same parameters and the committed state; the copy's trial state is the initial one.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

private:
    void reload();
    void envelope();
    void unload();

    // Parameters (all negative).
    double fpc, epsc0, fpcu, epscu;

    // Committed state.
    double CminStrain = 0.0, CunloadSlope, CendStrain = 0.0;
    double Cstrain = 0.0, Cstress = 0.0, Ctangent;

    // Trial state.
    double TminStrain = 0.0, TunloadSlope, TendStrain = 0.0;
    double Tstrain = 0.0, Tstress = 0.0, Ttangent;
};
