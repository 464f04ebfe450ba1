/*
 * Shared steps for building an element from its command line: resolving the names in the tokens to
 * model objects, reading optional values with fallbacks, and putting the finished element into the
 * model. Lookups treat a position past the last entry as not found. Required references then end
 * in a fatal message, while optional ones may be absent or "0" and give null. Register comes last,
 * because it needs the element's nodes and tag.
 */
#include "Commander/ElementCommandProcedure.h"

#include "Commander/Commander.h"
#include "Element/Element.h"
#include "LoadPattern/ElemLoadCase.h"
#include "Material/Material.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Section/Section.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <ostream>

// The index is used unchecked, so the caller must have verified the token count first; token 2,
// the element's name, is read for the message as well.
Section* ElementCommandProcedure::RequiredSection(SpaceModel& theModel, const TokenArray& command, int index)
{
    const std::string& name = command[static_cast<size_t>(index)];
    const int k = Seeker().Search(name, theModel.sections);
    if (k > theModel.numSections - 1)
        theModel.GetRecorder().Fatal(Msg::Make(Msg::kNoSuchSection, name), Msg::kElementSectionUnknown, command[2]);
    return theModel.sections[static_cast<size_t>(k)];
}

Material* ElementCommandProcedure::RequiredMaterial(SpaceModel& theModel, const TokenArray& command, int index)
{
    const std::string& name = command[static_cast<size_t>(index)];
    const int k = Seeker().Search(name, theModel.materials);
    if (k > theModel.numMaterials - 1)
        theModel.GetRecorder().Fatal(Msg::Make(Msg::kNoSuchMaterial, name), Msg::kElementMaterialUnknown, command[2]);
    return theModel.materials[static_cast<size_t>(k)];
}

// Null means no zone, either because the line ends before the token or because the token is "0".
RigidEndZone* ElementCommandProcedure::OptionalRigidEndZone(SpaceModel& theModel, const TokenArray& command, int n,
                                                            int index)
{
    if (n <= index) return nullptr;
    const std::string& token = command[static_cast<size_t>(index)];
    const int k = Seeker().Search(token, theModel.rigidEndZones);
    // The list is searched before "0" is taken as none, so a zone actually named "0" is found and
    // used.
    if (k <= theModel.numRigidEndZones - 1) return theModel.rigidEndZones[static_cast<size_t>(k)];
    if (token == "0") return nullptr;
    // Nothing is returned after this call, so the function relies on Fatal not coming back.
    theModel.GetRecorder().Fatal(Msg::kElementZoneUnknown, command[2], token);
}

ElemLoadCase* ElementCommandProcedure::OptionalLoadCase(SpaceModel& theModel, const TokenArray& command, int n,
                                                        int index)
{
    if (n <= index) return nullptr;
    const std::string& token = command[static_cast<size_t>(index)];
    const int k = Seeker().Search(token, theModel.elemLoadCases);
    // As with the rigid end zones, a load case named "0" takes precedence over "0" meaning none.
    if (k <= theModel.numElemLoadCases - 1) return theModel.elemLoadCases[static_cast<size_t>(k)];
    if (token == "0") return nullptr;
    theModel.GetRecorder().Fatal(Msg::kElementCaseUnknown, command[2], token);
}

// Looks up all nodes of the row before refusing the line, so one fatal message lists each missing
// name instead of stopping at the first.
std::vector<Node*> ElementCommandProcedure::Nodes(SpaceModel& theModel, const TokenArray& command,
                                                  const Format::ElementReferences& row)
{
    std::vector<Node*> found;
    Msg::Text missing;  // the nodes the model lacks, a line each
    for (int index = row.firstNode; index < row.firstNode + row.nodes; ++index) {
        const std::string& name = command[static_cast<size_t>(index)];
        const int k = theModel.SearchNode(name);
        if (k > theModel.numNodes - 1) {
            // Each further miss wraps the text gathered so far, so the names appear in token
            // order.
            missing =
                missing.Empty() ? Msg::Make(Msg::kNoSuchNode, name) : Msg::Make(Msg::kNoSuchNodeAfter, missing, name);
            // The null only holds the place of the missing node; the fatal message below keeps
            // such a vector from reaching the caller.
            found.push_back(nullptr);
        } else {
            found.push_back(theModel.nodes[static_cast<size_t>(k)]);
        }
    }
    if (!missing.Empty()) theModel.GetRecorder().Fatal(missing, Msg::kElementNodeUnknown, command[2]);
    return found;
}

