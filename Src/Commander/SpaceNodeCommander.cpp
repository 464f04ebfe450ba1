#include "Commander/SpaceNodeCommander.h"

#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/SpaceNode.h"
#include "Recorder/Recorder.h"

void SpaceNodeCommander::Execute(SpaceModel& theModel)
{
    // A node has room for three coordinates (tokens 2 to 4).
    RefuseMoreThan(Format::MostTokens("Node"), "Node", 1, theModel.GetRecorder());
    const double x = RealAt(2), y = RealAt(3), z = RealAt(4);
    const int position = Seeker().Search(Command[1], theModel.nodes);
    const std::string& name = UpperToken(1);
    if (Place<Node>(theModel.nodes, theModel.numNodes, new SpaceNode(name, x, y, z), position))
        // The warning goes where every other one goes, without a key wait.
        theModel.GetRecorder().Say(Msg::kNodeRedefined, name, name);
}
