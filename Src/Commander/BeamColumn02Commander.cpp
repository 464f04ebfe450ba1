/*
 * Builds a BeamColumn02 from its line. The nodes, section, rigid end zone and load case are looked
 * up in the model through the grammar's reference table, the remaining tokens are read by position
 * with defaults, and the element is registered last.
 */
#include "Commander/BeamColumn02Commander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/BeamColumn02.h"
#include "Model/SpaceModel.h"
#include "Utility/NameText.h"

void BeamColumn02Commander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const Format::ElementReferences& refs = Format::ElementReferencesOf("BeamColumn02");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    Section* section = P::RequiredSection(theModel, Command, refs);
    RigidEndZone* rez = P::OptionalRigidEndZone(theModel, Command, n, refs);
    const int geoK = P::SwitchNonzero(Command, n, 7, 1);
    const int outCode = P::SwitchNonzero(Command, n, 8, 1);
    ElemLoadCase* loadCase = P::OptionalLoadCase(theModel, Command, n, refs);
    const double lFac = P::Raw(Command, n, 10, 0.0);
    // The element's name and group names are upper-cased in place in the tokens.
    Command[2] = NameText::Upper(Command[2]);
    // A line may end before either group name, so each index is checked on its own.
    if (n > 11) Command[11] = NameText::Upper(Command[11]);
    if (n > 12) Command[12] = NameText::Upper(Command[12]);
    // Read after the upper-casing, so the element gets the same spelling as the tokens; an absent
    // group is named "0".
    const std::string eGp = P::Name(Command, n, 11, "0");
    const std::string fGp = P::Name(Command, n, 12, "0");
    const double phiY = P::Raw(Command, n, 13, 0.0);
    auto* element = new BeamColumn02(Command[2], ends[0], ends[1], section, rez, geoK, outCode, loadCase, lFac, eGp,
                                     fGp, phiY, &theModel.GetRecorder());
    P::Register(theModel, element);
}
