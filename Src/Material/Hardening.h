#pragma once

#include "Material/Material.h"

// Two-surface hardening law for steel under cyclic load, driven by stress increments.
//
// A yield range [syl, syu] of constant width fyt - fyc moves with the stress (kinematic
// hardening); a bound [sl, su], initially BS/YS times the yield stresses, limits the stress and
// grows by the overshoot on both sides when the stress pushes it (isotropic hardening of the
// bound). A strain increment de becomes the stress increment dS = de / (1/Ei + Cp) with the
// present plastic compliance Cp:
//   elastic (state 0):             Cp = 0
//   yielding inside the bound (1): Cp = (1/Ei) / (1 + Hk2 (d / (d0 - d))^Hk1) / H,
//                                  d the distance to the bound, d0 that distance where the
//                                  yielding began (Cp = 0 at d = d0)
//   on the bound (2):              Cp = (1/Ei) / H
// with H = Hi1 + (1 - Hi1) exp(-|bound / yield stress| Hi2) of the loading side. While yielding,
// one sub-step takes at most 1/Step of the increment so that Cp is refreshed at least Step times.
//
// The commit returns to state 0 with the elastic tangent, the ranges staying where they are; a
// step that continues loading yields again at once (factor 0) and, when it continues the
// yielding of the step before, keeps that yielding's d0, so the curve between yield and bound
// does not depend on the step size.
//
// A reversal within a step (a Newton correction coming back before the commit) retraces the
// yielding of this step: the ranges move back with the stress and the plastic strain of the step
// is taken back. The retrace goes only as far as where this step came onto its branch (where it
// left the elastic range, where its yielding reached the bound, or where the step began for a
// yielding carried over without a commit), and never takes back more plastic strain than the
// step added since that point; beyond, the law goes back elastically with the ranges following
// to that point and is there again exactly as it was (ranges, branch), so the path out and back
// ends where one increment to the same strain ends, and what earlier steps committed stays.
class Hardening : public Material {
public:
    // The nine parameters in order: fyt, fyc, Hi1+, Hi2+, Hi1-, Hi2-, Hk1, Hk2, BS/YS.
    Hardening(std::string& nameText, double Ei, int Step, const double (&parameters)[9], double nu);

    Material* GetCopy() override;
    double GetInitialTangent() override { return 1.0 / invEi; }
    double GetTangent() override { return Et; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override;
    // fyt, fyc, Hi1+, Hi2+, Hi1-, Hi2-, Hk1, Hk2, BS/YS, Step; count 10.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode == 1 || stateCode == 2; }
    double GetYieldStrength() override { return p[0]; }
    // The present lower end of the yield range (negative for a range that has not moved past 0).
    double GetLowerYieldStress() const { return syl; }

private:
    // kEntry: a retrace back where this step came onto the branch; kSpent: a retrace that has
    // taken back all the plastic strain the step added since that point.
    enum { kNoEvent = -1, kYield = 0, kBound = 100, kEntry = 200, kSpent = 300 };

    // Where this step came onto a yielding branch, and the branch it came from (0 elastic, 1
    // yielding inside the bound).
    struct BranchEntry {
        int state;
        double stress;
        double plasticStrain;
        double su, sl, syu, syl;
        double d;
        int continuingSide;
    };

    // The fraction of the increment up to the next event, at most limit. With record set, also
    // notes the event found (kind, target, d0) and the reversal within the step.
    double Evaluate(double dS, double limit, int step, bool record);
    // The fraction of a retracing sub-step (at most limit) up to the point where this step came
    // onto the branch, or up to where its plastic strain since then is taken back.
    double RetraceFraction(double dS, double limit, bool record);
    void PushEntry(int fromState);
    void AddPlasticStrain(double plastic);
    void UpdateCompliance(double dS);

    double Width() const { return p[0] - p[1]; }

    double Et;
    double subStepFraction;  // 1 / Step
    double Cp = 0.0;
    double invEi;
    double su, sl;    // the bound
    double syu, syl;  // the yield range
    double d0 = 0.0;
    double d = 0.0;
    double p[9];
    double nu;
    int lastStep = -1;
    int Step;
    int reversalFlag = -1;  // 1 or 2: a reversal within the step met in state 1 or 2
    double eventTarget = 0.0;
    int eventKind = kNoEvent;
    double eventD0 = 0.0;
    // +1 (-1) when the committed step ended yielding at the upper (lower) end of the yield range:
    // the next step's re-yield at that end continues that yielding and keeps d0.
    int continuingSide = 0;
    // This step's way onto its present branch: [0] off the elastic range (or the step's start),
    // [1] onto the bound from inside it. Empty while elastic.
    BranchEntry entries[2] = {};
    int entryCount = 0;
    bool retraceSpent = false;  // the retrace has taken back the step's plastic strain: elastic
};
