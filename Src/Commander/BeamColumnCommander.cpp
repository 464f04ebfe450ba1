/*
 * Builds a BeamColumn from its line. Model objects are looked up through the grammar's reference
 * table, optional tokens fall back to defaults one by one, and the element is registered once it
 * is complete.
 */
#include "Commander/BeamColumnCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/BeamColumn.h"
#include "Model/SpaceModel.h"
#include "Utility/NameText.h"

void BeamColumnCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const Format::ElementReferences& refs = Format::ElementReferencesOf("BeamColumn");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    Section* section = P::RequiredSection(theModel, Command, refs);
    RigidEndZone* rez = P::OptionalRigidEndZone(theModel, Command, n, refs);
    // The default differs from BeamColumn02's: a line without token 7 gives 0 here and 1 there.
    const int geoK = P::SwitchOne(Command, n, 7, 0);
    const int outCode = P::SwitchNonzero(Command, n, 8, 1);
    ElemLoadCase* loadCase = P::OptionalLoadCase(theModel, Command, n, refs);
    const double lFac = P::Raw(Command, n, 10, 0.0);
    // The element's name and group names are upper-cased in place in the tokens.
    Command[2] = NameText::Upper(Command[2]);
    if (n > 11) Command[11] = NameText::Upper(Command[11]);
    if (n > 12) Command[12] = NameText::Upper(Command[12]);
    // These copies must follow the upper-casing, or the element would keep the spelling as typed.
    const std::string eGp = P::Name(Command, n, 11, "0");
    const std::string fGp = P::Name(Command, n, 12, "0");
    const double phiY = P::Raw(Command, n, 13, 0.0);
    // KZii KZjj KZij KYii KYjj KYij; each one the line leaves out keeps its default.
    EndStiffness c;
    // Each field is passed as its own fallback. A line of 16 tokens, for example, sets zII and zJJ
    // from tokens 14 and 15 and leaves the other four as EndStiffness initialises them.
    c.zII = P::Raw(Command, n, 14, c.zII);
    c.zJJ = P::Raw(Command, n, 15, c.zJJ);
    c.zIJ = P::Raw(Command, n, 16, c.zIJ);
    c.yII = P::Raw(Command, n, 17, c.yII);
    c.yJJ = P::Raw(Command, n, 18, c.yJJ);
    c.yIJ = P::Raw(Command, n, 19, c.yIJ);
    auto* element = new BeamColumn(Command[2], ends[0], ends[1], section, rez, geoK, outCode, loadCase, lFac, c, eGp,
                                   fGp, phiY, &theModel.GetRecorder());
    P::Register(theModel, element);
}
