#pragma once

#include "Material/Material.h"

// Steel component that yields, hardens, softens and fractures. Each side has a multi-linear
// backbone O-B-C-D-E-F: B is yield, C-D, D-E and E-F are segments, and F, 0.1 yield strains beyond
// E, is the fracture point at 1e-7 times the yield stress, where the stress then stays, with a
// tangent of 0.
// Up to C the law hardens kinematically (the elastic range B'-B keeps its width and moves with
// the stress). A reversal after C unloads along a line through the last point reached whose
// zero-stress strain is UFac times the elastic one (UFac 1: parallel to O-B, 0: towards the
// origin), and reloads along a straight line aimed at the last point reached on the backbone of
// the side it heads for.
//
// The points are given in units of the yield strain fy / Ei and of fy and corrected before use:
// B at least 0.0024 / 0.001 from the origin, each strain beyond its predecessor's (by 0.0024 when
// not), each stress at least 0.001 away from its predecessor's. Fracture02 lets D lie before C in
// strain (a strength drop that runs back); loading on C-D then means moving from C towards D, and
// a strain that goes on outward from C (or from a point of C-D) finds the backbone only on D-E:
// the stress drops to D-E there.
//
// The side of a quantity is that of the stress, or of the increment when the stress is 0; on a
// backbone segment it is the side of the backbone, whatever the stress (D may have none). A
// reversal on a yielded branch is an unloading when it starts a new step and retraces the branch
// back to where it began when it comes later within the same step; a reversal with nothing to
// retrace is an unloading too. A strength lost stays lost: a reversal on a falling segment (one
// along which the stress's magnitude drops) unloads from the point reached, within the step as
// in a new one, and a retrace that reaches the foot of a fall unloads from there instead of
// climbing it. At the commit a hardening state becomes elastic and a backbone
// state becomes an unloading, so a step that goes on loading starts with a zero-fraction event.
// State codes: 0 elastic, 1 hardening B-C, 2 segment C-D, 3 D-E, 4 E-F, 5 fractured,
// 6 unloading, 7 reloading; 1 to 5 count as yielded.
class Fracture : public Material {
public:
    // The sixteen point values: uB pB uC pC uD pD uE pE, then the same for B', C', D', E'.
    Fracture(std::string& nameText, double Ei, double fy, double nu, double UFac, const double points[16]);

    Material* GetCopy() override;
    double GetInitialTangent() override { return PointStress(B, 0) / PointStrain(B, 0); }
    double GetTangent() override { return E; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override;
    // Reports a count of 0.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode >= 1 && stateCode <= 5; }
    // The positive yield stress: where the present (or last) positive yielding began.
    double GetYieldStrength() override { return yieldStress[0]; }

protected:
    Fracture(std::string& nameText, double Ei, double fy, double nu, double UFac, const double points[16],
             bool dMayPrecedeC);

private:
    enum Point { B = 0, C = 1, D = 2, EP = 3, F = 4 };

    double& PointStrain(int point, int side) { return backbone[4 * point + side]; }
    double& PointStress(int point, int side) { return backbone[4 * point + 2 + side]; }
    // 0 for the positive side, 1 for the negative side. On a backbone segment or fractured
    // (states 2 to 5) the side is that of the branch, told by the strain: a point of zero stress
    // such as D, or one a retrace left a round-off away from zero, belongs to the backbone it
    // lies on. Otherwise the side is that of the stress, or of the increment when the stress is
    // 0 (positive when stress > 0, or stress = 0 and de > 0).
    int Side(double de) const
    {
        if (stateCode >= 2 && stateCode <= 5 && strain != 0.0) return strain > 0.0 ? 0 : 1;
        return (stress > 0.0 || (stress == 0.0 && de > 0.0)) ? 0 : 1;
    }
    double ElasticSlope(int side) { return PointStress(B, side) / PointStrain(B, side); }
    // Whether the increment de follows the present branch outward (see the class comment).
    bool Loading(double de, int side);
    // Whether D lies beyond C in strain on a side (always in Fracture; in Fracture02 D may lie
    // before C).
    bool DBeyondC(int side);
    // The slope of the backbone segment of a state (2 C-D, 3 D-E, 4 E-F) on a side.
    double SegmentSlope(int state, int side);
    // The backbone state for a point reached at strain e on a side (the state stays when the
    // strain lies before C).
    int BranchAt(double e, int side);
    // Back at the target point from an unloading or a reloading: on to the branch at its strain
    // (BranchAt). Where that branch lies below the target's stress (Fracture02 past C when D lies
    // before C), the stress drops to the branch.
    void OnToBranch(int side);
    void SetTangent(double de);
    // The points in input units (yield strains, fy), sixteen values in the constructor's order.
    void NormalisedPoints(double points[16]);
    // A reversal within the step that has retraced its branch: back to the state before it.
    void ReturnToPreviousState(int side);
    // Whether loading along the backbone segment of a state (2 C-D, 3 D-E, 4 E-F) lowers the
    // stress's magnitude: a strength drop.
    bool Falls(int state, int side);
    // A retrace that has reached the start of its segment: on into the segment before, or, when
    // that one falls, an unloading from the foot of the fall.
    void RetraceInto(int side);
    void Move(double l, double dS, double f)
    {
        strain += l;
        stress += dS * f;
    }
    void SetState(int newState)
    {
        if (newState != stateCode) previousState = stateCode;
        stateCode = newState;
    }

    double Ei;
    double E;
    double fy;
    double nu;
    double UFac;
    double targetStress[2];
    double targetStrain[2];
    double elasticLimit[2];
    double yieldStrain[2];
    double yieldStress[2];
    double branchStart[2];
    double zeroStressStrain = 0.0;
    double backbone[20];
    int lastStep = -1;
    int previousState = 0;
    bool dMayPrecedeC;
};
