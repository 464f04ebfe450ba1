/*
 * Turns axial force and moments into moment capacities in two stages. The axial force becomes a
 * ratio, and the break points turn ratios into signed factors; Combine then scales the factors by
 * the capacities and, when both exponents are non-zero, pulls a demand outside the curve back onto
 * it. SetCapacities has to come first, because the capacities are divisors. Combine also reads and
 * overwrites the member arrays factors and demands, so the factors must be filled before each
 * call.
 */
#include "Section/InteractionSurface.h"

#include "Utility/Console.h"

#include <cctype>
#include <cmath>
#include <ostream>

InteractionSurface::InteractionSurface(std::string& nameText)
{
    for (char& ch : nameText) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    name = nameText;
}

InteractionSurface::InteractionSurface(std::string& nameText, const char* type, const double (&breakPoints)[8],
                                       double a1, double a2)
    : InteractionSurface(nameText)
{
    // Only the pointer is kept, so the text must outlive the surface.
    typeWord = type;
    // Each pass stores two points as moment, axial, moment, axial: the first with a positive
    // moment, the second with a negative one.
    for (int k = 0; k < 8; k += 4) {
        ratios[k] = NormalisePositiveMoment(breakPoints[k]);
        ratios[k + 1] = NormaliseAxial(breakPoints[k + 1]);
        ratios[k + 2] = NormaliseNegativeMoment(breakPoints[k + 2]);
        ratios[k + 3] = NormaliseAxial(breakPoints[k + 3]);
    }
    alpha1 = NormaliseExponent(a1);
    alpha2 = NormaliseExponent(a2);
}

void InteractionSurface::SetCapacities(double axialPos, double axialNeg, double c1, double c2, double c3, double c4)
{
    const double values[6] = {axialPos, axialNeg, c1, c2, c3, c4};
    // The floor keeps the later divisions by a capacity defined when an input is zero.
    for (int i = 0; i < 6; ++i) capacities[i] = std::fabs(values[i]) < 0.001 ? 0.001 : std::fabs(values[i]);
}

int InteractionSurface::PointBeyondEverySection() const
{
    for (int k = 0; k < 4; ++k)
        if (std::fabs(ratios[2 * k]) > kMostMomentRatio || ratios[2 * k + 1] > 1.0) return k;
    return -1;
}

InteractionSurface::BreakPoint InteractionSurface::Point(int k) const
{
    return {pointLetters[k], std::fabs(ratios[2 * k]), ratios[2 * k + 1]};
}

double InteractionSurface::NormaliseExponent(double alpha)
{
    // Zero is kept as the switch that turns the coupling of the axes off in Combine; 0.5 or a
    // negative exponent becomes 1.
    if (alpha == 0.0) return 0.0;
    return alpha < 1.0 ? 1.0 : alpha;
}

double InteractionSurface::NormalisePositiveMoment(double m)
{
    const double v = std::fabs(m);
    return v < 0.001 ? 0.001 : v;
}

double InteractionSurface::NormaliseNegativeMoment(double m)
{
    const double v = -std::fabs(m);
    return v > -0.001 ? -0.001 : v;
}

double InteractionSurface::NormaliseAxial(double p)
{
    double v = std::fabs(p);
    // A ratio of exactly 1 would make the divisor 1 - pX in FactorAbove zero.
    if (v == 1.0) v = 0.999;
    // Written as a negated comparison so that a NaN also becomes 0.001.
    if (!(v > 0.001)) v = 0.001;
    return v;
}

double InteractionSurface::FactorAbove(double p, double pX, double mX)
{
    // With pX = 0.4 and mX = 1.2, p = 0.2 gives 1.1 on this first line and p = 0.7 gives 0.6 on
    // the second.
    if (p < pX) return mX > 0.0 ? p * (mX - 1.0) / pX + 1.0 : p * (mX + 1.0) / pX - 1.0;
    return mX - mX * (p - pX) / (1.0 - pX);
}

double InteractionSurface::FactorBelow(double p, double pX, double mX)
{
    if (p > -pX) return mX > 0.0 ? p * (mX - 1.0) / (-pX) + 1.0 : p * (mX + 1.0) / (-pX) - 1.0;
    return mX - mX * (p + pX) / (pX - 1.0);
}

double InteractionSurface::AxialRatio(double P) const
{
    if (P >= 0.0) return P > capacities[0] ? 1.0 : P / capacities[0];
    // Beyond the capacity the ratio stays at -1, where the factors reach zero instead of changing
    // sign.
    return -P > capacities[1] ? -1.0 : -std::fabs(P / capacities[1]);
}

