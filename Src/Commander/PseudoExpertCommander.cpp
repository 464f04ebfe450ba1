/*
 * Builds a PseudoExpert element from its line and registers it in the model. The length check, the
 * node lookup and both id checks come before construction, so a refused line stops the run before
 * an element exists.
 */
#include "Commander/PseudoExpertCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/PseudoExpert.h"
#include "Link/SQLAccess.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <string>
#include <vector>

void PseudoExpertCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    // The smaller of n and the stored tokens bounds the reads below; fewer than 8 would leave no
    // token 7, the first DOF.
    const int count = std::min(n, static_cast<int>(Command.size()));
    Recorder& recorder = theModel.GetRecorder();
    if (count < 8) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("PseudoExpert");
    const std::vector<Node*> node = P::Nodes(theModel, Command, refs);
    Command[2] = NameText::Upper(Command[2]);
    const std::string& name = Command[2];
    const std::string& expID = Command[5];
    const std::string& labID = Command[6];
    if (!SQLAccess::IsValidExpID(expID)) recorder.Fatal(Msg::kExpertExperimentIDRefused, name, expID);
    if (!SQLAccess::IsValidLabID(labID)) recorder.Fatal(Msg::kExpertLabIDRefused, name, labID);
    std::vector<int> labDOF;
    // A count of 9 gives two entries, from tokens 7 and 8, in the order typed.
    for (int k = 7; k < count; ++k) labDOF.push_back(Integer(Command[static_cast<std::size_t>(k)]));

    auto* element = new PseudoExpert(name, node[0], std::move(labDOF), Command[4], expID, labID, &recorder);
    P::Register(theModel, element);
}
