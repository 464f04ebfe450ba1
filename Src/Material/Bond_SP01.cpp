/*
 * Computes bar stress from slip by choosing, for each trial, between the envelope, a straight
 * unloading line and a pinched reloading curve. Each trial restarts from the committed history
 * (last reversal, extremes, direction, yield flag), so trial slips can be tried repeatedly without
 * adding up. determineTrialState alters only trial variables, and commitState makes them the start
 * of the next increment.
 */
#include "Material/Bond_SP01.h"

#include "Utility/Console.h"

#include <cmath>
#include <ostream>

namespace {
// Slips and slip increments within this of zero count as zero.
constexpr double kSlipEpsilon = 2.220446049250313e-16;
}  // namespace

Bond_SP01::Bond_SP01(double fy, double sy, double fu, double su, double b, double R)
    : fy(fy), sy(sy), fu(fu), su(su), b(b), R(R)
{
    // The warning does not stop construction; the values are used as given.
    if (fy >= 1000.0 || sy >= 1.0) {
        Console::Say(Msg::kBondUnits);
    }
    E0 = fy / sy;
    Ks = std::pow(R, b * 0.4);
    // Must follow the line that sets E0, which it stores as the starting stiffness.
    revertToInitial();
}

double Bond_SP01::envelope(double s, double& tangent) const
{
    const double as = std::fabs(s);
    if (as < kSlipEpsilon) {
        tangent = E0;
        return 0.0;
    }
    if (as <= sy) {
        tangent = E0;
        return E0 * s;
    }
    const double sign = s > 0.0 ? 1.0 : -1.0;
    // This test has to precede the curve: at su, g equals d and c would divide by zero. The curve
    // tends to fu there, so the stress stays continuous.
    if (as >= su) {
        tangent = 0.0;
        return sign * fu;
    }
    // g is the slip past yield and d its full range, both in units of sy. c runs from 0 at sy,
    // which gives fy, without bound towards su.
    const double d = (su - sy) / sy;
    const double g = (as - sy) / sy;
    const double c = g / (d - g);
    const double m = std::pow(1.0 / (d * b), Cr);
    const double den = std::pow(c, Cr) + m;
    tangent = E0 * std::pow(d, 1.0 - Cr) / std::pow(b, Cr) / ((d - g) * (d - g)) / std::pow(den, 1.0 / Cr + 1.0);
    return sign * (fy + (fu - fy) * c / std::pow(den, 1.0 / Cr));
}

// One formula serves both directions, because P - G and H share their sign and H carries it into
// the result. P must differ from G, and H must not be zero.
double Bond_SP01::reload(double s, double G, double P, double H, double k, double& tangent) const
{
    const double kH = k / H;
    // L is the ratio of k to the secant stiffness H / (P - G). With t = x / (P - G), N below
    // reduces to t / (1 - t), so the curve starts at slope k. Example: L = 2, R = 0.5, t = 0.5
    // gives N = 1 and a stress of about 0.34 H, below the secant's 0.5 H.
    const double L = kH * (P - G);
    const double K = 1.0 / L;
    // The pinched curve at the distance x from G.
    const auto curve = [&](double x, double& slope) {
        const double M = L - kH * x;
        const double N = kH * x / M;
        const double den = std::pow(N, R) + std::pow(K, R);
        slope = k * std::pow(L, 1.0 - R) / (M * M) / std::pow(den, 1.0 / R + 1.0);
        return H * N / std::pow(den, 1.0 / R);
    };

    const double x = s - G;
    if (std::fabs(x) <= Ks * std::fabs(P - G)) {
        return curve(x, tangent);
    }
    // Beyond the pinched part: the straight line from the pinch point to (P, H).
    double pinchSlope = 0.0;
    // Stopping the curve at this point keeps it from t = 1, where M is zero; the line then ends
    // exactly at (P, H).
    const double pinchX = Ks * (P - G);
    const double pinchStress = curve(pinchX, pinchSlope);
    const double pinchSlip = G + pinchX;
    tangent = (H - pinchStress) / (P - pinchSlip);
    return pinchStress + tangent * (s - pinchSlip);
}

int Bond_SP01::setTrialStrain(double strain, double /*strainRate*/)
{
    // Restored before determineTrialState runs, since an earlier trial may have recorded a
    // reversal or a new extreme that was not committed.
    TsRvs = CsRvs;
    TfRvs = CfRvs;
    TKRvs = CKRvs;
    TsMax = CsMax;
    TsMin = CsMin;
    TloadDir = CloadDir;
    Tyield = Cyield;
    Tslip = strain;

    // The increment is measured from the committed slip, not from the previous trial.
    determineTrialState(Tslip - Cslip);
    return 0;
}

