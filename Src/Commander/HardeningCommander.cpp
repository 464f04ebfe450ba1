/*
 * Reads a Hardening line into bounded parameters and registers the material. The positive-side
 * moduli are read first because they serve as defaults for the negative side.
 */
#include "Commander/HardeningCommander.h"

#include "Material/Hardening.h"

#include <cmath>
#include <cstdlib>

void HardeningCommander::Execute(SpaceModel& theModel)
{
    const double Ei = Modulus(3), fyt = PositiveStrength(4), fyc = NegativeStrength(5);
    const double Hi1p = std::fabs(RealAt(6)), Hi2p = std::fabs(RealAt(7));
    const double Hi1m = Has(8) ? std::fabs(RealAt(8)) : Hi1p;
    const double Hi2m = Has(9) ? std::fabs(RealAt(9)) : Hi2p;
    const double Hk1 = Has(10) ? std::fabs(RealAt(10)) : 1.0;
    const double Hk2 = Has(11) ? std::fabs(RealAt(11)) : 10.0;
    const double ratio = std::fabs(RealAt(12));
    // The magnitude is taken before the test, so -1.5 gives 1.5, while 0.8 gives 1.
    const double BSYS = Has(12) && ratio >= 1.0 ? ratio : 1.0;
    const double nu = Poisson(13);
    const int steps = std::abs(IntegerAt(14));
    // -20 gives 20 steps; 0 gives 10.
    const int Step = Has(14) && steps >= 1 ? steps : 10;
    // The array carries no names, so its order is the agreement with the Hardening constructor and
    // must not change on one side alone.
    const double parameters[9] = {fyt, fyc, Hi1p, Hi2p, Hi1m, Hi2m, Hk1, Hk2, BSYS};
    const int position = SearchMaterial(theModel);
    // The law takes Step before the parameters, unlike the line.
    Register(theModel, new Hardening(Command[2], Ei, Step, parameters, nu), position);
}
