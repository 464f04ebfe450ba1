/*
 * Builds a BCSection03 from its line, resolving the materials and the surface by name before the
 * section is allocated and registered.
 */
#include "Commander/BCSection03Commander.h"

#include "Commander/SectionCommandProcedure.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Section/BCSection03.h"

void BCSection03Commander::Execute(SpaceModel& theModel)
{
    // The line holds its section's tokens and no more.
    RefuseMoreThan(Format::MostTokens("Section", "BCSection03"), "Section BCSection03", 2, theModel.GetRecorder());
    using P = SectionCommandProcedure;
    // Nine materials from token 3 fill tokens 3 to 11, which fixes the surface at 12 and the
    // properties from 13.
    const std::vector<Material*> materials = P::Materials(theModel, Command, 3, 9);
    InteractionSurface* surface = P::Surface(theModel, Command, 12);
    const SectionProperties p = P::Properties(Command, 13);
    P::Register(theModel, new BCSection03(Command[2], materials, surface, p));
}
