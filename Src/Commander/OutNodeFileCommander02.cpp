/*
 * Adds node and DOF pairs to the result file named by token 2, skipping a pair whose node or DOF
 * word is unknown.
 */
#include "Commander/OutNodeFileCommander02.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

void OutNodeFileCommander02::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const Seeker seeker;
    // Pairs (node, DOF word); a last node without its DOF word is ignored.
    for (int j = 0; j <= (n - 3) / 2 - 1; ++j) {
        // With n = 7 there are two pairs, tokens 3 and 4, then 5 and 6; with n = 6 only the first
        // is read.
        const int node = 3 + 2 * j, dof = 4 + 2 * j;
        if (seeker.Search(Command[node], theModel.nodes) > theModel.numNodes - 1) {
            recorder.Say(Msg::kOutputNodeUnknown, Command[node]);
            continue;
        }
        if (DOFIndex(Command[dof]) < 0) {
            recorder.Say(Msg::kOutputDOFUnknown, Command[node], Command[dof]);
            continue;
        }
        recorder.AddNodeDofFile(Command[2], Command[node], UpperToken(dof));
    }
}
