#include "Commander/NodalLoadCommander.h"

#include "LoadPattern/NodalLoad.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

void NodalLoadCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    // A node's record in a nodal pattern has room for six values (tokens 4 to 9).
    RefuseMoreThan(Format::MostTokens("LoadPattern", "NodalLoad"), "LoadPattern NodalLoad", 2, recorder);

    if (Seeker().Search(Command[3], theModel.nodes) > theModel.numNodes - 1)
        recorder.Fatal(Msg::kLoadNodeUnknown, Command[2], Command[3]);

    double values[6];
    for (int k = 0; k < 6; ++k) values[k] = RealAt(k + 4);

    // Lines of one pattern name build one pattern: the first creates it, later ones add to it.
    // The first pattern of the name is found through the index; only when it is of another kind
    // are the later patterns looked at.
    LoadPattern* pattern = nullptr;
    const int size = static_cast<int>(theModel.loadPatterns.size());
    for (int k = theModel.loadPatterns.Find(Command[2]); k < size; ++k) {
        LoadPattern* candidate = theModel.loadPatterns[static_cast<std::size_t>(k)];
        if (SameName(candidate->GetName(), Command[2]) && SameName(candidate->GetPatternType(), Command[1])) {
            pattern = candidate;
            break;
        }
    }
    if (pattern == nullptr) {
        pattern = new NodalLoad(UpperToken(2));
        theModel.AddLoadPattern(pattern);
    }
    pattern->AddLoad(UpperToken(3), values);
}
