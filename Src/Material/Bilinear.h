#pragma once

#include "Material/Material.h"

// Kinematic-hardening bilinear law, built as two springs in parallel sharing the strain: an
// elastic-perfectly-plastic part of modulus K1 = Ei x (1 - SHR) yielding at fyt1 = (1 - SHR) x fyt
// and fyc1 = (1 - SHR) x fyc, and a linear part of modulus K2 = Ei x SHR. The stress is the sum
// of the two; the events are those of the elastic-perfectly-plastic part.
// A reversal while yielding unloads elastically (slope Ei) when it starts a new step. Within a
// step it first retraces the yielding taken in this step, back to where the step came onto it
// (its start, for yielding that goes on from the step before), and unloads elastically from
// there: plastic strain committed in earlier steps is never taken back.
// State codes: 0 elastic, 1 yielding, 2 committed after yielding. Bilinear02 adds a buckling
// mode for braces (see there), whose branches lie here and stay inactive for this law.
//
// With SHR = 1 the elastic-perfectly-plastic part has no stiffness; the law then behaves as the
// limit SHR -> 1 of itself: the part carries no stress but still yields at the yield strains
// fyt / Ei and fyc / Ei, so events, state codes and plastic strains stay continuous in SHR.
class Bilinear : public Material {
public:
    Bilinear(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu);

    Material* GetCopy() override;
    double GetInitialTangent() override { return K1 + K2; }
    double GetTangent() override { return stateCode == 1 ? K2 : K1 + K2; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    // Forgets the step; a yielding state becomes "committed after yielding".
    void CommitState() override;
    // Ei, SHR, fyt, fyc; count 4.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode == 1; }
    double GetYieldStrength() override;

protected:
    Bilinear(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu, bool bucklingMode);

    struct Inputs {
        double Ei, SHR, fyt, fyc;
    };
    // The input values recovered from the two springs; floored selects the copy's rules (Ei at
    // least 1e-12 in magnitude).
    Inputs Recover(bool floored) const;
    // The common part of the echo line: name, type and Ei, SHR, fyt, fyc.
    void PrintInputs(std::FILE* file);
    bool Buckled() const { return bucklingMode && sp <= 0.0; }

    // The elastic-perfectly-plastic part is followed through one variable p: its stress, or,
    // when it has no stiffness, its elastic deformation.
    double PartRate() const { return K1 == 0.0 ? 1.0 : K1; }
    double PartYieldUp() const { return K1 == 0.0 ? eyt : fyt1; }
    double PartYieldDown() const { return K1 == 0.0 ? eyc : fyc1; }
    double PartStress() const { return K1 == 0.0 ? 0.0 : sp; }

    double onsetStrain = 0.0;
    double K2;
    double K1;
    double fyt1;
    double fyc1;
    double nu;
    bool bucklingMode;
    double slack = 0.0;  // compressive deformation gathered while buckled, not yet taken up
    double sh = 0.0;
    double sp = 0.0;  // the part's variable p (see above)
    int lastStep = -1;
    // Kept for the part without stiffness, whose yield stresses are 0.
    double fytInput;
    double fycInput;
    double eyt;
    double eyc;
};
