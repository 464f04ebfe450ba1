/*
 * Reads the tokens of a Bilinear02 material, builds it and registers it at the position found for
 * its name.
 */
#include "Commander/Bilinear02Commander.h"

#include "Material/Bilinear02.h"

void Bilinear02Commander::Execute(SpaceModel& theModel)
{
    const double Ei = Modulus(3), SHR = SignedRatio(4), fyt = PositiveStrength(5);
    // Without token 6, compression mirrors tension.
    const double fyc = Has(6) ? NegativeStrength(6) : -fyt;
    const double nu = Poisson(7);
    const bool bucklingMode = Has(8) && Integer(Command[8]) == 1;
    const int position = SearchMaterial(theModel);
    Register(theModel, new Bilinear02(Command[2], Ei, SHR, fyt, fyc, nu, bucklingMode), position);
}
