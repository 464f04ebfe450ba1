/*
 * Turns one material line into a Degrading object, bringing its factors into range before the
 * constructor sees them and filling absent optional values from the first set.
 */
#include "Commander/DegradingCommander.h"

#include "Material/Degrading.h"

#include <cmath>

namespace {

double CapStiffness(double x) { return std::fabs(x) < 1e12 ? std::fabs(x) : 1e12; }

// A strength or pinching factor: at most 1, and at least 1e-6 as the hardening ratios are.
double Factor(double x)
{
    // The sign is dropped first, then both bounds apply: -0.5 gives 0.5, 3 gives 1 and 0 gives
    // 1e-6.
    const double m = std::fabs(x) < 1.0 ? std::fabs(x) : 1.0;
    return m > 1e-6 ? m : 1e-6;
}

}  // namespace

void DegradingCommander::Execute(SpaceModel& theModel)
{
    const double Ei = Modulus(3), fyt = PositiveStrength(4), fyc = NegativeStrength(5);
    const double SHRp = PositiveStrength(6), SHRn = PositiveStrength(7);
    const double Fstiff1 = CapStiffness(RealAt(8)), Fstrength1 = Factor(RealAt(9)), Fpinch1 = Factor(RealAt(10));
    const double BV = Has(11) ? std::fabs(RealAt(11)) : 0.0;
    const double Fstiff2 = Has(12) ? CapStiffness(RealAt(12)) : Fstiff1;
    const double Fstrength2 = Has(13) ? Factor(RealAt(13)) : Fstrength1;
    const double Fpinch2 = Has(14) ? Factor(RealAt(14)) : Fpinch1;
    const double nu = Poisson(15);
    // Entry i comes from token i + 4, so Fpinch2 of token 14 sits at index 10; Ei and nu are
    // passed separately.
    const double parameters[11] = {fyt,     fyc, SHRp,    SHRn,       Fstiff1, Fstrength1,
                                   Fpinch1, BV,  Fstiff2, Fstrength2, Fpinch2};
    const int position = SearchMaterial(theModel);
    Register(theModel, new Degrading(Command[2], Ei, parameters, nu), position);
}
