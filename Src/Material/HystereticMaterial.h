#pragma once

#include "Material/UniaxialMaterial.h"

#include <memory>

// Tri-linear hysteretic law with pinching, damage and degraded unloading. Each side has a
// backbone of three straight segments through (r1, m1), (r2, m2), (r3, m3) (p positive, n
// negative, r1n < 0 etc.); beyond r3 the stress keeps rising when the third slope is positive,
// else stays m3 with a tangent of 1e-9 E1. New extremes follow the backbone. Unloading runs at
// the first slope times k = (rotation extreme / r1)^-beta (1 when below r1) down to zero stress;
// reloading aims at the other side's extreme point along two lines meeting at the pinch point
// (rotrel + pinchX (rotmp2 - rotrel), pinchY maxmom), where rotmp2 lies on the unloading line of
// the extreme. With pinchX = pinchY = 1 the reload is one straight line from the zero crossing to
// the extreme point. Each reversal that passes zero stress pushes the opposite extreme out by
// damfc1 (ductility past r1) plus damfc2 (energy over the backbone energy).
//
// The backbone must be one-to-one (0 < r1p < r2p < r3p, 0 > r1n > r2n > r3n); the constructor
// otherwise writes its message (kBackboneMessage) to the error stream and last in the echo file
// registered with the console, and ends the run with status 1 at once (no key wait). setTrialStrain
// always returns 0.
class HystereticMaterial : public UniaxialMaterial {
public:
    HystereticMaterial(double m1p, double r1p, double m2p, double r2p, double m3p, double r3p, double m1n, double r1n,
                       double m2n, double r2n, double m3n, double r3n, double pinchX, double pinchY, double damfc1,
                       double damfc2, double beta);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return E1p; }

    int commitState() override;
    int revertToCommitted() override;
    int revertToInitial() override;
    // Same parameters, the committed history and state and the trial tangent.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

    // True when the rotations make a one-to-one backbone.
    static bool HasOneToOneBackbone(double r1p, double r2p, double r3p, double r1n, double r2n, double r3n)
    {
        return r1p > 0.0 && r2p > r1p && r3p > r2p && r1n < 0.0 && r2n < r1n && r3n < r2n;
    }

private:
    void setEnvelope();
    void positiveIncrement(double dStrain);
    void negativeIncrement(double dStrain);
    double posEnvlpStress(double strain) const;
    double negEnvlpStress(double strain) const;
    double posEnvlpTangent(double strain) const;
    double negEnvlpTangent(double strain) const;
    double posEnvlpRotlim(double strain) const;
    double negEnvlpRotlim(double strain) const;

    double pinchX;
    double pinchY;
    double damfc1;
    double damfc2;
    double beta;

    // Trial history.
    double TrotMax = 0.0;
    double TrotMin = 0.0;
    double TrotPu = 0.0;
    double TrotNu = 0.0;
    double Tenergy = 0.0;
    int TloadIndicator = 0;
    // Trial state.
    double Ttangent = 0.0;
    double Tstress = 0.0;
    double Tstrain = 0.0;

    // Committed history.
    double CrotMax = 0.0;
    double CrotMin = 0.0;
    double CrotPu = 0.0;
    double CrotNu = 0.0;
    double Cenergy = 0.0;
    int CloadIndicator = 0;
    // Committed state.
    double Cstress = 0.0;
    double Cstrain = 0.0;

    // Backbone points.
    double mom1p, rot1p, mom2p, rot2p, mom3p, rot3p;
    double mom1n, rot1n, mom2n, rot2n, mom3n, rot3n;
    // Segment slopes.
    double E1p = 0.0, E1n = 0.0, E2p = 0.0, E2n = 0.0, E3p = 0.0, E3n = 0.0;
    // Energy of the two backbones up to r3, the reference of the energy damage.
    double energyA = 0.0;
};
