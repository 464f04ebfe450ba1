/*
 * Builds a BCSection02 from its line, resolving the materials and the surface by name before the
 * section is allocated and registered.
 */
#include "Commander/BCSection02Commander.h"

#include "Commander/SectionCommandProcedure.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Section/BCSection02.h"

void BCSection02Commander::Execute(SpaceModel& theModel)
{
    // The line holds its section's tokens and no more.
    RefuseMoreThan(Format::MostTokens("Section", "BCSection02"), "Section BCSection02", 2, theModel.GetRecorder());
    using P = SectionCommandProcedure;
    // Five materials from token 3 fill tokens 3 to 7, which fixes the surface at 8 and the
    // properties from 9.
    const std::vector<Material*> materials = P::Materials(theModel, Command, 3, 5);
    InteractionSurface* surface = P::Surface(theModel, Command, 8);
    const SectionProperties p = P::Properties(Command, 9);
    P::Register(theModel, new BCSection02(Command[2], materials, surface, p));
}
