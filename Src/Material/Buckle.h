#pragma once

#include "Material/Material.h"

// Axial law of a steel brace that buckles. Compression values are negative. From rest the brace
// is elastic (Einit) down to the buckling strain ecr = PCR / Einit and up to the yield strain
// ey = fy / Einit. In compression it then follows a backbone given by points: a plateau at the
// buckling stress to e34, a straight segment to (e45, s45), and the slope k5 beyond. In tension
// it hardens with SHR x Einit.
//
// Unloading from the buckled backbone (the first update of a new step that turns back) aims at
// point 6 until the stress is zero (or until it meets the elastic line through the buckling
// point, when that comes first). Tension reloading from zero stress aims at point 7, follows the
// line of slope k8 through point 8 and then the line to the tension yield point (ey+, fy+). The
// tension yield strain grows by GF times the latest buckling excursion; after an excursion past
// point 34 the buckling stress is lowered (towards PCRF x fy, after point 45 to 0.85 of it). A
// tension excursion that ends leaves a permanent elongation; the whole compression backbone and
// points 6, 7, 8 move with it.
//
// Within one step (the same step number as the last update) a reversal retraces the branch just
// taken, back to where this step came onto it and no further: from the point where the step
// began, it then unloads as a new step would there. At the first update of a new step a
// reversal is an unloading event (factor 0). A positive
// increment of 1e-12 or less on the buckled backbone retraces. There is no empty-increment rule.
//
// Breakpoints are given in multiples of ey (U), stresses in multiples of fy (P, PCRF), slopes in
// multiples of Einit (E5, E8); PCR is a stress. The commander checks that PCR, U34, U45 and P45
// describe a compression backbone (e45 < e34 < ecr < 0, s45 <= 0) and that fy > 0.
// State codes: 1 elastic (initial), 2 tension yielding, 3 buckling plateau, 4 segment from point
// 34 to point 45, 5 beyond point 45, 6 unloading from a buckled state, 7 tension reloading
// towards point 7, 8 on the line through point 8, 9 reloading towards the tension yield point.
// States 2 to 5 count as yielded.
class Buckle : public Material {
public:
    Buckle(std::string& nameText, double Einit, double PCR, double U34, double U45, double P45, double E5, double E8,
           double U8, double P8, double U6, double P6, double U7, double P7, double fy, double SHR, double GF,
           double PCRF, double nu);

    // Built from the present buckling stress and breakpoints, turned back into input units.
    Material* GetCopy() override;
    double GetInitialTangent() override { return Einit; }
    double GetTangent() override { return Et; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    // Forgets the step; nothing else changes.
    void CommitState() override;
    // Writes nothing, neither values nor count.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode >= 2 && stateCode <= 5; }

private:
    // What the present state does with an increment: switch branch at the present point (factor
    // 0), head for a target strain or for zero stress, or move freely.
    enum class Aim { Switch, Strain, ZeroStress, Free };
    // The branch change made at the present point (Aim::Switch) or when the target is reached.
    enum class Change {
        None,
        ToPlateau,
        ToTensionYield,
        ReliefAfterYield,
        RetraceToYieldLine,
        ToSegment,
        Unload,
        PlateauToElastic,
        ToBeyond45,
        SegmentToPlateau,
        BeyondToSegment,
        RetraceUnloading,
        ToReloading,
        UnloadToElastic,
        ReloadToUnloading,
        ReloadToLine8,
        ReloadToYieldLine,
        Line8ToYieldLine,
        Line8Reverse,
        Line8RetraceToReloading,
        YieldLineToYield,
        ReliefFromYieldLine,
        YieldLineToLine8,
        YieldLineToUnloading,
        YieldLineToReloading,
        YieldToElastic,
        RetraceToStepStart,
    };
    struct Decision {
        Aim aim;
        Change change;
        double target = 0.0;  // the target strain of Aim::Strain
    };
    Decision Decide(double de, int step) const;
    // Fraction of de up to the decision's target (infinite when there is none).
    double Fraction(const Decision& d, double de) const;
    void Apply(Change change, double de, double f);

    void SetUpUnloading(int returnTo);
    // Where the unloading line (from the unloading start, slope k6) meets the elastic line through
    // the buckling point: eb, sb.
    void MeetElasticLine();
    void LowerBucklingStress(int from);
    void SetUpReloading();
    // fy+ on the tension hardening line at ey+, and the slope k9 to it from (e, s).
    void AimAtTensionYield(double e, double s);
    void Shift();
    double SegmentSlope() const { return (s45 - Pcr) / (e45 - e34); }

    double Einit;
    double Et;
    double ecr;
    double et;
    double e34;
    double Pcr;
    double e45;
    double s45;
    double k5;
    double e6, s6;
    double e7, s7;
    double e8, s8;
    double k8;
    double SHR;
    double fy;
    double eyPlus;
    double fyPlus;
    double offset = 0.0;
    double unloadStrain = 0.0, unloadStress = 0.0;
    double e0 = 0.0;
    double k6 = 0.0;
    double k7 = 0.0;
    double ea = 0.0, sa = 0.0;
    double Pcr2;
    int returnState = 3;
    double returnTangent;
    double k9 = 0.0;
    double GF;
    double appliedOffset = 0.0;
    double origin = 0.0;
    double eb = 0.0, sb = 0.0;
    double excursion = 0.0;
    double ec = 0.0, sc = 0.0;
    double PCRF;
    double ey;
    double nu;
    int lastStep = -1;
    // The state, strain, stress and tangent at the first update of the present step (the state 0
    // once the law has left that branch within the step).
    int startState = 1;
    double startStrain = 0.0, startStress = 0.0, startTangent = 0.0;
    // Whether the present tension yielding began at the end of the elastic range (with the stress
    // it had there), not on a reloading line.
    bool yieldFromElastic = false;
    double yieldStartStress = 0.0;
    // Where the present line towards the tension yield point began: 8 at point 8, 7 on the
    // reloading line, 6 at the zero stress of a reloading that went straight for it.
    int yieldLineFrom = 8;
};
