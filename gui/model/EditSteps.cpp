/*
 * Wraps an edit of the element and node stores so that it can be undone and redone, and gives
 * drawn lines their kind and model coordinates. Run brings up the command's view plane, empties
 * the stores' change records, calls the edit and turns what was recorded into snapshots, which
 * GiveBack later hands to the stores. The Current functions rewrite a command's stored pointers in
 * place, leaving null where no counterpart is listed. PlaceDrawnLine belongs before DrawnLineEnds,
 * since it may straighten the end point that the other converts.
 */
#include "EditSteps.h"

#include "ElementDB.h"
#include "GridDB.h"
#include "JointElement.h"
#include "LineElement.h"
#include "Node.h"
#include "NodeDB.h"
#include "PanelElement.h"

#include "ViewPlaneType.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace EditSteps {

namespace {

void ForgetOutsideChanges(ElementDB& elements, NodeDB& nodes)
{
    elements.DiscardChanges();
    nodes.DiscardChanges();
}

// Coordinates are compared exactly, with no tolerance. Null matches nothing, not even another
// null, so an element with a missing end finds no counterpart.
bool SamePlace(const Node* a, const Node* b)
{
    return a != nullptr && b != nullptr && a->x == b->x && a->y == b->y && a->z == b->z &&
           (a->primary != 0) == (b->primary != 0);
}

// The listed node itself, else the listed node of its kind (primary or twin) at exactly its
// place, else null.
Node* Current(const std::unordered_set<const Node*>& listed, const std::vector<Node*>& list, Node* node)
{
    // An unlisted node is still read for its coordinates below, so the old object must be alive
    // even though it has left the list.
    if (node == nullptr || listed.count(node) > 0) return node;
    for (Node* n : list)
        if (SamePlace(n, node)) return n;
    return nullptr;
}

// Holds the store's vectors by reference and fills the sets once, so it must not be used after the
// lists change. The references are declared before the sets because members are initialised in
// declaration order and the sets read them.
struct NodeLists {
    explicit NodeLists(const NodeDB& store)
        : primary(store.primaryNodes), twins(store.twinNodes), listedPrimary(primary.begin(), primary.end()),
          listedTwins(twins.begin(), twins.end())
    {
    }
    Node* operator()(Node* node) const
    {
        if (node == nullptr) return nullptr;
        return node->primary != 0 ? Current(listedPrimary, primary, node) : Current(listedTwins, twins, node);
    }
    const std::vector<Node*>& primary;
    const std::vector<Node*>& twins;
    std::unordered_set<const Node*> listedPrimary, listedTwins;
};

bool SameEnds(const LineElement* a, const LineElement* b)
{
    // Ends may match crosswise: an element from A to B is the counterpart of one from B to A if
    // the kinds agree.
    return a->kind == b->kind && ((SamePlace(a->nodeI, b->nodeI) && SamePlace(a->nodeJ, b->nodeJ)) ||
                                  (SamePlace(a->nodeI, b->nodeJ) && SamePlace(a->nodeJ, b->nodeI)));
}

bool SameCorners(const PanelElement* a, const PanelElement* b)
{
    // Corner order is ignored, so 1-2-3-4 matches 3-4-1-2. A null corner of a matches nothing and
    // makes the answer false.
    for (const Node* n : a->nodes)
        if (std::none_of(b->nodes.begin(), b->nodes.end(), [n](const Node* m) { return SamePlace(n, m); }))
            return false;
    return true;
}

}  // namespace

ViewPlane ShownPlane()
{
    const NodeDB* nodes = NodeDB::Instance();
    ViewPlane plane{nodes->viewPlaneType, nodes->gridLine, nullptr};
    if (plane.type == ViewPlaneInclined) plane.inclined = GridDB::Instance()->currentInclinedPlane;
    return plane;
}

namespace {

bool SamePlane(const ViewPlane& a, const ViewPlane& b)
{
    return a.type == b.type && (a.type == ViewPlaneInclined ? a.inclined == b.inclined : a.gridLine == b.gridLine);
}

void Show(ElementDB& elements, const ViewPlane& plane)
{
    if (plane.type == ViewPlaneInclined) GridDB::Instance()->currentInclinedPlane = plane.inclined;
    elements.SetViewPlane(plane.type, plane.gridLine);
}

}  // namespace

