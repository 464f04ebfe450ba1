/*
 * Fills the working lists of the selection dialog and narrows them one condition at a time. A
 * scope is first turned into references to the selected or the picked lists, and Keep then
 * replaces the contents of those lists with the members that pass. Since each condition works on
 * what the previous one left, a start operation has to come first, and an object once dropped
 * returns only with a new start. Conditions that concern only some kinds of object leave the other
 * lists alone.
 */
#include "model/Selection.h"

#include "model/AREA.h"
#include "model/AbsGroup.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"

#include <algorithm>

namespace {

// Keeps the members that pass, in their order.
template <typename T, typename Pass>
void Keep(std::vector<T*>& list, Pass pass)
{
    // The list is a reference to a member of Selection, so moving the result into it changes the
    // selection itself. The objects are not touched, only the pointers to them.
    std::vector<T*> kept;
    kept.reserve(list.size());
    for (T* item : list)
        if (pass(item)) kept.push_back(item);
    list = std::move(kept);
}

// A kind missing from the map counts as switched off, the same as one stored as false.
bool Flag(const std::map<ElementType, bool>& flags, ElementType kind)
{
    const auto found = flags.find(kind);
    return found != flags.end() && found->second;
}

bool Flag(const std::map<std::string, bool>& flags, const std::string& key)
{
    const auto found = flags.find(key);
    return found != flags.end() && found->second;
}

// An object without a group never matches, whatever names are given.
bool Named(const AbsGroup* group, const std::set<std::string>& names)
{
    return group != nullptr && names.count(group->name) > 0;
}

}  // namespace

// The struct holds references, not copies, so filtering its lists narrows the members of this
// Selection.
Selection::ElementLists Selection::Elements(Scope scope)
{
    if (scope == Scope::All) return {SelectedLineElements, SelectedJointElements, SelectedPanelElements, SelectedAREAs};
    return {PickedLineElements, PickedJointElements, PickedPanelElements, PickedAREAs};
}

Selection::NodeLists Selection::Nodes(Scope scope)
{
    if (scope == Scope::All) return {SelectedNodes, SelectedSecondaryNodes};
    return {PickedNodes, PickedSecondaryNodes};
}

// A single code equal to kIdenticalTo is enough to make the answer false.
bool Selection::IsPrimeNode(const Node& node)
{
    return std::none_of(node.dofFlags.begin(), node.dofFlags.end(),
                        [](std::int32_t code) { return code == Node::kIdenticalTo; });
}

// In-Plane leaves out the coordinate that does not vary within the plane: type 0 tests only Y and
// Z, so the X bounds have no effect there.
Selection::Tested Selection::TestedCoordinates(Scope scope)
{
    if (scope == Scope::All) return {true, true, true, true};
    switch (ElementDB::Instance()->GetViewPlaneType()) {
    case 0: return {false, true, true, true};
    case 1: return {true, false, true, true};
    case 2: return {true, true, false, true};
    // Everything stays false, including any, which Inside relies on to reject all nodes.
    default: return {};
    }
}

bool Selection::Inside(const Tested& tested, const Node* node, const Bounds& b)
{
    // Without the test of any, three untested coordinates would let every node pass. A null node
    // is never inside.
    if (!tested.any || node == nullptr) return false;
    // Both limits belong to the range: with bounds 0 and 10, the value 10 passes and 10.5 does
    // not. A minimum above its maximum matches nothing.
    const auto within = [](float value, float low, float high) { return low <= value && value <= high; };
    return (!tested.x || within(node->x, b[0], b[1])) && (!tested.y || within(node->y, b[2], b[3])) &&
           (!tested.z || within(node->z, b[4], b[5]));
}

// The picked lists are emptied so that objects from an earlier In-Plane run do not remain beside
// the new candidates.
void Selection::StartElementsAll()
{
    PickedLineElements.clear();
    PickedJointElements.clear();
    PickedPanelElements.clear();
    PickedAREAs.clear();
    const ElementDB& store = *ElementDB::Instance();
    SelectedLineElements = store.GetAllLineElements();
    SelectedJointElements = store.GetAllJointElements();
    SelectedPanelElements = store.GetAllPanelElements();
    SelectedAREAs = store.GetAllAreas();
}

void Selection::StartElementsInPlane()
{
    SelectedLineElements.clear();
    SelectedJointElements.clear();
    SelectedPanelElements.clear();
    const ElementDB& store = *ElementDB::Instance();
    PickedLineElements = store.GetViewPlaneLineElements();
    PickedJointElements = store.GetViewPlaneJointElements();
    PickedPanelElements = store.GetViewPlanePanelElements();
}

// Primary and twin nodes go to separate lists, which later node conditions narrow separately.
void Selection::StartNodesAll()
{
    PickedNodes.clear();
    PickedSecondaryNodes.clear();
    NodeDB& store = *NodeDB::Instance();
    SelectedNodes = store.GetPrimaryNodes();
    SelectedSecondaryNodes = store.GetTwinNodes();
}

void Selection::StartNodesInPlane()
{
    SelectedNodes.clear();
    SelectedSecondaryNodes.clear();
    NodeDB& store = *NodeDB::Instance();
    PickedNodes = store.GetPlanePrimaryNodes();
    PickedSecondaryNodes = store.GetPlaneTwinNodes();
}