Section* ElementCommandProcedure::RequiredSection(SpaceModel& theModel, const TokenArray& command,
                                                  const Format::ElementReferences& row)
{
    return RequiredSection(theModel, command, row.section);
}

// The materials come back in token order and both ends of the range count: a row with
// firstMaterial 6 and lastMaterial 8 gives three. A lastMaterial below firstMaterial gives an
// empty vector.
std::vector<Material*> ElementCommandProcedure::RequiredMaterials(SpaceModel& theModel, const TokenArray& command,
                                                                  const Format::ElementReferences& row)
{
    std::vector<Material*> found;
    for (int index = row.firstMaterial; index <= row.lastMaterial; ++index)
        found.push_back(RequiredMaterial(theModel, command, index));
    return found;
}

RigidEndZone* ElementCommandProcedure::OptionalRigidEndZone(SpaceModel& theModel, const TokenArray& command, int n,
                                                            const Format::ElementReferences& row)
{
    return OptionalRigidEndZone(theModel, command, n, row.zone);
}

ElemLoadCase* ElementCommandProcedure::OptionalLoadCase(SpaceModel& theModel, const TokenArray& command, int n,
                                                        const Format::ElementReferences& row)
{
    return OptionalLoadCase(theModel, command, n, row.loadCase);
}

// Adds the element, or puts it in the place of an earlier one with the same tag, which is deleted.
// The element must already hold its nodes, and those nodes must be in the model, as their
// positions are looked up by name here.
void ElementCommandProcedure::Register(SpaceModel& theModel, Element* element)
{
    // The element keeps the model positions of its nodes, so that its location array needs no
    // search (nodes are all defined before the first element).
    std::vector<int> positions;
    // Positions follow the order of GetNodes, so entry i belongs to the element's node i.
    for (const Node* node : element->GetNodes()) positions.push_back(theModel.SearchNode(node->GetName()));
    element->SetNodePositions(std::move(positions));

    const int k = theModel.elements.Find(element->GetTag());
    // The new element is not in the list yet, so a match is an earlier element of that name.
    if (k > theModel.numElements - 1) {
        theModel.AddElement(element);
        return;
    }
    // Replace hands back the earlier element, which is released here. The new one takes over its
    // position, so the element count stays as it was.
    delete theModel.elements.Replace(static_cast<size_t>(k), element);
    // The tag is taken from the new element, as the earlier one no longer exists at this point.
    Commander::WarnRedefined(theModel.GetRecorder(), Commander::Redefined::kElement, element->GetTag());
}

// Only n guards the token access, so n must not exceed the tokens held; DamperCommander passes the
// smaller of its count and the array size. The value keeps its sign, and callers take the
// magnitude where they need it.
double ElementCommandProcedure::Raw(const TokenArray& command, int n, int index, double fallback)
{
    return n > index ? Commander::Real(command[static_cast<size_t>(index)]) : fallback;
}

// Only the integer 1 switches on: "2" and "-1" give 0 here, whereas SwitchNonzero gives 1 for
// both. The fallback is returned as it is, without being reduced to 0 or 1.
int ElementCommandProcedure::SwitchOne(const TokenArray& command, int n, int index, int fallback)
{
    return n > index ? (Commander::Integer(command[static_cast<size_t>(index)]) == 1 ? 1 : 0) : fallback;
}

// The number is cut to an integer before the test, so "0.5" counts as 0, and so does text that is
// no number.
int ElementCommandProcedure::SwitchNonzero(const TokenArray& command, int n, int index, int fallback)
{
    return n > index ? (Commander::Integer(command[static_cast<size_t>(index)]) != 0 ? 1 : 0) : fallback;
}

// The token is returned as typed, without a change of case; DamperCommander later writes the
// element's own spelling back into the tokens.
std::string ElementCommandProcedure::Name(const TokenArray& command, int n, int index, const char* fallback)
{
    return n > index ? command[static_cast<size_t>(index)] : std::string(fallback);
}
