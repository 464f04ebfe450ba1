/*
 * Checks a Gap line and turns it into an element. The token count is tested first because the
 * material and the first group name are read at fixed positions; the nodes and the material must
 * then exist, and the nodes must lie apart, before the element is built and registered.
 */
#include "Commander/GapCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/Gap.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cmath>

void GapCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    // The shorter of the two lengths is used, so an optional token counts as present only when it
    // can be indexed.
    const int count = std::min(n, static_cast<int>(Command.size()));
    Recorder& recorder = theModel.GetRecorder();
    if (count < 8) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("Gap");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    Material* material = P::RequiredMaterial(theModel, Command, refs.firstMaterial);
    double distance = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = ends[1]->GetCoord(k) - ends[0]->GetCoord(k);
        distance += d * d;
    }
    // The sum is still squared here, hence the root: nodes at (0, 0, 0) and (3, 4, 0) give 25, a
    // length of 5.
    if (std::sqrt(distance) <= 1e-12)
        recorder.Fatal(Msg::kGapOfNoLength, NameText::Upper(Command[2]), ends[0]->GetName(), ends[1]->GetName());

    const int outCode = P::SwitchNonzero(Command, count, 6, 1);
    // The element's name and group names are upper-cased in place in the tokens.
    Command[2] = NameText::Upper(Command[2]);
    // Token 7 is sure to exist after the count check above; token 8 is optional and needs its own
    // test.
    Command[7] = NameText::Upper(Command[7]);
    if (count > 8) Command[8] = NameText::Upper(Command[8]);
    auto* element =
        new Gap(Command[2], ends[0], ends[1], material, outCode, Command[7], P::Name(Command, count, 8, "0"));
    P::Register(theModel, element);
}
