#pragma once

#include "Material/UniaxialMaterial.h"

#include <memory>

// Bond-slip law of a bar's strain penetration into its anchorage ("strain" is the slip of the
// bar end, "stress" the bar stress). Envelope, symmetric: E0 = fy / sy up to the yield slip sy,
// then a curve rising with tangent b E0 that reaches fu exactly at su, fu beyond. A reversal
// unloads along a straight line, at E0 degraded by (extreme slip / sy)^-0.38 once a new extreme
// is passed, down to zero stress at G; from there the law reloads toward the opposite extreme
// point on the envelope along a curve pinched by R over the fraction Ks = R^(0.4 b) of the way
// and straight after it. Slips below sy stay elastic in both directions until the first yield.
//
// A side not yet loaded gets a provisional extreme, kept in the state like a reached one: minus
// the first slip at the first movement, and -(G / su) sy at a reversal whose zero-stress slip
// lies on the loaded side while the opposite extreme is still 0, so that a reload toward that
// side always aims at a point of non-zero envelope stress. setTrialStrain always returns 0.
class Bond_SP01 : public UniaxialMaterial {
public:
    // Writes a warning to the error stream when fy >= 1000 or sy >= 1 (units ksi and inch).
    Bond_SP01(double fy, double sy, double fu, double su, double b, double R);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tslip; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return E0; }

    int commitState() override;
    int revertToCommitted() override;
    int revertToInitial() override;
    // Same parameters and a copy of every committed and trial variable.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

private:
    // The envelope's stress at slip s; its tangent into tangent.
    double envelope(double s, double& tangent) const;
    // The pinched reloading from the zero-stress slip G toward the extreme point (P, H) with
    // initial stiffness k: stress at slip s, tangent into tangent.
    double reload(double s, double G, double P, double H, double k, double& tangent) const;
    void determineTrialState(double dS);

    // Parameters.
    double fy;
    double sy;
    double fu;
    double su;
    double b;
    double R;
    static constexpr double Cr = 1.01;
    // Bar diameter and concrete strength of the calibration; no computation uses them.
    static constexpr double db = 1.0;
    static constexpr double fc = 4.35;
    double E0;
    double Ks;

    // Committed state.
    double CsRvs = 0.0;
    double CfRvs = 0.0;
    double CKRvs;
    double CsMax = 0.0;
    double CsMin = 0.0;
    int CloadDir = 0;
    int Cyield = 0;
    double Cslip = 0.0;
    double Cstress = 0.0;
    double Ctangent;

    // Trial state.
    double TsRvs = 0.0;
    double TfRvs = 0.0;
    double TKRvs;
    double TsMax = 0.0;
    double TsMin = 0.0;
    int TloadDir = 0;
    int Tyield = 0;
    double Tslip = 0.0;
    double Tstress = 0.0;
    double Ttangent;
};
