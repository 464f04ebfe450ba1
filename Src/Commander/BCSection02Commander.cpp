#include "Commander/BCSection02Commander.h"

#include "Commander/SectionCommandProcedure.h"
#include "Model/SpaceModel.h"
#include "Section/BCSection02.h"

void BCSection02Commander::Execute(SpaceModel& theModel)
{
    using P = SectionCommandProcedure;
    const std::vector<Material*> materials = P::Materials(theModel, Command, 3, 5);
    InteractionSurface* surface = P::Surface(theModel, Command, 8);
    double p[8];
    P::Properties(Command, 9, p);
    P::Register(theModel,
                new BCSection02(Command[2], materials, surface, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
}
