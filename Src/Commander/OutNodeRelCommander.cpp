/*
 * Records node pairs for relative output, for one DOF or all six. Each entry is spread over three
 * parallel lists in the model, so the same position in each list belongs to one entry, and the
 * count grows with them.
 */
#include "Commander/OutNodeRelCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

void OutNodeRelCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const bool all = SameName(Command[2], "All");
    const int dof = DOFIndex(Command[2]);
    if (!all && dof < 0) {
        // Without a DOF no entry can be made: the line is dropped, so the three relative-output
        // lists stay in step.
        recorder.Say(Msg::kRelativeDOFUnknown, Command[2]);
        return;
    }
    const Seeker seeker;
    // With n = 6 the second round finds node token 5 without a partner and stops; the pair in
    // tokens 3 and 4 stays recorded.
    for (int j = 0; j <= (n - 2) / 2 - 1; ++j) {
        const int first = 3 + 2 * j, second = 4 + 2 * j;
        if (!Has(second)) {
            recorder.Say(Msg::kRelativeNodeAlone, Command[first]);
            return;
        }
        const int node1 = seeker.Search(Command[first], theModel.nodes);
        const int node2 = seeker.Search(Command[second], theModel.nodes);
        if (node1 > theModel.numNodes - 1 || node2 > theModel.numNodes - 1) {
            // When both nodes are unknown, only the first is named.
            const std::string& missing = node1 > theModel.numNodes - 1 ? Command[first] : Command[second];
            recorder.Say(Msg::kOutputNodeUnknown, missing);
            continue;
        }
        // All runs d from 0 to 5 and adds six entries per pair; a single DOF runs once.
        for (int d = all ? 0 : dof; d <= (all ? 5 : dof); ++d) {
            theModel.relOutNode1.push_back(node1);
            theModel.relOutNode2.push_back(node2);
            theModel.relOutDof.push_back(d);
            ++theModel.numRelOutPairs;
        }
    }
}
