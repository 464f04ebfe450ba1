/*
 * Turns a line of up to six codes into a restraint record, stores it in the model's list and
 * attaches it to its node.
 */
#include "Commander/SpaceRestraintCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Node/SpaceRestraint.h"
#include "Recorder/Recorder.h"

#include <array>

void SpaceRestraintCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    // A restraint record has room for six codes (tokens 2 to 7).
    RefuseMoreThan(Format::MostTokens("DOF"), "DOF", 1, recorder);

    std::array<std::string, 6> codes;
    // A line with two codes sets the first two entries and leaves the other four at "0".
    for (int k = 0; k < 6; ++k) codes[k] = Has(k + 2) ? UpperToken(k + 2) : std::string("0");

    const Seeker seeker;
    const int node = seeker.Search(Command[1], theModel.nodes);
    // Returning before the record is created means an unknown node leaves the model unchanged
    // while the run goes on.
    if (node > theModel.numNodes - 1) {
        recorder.Say(Msg::kDOFNodeUnknown, Command[1]);
        return;
    }
    const int position = seeker.Search(Command[1], theModel.dofs);
    auto* record = new SpaceRestraint(UpperToken(1), codes);
    const bool replaced = Place<DOF>(theModel.dofs, theModel.numDOFs, record, position);
    // Done for a new and a replacing record alike, so the node and the list refer to the same one.
    theModel.nodes[node]->SetDOF(record);
    if (replaced) WarnRedefined(recorder, Redefined::kDOF, Command[1]);
}
