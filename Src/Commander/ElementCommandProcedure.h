#pragma once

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
    // The nodes named by the tokens at the given indices, looked up all together; any missing one
    // stops the run with "End Node assigned error in Element <name>!", saying "Node: <node>
    // doesn't exist!" for each missing node ahead of it.
    static std::vector<Node*> Nodes(SpaceModel& theModel, const TokenArray& command,
                                    std::initializer_list<int> indices);
    // The section named by token `index`; a missing one stops the run, naming it ("Section: <name>
    // doesn't exist!").
    static Section* RequiredSection(SpaceModel& theModel, const TokenArray& command, int index);
    // The material named by token `index`; a missing one stops the run, naming it.
    static Material* RequiredMaterial(SpaceModel& theModel, const TokenArray& command, int index);
    // Token `index` when the line has it: "0" or absent means none; any other name must exist.
    static RigidEndZone* OptionalRigidEndZone(SpaceModel& theModel, const TokenArray& command, int n, int index);
    static ElemLoadCase* OptionalLoadCase(SpaceModel& theModel, const TokenArray& command, int n, int index);
    // Appends the element, or puts it in place of the element of the same name and warns.
    static void Register(SpaceModel& theModel, Element* element);

    // Number readers: the token at index when the line has it, else the default.
    static double Raw(const TokenArray& command, int n, int index, double fallback);
    static int SwitchOne(const TokenArray& command, int n, int index, int fallback);
    static int SwitchNonzero(const TokenArray& command, int n, int index, int fallback);
    static std::string Name(const TokenArray& command, int n, int index, const char* fallback);
};
