#pragma once

#include "Material/ReinforcingSteel.h"

#include <cmath>

// A reference bar for the ReinforcingSteel tests and the expressions of its backbone, written out
// region by region.
namespace reinforcing_steel_reference {

// fy = 400, fu = 600, Es = 200000, Esh = 4000, esh = 0.01, eult = 0.1; no buckling, no fatigue,
// no isotropic hardening (A1 = 0 keeps the hardening factor at 1).
inline ReinforcingSteel::Parameters Bar()
{
    ReinforcingSteel::Parameters q;
    q.fy = 400.0;
    q.fu = 600.0;
    q.Es = 200000.0;
    q.Esh = 4000.0;
    q.esh = 0.01;
    q.eult = 0.1;
    q.rc1 = 0.333;
    q.rc2 = 18.0;
    q.rc3 = 4.0;
    q.A1 = 0.0;
    q.HardLim = 0.01;
    return q;
}

// The natural-strain backbone of Bar(), evaluated region by region from its defining
// expressions: natural yield point (eyp, fyp), start of hardening (eshp, fshp) where the true
// tangent is (1 + esh)^2 Esh + fshp, ultimate point (eup, fup).
struct Backbone {
    double eyp = std::log(1.002);
    double fyp = 400.0 * 1.002;
    double Esp = fyp / eyp;
    double eshp = std::log(1.01);
    double fshp = 404.0;
    double eup = std::log(1.1);
    double fup = 660.0;
    double fint = fup * (1.0 - eup + eshp);
    double Eshp = 1.01 * 1.01 * 4000.0 + fshp - fup;
    double Eypp = (fshp - fyp) / (eshp - eyp);
    double fpl = fyp - eyp * Eypp;
    double p = Eshp * (eup - eshp) / (fint - fshp);

    double Hardening(double e) const
    {
        return fshp + (1.0 - std::pow((eup - e) / (eup - eshp), p)) * (fint - fshp) + (e - eshp) * fup;
    }
    double HardeningSlope(double e) const { return Eshp * std::pow((eup - e) / (eup - eshp), p - 1.0) + fup; }
    double Eshpb() const { return Eshp * std::pow((fint - Hardening(eshp + 0.0002)) / (fint - fshp), 1.0 - 1.0 / p); }
    double eshpa() const { return eshp + 0.0002 - 2.0 * (Hardening(eshp + 0.0002) - fshp) / Eshpb(); }

    double Stress(double e) const
    {
        if (e < 0.0) return -Stress(-e);
        if (e <= eshpa()) {
            const double y = e * (Esp - Eypp) / fpl;
            return e * (Eypp + (Esp - Eypp) / std::pow(1.0 + std::pow(y, 10.0), 0.1));
        }
        if (e > eup) return fup * (1.0 + e - eup);
        if (e < eshp + 0.0002) {
            const double w = eshp + 0.0002 - eshpa();
            return (e - eshpa()) * (e - eshpa()) * (Eshpb() - Eypp) / (2.0 * w) + Eypp * e + fpl;
        }
        return Hardening(e);
    }
    double Tangent(double e) const
    {
        e = std::fabs(e);
        if (e <= eshpa()) {
            const double y = e * (Esp - Eypp) / fpl;
            return Eypp + (Esp - Eypp) / std::pow(1.0 + std::pow(y, 10.0), 1.1);
        }
        if (e > eup) return fup;
        if (e < eshp + 0.0002) return Eypp + (Eshpb() - Eypp) * (e - eshpa()) / (eshp + 0.0002 - eshpa());
        return HardeningSlope(e);
    }
};

inline double Engineering(double naturalStrain) { return std::exp(naturalStrain) - 1.0; }

}  // namespace reinforcing_steel_reference
