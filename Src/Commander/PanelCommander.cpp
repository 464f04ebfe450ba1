#include "Commander/PanelCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/Panel.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cmath>

void PanelCommander::Execute(SpaceModel& theModel)
{
    using Procedure = ElementCommandProcedure;
    Recorder& recorder = theModel.GetRecorder();
    const int count = std::min(n, static_cast<int>(Command.size()));
    // The broker lets no shorter line through; a commander built by hand is checked all the same.
    if (count < 9) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("Panel");
    const std::vector<Node*> nodes = Procedure::Nodes(theModel, Command, refs);
    Material* material = Procedure::RequiredMaterial(theModel, Command, refs.firstMaterial);
    const double t = std::fabs(Real(Command[8]));
    const int outCode = Procedure::SwitchNonzero(Command, count, 9, 1);

    auto* element =
        new Panel(Command[2], nodes[0], nodes[1], nodes[2], nodes[3], material, t, outCode,
                  Procedure::Name(Command, count, 10, "0"), Procedure::Name(Command, count, 11, "0"), &recorder);
    // The element keeps its names upper-cased; so do the tokens, as every later use of them expects.
    Command[2] = element->GetTag();
    if (count > 10) Command[10] = element->GetEnergyGroup();
    if (count > 11) Command[11] = element->GetForceGroup();
    Procedure::Register(theModel, element);
}
