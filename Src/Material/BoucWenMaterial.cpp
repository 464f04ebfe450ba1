/*
 * Finds the hysteretic variable z for a trial strain by iteration and derives stress and tangent
 * from it. Every trial starts from the committed strain, z and energy, so repeated trials do not
 * build on one another. Only commitState carries the result forward.
 */
#include "Material/BoucWenMaterial.h"

#include "Utility/Console.h"

#include <cmath>
#include <ostream>

BoucWenMaterial::BoucWenMaterial(double alpha, double ko, double n, double gamma, double beta, double Ao, double deltaA,
                                 double deltaNu, double deltaEta, double tolerance, int maxNumIter)
    : alpha(alpha), ko(ko), n(n), gamma(gamma), beta(beta), Ao(Ao), deltaA(deltaA), deltaNu(deltaNu),
      deltaEta(deltaEta), tolerance(tolerance), maxNumIter(maxNumIter)
{
    Ttangent = getInitialTangent();
}

// At zero z and zero energy, z grows at the rate Ao. Example: alpha = 0.1, Ao = 0.5 and ko = 100
// give (0.1 + 0.45) 100 = 55.
double BoucWenMaterial::getInitialTangent() { return (alpha + (1.0 - alpha) * Ao) * ko; }

int BoucWenMaterial::setTrialStrain(double strain, double /*strainRate*/)
{
    Tstrain = strain;
    const double dStrain = Tstrain - Cstrain;

    // Newton-Raphson on f(z) = z - Cz - Phi(z) / eta(z) dStrain, from z = 0.01.
    double Tz_new = 0.01;
    double Tz_old = 0.01;
    double measure = std::fabs(Tz_new - 1.0);
    int count = 0;
    Tz = Tz_new;
    // |z|^n and |z|^(n - 1) of the present iterate, carried from one pass to the next.
    double powN = std::pow(std::fabs(Tz), n);
    double powN1 = std::pow(std::fabs(Tz), n - 1.0);

    while (measure > tolerance && count < maxNumIter) {
        // The energy depends on the unknown z itself, so the degrading terms change with each
        // iterate and need derivatives below.
        Te = Ce + (1.0 - alpha) * ko * dStrain * Tz;
        double TA = Ao - deltaA * Te;
        double Tnu = 1.0 + deltaNu * Te;
        double Teta = 1.0 + deltaEta * Te;

        // Psi is gamma + beta while z and the increment share a sign, gamma - beta otherwise. With
        // both at 0.5 that is 1 in loading and 0 in unloading, where the |z|^n term drops out.
        double Psi = gamma + beta * signum(dStrain * Tz);
        double Phi = TA - powN * Psi * Tnu;
        const double f = Tz - Cz - Phi / Teta * dStrain;

        // A trailing underscore marks a derivative with respect to Tz.
        const double Te_ = (1.0 - alpha) * ko * dStrain;
        const double TA_ = -deltaA * Te_;
        const double Tnu_ = deltaNu * Te_;
        const double Teta_ = deltaEta * Te_;
        double pow1 = 0.0;
        double pow2 = 0.0;
        // For n below 1, |z|^(n - 1) is infinite at zero, so the powers are left at 0 there.
        if (Tz != 0.0) {
            pow1 = powN1;
            pow2 = powN;
        }
        const double Phi_ = TA_ - n * pow1 * signum(Tz) * Psi * Tnu - pow2 * Psi * Tnu_;
        const double f_ = 1.0 - (Phi_ * Teta - Phi * Teta_) / (Teta * Teta) * dStrain;

        if (std::fabs(f_) < 1.0e-10) {
            Console::Say(Msg::kBoucWenZeroDerivative);
        }

        Tz_new = Tz - f / f_;
        Tz_old = Tz;
        Tz = Tz_new;
        ++count;

        if (count == maxNumIter) {
            Console::Say(Msg::kBoucWenNoRoot, maxNumIter, std::fabs(Tz_old - Tz_new));
        }

        Tstress = alpha * ko * Tstrain + (1.0 - alpha) * ko * Tz;

        // Evaluated again at the new iterate: the tangent needs these values, and commitState
        // stores Te.
        Te = Ce + (1.0 - alpha) * ko * dStrain * Tz;
        TA = Ao - deltaA * Te;
        Tnu = 1.0 + deltaNu * Te;
        Teta = 1.0 + deltaEta * Te;
        powN = std::pow(std::fabs(Tz), n);
        powN1 = std::pow(std::fabs(Tz), n - 1.0);

        if (Tz == 0.0) {
            Ttangent = alpha * ko + (1.0 - alpha) * ko;
        } else {
            Psi = gamma + beta * signum(dStrain * Tz);
            Phi = TA - powN * Psi * Tnu;
            // b1 and b2 are the derivatives of the energy by strain and by z. Differentiating the
            // step equation then gives dz/dstrain = b4 / b5, where b5 is the Newton derivative f_
            // taken at the new iterate.
            const double b1 = (1.0 - alpha) * ko * Tz;
            const double b2 = (1.0 - alpha) * ko * dStrain;
            const double b3 = dStrain / Teta;
            const double b4 = Phi / Teta - b3 * deltaA * b1 - b3 * powN * Psi * deltaNu * b1 -
                              Phi / (Teta * Teta) * dStrain * deltaEta * b1;
            const double b5 = 1.0 + b3 * deltaA * b2 + b3 * n * powN1 * signum(Tz) * Psi * Tnu +
                              b3 * powN * Psi * deltaNu * b2 + Phi / (Teta * Teta) * dStrain * deltaEta * b2;
            Ttangent = alpha * ko + (1.0 - alpha) * ko * b4 / b5;
        }

        measure = std::fabs(Tz_old - Tz_new);
    }
    return 0;
}

int BoucWenMaterial::commitState()
{
    // Stress and tangent need no committed copies, since the next trial uses these three alone.
    Cstrain = Tstrain;
    Cz = Tz;
    Ce = Te;
    return 0;
}

int BoucWenMaterial::revertToInitial()
{
    Tstrain = 0.0;
    Cstrain = 0.0;
    Tz = 0.0;
    Cz = 0.0;
    Te = 0.0;
    Ce = 0.0;
    Tstress = 0.0;
    Ttangent = getInitialTangent();
    return 0;
}

std::unique_ptr<UniaxialMaterial> BoucWenMaterial::getCopy()
{
    auto copy = std::make_unique<BoucWenMaterial>(alpha, ko, n, gamma, beta, Ao, deltaA, deltaNu, deltaEta, tolerance,
                                                  maxNumIter);
    // The constructor starts from a blank state, so each state variable is carried over by hand; a
    // new one must be added here too.
    copy->Tstrain = Tstrain;
    copy->Cstrain = Cstrain;
    copy->Tz = Tz;
    copy->Cz = Cz;
    copy->Te = Te;
    copy->Ce = Ce;
    copy->Tstress = Tstress;
    copy->Ttangent = Ttangent;
    return copy;
}
