#pragma once

#include "Material/UniaxialMaterial.h"

#include <cstdint>

// Bilinear steel: elastic with E0 up to fy, then hardening with b x E0, kinematic, with an
// optional isotropic shift of each yield line that grows with the largest strain excursion seen
// at the load reversals:
//   compressive line  b E0 e - kNeg fy (1 - b),  kNeg = 1 + a1 ((emax - emin) / (2 a2 fy / E0))^0.8
//   tensile line      b E0 e + kPos fy (1 - b),  kPos = 1 + a3 ((emax - emin) / (2 a4 fy / E0))^0.8
// kNeg is set at a reversal from tension, kPos at one from compression. a1 = 0 (a3 = 0) keeps
// the shift at 1 whatever a2 (a4). setTrialStrain always returns 0.
class Steel01 : public UniaxialMaterial {
public:
    Steel01(double fy, double E0, double b, double a1, double a2, double a3, double a4);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return E0; }

    int commitState() override;
    int revertToCommitted() override;
    int revertToInitial() override;
    // The same parameters and a copy of every committed and trial variable.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

private:
    void determineTrialState(double dStrain);

    // Parameters.
    double fy, E0, b, a1, a2, a3, a4;

    // Committed state.
    double CminStrain = 0.0, CmaxStrain = 0.0;
    double CshiftP = 1.0, CshiftN = 1.0;
    std::int32_t Cloading = 0;
    double Cstrain = 0.0, Cstress = 0.0, Ctangent;

    // Trial state.
    double TminStrain = 0.0, TmaxStrain = 0.0;
    double TshiftP = 1.0, TshiftN = 1.0;
    std::int32_t Tloading = 0;
    double Tstrain = 0.0, Tstress = 0.0, Ttangent;
};
