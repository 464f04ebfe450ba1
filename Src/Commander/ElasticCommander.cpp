/*
 * Builds an Elastic material from the line's modulus and Poisson value and registers it.
 */
#include "Commander/ElasticCommander.h"

#include "Material/Elastic.h"

void ElasticCommander::Execute(SpaceModel& theModel)
{
    const double E = Modulus(3), nu = Poisson(4);
    const int position = SearchMaterial(theModel);
    Register(theModel, new Elastic(Command[2], E, nu), position);
}
