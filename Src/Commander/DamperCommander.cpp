#include "Commander/DamperCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/Damper.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cmath>

void DamperCommander::Execute(SpaceModel& theModel)
{
    using Procedure = ElementCommandProcedure;
    Recorder& recorder = theModel.GetRecorder();
    const int count = std::min(n, static_cast<int>(Command.size()));
    // The broker lets no shorter line through; a commander built by hand is checked all the same.
    if (count < 8) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("Damper");
    const std::vector<Node*> nodes = Procedure::Nodes(theModel, Command, refs);
    Material* material = Procedure::RequiredMaterial(theModel, Command, refs.firstMaterial);
    const double A = std::fabs(Real(Command[6]));
    const double C = std::fabs(Real(Command[7]));
    const double eta = std::fabs(Procedure::Raw(Command, count, 8, 1.0));
    const int outCode = Procedure::SwitchNonzero(Command, count, 9, 1);
    const int modelType = Procedure::SwitchOne(Command, count, 12, 0);

    auto* element = new Damper(Command[2], nodes[0], nodes[1], material, A, C, eta, outCode,
                               Procedure::Name(Command, count, 10, "0"), Procedure::Name(Command, count, 11, "0"),
                               &recorder, modelType);
    // The element keeps its names upper-cased; so do the tokens, as every later use of them expects.
    Command[2] = element->GetTag();
    if (count > 10) Command[10] = element->GetEnergyGroup();
    if (count > 11) Command[11] = element->GetForceGroup();
    Procedure::Register(theModel, element);
}
