/*
 * Builds a damper element from its line: nodes and material are resolved through the grammar's
 * reference table, numbers are read by position, and the finished element is registered. The names
 * the element ends up with are then written back into the tokens.
 */
#include "Commander/BDHCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/BDH.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cmath>

void BDHCommander::Execute(SpaceModel& theModel)
{
    using Procedure = ElementCommandProcedure;
    Recorder& recorder = theModel.GetRecorder();
    // The smaller of the two counts bounds the optional reads below, so n cannot lead past the end
    // of the array. Ten tokens reach index 9, the last one read unconditionally.
    const int count = std::min(n, static_cast<int>(Command.size()));
    // The broker lets no shorter line through; a commander built by hand is checked all the same.
    if (count < 10) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("BilinearDamper");
    const std::vector<Node*> nodes = Procedure::Nodes(theModel, Command, refs);
    Material* material = Procedure::RequiredMaterial(theModel, Command, refs.firstMaterial);
    const double A = std::fabs(Real(Command[6]));
    const double Fr = std::fabs(Real(Command[7]));
    const double C1 = std::fabs(Real(Command[8]));
    const double C2 = Real(Command[9]);
    const int outCode = Procedure::SwitchNonzero(Command, count, 10, 1);
    const int modelType = Procedure::SwitchOne(Command, count, 13, 0);

    auto* element = new BDH(Command[2], nodes[0], nodes[1], material, A, Fr, C1, C2, outCode,
                            Procedure::Name(Command, count, 11, "0"), Procedure::Name(Command, count, 12, "0"),
                            &recorder, modelType);
    // The tokens take the names as the element holds them; the group tokens are written only when
    // the line has them, since a line of 11 tokens has no index 11.
    Command[2] = element->GetTag();
    if (count > 11) Command[11] = element->GetEnergyGroup();
    if (count > 12) Command[12] = element->GetForceGroup();
    Procedure::Register(theModel, element);
}
