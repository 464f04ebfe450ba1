#include "Commander/TrussCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/Truss.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cmath>

void TrussCommander::Execute(SpaceModel& theModel)
{
    using Procedure = ElementCommandProcedure;
    Recorder& recorder = theModel.GetRecorder();
    const int count = std::min(n, static_cast<int>(Command.size()));
    // The broker lets no shorter line through; a commander built by hand is checked all the same.
    if (count < 7) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("Truss");
    const std::vector<Node*> nodes = Procedure::Nodes(theModel, Command, refs);
    Material* material = Procedure::RequiredMaterial(theModel, Command, refs.firstMaterial);
    const double A = std::fabs(Real(Command[6]));
    const int geoK = Procedure::SwitchOne(Command, count, 7, 0);
    const int outCode = count > 8 ? Integer(Command[8]) : 1;
    ElemLoadCase* loadCase = Procedure::OptionalLoadCase(theModel, Command, count, refs);
    const double LFac = Procedure::Raw(Command, count, 10, 0.0);

    auto* element =
        new Truss(Command[2], nodes[0], nodes[1], material, A, geoK, outCode, loadCase, LFac,
                  Procedure::Name(Command, count, 11, "0"), Procedure::Name(Command, count, 12, "0"), &recorder);
    // The element keeps its names upper-cased; so do the tokens, as every later use of them expects.
    Command[2] = element->GetTag();
    if (count > 11) Command[11] = element->GetEnergyGroup();
    if (count > 12) Command[12] = element->GetForceGroup();
    Procedure::Register(theModel, element);
}
