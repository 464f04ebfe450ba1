#pragma once

#include "Material/UniaxialMaterial.h"

// Concrete with a Popovics envelope in compression and a linear-then-exponential one in tension,
// compression negative. Compression: with r = Ec / (Ec - fpc / epsc0) (400 when fpc / epsc0 >=
// Ec) and eta = e / epsc0, stress = fpc eta r / (r - 1 + eta^r) down to epscu, 0 beyond.
// Tension: Ec e up to et = fct / Ec, then fct beta^((e - et) / (etu - et)) up to etu, 0 beyond.
// Compressive unloading follows ConcreteUnloading.h; tensile unloading runs along the secant to
// the largest tensile strain. fpc, epsc0 and epscu must be negative: the constructor says so on
// the error stream when one is not and keeps the values. A negative fct is set to 0 with a
// warning. setTrialStrain always returns 0.
class Concrete04 : public UniaxialMaterial {
public:
    Concrete04(double fpc, double epsc0, double epscu, double Ec, double fct, double etu, double beta);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return Ec; }

    int commitState() override;
    int revertToCommitted() override;
    int revertToInitial() override;
    // The same parameters and the committed state; the copy's trial state is the initial one.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

private:
    void compReload();
    void compEnvelope();
    void compUnloading();
    void tensEnvelope();
    void tensUnloading();

    // Parameters.
    double fpc, epsc0, epscu, Ec, fct, etu, beta;

    // Committed state.
    double CminStrain = 0.0, CmaxStrain = 0.0, CUnloadSlope, CendStrain = 0.0, CUtenSlope;
    double Cstrain = 0.0, Cstress = 0.0, Ctangent;

    // Trial state.
    double TminStrain = 0.0, TmaxStrain = 0.0, TUnloadSlope, TendStrain = 0.0, TUtenSlope;
    double Tstrain = 0.0, Tstress = 0.0, Ttangent;
};
