/*
 * Defines a rigid end zone from a name and six lengths, using the position found by name to place
 * it in the model's list.
 */
#include "Commander/SpaceREZCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "ModelPart/SpaceREZ.h"

#include <cmath>

void SpaceREZCommander::Execute(SpaceModel& theModel)
{
    // A rigid end zone has room for six lengths (tokens 2 to 7).
    RefuseMoreThan(Format::MostTokens("RigidEndZone"), "RigidEndZone", 1, theModel.GetRecorder());
    double lengths[6];
    // Tokens 2 to 7 fill entries 0 to 5; a typed -0.3 is passed on as 0.3.
    for (int k = 0; k < 6; ++k) lengths[k] = std::fabs(RealAt(k + 2));
    const int position = Seeker().Search(Command[1], theModel.rigidEndZones);
    Place<RigidEndZone>(theModel.rigidEndZones, theModel.numRigidEndZones, new SpaceREZ(UpperToken(1), lengths),
                        position);
}
