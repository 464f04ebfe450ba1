/*
 * Turns a mass line into six nodal masses and sets them on the named node, which must already be
 * in the model.
 */
#include "Commander/LumpMassCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <cmath>

void LumpMassCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    // A node has room for six masses (tokens 2 to 7).
    RefuseMoreThan(Format::MostTokens("Mass"), "Mass", 1, recorder);

    double masses[6];
    // Only a missing token gets 1e-6: a mass given as 0 stays 0, and a minus sign is dropped.
    for (int k = 0; k < 6; ++k) masses[k] = Has(k + 2) ? std::fabs(Real(Command[k + 2])) : 1e-6;

    const int node = Seeker().Search(Command[1], theModel.nodes);
    if (node > theModel.numNodes - 1) {
        recorder.Say(Msg::kMassNodeUnknown, Command[1]);
        return;
    }
    theModel.nodes[node]->SetMass(masses);
}
