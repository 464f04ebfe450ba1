/*
 * Builds a Bilinear material from its line and registers it.
 */
#include "Commander/BilinearCommander.h"

#include "Material/Bilinear.h"

void BilinearCommander::Execute(SpaceModel& theModel)
{
    const double Ei = Modulus(3), SHR = SignedRatio(4), fyt = PositiveStrength(5);
    // Without token 6, compression mirrors tension: fyt 50 gives fyc -50.
    const double fyc = Has(6) ? NegativeStrength(6) : -fyt;
    const double nu = Poisson(7);
    const int position = SearchMaterial(theModel);
    Register(theModel, new Bilinear(Command[2], Ei, SHR, fyt, fyc, nu), position);
}
