/*
 * Adds each known node on the line to the result file named by token 2.
 */
#include "Commander/OutNodeFileCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

void OutNodeFileCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const Seeker seeker;
    for (int k = 3; Has(k); ++k) {
        // An unknown node costs only its own entry: it is reported and the loop goes on with the
        // next name.
        if (seeker.Search(Command[k], theModel.nodes) > theModel.numNodes - 1) {
            recorder.Say(Msg::kOutputNodeUnknown, Command[k]);
            continue;
        }
        recorder.AddNodeFile(Command[2], Command[k]);
    }
}