void Selection::FilterElementsByKind(Scope scope, KindFlags flags)
{
    ElementLists lists = Elements(scope);
    // The kind is checked before its flag, so a line element of any other kind is dropped even if
    // the map has its flag on.
    Keep(lists.lines, [&](const LineElement* e) {
        return (e->kind == kBeamColumn || e->kind == kTruss || e->kind == kDamper) && Flag(flags, e->kind);
    });
    // These lists hold one kind each, so a single flag keeps or empties the whole list.
    if (!Flag(flags, kJointElement)) lists.joints.clear();
    if (!Flag(flags, kPanel)) lists.panels.clear();
    if (!Flag(flags, static_cast<ElementType>(7))) lists.areas.clear();
}

// A member type missing from the map is dropped; joints, panels and areas are not narrowed by this
// condition.
void Selection::FilterLineElementsByMemberType(Scope scope, TypeFlags flags)
{
    Keep(Elements(scope).lines, [&](const LineElement* e) { return Flag(flags, e->GetMemberType()); });
}

void Selection::FilterElementsByCoordinates(Scope scope, Bounds bounds)
{
    // Worked out once, so that all objects of one run are tested on the same coordinates.
    const Tested tested = TestedCoordinates(scope);
    const auto inside = [&](const Node* node) { return Inside(tested, node, bounds); };
    ElementLists lists = Elements(scope);
    // Both ends must be inside; a line that only crosses the box, or has one end in it, is
    // dropped.
    Keep(lists.lines, [&](const LineElement* e) { return inside(e->nodeI) && inside(e->nodeJ); });
    // A joint is judged by nodeI alone.
    Keep(lists.joints, [&](const JointElement* e) { return inside(e->nodeI); });
    // One node outside, or one null entry, drops the whole panel; areas follow the same rule with
    // their corners.
    Keep(lists.panels, [&](const PanelElement* e) { return std::all_of(e->nodes.begin(), e->nodes.end(), inside); });
    Keep(lists.areas, [&](const AREA* a) { return std::all_of(a->corners.begin(), a->corners.end(), inside); });
}

// Names must match exactly, and an empty name set empties these three lists. Areas are not
// narrowed by name.
void Selection::FilterElementsByTag(Scope scope, NameSet names)
{
    ElementLists lists = Elements(scope);
    Keep(lists.lines, [&](const LineElement* e) { return names.count(e->name) > 0; });
    Keep(lists.joints, [&](const JointElement* e) { return names.count(e->name) > 0; });
    Keep(lists.panels, [&](const PanelElement* e) { return names.count(e->name) > 0; });
}

void Selection::FilterElementsByForceGroup(Scope scope, NameSet names)
{
    ElementLists lists = Elements(scope);
    Keep(lists.lines, [&](const LineElement* e) { return Named(e->forceGroup, names); });
    lists.joints.clear();  // joint elements carry no force group
    Keep(lists.panels, [&](const PanelElement* e) { return Named(e->forceGroup, names); });
}

// Joints can pass here, unlike in the force group condition, because they do carry an energy
// group.
void Selection::FilterElementsByEnergyGroup(Scope scope, NameSet names)
{
    ElementLists lists = Elements(scope);
    Keep(lists.lines, [&](const LineElement* e) { return Named(e->energyGroup, names); });
    Keep(lists.joints, [&](const JointElement* e) { return Named(e->energyGroup, names); });
    Keep(lists.panels, [&](const PanelElement* e) { return Named(e->energyGroup, names); });
}

// The element itself decides whether it has a load in the named cases; only the line list is
// narrowed.
void Selection::FilterLineElementsByLoadCase(Scope scope, NameSet names)
{
    Keep(Elements(scope).lines, [&](const LineElement* e) { return e->HasLoadInCases(names); });
}

void Selection::FilterNodesByType(Scope scope, TypeFlags flags)
{
    const bool prime = Flag(flags, "PRIME");
    const bool secondary = Flag(flags, "SECONDARY");
    // With both types wanted nothing needs removing. With neither, the test below fails for every
    // node and the list ends empty.
    if (prime && secondary) return;
    // The two types are opposites under IsPrimeNode, so one flag alone splits the list. The
    // scope's secondary list is left as it is.
    Keep(Nodes(scope).nodes, [&](const Node* node) {
        if (prime) return IsPrimeNode(*node);
        if (secondary) return !IsPrimeNode(*node);
        return false;
    });
}

// Primary and secondary nodes face the same box test; In-Plane on an inclined plane empties both
// lists.
void Selection::FilterNodesByCoordinates(Scope scope, Bounds bounds)
{
    const Tested tested = TestedCoordinates(scope);
    const auto inside = [&](const Node* node) { return Inside(tested, node, bounds); };
    NodeLists lists = Nodes(scope);
    Keep(lists.nodes, inside);
    Keep(lists.secondary, inside);
}

void Selection::FilterNodesByName(Scope scope, NameSet names)
{
    const auto named = [&](const Node* node) { return names.count(node->name) > 0; };
    NodeLists lists = Nodes(scope);
    Keep(lists.nodes, named);
    Keep(lists.secondary, named);
}

// Each node answers for its own loads, and both lists are narrowed alike.
void Selection::FilterNodesByLoadCase(Scope scope, NameSet names)
{
    const auto loaded = [&](const Node* node) { return node->HasLoadCaseIn(names); };
    NodeLists lists = Nodes(scope);
    Keep(lists.nodes, loaded);
    Keep(lists.secondary, loaded);
}

void Selection::FilterNodesWithLumpedMass(Scope scope)
{
    const auto massive = [](const Node* node) { return node->HasMass(); };
    NodeLists lists = Nodes(scope);
    Keep(lists.nodes, massive);
    Keep(lists.secondary, massive);
}
