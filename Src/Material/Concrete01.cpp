/*
 * Computes stress and tangent for a trial strain from its distance to the last committed point,
 * and commitState makes the result permanent. Compression passes through reload, which chooses the
 * envelope, the secant or zero stress. Beyond the largest compression so far, envelope must set
 * the stress before unload derives the new secant from it.
 */
#include "Material/Concrete01.h"

#include "Material/ConcreteUnloading.h"

#include <cfloat>
#include <cmath>

namespace {

double Negative(double x) { return x > 0.0 ? -x : x; }

}  // namespace

Concrete01::Concrete01(double fpc_, double epsc0_, double fpcu_, double epscu_)
    : fpc(Negative(fpc_)), epsc0(Negative(epsc0_)), fpcu(Negative(fpcu_)), epscu(Negative(epscu_))
{
    // The slope of the parabola at zero strain; epsc0 is a divisor here and must not be 0.
    const double Ec0 = 2.0 * fpc / epsc0;
    CunloadSlope = TunloadSlope = Ec0;
    Ctangent = Ttangent = Ec0;
}

int Concrete01::setTrialStrain(double strain, double)
{
    Tstrain = strain;
    if (strain > 0.0) {
        Tstress = 0.0;
        Ttangent = 0.0;
        return 0;
    }

    const double dStrain = Tstrain - Cstrain;
    if (std::fabs(dStrain) < DBL_EPSILON) return 0;

    TunloadSlope = CunloadSlope;
    const double s = Cstress + TunloadSlope * dStrain;

    if (dStrain <= 0.0) {
        // Further into compression: back to the envelope when past the largest compression.
        TminStrain = CminStrain;
        TendStrain = CendStrain;
        reload();
        // Of the secant from the committed point and the result of reload, the less compressive
        // stress governs: with s = -10 and Tstress = -12 the result is -10, with the secant's
        // tangent.
        if (s > Tstress) {
            Tstress = s;
            Ttangent = TunloadSlope;
        }
    } else if (s <= 0.0) {
        Tstress = s;
        Ttangent = TunloadSlope;
    } else {
        // The secant would cross into tension, so the stress stops at zero.
        Tstress = 0.0;
        Ttangent = 0.0;
    }
    return 0;
}

void Concrete01::reload()
{
    if (Tstrain <= TminStrain) {
        TminStrain = Tstrain;
        envelope();
        unload();
    } else if (Tstrain <= TendStrain) {
        Ttangent = TunloadSlope;
        Tstress = Ttangent * (Tstrain - TendStrain);
    } else {
        Tstress = 0.0;
        Ttangent = 0.0;
    }
}

void Concrete01::envelope()
{
    // At eta = 0.5 the stress is 0.75 fpc and the tangent half of Ec0.
    if (Tstrain > epsc0) {
        const double eta = Tstrain / epsc0;
        Tstress = fpc * (2.0 * eta - eta * eta);
        const double Ec0 = 2.0 * fpc / epsc0;
        Ttangent = Ec0 * (1.0 - eta);
    } else if (Tstrain > epscu) {
        // With fpc = -30, epsc0 = -0.002, fpcu = -6 and epscu = -0.006 the slope is -6000, which
        // gives -18 at a strain of -0.004. If epscu equals epsc0 this branch is not reached, so
        // the division by zero does not arise.
        Ttangent = (fpc - fpcu) / (epsc0 - epscu);
        Tstress = fpc + Ttangent * (Tstrain - epsc0);
    } else {
        Tstress = fpcu;
        Ttangent = 0.0;
    }
}

void Concrete01::unload()
{
    const ConcreteUnloading u = ConcreteUnloadingFrom(TminStrain, Tstress, epsc0, epscu, 2.0 * fpc / epsc0);
    TendStrain = u.endStrain;
    TunloadSlope = u.slope;
}

int Concrete01::commitState()
{
    CminStrain = TminStrain;
    CunloadSlope = TunloadSlope;
    CendStrain = TendStrain;
    Cstrain = Tstrain;
    Cstress = Tstress;
    Ctangent = Ttangent;
    return 0;
}

int Concrete01::revertToCommitted()
{
    TminStrain = CminStrain;
    TunloadSlope = CunloadSlope;
    TendStrain = CendStrain;
    Tstrain = Cstrain;
    Tstress = Cstress;
    Ttangent = Ctangent;
    return 0;
}

int Concrete01::revertToInitial()
{
    const double Ec0 = 2.0 * fpc / epsc0;
    CminStrain = 0.0;
    CunloadSlope = Ec0;
    CendStrain = 0.0;
    Cstrain = Cstress = 0.0;
    Ctangent = Ec0;
    // Copies the reset committed values into the trial ones, so both sets start anew together.
    return revertToCommitted();
}

std::unique_ptr<UniaxialMaterial> Concrete01::getCopy()
{
    auto copy = std::make_unique<Concrete01>(fpc, epsc0, fpcu, epscu);
    // Trial values are not copied; calling revertToCommitted on the copy brings them to this
    // state.
    copy->CminStrain = CminStrain;
    copy->CunloadSlope = CunloadSlope;
    copy->CendStrain = CendStrain;
    copy->Cstrain = Cstrain;
    copy->Cstress = Cstress;
    copy->Ctangent = Ctangent;
    return copy;
}
