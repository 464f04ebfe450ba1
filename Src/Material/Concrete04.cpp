/*
 * Computes concrete stress for a trial strain, with separate histories for compression and
 * tension. Each trial starts again from the committed values, so repeated trials within a step do
 * not affect one another. The sign of the strain and its direction from the committed point select
 * an envelope or a straight line; a new extreme strain sets the envelope stress first and then the
 * secant that depends on it. commitState makes the last trial the starting point of the next.
 */
#include "Material/Concrete04.h"

#include "Material/ConcreteUnloading.h"
#include "Utility/Console.h"

#include <cfloat>
#include <cmath>
#include <ostream>

Concrete04::Concrete04(double fpc_, double epsc0_, double epscu_, double Ec_, double fct_, double etu_, double beta_)
    : fpc(fpc_), epsc0(epsc0_), epscu(epscu_), Ec(Ec_), fct(fct_), etu(etu_), beta(beta_)
{
    // Positive compression values are only reported and stay as given, whereas a negative fct is
    // replaced by 0.
    if (fpc > 0.0 || epsc0 > 0.0 || epscu > 0.0) Console::Say(Msg::kConcrete04Positive);
    if (fct < 0.0) {
        fct = 0.0;
        Console::Say(Msg::kConcrete04NegativeFct);
    }
    CUnloadSlope = TUnloadSlope = Ec;
    CUtenSlope = TUtenSlope = Ec;
    Ctangent = Ttangent = Ec;
}

int Concrete04::setTrialStrain(double strain, double)
{
    // Drops whatever an earlier trial left, including a new extreme strain that was never
    // committed.
    revertToCommitted();

    if (fct == 0.0 && strain > 0.0) {
        Tstrain = strain;
        Tstress = 0.0;
        Ttangent = 0.0;
        TUtenSlope = 0.0;
        return 0;
    }

    const double dStrain = strain - Cstrain;
    // The strain has practically not moved, so the committed stress and tangent just restored are
    // the answer.
    if (std::fabs(dStrain) < DBL_EPSILON) return 0;
    Tstrain = strain;

    if (dStrain <= 0.0) {
        if (strain > 0.0) {
            // Unloading in tension along the secant.
            Ttangent = CUtenSlope;
            Tstress = Ttangent * strain;
        } else {
            compReload();
        }
    } else if (strain >= 0.0) {
        // Below the largest committed tension the point runs on the secant through the origin. The
        // compressive end strain plays no part, so tension begins at zero strain even after
        // crushing or unloading from compression.
        if (strain < CmaxStrain) {
            Tstress = TUtenSlope * strain;
            Ttangent = TUtenSlope;
        } else {
            TmaxStrain = strain;
            tensEnvelope();
            tensUnloading();
        }
    } else if (strain <= TendStrain) {
        // Unloading from compression, still on the unloading line.
        Ttangent = TUnloadSlope;
        Tstress = Ttangent * (strain - TendStrain);
    } else {
        Tstress = 0.0;
        Ttangent = 0.0;
    }
    return 0;
}

void Concrete04::compReload()
{
    if (Tstrain <= TminStrain) {
        TminStrain = Tstrain;
        compEnvelope();
        // Must follow compEnvelope, because the new line is built from the Tstress found there.
        compUnloading();
    } else if (Tstrain < TendStrain) {
        Ttangent = TUnloadSlope;
        Tstress = Ttangent * (Tstrain - TendStrain);
    } else if (Tstrain <= 0.0) {
        Tstress = 0.0;
        Ttangent = 0.0;
    }
}

void Concrete04::compEnvelope()
{
    if (Tstrain >= epscu) {
        const double Esec = fpc / epsc0;
        // Ec / (Ec - Esec) would divide by zero or turn negative when Esec reaches Ec. An exponent
        // of 400 instead gives almost a straight line of slope Esec up to the peak. With Ec =
        // 30000 and Esec = 15000, r is 2.
        const double r = Esec >= Ec ? 400.0 : Ec / (Ec - Esec);
        const double eta = Tstrain / epsc0;
        const double etaR = std::pow(eta, r);
        Tstress = fpc * eta * r / (r - 1.0 + etaR);
        Ttangent = fpc * r * (r - 1.0) * (1.0 - etaR) / (std::pow(r - 1.0 + etaR, 2.0) * epsc0);
    } else {
        Tstress = 0.0;
        Ttangent = 0.0;
    }
}

void Concrete04::compUnloading()
{
    const ConcreteUnloading u = ConcreteUnloadingFrom(TminStrain, Tstress, epsc0, epscu, Ec);
    TendStrain = u.endStrain;
    TUnloadSlope = u.slope;
}

void Concrete04::tensEnvelope()
{
    const double et = fct / Ec;
    // Linear up to the cracking strain fct / Ec, where the stress equals fct.
    if (Tstrain <= et) {
        Tstress = Ec * Tstrain;
        Ttangent = Ec;
    } else if (Tstrain > etu) {
        Tstress = 0.0;
        Ttangent = 0.0;
    } else {
        // The factor falls from 1 at et to beta at etu, and the stress then drops to 0. With beta
        // = 0.1 it is about 0.32 halfway. This branch needs et < Tstrain <= etu, so the divisor is
        // positive; beta must be positive for the logarithm.
        const double decay = std::pow(beta, (Tstrain - et) / (etu - et));
        Tstress = fct * decay;
        Ttangent = fct * decay * std::log(beta) / (etu - et);
    }
}

void Concrete04::tensUnloading()
{
    // The secant back to the origin; at a strain of exactly 0 (reached coming back from
    // compression) its limit, the initial modulus.
    TUtenSlope = Tstrain == 0.0 ? Ec : Tstress / Tstrain;
}

int Concrete04::commitState()
{
    CminStrain = TminStrain;
    CmaxStrain = TmaxStrain;
    CUnloadSlope = TUnloadSlope;
    CendStrain = TendStrain;
    CUtenSlope = TUtenSlope;
    Cstrain = Tstrain;
    Cstress = Tstress;
    Ctangent = Ttangent;
    return 0;
}

int Concrete04::revertToCommitted()
{
    TminStrain = CminStrain;
    TmaxStrain = CmaxStrain;
    TUnloadSlope = CUnloadSlope;
    TendStrain = CendStrain;
    TUtenSlope = CUtenSlope;
    Tstrain = Cstrain;
    Tstress = Cstress;
    Ttangent = Ctangent;
    return 0;
}

int Concrete04::revertToInitial()
{
    // Clearing both extreme strains makes the next loading in either direction start on its
    // envelope again.
    CminStrain = CmaxStrain = 0.0;
    CUnloadSlope = Ec;
    CendStrain = 0.0;
    CUtenSlope = Ec;
    Cstrain = Cstress = 0.0;
    Ctangent = Ec;
    return revertToCommitted();
}

std::unique_ptr<UniaxialMaterial> Concrete04::getCopy()
{
    // Built from the parameters as they stand (fct already made non-negative): the copy says
    // nothing on the error stream about a negative fct.
    auto copy = std::make_unique<Concrete04>(fpc, epsc0, epscu, Ec, fct, etu, beta);
    // Copying the committed values is enough for further loading, since setTrialStrain loads the
    // trial values from them before it does anything else.
    copy->CminStrain = CminStrain;
    copy->CmaxStrain = CmaxStrain;
    copy->CUnloadSlope = CUnloadSlope;
    copy->CendStrain = CendStrain;
    copy->CUtenSlope = CUtenSlope;
    copy->Cstrain = Cstrain;
    copy->Cstress = Cstress;
    copy->Ctangent = Ctangent;
    return copy;
}
