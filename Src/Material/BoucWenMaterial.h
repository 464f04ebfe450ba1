#pragma once

#include "Material/UniaxialMaterial.h"

#include <memory>

// Smooth hysteretic law: stress = alpha ko strain + (1 - alpha) ko z, where the hysteretic
// variable z follows the Bouc-Wen evolution
//   dz/de = (A - |z|^n (gamma + beta sgn(de z)) nu) / eta,
// with A = Ao - deltaA e, nu = 1 + deltaNu e, eta = 1 + deltaEta e degrading with the
// hysteretic energy e. Each call integrates one backward-Euler step from the committed z over
// the whole increment, solved for z by Newton-Raphson starting from z = 0.01; the iteration
// stops when two iterates differ by no more than the tolerance or after maxNumIter passes (with a
// warning on the error stream, the last iterate kept). Stress, tangent and energy belong to the
// last iterate. setTrialStrain always returns 0; revertToCommitted changes nothing.
//
// The iteration runs only while the tolerance is below the start measure 0.99 and the limit is
// at least 1 (the engine refuses other values: Format::OpenSeesLawRefusal).
class BoucWenMaterial : public UniaxialMaterial {
public:
    BoucWenMaterial(double alpha, double ko, double n, double gamma, double beta, double Ao, double deltaA,
                    double deltaNu, double deltaEta, double tolerance, int maxNumIter);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override;

    int commitState() override;
    int revertToCommitted() override { return 0; }
    int revertToInitial() override;
    // Same parameters and a copy of the whole state, trial and committed.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

private:
    static double signum(double value) { return value > 0.0 ? 1.0 : -1.0; }

    double alpha;
    double ko;
    double n;
    double gamma;
    double beta;
    double Ao;
    double deltaA;
    double deltaNu;
    double deltaEta;

    double Tstrain = 0.0;
    double Cstrain = 0.0;
    double Tz = 0.0;
    double Cz = 0.0;
    double Te = 0.0;
    double Ce = 0.0;
    double Tstress = 0.0;
    double Ttangent;

    double tolerance;
    int maxNumIter;
};
