#include "Material/Steel01.h"

#include <cfloat>
#include <cmath>

Steel01::Steel01(double fy_, double E0_, double b_, double a1_, double a2_, double a3_, double a4_)
    : fy(fy_), E0(E0_), b(b_), a1(a1_), a2(a2_), a3(a3_), a4(a4_), Ctangent(E0_), Ttangent(E0_)
{
}

int Steel01::setTrialStrain(double strain, double)
{
    TminStrain = CminStrain;
    TmaxStrain = CmaxStrain;
    TshiftP = CshiftP;
    TshiftN = CshiftN;
    Tloading = Cloading;
    Tstrain = strain;

    // A change within the double epsilon keeps the stress and tangent held.
    const double dStrain = Tstrain - Cstrain;
    if (std::fabs(dStrain) > DBL_EPSILON) determineTrialState(dStrain);
    return 0;
}

void Steel01::determineTrialState(double dStrain)
{
    const double fyOneMinusB = fy * (1.0 - b);
    const double Esh = b * E0;
    const double epsy = fy / E0;

    const double c1 = Esh * Tstrain;
    const double c2 = TshiftN * fyOneMinusB;
    const double c3 = TshiftP * fyOneMinusB;
    const double c = Cstress + E0 * dStrain;  // elastic predictor

    // Bounded by the tensile yield line from above and the compressive one from below.
    const double c1c3 = c1 + c3;
    Tstress = c1c3 < c ? c1c3 : c;
    const double c1c2 = c1 - c2;
    if (c1c2 > Tstress) Tstress = c1c2;

    Ttangent = std::fabs(Tstress - c) < DBL_EPSILON ? E0 : Esh;

    if (Tloading == 0 && dStrain != 0.0) Tloading = dStrain > 0.0 ? 1 : -1;

    // At a reversal the excursion so far sets the shift of the yield line now approached. A zero
    // a1 (a3) means no shift at all, also when a2 (a4) is 0.
    if (Tloading == 1 && dStrain < 0.0) {
        Tloading = -1;
        if (Cstrain > TmaxStrain) TmaxStrain = Cstrain;
        TshiftN = a1 == 0.0 ? 1.0 : 1.0 + a1 * std::pow((TmaxStrain - TminStrain) / (2.0 * a2 * epsy), 0.8);
    }
    if (Tloading == -1 && dStrain > 0.0) {
        Tloading = 1;
        if (Cstrain < TminStrain) TminStrain = Cstrain;
        TshiftP = a3 == 0.0 ? 1.0 : 1.0 + a3 * std::pow((TmaxStrain - TminStrain) / (2.0 * a4 * epsy), 0.8);
    }
}

int Steel01::commitState()
{
    CminStrain = TminStrain;
    CmaxStrain = TmaxStrain;
    CshiftP = TshiftP;
    CshiftN = TshiftN;
    Cloading = Tloading;
    Cstrain = Tstrain;
    Cstress = Tstress;
    Ctangent = Ttangent;
    return 0;
}

int Steel01::revertToCommitted()
{
    TminStrain = CminStrain;
    TmaxStrain = CmaxStrain;
    TshiftP = CshiftP;
    TshiftN = CshiftN;
    Tloading = Cloading;
    Tstrain = Cstrain;
    Tstress = Cstress;
    Ttangent = Ctangent;
    return 0;
}

int Steel01::revertToInitial()
{
    CminStrain = CmaxStrain = 0.0;
    CshiftP = CshiftN = 1.0;
    Cloading = 0;
    Cstrain = Cstress = 0.0;
    Ctangent = E0;
    return revertToCommitted();
}

std::unique_ptr<UniaxialMaterial> Steel01::getCopy() { return std::make_unique<Steel01>(*this); }
