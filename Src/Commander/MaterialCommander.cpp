/*
 * Gives the material commanders their common steps: finding the list position of a name, storing
 * the prototype there, and turning tokens into usable parameters. The position must be searched
 * before Register, which takes it as an argument.
 */
#include "Commander/MaterialCommander.h"

#include "Material/Material.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"

#include <cmath>

int MaterialCommander::SearchMaterial(const SpaceModel& theModel) const
{
    return Seeker().Search(Command[2], theModel.materials);
}

void MaterialCommander::Register(SpaceModel& theModel, Material* material, int position)
{
    // Place returns true when the prototype took the place of an existing one; a plain append
    // gives no warning.
    if (Place(theModel.materials, theModel.numMaterials, material, position))
        WarnRedefined(theModel.GetRecorder(), Redefined::kMaterial, material->GetName());
}

double MaterialCommander::Modulus(int k) const
{
    const double x = std::fabs(RealAt(k));
    return x > 1e-12 ? x : 1e-12;
}

double MaterialCommander::PositiveStrength(int k) const
{
    const double x = std::fabs(RealAt(k));
    return x > 1e-6 ? x : 1e-6;
}

double MaterialCommander::NegativeStrength(int k) const { return -PositiveStrength(k); }

double MaterialCommander::SignedRatio(int k) const
{
    const double x = RealAt(k);
    // The floor acts on the magnitude and the sign is put back afterwards, so -1e-9 becomes -1e-6.
    const double m = std::fabs(x) > 1e-6 ? std::fabs(x) : 1e-6;
    return x < 0.0 ? -m : m;
}

double MaterialCommander::Poisson(int k) const
{
    if (!Has(k)) return 0.0;
    const double x = std::fabs(Real(Command[k]));
    // A value beyond the limit is not clamped to it: 0.6 gives 0, while -0.3 gives 0.3.
    return x <= 0.5 ? x : 0.0;
}
