/*
 * Builds a ThreeDRotationalJoint from its line and registers it. Three nodes and three materials
 * are resolved first, then the Ki values and the optional tokens are read, and the upper-cased
 * names go back into the line before the element is built.
 */
#include "Commander/ThreeDRotationalJointCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/ThreeDRotationalJoint.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cmath>

void ThreeDRotationalJointCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const int count = std::min(n, static_cast<int>(Command.size()));
    // The third Ki is token 11 and has no fallback, so 12 tokens are the least.
    if (count < 12) theModel.GetRecorder().Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("ThreeDRotationalJoint");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    std::array<Material*, 3> materials{};
    const std::vector<Material*> named = P::RequiredMaterials(theModel, Command, refs);
    std::copy_n(named.begin(), materials.size(), materials.begin());
    ThreeDRotationalJoint::Three Ki{};
    for (int i = 0; i < 3; ++i) {
        double k = std::fabs(Real(Command[static_cast<std::size_t>(9 + i)]));
        // A typed 0 becomes 1e-10 and a typed -500 becomes 500, so no Ki handed to the element is
        // zero or negative.
        Ki[static_cast<std::size_t>(i)] = k > 1e-10 ? k : 1e-10;
    }
    const int outCode = P::SwitchNonzero(Command, count, 12, 1);
    Command[2] = NameText::Upper(Command[2]);
    // Token 13 is optional, so it is touched only when present, and before Name reads it below.
    if (count > 13) Command[13] = NameText::Upper(Command[13]);
    auto* element = new ThreeDRotationalJoint(Command[2], ends[0], ends[1], ends[2], materials, Ki, outCode,
                                              P::Name(Command, count, 13, "0"));
    P::Register(theModel, element);
}
