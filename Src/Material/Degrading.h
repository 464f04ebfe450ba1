#pragma once

#include "Material/Material.h"

#include <array>

// Degrading hysteretic law with pinching, for reinforced-concrete members and other components
// whose cyclic response degrades. Driven by stress increments dS = de / (1/Ei + Cp), with Cp the
// compliance of the present branch beyond the elastic one (1/K - 1/Ei for a branch of slope K).
//
// Branches (state codes):
//   4 on the envelope: bilinear, Ei up to fyt (fyc), then SHR+ x Ei (SHR- x Ei); the only
//     yielded state
//   5 unloading from the envelope towards the pivot (-F 0.99 fy / Ei, -F 0.99 fy) on the far
//     side (stiffness degradation, F = Fstiff)
//   2 after unloading through zero stress: pinched reloading towards the pinching point
//     (Q emax, Q S Fy) of the far side (Q = Fpinch, S = Fstrength, emax the largest strain
//     reached on that side, Fy its present strength)
//   3 from the pinching point towards (emax, S Fy), the degraded envelope
//   0 reloading towards (emax, Fy) directly (after a plain reversal, or elastic from rest)
//   1 unloading before any yielding of the branch
// Each side uses the first factor set (Fstiff1, Fstrength1, Fpinch1) until its largest strain
// exceeds BV times its yield strain at an envelope event, the second set after (BV = 0: the
// second set throughout).
//
// A reversal at the first update of a step is an event at the present point (factor 0). Within a
// step the law retraces the branches it took in that step, each back to the point where the step
// came onto it, and goes on there along the branch before, with what that branch held there (the
// strengths, the largest strains, the pinching point); a retrace along the envelope takes back the
// strength the step gained on it. Back at the point where the step began, the law goes on as a
// new step from there would (a reversal there is an unloading), so that nothing an earlier step
// committed is taken back, and a path out and back within one step ends where one increment to the
// same strain ends. A zero increment leaves the law as it is.
//
// The commit keeps every branch (a step that ends on the pinched or the degraded reloading
// continues on it), except the envelope, which is committed as the unloading branch towards the
// pivot: the next step either unloads on it or re-enters the envelope at once with two
// zero-fraction events.
class Degrading : public Material {
public:
    // The eleven parameters in order: fyt, fyc, SHR+, SHR-, Fstiff1, Fstrength1, Fpinch1, BV,
    // Fstiff2, Fstrength2, Fpinch2.
    Degrading(std::string& nameText, double Ei, const double (&parameters)[11], double nu);

    Material* GetCopy() override;
    double GetInitialTangent() override { return 1.0 / invEi; }
    double GetTangent() override { return Et; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override;
    // The eleven parameters; count 11.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode == 4; }
    // The input fyt, not the degraded strength.
    double GetYieldStrength() override { return p[0]; }
    // The present strength of the negative side (degraded or hardened from fyc).
    double GetNegativeStrength() const { return fyNeg; }

private:
    struct Point {
        double stress, strain;
    };
    // What the law holds at a point of its path: kept where a step comes onto a branch, so that a
    // retrace within the step goes on from there exactly as the path came.
    struct Memory {
        double strain, stress, plasticStrain, posPlasticStrain, negPlasticStrain;
        double Et, prevEt, Cp, fyPos, fyNeg, D, C, B, aPos, aNeg, emaxPos, emaxNeg, K;
        int stateCode, secantFlag, secantCount, pinched, lastStep, direction;
    };
    Memory Remember() const;
    // Everything but the strain, which stays the strain the law was driven to.
    void Recall(const Memory& m);
    // The stress increment of the strain increment de on the present branch.
    double StressIncrement(double de) const;
    // The fraction of the increment de (stress increment dS) up to the next event, at most limit;
    // with record set, also notes the event code, target and reversal mark.
    double Evaluate(double dS, double de, double limit, int step, bool record);
    // The compliance of the hardening branch of the envelope on the side of the present stress.
    double HardeningCompliance() const;
    double StrengthFactor(bool positive) const { return p[(positive ? aPos : aNeg) != 0.0 ? 5 : 9]; }
    double PinchFactor(bool positive) const { return p[(positive ? aPos : aNeg) != 0.0 ? 6 : 10]; }
    double StiffFactor(bool positive) const { return p[(positive ? aPos : aNeg) != 0.0 ? 4 : 8]; }
    // The slope from the present point towards the pivot of the side the unloading starts on.
    double PivotSlope(bool positive) const;

    double Et;
    double prevEt;
    double Cp = 0.0;
    double invEi;
    double fyPos, fyNeg;  // present strengths
    double D = 0.0;       // strain at the start of the present reloading
    double C = 0.0;       // strain of the pinching point reached last (or of the envelope's entry)
    double B = 0.0;       // stress of the pinching point (or of the envelope's entry)
    double aPos, aNeg;    // threshold strains BV fy / Ei; 0 once passed
    Point pPos, pNeg;     // (0.99 fy, 0.99 fy / Ei)
    double emaxPos, emaxNeg;
    double p[11];
    double nu;
    int secantFlag = 0;
    int secantCount = 0;
    int pinched = 0;
    int lastStep = -1;
    double K = 0.0;
    double eventTarget = 0.0;
    bool stiffnessUpdate = false;
    int reversalMark = 0;
    int eventCode = 0;
    int startState = 0;
    // The sign (+1 or -1) of the stress increments with which the step follows its present branch.
    int direction = 0;
    // Where the present step came onto its branches, the point where it began first; a path within
    // one step passes at most four.
    static constexpr int kEntries = 6;
    std::array<Memory, kEntries> entries{};
    int entryCount = 0;
};
