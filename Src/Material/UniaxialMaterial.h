#pragma once

#include <memory>

// The trial/commit interface of the adapted uniaxial laws. A law keeps its parameters (fixed after
// construction), a committed state and a trial state; setTrialStrain computes the trial state from
// the committed one and a new total strain (not an increment). commitState makes the trial state
// the committed one, revertToCommitted sets the trial state back, revertToInitial returns every
// state variable to its value after construction. No element drives a law directly: each is held
// by one OpenSeesMaterialAdapter, which translates the engine's event-to-event protocol.
class UniaxialMaterial {
public:
    virtual ~UniaxialMaterial() = default;

    // 0 on success; a law may refuse a strain with another status.
    virtual int setTrialStrain(double strain, double strainRate = 0.0) = 0;
    // setTrialStrain, and on success the trial stress and tangent; returns its status.
    virtual int setTrial(double strain, double& stress, double& tangent, double strainRate = 0.0)
    {
        const int status = setTrialStrain(strain, strainRate);
        if (status == 0) {
            stress = getStress();
            tangent = getTangent();
        }
        return status;
    }
    virtual double getStrain() = 0;
    virtual double getStrainRate() { return 0.0; }
    virtual double getStress() = 0;
    virtual double getTangent() = 0;
    virtual double getInitialTangent() = 0;
    virtual double getDampTangent() { return 0.0; }
    // Stress over strain, or the tangent at a strain of exactly 0.
    virtual double getSecant()
    {
        const double strain = getStrain();
        return strain != 0.0 ? getStress() / strain : getTangent();
    }
    virtual double getDensity() { return 0.0; }

    virtual int commitState() = 0;
    virtual int revertToCommitted() = 0;
    virtual int revertToInitial() = 0;
    // A new law of the same class with the same parameters (which state it carries: per law).
    virtual std::unique_ptr<UniaxialMaterial> getCopy() = 0;
};