void Run(ElementDB& elements, NodeDB& nodes, const ViewPlane& plane, std::unique_ptr<ElementDBMemento>* elementSnapshot,
         std::unique_ptr<NodeDBMemento>& nodeSnapshot, const std::function<void()>& edit)
{
    if (elementSnapshot != nullptr) elementSnapshot->reset();
    nodeSnapshot.reset();
    const ViewPlane shown = ShownPlane();
    const bool switched = !SamePlane(shown, plane);
    if (switched) Show(elements, plane);
    // This follows the plane switch and comes directly before the edit, so that nothing recorded
    // earlier ends up in the command's snapshots.
    ForgetOutsideChanges(elements, nodes);
    try {
        edit();
    } catch (...) {
        // The half-done edit is packed into local mementos and given straight back, elements
        // before nodes as in GiveBack, while the command's plane is still shown.
        const auto partialElements = elements.CreateMemento();
        const auto partialNodes = nodes.CreateMemento();
        elements.SetMemento(partialElements.get());
        nodes.RestoreMemento(partialNodes.get());
        if (switched) Show(elements, shown);
        throw;
    }
    if (elementSnapshot != nullptr) *elementSnapshot = elements.CreateMemento();
    nodeSnapshot = nodes.CreateMemento();
    if (switched) Show(elements, shown);
}

void GiveBack(ElementDB& elements, NodeDB& nodes, const ElementDBMemento* elementSnapshot,
              const NodeDBMemento* nodeSnapshot)
{
    if (elementSnapshot != nullptr) elements.SetMemento(elementSnapshot);
    if (nodeSnapshot != nullptr) nodes.RestoreMemento(nodeSnapshot);
}

DrawnMember PlaceDrawnLine(int planeType, float u1, float w1, float& u2, float& w2, float levelTolerance,
                           float plumbTolerance)
{
    if (planeType == ViewPlaneZX) return DrawnMember::Beam;
    if (planeType != ViewPlaneYZ && planeType != ViewPlaneXY) return DrawnMember::None;
    // Level is tested before plumb, so a line short enough for both is a beam. With w1 = 3.0, w2 =
    // 3.25 and a level tolerance of 0.5, the difference 0.25 passes and w2 becomes 3.0.
    if (std::fabs(w2 - w1) <= levelTolerance) {
        w2 = w1;
        return DrawnMember::Beam;
    }
    if (std::fabs(u2 - u1) <= plumbTolerance) {
        u2 = u1;
        return DrawnMember::Column;
    }
    return DrawnMember::Brace;
}

std::array<float, 6> DrawnLineEnds(int planeType, float u1, float w1, float u2, float w2, float c)
{
    switch (planeType) {
    // Here u runs along Z: c = 5 and (u1, w1) = (2, 3) give the first point (5, 3, 2).
    case ViewPlaneYZ: return {c, w1, u1, c, w2, u2};
    case ViewPlaneZX: return {u1, c, w1, u2, c, w2};
    default: return {u1, w1, c, u2, w2, c};
    }
}

void CurrentNodes(const NodeDB& store, std::vector<Node*>& nodes)
{
    const NodeLists current(store);
    for (Node*& n : nodes) n = current(n);
}

void CurrentNodesIn(const std::vector<Node*>& list, std::vector<Node*>& nodes)
{
    const std::unordered_set<const Node*> listed(list.begin(), list.end());
    for (Node*& n : nodes) n = Current(listed, list, n);
}

void CurrentPairs(const NodeDB& store, std::vector<std::pair<Node*, Node*>>& pairs)
{
    const NodeLists current(store);
    for (auto& [i, j] : pairs) {
        i = current(i);
        j = current(j);
    }
}

void CurrentLineElements(const ElementDB& store, std::vector<LineElement*>& elements)
{
    for (LineElement*& e : elements) {
        if (e == nullptr || store.Contains(e)) continue;
        LineElement* counterpart = nullptr;
        // The lists are tried in this order and the first match wins, whichever group the old
        // element was in.
        for (const std::vector<LineElement*>* list : {&store.beams, &store.columns, &store.braces}) {
            const auto it =
                std::find_if(list->begin(), list->end(), [e](const LineElement* f) { return SameEnds(e, f); });
            if (it != list->end()) {
                counterpart = *it;
                break;
            }
        }
        e = counterpart;
    }
}

void CurrentJointElements(const ElementDB& store, std::vector<JointElement*>& elements)
{
    const std::unordered_set<const JointElement*> listed(store.joints.begin(), store.joints.end());
    for (JointElement*& j : elements) {
        if (j == nullptr || listed.count(j) > 0) continue;
        const auto it = std::find_if(store.joints.begin(), store.joints.end(), [j](const JointElement* k) {
            return SamePlace(j->nodeI, k->nodeI) && SamePlace(j->nodeJ, k->nodeJ);
        });
        j = it != store.joints.end() ? *it : nullptr;
    }
}

void CurrentPanelElements(const ElementDB& store, std::vector<PanelElement*>& elements)
{
    const std::unordered_set<const PanelElement*> listed(store.panels.begin(), store.panels.end());
    for (PanelElement*& p : elements) {
        if (p == nullptr || listed.count(p) > 0) continue;
        const auto it = std::find_if(store.panels.begin(), store.panels.end(),
                                     [p](const PanelElement* q) { return SameCorners(p, q); });
        p = it != store.panels.end() ? *it : nullptr;
    }
}

}  // namespace EditSteps