double InteractionSurface::ClosestPoint(double xd, double yd, double a1, double a2, int& passes, double& residual)
{
    // f is half the derivative of the squared distance from the demand to the curve point at x.
    // With both exponents 2 and demand (1, 1) it reduces to x / y - 1, which is zero at x = 0.707.
    const auto f = [=](double x) {
        const double y = std::pow(1.0 - std::pow(x, a1), 1.0 / a2);
        return (yd - y) * std::pow(1.0 - std::pow(x, a1), (1.0 - a2) / a2) * std::pow(x, a1 - 1.0) * a1 / a2 + (x - xd);
    };
    // The ends are left out because the power (1 - a2) / a2 is negative for exponents above 1 and
    // would divide by zero at x = 1.
    double lo = 0.0001, hi = 0.9999, x = lo;
    passes = 0;
    residual = 0.0;
    while (passes < 1001) {
        ++passes;
        x = (lo + hi) / 2.0;
        const double fx = f(x);
        residual = std::fabs(fx);
        if (residual < 0.001) break;
        // An equal sign at lo and x means the sign change lies above x, so the lower bound moves
        // up.
        if (f(lo) * fx > 0.0)
            lo = x;
        else
            hi = x;
    }
    return x;
}

double InteractionSurface::OutsidePoint(double xd, double yd, int& passes, double& residual) const
{
    // A demand on one axis alone meets the curve where it crosses that axis: the closest point's
    // search, which stops short of the ends of the curve, would give a capacity a little below
    // the one a demand just inside gets, and a hinge on its yield moment would flip between the
    // two from update to update.
    passes = 0;
    // Both outputs are set before the early returns, so an exact answer never looks like a slow
    // search to Combine.
    residual = 0.0;
    if (yd == 0.0) return 1.0;
    if (xd == 0.0) return 0.0;
    return ClosestPoint(xd, yd, alpha1, alpha2, passes, residual);
}

void InteractionSurface::Combine(double& out1, double& out2, double& out3, double& out4, double a, double b, double c,
                                 double d, bool reportSlowRoot)
{
    double& m1 = factors[0];
    double& m2 = factors[1];
    double& m3 = factors[2];
    double& m4 = factors[3];
    const double C1 = capacities[2], C2 = capacities[3], C3 = capacities[4], C4 = capacities[5];
    if (alpha1 == 0.0 || alpha2 == 0.0) {
        out1 = C1 * m1;
        out2 = C2 * m2;
        out3 = C3 * m3;
        out4 = C4 * m4;
        return;
    }
    // At the axial capacity the factors fall to zero, so they are held 1e-6 away from it on their
    // own side to keep the demand divisions finite. The references write the clamped values back
    // into factors.
    if (m1 < 1e-6) m1 = 1e-6;
    if (m3 < 1e-6) m3 = 1e-6;
    if (m2 > -1e-6) m2 = -1e-6;
    if (m4 > -1e-6) m4 = -1e-6;
    double& x1 = demands[0];
    double& x2 = demands[1];
    double& x3 = demands[2];
    double& x4 = demands[3];
    x1 = std::fabs(a / (m1 * C1));
    x2 = std::fabs(b / (m2 * C2));
    x3 = std::fabs(c / (m3 * C3));
    x4 = std::fabs(d / (m4 * C4));

    // The demands are already measured against the capacities at this axial force, so the
    // inside test uses the same curve as the closest-point search.
    double r = 1.0, s = 1.0;
    // With exponents 2 and x1 = x3 = 1 the sum is 2, so r and s both become about 0.707 and each
    // capacity drops to about 71 percent.
    if (std::pow(x3, alpha2) + std::pow(x1, alpha1) > 1.0) {
        int passes = 0;
        double residual = 0.0;
        r = OutsidePoint(x1, x3, passes, residual);
        if (reportSlowRoot && passes >= 1000) Console::Say(Msg::kSurfaceSlowRoot, r, residual);
        s = std::pow(1.0 - std::pow(r, alpha1), 1.0 / alpha2);
    }
    out1 = m1 * C1 * r;
    out3 = m3 * C3 * s;

    // Without this reset, a negative pair inside the curve would inherit the reduction found for
    // the positive pair.
    r = 1.0;
    s = 1.0;
    if (std::pow(x4, alpha2) + std::pow(x2, alpha1) > 1.0) {
        int passes = 0;
        double residual = 0.0;
        r = OutsidePoint(x2, x4, passes, residual);
        s = std::pow(1.0 - std::pow(r, alpha1), 1.0 / alpha2);
    }
    out2 = m2 * C2 * r;
    out4 = m4 * C4 * s;
}
