/*
 * Moves chosen objects between the selected lists, the picked lists and the address-ordered sets
 * used for merging. A merge loads the sets from the selected lists, then reads those same lists
 * again after the caller has put the hit objects there, and finally writes the sets back. Writing
 * back also rebuilds the picked lists by asking the element store what lies in the view plane. All
 * these containers hold bare pointers, so a purge compares them with the contents of the stores
 * before they are used again.
 */
#include "model/Selection.h"

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Compares addresses only and never looks inside an item, so it also works for pointers whose
// object has already been deleted. The survivors keep their order.
template <typename T>
void Erase(std::vector<T*>& list, const std::unordered_set<const T*>& keep)
{
    std::erase_if(list, [&](const T* item) { return keep.count(item) == 0; });
}

// Same test for a set; the set orders by address, so erasing reads no object either.
template <typename T>
void EraseSet(std::set<T*>& set, const std::unordered_set<const T*>& keep)
{
    std::erase_if(set, [&](const T* item) { return keep.count(item) == 0; });
}

// A hash set makes each membership test constant time on average, which keeps the purge of long
// lists roughly linear in their length.
template <typename T>
std::unordered_set<const T*> Held(const std::vector<T*>& list)
{
    return {list.begin(), list.end()};
}

// Puts the separator before a part rather than after it, so skipped kinds leave no stray comma:
// counts 2, 0, 1 give two parts joined by one ", ".
void AppendCount(std::string& text, std::int32_t count, const char* singular, const char* plural)
{
    if (count <= 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(count);
    text += count > 1 ? plural : singular;
}

// An item that occurs twice in the incoming list is flipped twice and ends up as it began.
template <typename T>
void Toggle(std::set<T*>& set, T* item)
{
    auto found = set.find(item);
    if (found != set.end())
        set.erase(found);
    else
        set.insert(item);
}

}  // namespace

// Because the sets keep their contents, SetsToSelection called directly afterwards would bring
// back the objects still in them; SelectionToSets empties them first.
void Selection::ClearSelection()
{
    NodePairs.clear();
    PickedLineElements.clear();
    PickedNodes.clear();
    PickedJointElements.clear();
    PickedPanelElements.clear();
    PickedSecondaryNodes.clear();
    PickedAREAs.clear();
    SelectedLineElements.clear();
    SelectedNodes.clear();
    SelectedJointElements.clear();
    SelectedPanelElements.clear();
    SelectedSecondaryNodes.clear();
    SelectedAREAs.clear();
}

// Objects selected outside the view plane drop out here, since the picked lists do not hold them.
void Selection::CopyPickedToSelection()
{
    SelectedLineElements = PickedLineElements;
    SelectedNodes = PickedNodes;
    SelectedJointElements = PickedJointElements;
    SelectedPanelElements = PickedPanelElements;
    SelectedSecondaryNodes = PickedSecondaryNodes;
    SelectedAREAs = PickedAREAs;
}

// The returned reference is to statusText itself, so its contents change with the next call; copy
// it to keep the old text.
const std::string& Selection::ShowSelectionCount()
{
    statusText.clear();
    beamColumnCount = trussCount = damperCount = 0;
    for (const LineElement* element : SelectedLineElements) {
        switch (element->kind) {
        case kBeamColumn: ++beamColumnCount; break;
        case kTruss: ++trussCount; break;
        case kDamper: ++damperCount; break;
        // Line elements of another kind are not counted, so a selection of only those gives an
        // empty text.
        default: break;
        }
    }
    AppendCount(statusText, beamColumnCount, " BeamColumn", " BeamColumns");
    AppendCount(statusText, trussCount, " Truss", " Trusses");
    AppendCount(statusText, damperCount, " Damper", " Dampers");
    const auto size = [](const auto& list) { return static_cast<std::int32_t>(list.size()); };
    AppendCount(statusText, size(SelectedJointElements), " Joint", " Joints");
    AppendCount(statusText, size(SelectedPanelElements), " Panel", " Panels");
    AppendCount(statusText, size(SelectedNodes), " Node", " Nodes");
    AppendCount(statusText, size(SelectedSecondaryNodes), " Secondary Node", " Secondary Nodes");
    AppendCount(statusText, size(SelectedAREAs), " Area", " Areas");
    if (!statusText.empty()) statusText += " selected";
    return statusText;
}

// The sets are emptied first so that nothing left from an earlier merge joins this one.
void Selection::SelectionToSets()
{
    LineElementSet.clear();
    PanelElementSet.clear();
    JointElementSet.clear();
    AREASet.clear();
    NodeSet.clear();
    AddSelectionToSets();
}

// Inserting an object already in a set has no effect, which makes this a union: {A, B} plus hits
// B, C gives {A, B, C}.
void Selection::AddSelectionToSets()
{
    LineElementSet.insert(SelectedLineElements.begin(), SelectedLineElements.end());
    PanelElementSet.insert(SelectedPanelElements.begin(), SelectedPanelElements.end());
    JointElementSet.insert(SelectedJointElements.begin(), SelectedJointElements.end());
    AREASet.insert(SelectedAREAs.begin(), SelectedAREAs.end());
    NodeSet.insert(SelectedNodes.begin(), SelectedNodes.end());
}