void Bond_SP01::determineTrialState(double dS)
{
    if (std::fabs(dS) <= kSlipEpsilon) {
        Tstress = Cstress;
        return;
    }

    const double s = Tslip;

    if (TloadDir == 0) {
        Tstress = envelope(s, Ttangent);
        if (dS < 0.0) {
            TloadDir = -1;
            TsMax = -s;
        } else {
            TloadDir = 1;
            TsMin = -s;
        }
        return;
    }

    // Until the first yield there are no unloading or reloading branches, and TloadDir keeps the
    // direction of the first movement.
    if (Tyield == 0) {
        if (std::fabs(s) <= sy) {
            Tstress = E0 * s;
            Ttangent = E0;
        } else {
            Tyield = 1;
            Tstress = envelope(s, Ttangent);
        }
        if (TloadDir == 1 && dS < 0.0 && Cslip > TsMax) {
            TsMax = Cslip;
        }
        if (TloadDir == -1 && dS > 0.0 && Cslip < TsMin) {
            TsMin = Cslip;
        }
        return;
    }

    // The reloading stiffnesses come from the extremes as they stand at the start of the call,
    // the target stresses from the extremes aimed at (the same, unless a provisional extreme was
    // just set); both are worked out only when a reload needs them.
    const double sMax0 = TsMax;
    const double sMin0 = TsMin;
    // A slip extreme of 4 sy gives E0 / 4^0.38, about 0.59 E0; a side that has not passed sy keeps
    // E0.
    const auto Kmax = [&] { return sMax0 > sy ? E0 / std::pow(sMax0 / sy, 0.38) : E0; };
    const auto Kmin = [&] { return sMin0 < -sy ? E0 / std::pow(-sMin0 / sy, 0.38) : E0; };
    double envelopeTangent = 0.0;
    // A reload towards one side starts with the stiffness of the side being left, hence Kmin here
    // and Kmax in towardMin.
    const auto towardMax = [&](double G) {
        return reload(s, G, TsMax, envelope(TsMax, envelopeTangent), Kmin(), Ttangent);
    };
    const auto towardMin = [&](double G) {
        return reload(s, G, TsMin, envelope(TsMin, envelopeTangent), Kmax(), Ttangent);
    };

    if (TloadDir == 1) {
        if (dS < 0.0) {
            TloadDir = -1;
            TsRvs = Cslip;
            TfRvs = Cstress;
            // Without a new extreme, TKRvs keeps its earlier value, so smaller cycles unload at
            // the stiffness already reached.
            if (Cslip > TsMax) {
                TsMax = Cslip;
                TKRvs = Cslip > sy ? E0 / std::pow(Cslip / sy, 0.38) : E0;
            }
            // G is where the unloading line meets zero stress: slip 0.1, stress 60 and stiffness
            // 1500 give 0.1 - 0.04 = 0.06.
            const double G = TsRvs - TfRvs / TKRvs;
            if (G > 0.0 && TsMin == 0.0) {
                TsMin = -(G / su) * sy;
            }
            // If the reversal stress is zero, G equals TsRvs and s already lies below it, so the
            // division is not reached with a zero divisor.
            if (s > G) {
                Tstress = TfRvs * (s - G) / (TsRvs - G);
                Ttangent = TKRvs;
            } else if (s > TsMin) {
                Tstress = towardMin(G);
            } else {
                Tstress = envelope(s, Ttangent);
            }
        } else {
            // Moving on in the same direction, G is rebuilt from the stored reversal, which lies
            // on the opposite side. TsMax is not raised on passing it; the next reversal does that
            // from Cslip.
            const double G = TsRvs - TfRvs / TKRvs;
            if (s >= TsMax) {
                Tstress = envelope(s, Ttangent);
            } else if (s >= G) {
                Tstress = towardMax(G);
            } else if (s >= TsRvs) {
                Tstress = TfRvs * (s - G) / (TsRvs - G);
                Ttangent = TKRvs;
            }
        }
    } else {
        // Mirror image of the branch above: extremes, signs and comparisons swap sides, and -Cslip
        // keeps the base of the power positive.
        if (dS > 0.0) {
            TloadDir = 1;
            TsRvs = Cslip;
            TfRvs = Cstress;
            if (Cslip < TsMin) {
                TsMin = Cslip;
                TKRvs = Cslip < -sy ? E0 / std::pow(-Cslip / sy, 0.38) : E0;
            }
            const double G = TsRvs - TfRvs / TKRvs;
            if (G < 0.0 && TsMax == 0.0) {
                TsMax = -(G / su) * sy;
            }
            if (s < G) {
                Tstress = TfRvs * (s - G) / (TsRvs - G);
                Ttangent = TKRvs;
            } else if (s < TsMax) {
                Tstress = towardMax(G);
            } else {
                Tstress = envelope(s, Ttangent);
            }
        } else {
            const double G = TsRvs - TfRvs / TKRvs;
            if (s <= TsMin) {
                Tstress = envelope(s, Ttangent);
            } else if (s <= G) {
                Tstress = towardMin(G);
            } else if (s <= TsRvs) {
                Tstress = TfRvs * (s - G) / (TsRvs - G);
                Ttangent = TKRvs;
            }
        }
    }
}

int Bond_SP01::commitState()
{
    CsRvs = TsRvs;
    CfRvs = TfRvs;
    CKRvs = TKRvs;
    CsMax = TsMax;
    CsMin = TsMin;
    CloadDir = TloadDir;
    Cyield = Tyield;
    Cslip = Tslip;
    Cstress = Tstress;
    Ctangent = Ttangent;
    return 0;
}

int Bond_SP01::revertToCommitted()
{
    TsRvs = CsRvs;
    TfRvs = CfRvs;
    TKRvs = CKRvs;
    TsMax = CsMax;
    TsMin = CsMin;
    TloadDir = CloadDir;
    Tyield = Cyield;
    Tslip = Cslip;
    Tstress = Cstress;
    Ttangent = Ctangent;
    return 0;
}

int Bond_SP01::revertToInitial()
{
    CsRvs = 0.0;
    CfRvs = 0.0;
    // A non-zero stiffness is needed even before any reversal, because G divides by it.
    CKRvs = E0;
    CsMax = 0.0;
    CsMin = 0.0;
    CloadDir = 0;
    Cyield = 0;
    Cslip = 0.0;
    Cstress = 0.0;
    Ctangent = E0;
    // Copying to the trial set here leaves both sets equal, so the two cannot differ after a
    // reset.
    return revertToCommitted();
}

std::unique_ptr<UniaxialMaterial> Bond_SP01::getCopy()
{
    auto copy = std::make_unique<Bond_SP01>(*this);
    return copy;
}
