/*
 * Builds a TensionOnlyBilinear material from tokens 3 to 6 and registers it at the position found
 * for its name.
 */
#include "Commander/TensionOnlyBilinearCommander.h"

#include "Material/TensionOnlyBilinear.h"

void TensionOnlyBilinearCommander::Execute(SpaceModel& theModel)
{
    const double Ei = Modulus(3), SHR = SignedRatio(4), fy = PositiveStrength(5), nu = Poisson(6);
    const int position = SearchMaterial(theModel);
    Register(theModel, new TensionOnlyBilinear(Command[2], Ei, SHR, fy, nu), position);
}
