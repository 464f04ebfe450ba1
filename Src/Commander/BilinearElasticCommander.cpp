/*
 * Builds a BilinearElastic material, whose negative side has its own tokens.
 */
#include "Commander/BilinearElasticCommander.h"

#include "Material/BilinearElastic.h"

void BilinearElasticCommander::Execute(SpaceModel& theModel)
{
    const double EiPos = Modulus(3), SHRPos = RealAt(4), fyt = PositiveStrength(5), nu = Poisson(6);
    // Tokens 7 to 9 are optional one by one; each missing value is taken from the positive side.
    const double EiNeg = Has(7) ? Modulus(7) : EiPos;
    const double SHRNeg = Has(8) ? RealAt(8) : SHRPos;
    const double fyc = Has(9) ? NegativeStrength(9) : -fyt;
    const int position = SearchMaterial(theModel);
    Register(theModel, new BilinearElastic(Command[2], EiPos, SHRPos, fyt, EiNeg, SHRNeg, fyc, nu), position);
}
