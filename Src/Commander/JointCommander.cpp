/*
 * Turns a Joint line into an element. After the node and material lookups the axis token decides
 * what else is needed: RX, RY and RZ name a direction themselves, while 0 calls for a point K in
 * tokens 10 to 12, which is checked before the element is built and registered.
 */
#include "Commander/JointCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/Joint.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cmath>

void JointCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const int count = std::min(n, static_cast<int>(Command.size()));
    Recorder& recorder = theModel.GetRecorder();
    if (count < 8) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("Joint");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    Material* material = P::RequiredMaterial(theModel, Command, refs.firstMaterial);
    double Ki = std::fabs(Real(Command[6]));
    // Keeps Ki above zero: -500 has become 500 by now, and 0 becomes 1e-10.
    if (Ki <= 1e-10) Ki = 1e-10;

    // Upper-cased before the comparison below, so that rx is accepted as RX.
    Command[7] = NameText::Upper(Command[7]);
    const std::string& axis = Command[7];
    if (axis != "RX" && axis != "RY" && axis != "RZ" && axis != "0")
        recorder.Fatal(Msg::Make(Msg::kLocalAxisNone, axis), Msg::kLocalAxisRefused, Command[2]);

    // Stays at zero for a named axis and is passed to the element all the same.
    double K[3] = {0.0, 0.0, 0.0};
    if (axis == "0") {
        // K ends at token 12, so 13 tokens are needed; tokens 8 and 9, optional with a named axis,
        // must then be present to keep K in its place.
        if (count < 13) recorder.Fatal(Msg::Make(Msg::kPointKMissing, count), Msg::kPointKRefused, Command[2]);
        double distance = 0.0;
        for (int k = 0; k < 3; ++k) {
            K[k] = Real(Command[static_cast<std::size_t>(10 + k)]);
            // Measured from the midpoint of the two nodes: with nodes at x = 0 and x = 4, K at x =
            // 5 gives 5 - 2 = 3.
            const double d = K[k] - 0.5 * (ends[0]->GetCoord(k) + ends[1]->GetCoord(k));
            distance += d * d;
        }
        // At the midpoint K gives no direction: the joint would have no stiffness at all.
        if (std::sqrt(distance) <= 1e-12)
            recorder.Fatal(Msg::Make(Msg::kPointKMidway), Msg::kPointKRefused, Command[2]);
    }

    const int outCode = P::SwitchNonzero(Command, count, 8, 1);
    // The name is upper-cased only here, so the refusals above that quote it show it as written on
    // the line.
    Command[2] = NameText::Upper(Command[2]);
    if (count > 9) Command[9] = NameText::Upper(Command[9]);
    auto* element = new Joint(Command[2], ends[0], ends[1], material, Ki, outCode, axis,
                              P::Name(Command, count, 9, "0"), K[0], K[1], K[2], &recorder);
    P::Register(theModel, element);
}
