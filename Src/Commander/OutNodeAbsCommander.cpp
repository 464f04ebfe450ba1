/*
 * Marks each known node on the line for absolute output and raises the model's count of such
 * entries.
 */
#include "Commander/OutNodeAbsCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

void OutNodeAbsCommander::Execute(SpaceModel& theModel)
{
    const Seeker seeker;
    for (int k = 2; Has(k); ++k) {
        const int node = seeker.Search(Command[k], theModel.nodes);
        // An unknown name is reported and skipped before it can index the node list; later names
        // still count.
        if (node > theModel.numNodes - 1) {
            theModel.GetRecorder().Say(Msg::kOutputNodeUnknown, Command[k]);
            continue;
        }
        theModel.nodes[node]->SetOutput();
        ++theModel.numAbsOutNodes;
    }
}
