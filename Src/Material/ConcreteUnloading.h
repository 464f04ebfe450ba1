#pragma once

#include <cfloat>

// The unloading rule of the adapted concrete laws, applied when a new minimum strain is reached
// on the compressive envelope. From the minimum strain (but not beyond the crushing strain
// epscu) it sets the strain where unloading reaches zero stress and the unloading slope:
//   eta = t / epsc0, ratio = 0.145 eta^2 + 0.13 eta (eta < 2) or 0.707 (eta - 2) + 0.834,
//   end strain = ratio x epsc0,
// then keeps the secant through the envelope point when it is not steeper than E, else the
// slope E with the end strain moved to match it.
struct ConcreteUnloading {
    double endStrain;
    double slope;
};

inline ConcreteUnloading ConcreteUnloadingFrom(double minStrain, double stress, double epsc0, double epscu, double E)
{
    const double t = minStrain < epscu ? epscu : minStrain;
    const double eta = t / epsc0;
    const double ratio = eta < 2.0 ? 0.145 * eta * eta + 0.13 * eta : 0.707 * (eta - 2.0) + 0.834;

    ConcreteUnloading result{ratio * epsc0, E};
    const double temp1 = minStrain - result.endStrain;
    const double temp2 = stress / E;
    if (temp1 > -DBL_EPSILON) {
        result.slope = E;
    } else if (temp1 <= temp2) {
        result.endStrain = minStrain - temp1;
        result.slope = stress / temp1;
    } else {
        result.endStrain = minStrain - temp2;
        result.slope = E;
    }
    return result;
}
