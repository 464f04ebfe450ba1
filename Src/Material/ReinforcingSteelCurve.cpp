/*
 * Evaluates a curved stress-strain branch and solves for the constants that fix its shape. Fit
 * turns the end points and slopes into Q and fch, and Stress and Tangent then read them, so it has
 * to run first and again after a point or slope changes. Inside Fit, EndSlopeResidual is
 * bracketed, then solved by Newton steps.
 */
#include "Material/ReinforcingSteelCurve.h"

#include "Utility/Console.h"

#include <algorithm>
#include <cmath>
#include <ostream>

double ReinforcingSteelCurve::Stress(double e) const
{
    const double x = Er * (e - er) / (fch - fr);
    return fr + Er * (e - er) * (Q - (Q - 1.0) / std::pow(1.0 + std::pow(std::fabs(x), R), 1.0 / R));
}

double ReinforcingSteelCurve::Tangent(double e) const
{
    // At e == er the secant s below would be 0 / 0.
    if (R > 100.0 || e == er) return Er;
    const double x = Er * (e - er) / (fch - fr);
    const double s = (Stress(e) - fr) / (e - er);
    return s - (s - Q * Er) / (1.0 + std::pow(std::fabs(x), -R));
}

double ReinforcingSteelCurve::EndSlopeResidual(double a) const
{
    if (a >= 1.0) Console::Say(Msg::kSteelAIsOne);
    // Here a stands for (1 + |x|^R)^(-1/R) at the end point. Passing through (ea, fa) gives Q =
    // (Esec / Er - a) / (1 - a), and putting that into the end slope leaves this one equation in
    // a.
    return a * (1.0 - std::pow(a, R)) * Er / (1.0 - a) + Ea - (1.0 - std::pow(a, R + 1.0)) * Esec / (1.0 - a);
}

int ReinforcingSteelCurve::Fit()
{
    double c = 0.0;
    if (Ea == Esec) {
        Q = 1.0;
        fch = fa;
    } else {
        if (Esec == Er) {
            c = 0.99999999;
        } else {
            double d = (Ea - Esec) / (Esec - Er);
            if (d < 0.0) {
                Console::Say(Msg::kSteelRNegative);
                d = 0.0;
            }
            // The residual tends to R (Er - Esec) + Ea - Esec as a nears 1, which is zero at R =
            // d, so a root below 1 needs R > d. With Er = 200, Esec = 100 and Ea = 50, d is 0.5
            // and an R of 0.4 becomes 0.51.
            if (R <= d) R = d + 0.01;

            // Bracket the root from both ends of (0, 1).
            double t = 0.01;
            double u = 1.0;
            for (;;) {
                u = 1.0 - t;
                // Leaving here keeps u at exactly 1, which marks that no sign change was found.
                if (1.0 - t == 1.0) break;
                const double gu = EndSlopeResidual(u);
                const double gt = EndSlopeResidual(t);
                t *= 0.5;
                if (gt * gu <= 0.0) break;
            }
            double a = d / R;
            if (a >= 1.0) a = 0.999999;
            do {
                // While the root lies between a and u, the square root moves the start towards 1:
                // 0.25, 0.5, 0.707.
                if (u != 1.0 && EndSlopeResidual(u) * EndSlopeResidual(a) < 0.0)
                    a = std::sqrt(a);
                else
                    break;
            } while (a <= 0.999999);
            if (a >= 1.0) a = 0.999999;

            // Newton's iteration with a central-difference slope.
            bool lastPass = false;
            double l = 0.0;
            do {
                l = a;
                // Keeps l - r above 0 and l + r below 1; l = 0.9 gives r = 0.049.
                double r = std::min(0.49 * (1.0 - l), 0.1 * l);
                if (l + r >= 1.0) r = 0.1 * (1.0 - l);
                const double slope = EndSlopeResidual(l + r) - EndSlopeResidual(l - r);
                if (slope == 0.0) {
                    c = a;
                } else {
                    // The slope is a plain difference over a width of 2 r, hence that factor.
                    c = l - EndSlopeResidual(a) * 2.0 * r / slope;
                    if (c > 0.99999999999) c = 0.99999999999;
                    if (c < 0.0) {
                        c = 0.0;
                        lastPass = true;
                    }
                }
                // R may already have been raised when this returns.
                if (!std::isfinite(c)) {
                    Console::Say(Msg::kSteelStuck);
                    return -1;
                }
                a = c;
            } while (!lastPass && std::fabs(l - a) >= 0.0001);
            // Keeps 1 - c from vanishing in the divisions below.
            if (c > 0.99999999) c = 0.99999999;
        }
        Q = (Esec / Er - c) / (1.0 - c);
        fch = fr + Er * (ea - er) * c / std::pow(1.0 - std::pow(c, R), 1.0 / R);
    }
    if (std::fabs(ea - er) < 1e-7) Q = 1.0;
    return 0;
}
