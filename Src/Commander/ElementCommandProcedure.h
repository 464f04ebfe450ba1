#pragma once

#include "Format/ElementReferences.h"
#include "Inputer/TokenArray.h"

#include <string>
#include <string_view>
#include <vector>

class Element;
class Material;
class ElemLoadCase;
class Node;
class RigidEndZone;
class Section;
class SpaceModel;

// The steps every element command shares: node, record and optional-record lookups with their
// fatal messages, and the registration of the new element (append, or replace an element of the
// same name with a warning and a key wait).
class ElementCommandProcedure {
public:
    // The section named by token `index`; a missing one stops the run, naming it ("Section: <name>
    // doesn't exist!").
    static Section* RequiredSection(SpaceModel& theModel, const TokenArray& command, int index);
    // The material named by token `index`; a missing one stops the run, naming it.
    static Material* RequiredMaterial(SpaceModel& theModel, const TokenArray& command, int index);
    // Token `index` when the line has it: "0" or absent means none; any other name must exist.
    static RigidEndZone* OptionalRigidEndZone(SpaceModel& theModel, const TokenArray& command, int n, int index);
    static ElemLoadCase* OptionalLoadCase(SpaceModel& theModel, const TokenArray& command, int n, int index);
    // The lookups at the tokens the element type's row names (Format::kElementReferences), the
    // tokens every element commander takes its references from. The nodes are looked up all
    // together; any missing one stops the run with "End Node assigned error in Element <name>!",
    // saying "Node: <node> doesn't exist!" for each missing node ahead of it. The materials are
    // looked up in token order, each stopping the run as RequiredMaterial does.
    static std::vector<Node*> Nodes(SpaceModel& theModel, const TokenArray& command,
                                    const Format::ElementReferences& row);
    static Section* RequiredSection(SpaceModel& theModel, const TokenArray& command,
                                    const Format::ElementReferences& row);
    static std::vector<Material*> RequiredMaterials(SpaceModel& theModel, const TokenArray& command,
                                                    const Format::ElementReferences& row);
    static RigidEndZone* OptionalRigidEndZone(SpaceModel& theModel, const TokenArray& command, int n,
                                              const Format::ElementReferences& row);
    static ElemLoadCase* OptionalLoadCase(SpaceModel& theModel, const TokenArray& command, int n,
                                          const Format::ElementReferences& row);
    // Appends the element, or puts it in place of the element of the same name and warns.
    static void Register(SpaceModel& theModel, Element* element);

    // Number readers: the token at index when the line has it, else the default.
    static double Raw(const TokenArray& command, int n, int index, double fallback);
    static int SwitchOne(const TokenArray& command, int n, int index, int fallback);
    static int SwitchNonzero(const TokenArray& command, int n, int index, int fallback);
    static std::string Name(const TokenArray& command, int n, int index, const char* fallback);
};