// Hits already in a set leave it and new ones enter: {A, B} with hits B, C becomes {A, C}.
void Selection::ToggleSelectionInSets()
{
    for (LineElement* element : SelectedLineElements) Toggle(LineElementSet, element);
    for (PanelElement* element : SelectedPanelElements) Toggle(PanelElementSet, element);
    for (JointElement* element : SelectedJointElements) Toggle(JointElementSet, element);
    for (AREA* area : SelectedAREAs) Toggle(AREASet, area);
    for (Node* node : SelectedNodes) Toggle(NodeSet, node);
}

// The lists come back in address order without duplicates, so the order of picking is lost.
// SelectedSecondaryNodes stays as it was.
void Selection::SetsToSelection()
{
    SelectedLineElements.assign(LineElementSet.begin(), LineElementSet.end());
    SelectedPanelElements.assign(PanelElementSet.begin(), PanelElementSet.end());
    SelectedJointElements.assign(JointElementSet.begin(), JointElementSet.end());
    SelectedAREAs.assign(AREASet.begin(), AREASet.end());
    SelectedNodes.assign(NodeSet.begin(), NodeSet.end());
    // The picked lists still describe the selection before the merge, so they are rebuilt last,
    // from the new selected lists.
    RefreshPickedFromSelection();
}

void Selection::RefreshPickedFromSelection()
{
    PickInPlaneElements();
    PickInPlaneNodes();
}

// Filters the selected lists through the store's plane test, so the result is a subset in the same
// order. The pointers are handed to the store, so they must refer to live objects.
void Selection::PickInPlaneElements()
{
    const ElementDB& store = *ElementDB::Instance();
    PickedLineElements.clear();
    PickedJointElements.clear();
    PickedPanelElements.clear();
    PickedAREAs.clear();
    for (LineElement* element : SelectedLineElements)
        if (store.IsLineElementInViewPlane(element)) PickedLineElements.push_back(element);
    for (JointElement* element : SelectedJointElements)
        if (store.IsJointElementInViewPlane(element)) PickedJointElements.push_back(element);
    for (PanelElement* element : SelectedPanelElements)
        if (store.IsPanelElementInViewPlane(element)) PickedPanelElements.push_back(element);
    for (AREA* area : SelectedAREAs)
        if (store.IsAreaInViewPlane(area)) PickedAREAs.push_back(area);
}

void Selection::PickInPlaneNodes()
{
    const ElementDB& store = *ElementDB::Instance();
    PickedNodes.clear();
    PickedSecondaryNodes.clear();
    for (Node* node : SelectedNodes)
        if (store.IsNodeInViewPlane(node)) PickedNodes.push_back(node);
    for (Node* node : SelectedSecondaryNodes)
        if (store.IsNodeInViewPlane(node)) PickedSecondaryNodes.push_back(node);
}

// Takes stock of the stores first and then filters everything against that, without following any
// stored pointer.
void Selection::DropMissingObjects()
{
    ElementDB& elements = *ElementDB::Instance();
    const NodeDB& nodes = *NodeDB::Instance();

    // The store keeps line elements in three groups while the selection has one list, so the
    // groups are joined before testing; with one left out, its members would be dropped as
    // missing.
    std::unordered_set<const LineElement*> lines;
    for (const auto* group : {&elements.beams, &elements.columns, &elements.braces})
        lines.insert(group->begin(), group->end());
    const auto joints = Held(elements.joints);
    const auto panels = Held(elements.panels);
    const auto areas = Held(elements.areas);
    const auto primary = Held(nodes.primaryNodes);
    const auto twins = Held(nodes.twinNodes);

    Erase(PickedLineElements, lines);
    Erase(SelectedLineElements, lines);
    Erase(PickedJointElements, joints);
    Erase(SelectedJointElements, joints);
    Erase(PickedPanelElements, panels);
    Erase(SelectedPanelElements, panels);
    Erase(PickedAREAs, areas);
    Erase(SelectedAREAs, areas);
    // Primary and secondary lists are tested against different groups, so a node is dropped from a
    // list when it is no longer in the matching group.
    Erase(PickedNodes, primary);
    Erase(SelectedNodes, primary);
    Erase(PickedSecondaryNodes, twins);
    Erase(SelectedSecondaryNodes, twins);

    // A pair may join nodes of either group, and it goes as soon as one of its ends is gone.
    const auto held = [&](const Node* node) { return primary.count(node) > 0 || twins.count(node) > 0; };
    std::erase_if(NodePairs, [&](const auto& pair) { return !held(pair.first) || !held(pair.second); });

    // The sets need the same purge, or a later SetsToSelection would copy dead pointers back into
    // the lists.
    EraseSet(LineElementSet, lines);
    EraseSet(JointElementSet, joints);
    EraseSet(PanelElementSet, panels);
    EraseSet(AREASet, areas);
    EraseSet(NodeSet, primary);
}
