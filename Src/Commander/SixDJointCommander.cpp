/*
 * Builds a SixDJoint from its line and registers it. Nodes and materials are resolved first, then
 * the required C values and the optional tokens are read, and the upper-cased names are written
 * back into the line before the element takes them.
 */
#include "Commander/SixDJointCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/SixDJoint.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cmath>

void SixDJointCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const int count = std::min(n, static_cast<int>(Command.size()));
    Recorder& recorder = theModel.GetRecorder();
    // The sixth C is token 16 and is read without a fallback, so 17 tokens are the least; later
    // tokens have defaults.
    if (count < 17) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("SixDJoint");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    std::array<Material*, 6> materials{};
    const std::vector<Material*> named = P::RequiredMaterials(theModel, Command, refs);
    // The copy takes six entries whatever the size of named, so the lookup has to deliver at least
    // that many.
    std::copy_n(named.begin(), materials.size(), materials.begin());
    SixDJoint::Six C{}, eta{};
    for (int i = 0; i < 6; ++i) {
        C[static_cast<std::size_t>(i)] = std::fabs(Real(Command[static_cast<std::size_t>(11 + i)]));
        // On a line of 19 tokens the first two exponents come from tokens 17 and 18 and the other
        // four are 1.0.
        eta[static_cast<std::size_t>(i)] = std::fabs(P::Raw(Command, count, 17 + i, 1.0));
    }
    const int outCode = P::SwitchNonzero(Command, count, 23, 1);
    Command[2] = NameText::Upper(Command[2]);
    if (count > 24) Command[24] = NameText::Upper(Command[24]);
    auto* element = new SixDJoint(Command[2], ends[0], ends[1], materials, C, eta, outCode,
                                  P::Name(Command, count, 24, "0"), &recorder);
    P::Register(theModel, element);
}
