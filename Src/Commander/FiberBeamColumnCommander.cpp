/*
 * Turns one FiberBeamColumn line into an element of the model. The node and section lookups run
 * first and can stop the run; the numbers are then read by position, with defaults for the
 * optional ones, and the finished element goes to Register, which appends it or puts it in place
 * of its namesake.
 */
#include "Commander/FiberBeamColumnCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/FiberBeamColumn.h"
#include "Model/SpaceModel.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

void FiberBeamColumnCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const Format::ElementReferences& refs = Format::ElementReferencesOf("FiberBeamColumn");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    Section* section = P::RequiredSection(theModel, Command, refs);
    const long long count = Integer(Command[5]);
    // The magnitude is taken in long long, where negating the lowest int still fits, and then
    // capped at INT_MAX: -5 gives 5, and -2147483648 gives 2147483647.
    const int points = static_cast<int>(std::min<long long>(count < 0 ? -count : count, INT_MAX));
    const double GJ = std::fabs(Real(Command[7]));
    const double yGA = std::fabs(Real(Command[8]));
    const double zGA = std::fabs(Real(Command[9]));
    RigidEndZone* rez = P::OptionalRigidEndZone(theModel, Command, n, refs);
    const int geoK = P::SwitchOne(Command, n, 11, 0);
    const int outCode = P::SwitchNonzero(Command, n, 12, 1);
    ElemLoadCase* loadCase = P::OptionalLoadCase(theModel, Command, n, refs);
    const double lFac = P::Raw(Command, n, 14, 0.0);
    // The element's name and group names are upper-cased in place in the tokens.
    Command[2] = NameText::Upper(Command[2]);
    // Both group tokens must be upper-cased before the Name calls below, which read them from
    // Command.
    if (n > 15) Command[15] = NameText::Upper(Command[15]);
    if (n > 16) Command[16] = NameText::Upper(Command[16]);
    const std::string eGp = P::Name(Command, n, 15, "0");
    const std::string fGp = P::Name(Command, n, 16, "0");
    const double phiY = P::Raw(Command, n, 17, 0.0);
    auto* element = new FiberBeamColumn(Command[2], ends[0], ends[1], points, section, rez, geoK, outCode, loadCase,
                                        lFac, eGp, fGp, phiY, GJ, yGA, zGA, &theModel.GetRecorder());
    P::Register(theModel, element);
}
