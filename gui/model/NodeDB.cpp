/*
 * Owns the nodes and files them three ways: in a primary or twin list, by name, and by in-plane
 * coordinates when they lie on the current view plane. AddNodeAt and AddTwinNodes search the plane
 * maps before making a node, so SetViewPlane has to have filled them for the plane in use.
 * Removing a node only unlists it; it stays owned until Clear, so a snapshot can give it back.
 * Edits gather in four change lists, which CreateMemento moves into a snapshot and RestoreMemento
 * reverses.
 */
#include "NodeDB.h"

#include "GridDB.h"
#include "InclinedPlane.h"
#include "base/PictureFormat.h"
#include "base/PlatformUi.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

void EraseAll(std::vector<Node*>& list, const Node* node)
{
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}

// Starts at 1 and rises with each store built and each Clear, so two models of one run do not
// share a number. RestoreMemento compares it to tell whether a snapshot's pointers still name
// living nodes.
std::uint64_t NewModel()
{
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

NodeDB* NodeDB::Instance()
{
    // Allocated once and not deleted here, so the pointer stays good until the process ends. The
    // constructor asks for the grid store, which therefore exists before this one.
    static NodeDB* store = new NodeDB();
    return store;
}

NodeDB::NodeDB() : gridStore(GridDB::Instance()), model_(NewModel()) {}

void NodeDB::Clear()
{
    // The next node made after a Clear is number 1 again, named N1.
    nodeCount = 0;
    primaryNodes.clear();
    twinNodes.clear();
    primaryByName_.clear();
    twinByName_.clear();
    // Every node of the model, in a list or only in snapshots, goes now; the snapshots of this
    // model become inert and the record of changes names no destroyed node. A node leaves its
    // constraint first, so that no constraint keeps a pointer to a destroyed node.
    for (const auto& node : owned_) node->ClearConstraint();
    // The node destructor calls the load cases it is registered with, so those have to be alive
    // still when this runs.
    owned_.clear();
    addedPrimary.clear();
    removedPrimary.clear();
    addedTwins.clear();
    removedTwins.clear();
    currentSnapshot = nullptr;
    resultNode = nullptr;
    lastFound = nullptr;
    model_ = NewModel();
    primaryMap1.clear();
    primaryMap2.clear();
    twinMap1.clear();
    twinMap2.clear();
    absoluteOutputNodes.clear();
    relativeOutputRequests.clear();
}

std::unique_ptr<NodeDB> NodeDB::TakeAside()
{
    // A fresh store with what Clear keeps of this one: the neighbours, the display switches, the
    // view plane, the number display, the tolerances, the load scales and the engine-output flags.
    std::unique_ptr<NodeDB> fresh(new NodeDB());
    // The new store starts with its own model number and empty lists; only settings are copied, no
    // node.
    fresh->gridStore = gridStore;
    fresh->display = display;
    fresh->found = found;
    fresh->viewPlaneType = viewPlaneType;
    fresh->gridLine = gridLine;
    fresh->planeCoordinate = planeCoordinate;
    fresh->largeThreshold = largeThreshold;
    fresh->smallThreshold = smallThreshold;
    fresh->smallFormat = smallFormat;
    fresh->largeFormat = largeFormat;
    fresh->plainFormat = plainFormat;
    fresh->inclinedTolerance = inclinedTolerance;
    fresh->planeTolerance = planeTolerance;
    fresh->duplicateTolerance = duplicateTolerance;
    fresh->pointTolerance = pointTolerance;
    fresh->bestDistance = bestDistance;
    fresh->largestForce = largestForce;
    fresh->largestMoment = largestMoment;
    fresh->forceScale = forceScale;
    fresh->momentScale = momentScale;
    fresh->absoluteOutputToEngine = absoluteOutputToEngine;
    fresh->relativeOutputToEngine = relativeOutputToEngine;
    // Swapping contents keeps this object at its address, so pointers from Instance stay valid.
    // The old nodes, with their model number, move into the returned store, and snapshots taken of
    // them are inert here until PutBack brings that number back.
    std::swap(*this, *fresh);
    return fresh;
}

// After the swap, aside holds what this store had in the meantime, and that can then go to Drop.
void NodeDB::PutBack(NodeDB& aside) { std::swap(*this, aside); }

// Clear takes the nodes out of their constraints first, which the node destructor does not do.
// Null is accepted.
void NodeDB::Drop(std::unique_ptr<NodeDB> aside)
{
    if (aside != nullptr) aside->Clear();
}

// The first value keys primaryMap1 and twinMap1, the second primaryMap2 and twinMap2. A node at
// (3, 4, 5) gives (4, 5) on plane type 0, (3, 5) on type 1 and (4, 3) on type 2. On an inclined
// plane the keys are v and u, so ComputePlaneCoordinates has to run before this.
std::pair<float, float> NodeDB::Keys(const Node& node) const
{
    switch (viewPlaneType) {
    case 0: return {node.y, node.z};
    case 1: return {node.x, node.z};
    case 2: return {node.y, node.x};
    default: return {node.v, node.u};
    }
}

// Counts first, so the number equals the new count. Removing a node does not lower the count, so
// its number is not reused here while a snapshot may still return it. The new node is owned but in
// no list until Enter is called.
Node* NodeDB::MakeNode(float x, float y, float z)
{
    ++nodeCount;
    owned_.push_back(std::make_unique<Node>(nodeCount, x, y, z));
    return owned_.back().get();
}

bool NodeDB::OnInclinedPlane(const Node& n) const
{
    const InclinedPlane* p = gridStore->currentInclinedPlane;
    if (p == nullptr) return false;
    // This is the distance to the plane as long as (a, b, c) has unit length. The box then limits
    // the infinite plane to its extent, edges included.
    const float distance = std::fabs(p->a * n.x + p->b * n.y + p->c * n.z + p->d);
    return distance < inclinedTolerance && n.x >= p->box[0] && n.x <= p->box[1] && n.y >= p->box[2] &&
           n.y <= p->box[3] && n.z >= p->box[4] && n.z <= p->box[5];
}

Node* NodeDB::NearestPrimaryNode(float x, float y, float z) const
{
    // Starting at the tolerance makes it the search radius: a node exactly that far away does not
    // match. Of two equally near nodes the earlier in the list wins, because the comparison is
    // strict.
    double best = duplicateTolerance;
    Node* match = nullptr;
    for (Node* n : primaryNodes) {
        const double dx = n->x - x, dy = n->y - y, dz = n->z - z;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d < best) {
            best = d;
            match = n;
        }
    }
    return match;
}

// Returns the node already at the point, with found set to true, or makes one and leaves found
// false. An existing node is not recorded as added, so undoing the edit does not take it away.
Node* NodeDB::AddNodeAt(float x, float y, float z)
{
    found = false;
    resultNode = nullptr;
    Node* match = nullptr;
    bool onPlane = false;
    if (viewPlaneType == 0 || viewPlaneType == 1 || viewPlaneType == 2) {
        // The coordinate along the plane's normal: x for Y-Z, y for Z-X, z for X-Y.
        const float across = viewPlaneType == 0 ? x : (viewPlaneType == 1 ? y : z);
        onPlane = std::fabs(across - planeCoordinate) < planeTolerance;
        if (onPlane) {
            // Same value as the first of Keys, so the map narrows the search and only the other
            // in-plane coordinate needs comparing. The loop runs to the end of the entry, so the
            // last node within tolerance is taken.
            const float first = viewPlaneType == 1 ? x : y;
            auto entry = primaryMap1.find(first);
            if (entry != primaryMap1.end()) {
                for (Node* n : entry->second) {
                    const float d = viewPlaneType == 2 ? std::fabs(x - n->x) : std::fabs(z - n->z);
                    if (d < duplicateTolerance) match = n;
                }
            }
        } else {
            // A point off the shown plane (a division point of a member elsewhere): the plane's
            // maps do not hold it, and a node with the same in-plane keys on the shown plane is
            // not the node there.
            match = NearestPrimaryNode(x, y, z);
        }
    } else if (viewPlaneType == 4) {
        // No coordinate keys the point on an inclined plane: the nearest primary node within
        // the duplicate tolerance is the node there.
        match = NearestPrimaryNode(x, y, z);
    } else {
        // Without a known plane type nothing is made; callers get null, with resultNode null as
        // well.
        return nullptr;
    }
    if (match != nullptr) {
        found = true;
        resultNode = match;
        return match;
    }
    Node* node = MakeNode(x, y, z);
    if (viewPlaneType == 4) {
        const InclinedPlane* p = gridStore->currentInclinedPlane;
        if (p != nullptr && OnInclinedPlane(*node)) {
            // The v axis goes in as the first axis and the u axis as the second, which is how v
            // comes to be measured along vAxis. Both have to be computed before filing, as they
            // are the map keys.
            node->ComputePlaneCoordinates(p->origin, p->vAxis, p->uAxis);
            primaryMap1[node->v].push_back(node);
            primaryMap2[node->u].push_back(node);
        }
    } else if (onPlane) {
        // A node off the shown plane skips this and is only listed; it enters the maps when a
        // plane through it is filled.
        const auto keys = Keys(*node);
        primaryMap1[keys.first].push_back(node);
        primaryMap2[keys.second].push_back(node);
    }
    Enter(primaryNodes, node);
    // Recorded so that the next snapshot can take the node out again on undo.
    addedPrimary.push_back(node);
    resultNode = node;
    return node;
}

// Makes, for each given node, a second node at the same place that follows it in the DOFs not
// freed, or reuses the one already filed there. Null entries are skipped. The return value is the
// twin of the last non-null node, and found tells only about the last entry of the list.
Node* NodeDB::AddTwinNodes(std::vector<Node*> nodes)
{
    if (viewPlaneType != 0 && viewPlaneType != 1 && viewPlaneType != 2 && viewPlaneType != 4) return nullptr;
    const InclinedPlane* plane = viewPlaneType == 4 ? gridStore->currentInclinedPlane : nullptr;
    if (viewPlaneType == 4 && plane == nullptr) return nullptr;
    Node* result = nullptr;
    for (Node* n : nodes) {
        found = false;
        if (n == nullptr) continue;
        if (plane != nullptr) n->ComputePlaneCoordinates(plane->origin, plane->vAxis, plane->uAxis);
        const auto keys = Keys(*n);
        Node* twin = nullptr;
        auto entry = twinMap1.find(keys.first);
        if (entry != twinMap1.end()) {
            for (Node* t : entry->second)
                if (Keys(*t).second == keys.second) twin = t;
        }
        if (twin != nullptr) {
            found = true;
            result = twin;
            continue;
        }
        twin = MakeNode(n->x, n->y, n->z);
        twin->primary = 0;
        // The freed rotation: RX on Y-Z, RY on Z-X, RZ on X-Y; on an inclined plane each
        // rotation whose plane coefficient is not negligible.
        bool freed[6] = {false, false, false, false, false, false};
        if (viewPlaneType == 0) freed[3] = true;
        if (viewPlaneType == 1) freed[4] = true;
        if (viewPlaneType == 2) freed[5] = true;
        if (plane != nullptr) {
            freed[3] = std::fabs(plane->a) > 1e-5F;
            freed[4] = std::fabs(plane->b) > 1e-5F;
            freed[5] = std::fabs(plane->c) > 1e-5F;
        }
        for (std::size_t dof = 0; dof < 6; ++dof) {
            // On Z-X the twin of N5 gets RY free with an empty link name, and its other five DOFs
            // marked identical to N5.
            twin->dofFlags[dof] = freed[dof] ? Node::kFree : Node::kIdenticalTo;
            twin->linkedNodeNames[dof] = freed[dof] ? std::string() : n->name;
        }
        // Keys reads v and u of the twin when later calls search the map; left at zero they would
        // not match the node's keys.
        if (plane != nullptr) twin->ComputePlaneCoordinates(plane->origin, plane->vAxis, plane->uAxis);
        twinMap1[keys.first].push_back(twin);
        twinMap2[keys.second].push_back(twin);
        Enter(twinNodes, twin);
        addedTwins.push_back(twin);
        result = twin;
    }
    resultNode = result;
    return result;
}

// Walks the four maps by pointer instead of looking up the node's keys, so a node whose
// coordinates changed after filing is still taken out. Emptied entries go too, and erase returns
// the next position, which keeps the loop valid.
void NodeDB::Unfile(const Node* node)
{
    for (auto* map : {&primaryMap1, &primaryMap2, &twinMap1, &twinMap2}) {
        for (auto entry = map->begin(); entry != map->end();) {
            EraseAll(entry->second, node);
            entry = entry->second.empty() ? map->erase(entry) : std::next(entry);
        }
    }
}

// Has to run again after a node moves or comes back to a list. Unfiling first means that repeated
// calls do not file the node twice.
void NodeDB::FileIfOnPlane(Node* node)
{
    Unfile(node);
    if (viewPlaneType == ViewPlaneInclined) {
        const InclinedPlane* p = gridStore->currentInclinedPlane;
        if (p == nullptr || !OnInclinedPlane(*node)) return;
        node->ComputePlaneCoordinates(p->origin, p->vAxis, p->uAxis);
        if (node->primary != 0) {
            primaryMap1[node->v].push_back(node);
            primaryMap2[node->u].push_back(node);
            return;
        }
        // A twin belongs to the plane only if it is free in each rotation whose coefficient is not
        // negligible. With coefficients (0, 0.6, 0.8), RY and RZ have to be free while RX may have
        // any flag.
        const float coefficients[3] = {p->a, p->b, p->c};
        for (std::size_t r = 0; r < 3; ++r)
            if (!(std::fabs(coefficients[r]) < inclinedTolerance || node->dofFlags[3 + r] == 0)) return;
        twinMap1[node->v].push_back(node);
        twinMap2[node->u].push_back(node);
        return;
    }
    if (viewPlaneType != ViewPlaneYZ && viewPlaneType != ViewPlaneZX && viewPlaneType != ViewPlaneXY) return;
    const float across = viewPlaneType == ViewPlaneYZ ? node->x : (viewPlaneType == ViewPlaneZX ? node->y : node->z);
    // Written as a negated comparison, so a coordinate that is not a number counts as off the
    // plane.
    if (!(std::fabs(across - planeCoordinate) < planeTolerance)) return;
    // A twin goes back where AddTwinNodes filed it, so that it is found again there.
    const auto keys = Keys(*node);
    (node->primary != 0 ? primaryMap1 : twinMap1)[keys.first].push_back(node);
    (node->primary != 0 ? primaryMap2 : twinMap2)[keys.second].push_back(node);
}

// A node in use is passed over without a message, so callers detach elements and the constraint
// first. The node is not destroyed, since the record of removals, and later a snapshot, points at
// it.
void NodeDB::RemoveNode(Node* node)
{
    if (node == nullptr || !node->IsFree()) return;
    node->ClearConstraint();
    removedPrimary.push_back(node);
    Leave(primaryNodes, node);
    Unfile(node);
}

void NodeDB::RemoveNodes(const std::vector<Node*>& nodes)
{
    for (Node* n : nodes) RemoveNode(n);
}

// The twin list's counterpart of RemoveNode: it is recorded apart so that undo returns the node to
// the right list.
void NodeDB::RemoveSecondaryNode(Node* node)
{
    if (node == nullptr || !node->IsFree()) return;
    removedTwins.push_back(node);
    Leave(twinNodes, node);
    Unfile(node);
}

void NodeDB::RemoveSecondaryNodes(const std::vector<Node*>& nodes)
{
    for (Node* n : nodes) RemoveSecondaryNode(n);
}

// The name and the primary flag have to be final before the call, because Enter files by them. The
// node is not recorded as added, the count does not change and the plane maps are not touched.
Node* NodeDB::AdoptNode(std::unique_ptr<Node> node)
{
    Node* n = node.get();
    owned_.push_back(std::move(node));
    Enter(n->primary != 0 ? primaryNodes : twinNodes, n);
    return n;
}

// The nodes stay as they are; only the record is dropped, so no later snapshot will undo these
// changes.
void NodeDB::DiscardChanges()
{
    addedPrimary.clear();
    removedPrimary.clear();
    addedTwins.clear();
    removedTwins.clear();
}

// Searches the primary list alone and remembers the outcome, so lastFound becomes null after a
// miss.
Node* NodeDB::FindNode(const std::string& name)
{
    lastFound = FindNodeInFirstList(name);
    return lastFound;
}

Node* NodeDB::FindNodeInFirstList(const std::string& name) const { return Look(name, true); }

Node* NodeDB::FindNodeInSecondList(const std::string& name) const { return Look(name, false); }

NodeDB::NameIndex& NodeDB::IndexOf(const std::vector<Node*>& list)
{
    // The list is recognised by its address, so only the store's own two lists may be passed; a
    // copy of the twins would be taken for the primary list.
    return &list == &twinNodes ? twinByName_ : primaryByName_;
}

// Appending to both keeps nodes of one name in list order, so Look returns the earliest of them.
void NodeDB::Enter(std::vector<Node*>& list, Node* node)
{
    list.push_back(node);
    IndexOf(list)[node->name].push_back(node);
}

void NodeDB::Leave(std::vector<Node*>& list, Node* node)
{
    EraseAll(list, node);
    NameIndex& index = IndexOf(list);
    auto entry = index.find(node->name);
    if (entry == index.end()) return;
    EraseAll(entry->second, node);
    // An empty entry may not stay, because Look reads the front of whatever entry it finds.
    if (entry->second.empty()) index.erase(entry);
}

void NodeDB::Rebuild(NameIndex& index, const std::vector<Node*>& list)
{
    index.clear();
    for (Node* n : list) index[n->name].push_back(n);
}

Node* NodeDB::Look(const std::string& name, bool primaryList) const
{
    // The index can be rebuilt from this const method. Only a hit whose first node no longer bears
    // the name triggers that; a name without an entry returns null at once, which is why
    // ReindexNames is there for use after names were set directly.
    NameIndex& index = primaryList ? primaryByName_ : twinByName_;
    auto entry = index.find(name);
    if (entry == index.end()) return nullptr;
    if (!Format::SameName(entry->second.front()->name, name)) {
        // A node was renamed without the store: file every node under its name again.
        Rebuild(index, primaryList ? primaryNodes : twinNodes);
        entry = index.find(name);
        if (entry == index.end()) return nullptr;
    }
    return entry->second.front();
}

// Does not check whether the name is taken; IsNewNodeName answers that beforehand.
void NodeDB::RenameNode(Node* node, const std::string& name)
{
    if (node == nullptr || node->name == name) return;
    const bool inPrimary = std::find(primaryNodes.begin(), primaryNodes.end(), node) != primaryNodes.end();
    const bool inTwins = !inPrimary && std::find(twinNodes.begin(), twinNodes.end(), node) != twinNodes.end();
    if (!inPrimary && !inTwins) {
        // Not in a list (removed, kept by a snapshot): filed under its new name when it returns.
        node->name = name;
        return;
    }
    std::vector<Node*>& list = inPrimary ? primaryNodes : twinNodes;
    NameIndex& index = IndexOf(list);
    // The old entry is found through the current name, so this has to happen before the name is
    // overwritten.
    auto old = index.find(node->name);
    if (old != index.end()) {
        EraseAll(old->second, node);
        if (old->second.empty()) index.erase(old);
    }
    node->name = name;
    // Nodes of one name stand in list order, so the renamed node takes its place among them.
    std::vector<Node*>& same = index[name];
    same.clear();
    for (Node* n : list)
        if (Format::SameName(n->name, name)) same.push_back(n);
}

void NodeDB::ReindexNames()
{
    Rebuild(primaryByName_, primaryNodes);
    Rebuild(twinByName_, twinNodes);
}

// The result follows the order of the map's keys and leaves out empty and unknown names, so it can
// be shorter than the input and its positions need not match the keys.
std::vector<Node*> NodeDB::CollectNodes(const std::map<int, std::string>& names)
{
    std::vector<Node*> result;
    for (const auto& entry : names) {
        if (entry.second.empty()) continue;
        if (Node* n = FindNode(entry.second)) result.push_back(n);
    }
    return result;
}

bool NodeDB::IsNewNodeName(const std::string& name) const
{
    // Only an unusable name brings up the message; a name already taken in either list returns
    // false silently.
    if (name.empty() || name == "Undefined!") {
        PlatformUi::Current().ShowMessage("Invalid Tag!");
        return false;
    }
    return FindNodeInFirstList(name) == nullptr && FindNodeInSecondList(name) == nullptr;
}

// Looks within 0.01, whatever the store's tolerances. Primary nodes are searched first and the
// comparison is strict, so a node wins over its twin at the same place. Without a match
// bestDistance stays 0.01.
Node* NodeDB::FindNodeNear(float x, float y, float z)
{
    bestDistance = 0.01;
    Node* result = nullptr;
    for (const std::vector<Node*>* list : {&primaryNodes, &twinNodes}) {
        for (Node* n : *list) {
            const double dx = static_cast<double>(n->x) - x;
            const double dy = static_cast<double>(n->y) - y;
            const double dz = static_cast<double>(n->z) - z;
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d < bestDistance) {
                bestDistance = d;
                result = n;
            }
        }
    }
    return result;
}

std::vector<Node*> NodeDB::CollectNodesAtLevel(float level) const
{
    std::vector<Node*> result;
    for (Node* n : primaryNodes)
        if (std::fabs(n->y - level) < planeTolerance) result.push_back(n);
    return result;
}

// The caller gets a copy, so it may remove nodes from the store while walking the result.
std::vector<Node*> NodeDB::GetPrimaryNodes()
{
    scratch_ = primaryNodes;
    return scratch_;
}

std::vector<Node*> NodeDB::GetTwinNodes()
{
    scratch_ = twinNodes;
    return scratch_;
}

std::vector<Node*> NodeDB::GetPlanePrimaryNodes()
{
    scratch_.clear();
    // A filed node stands once in each of the two primary maps, so one map is enough to list the
    // plane's nodes; they come ordered by the first key.
    for (const auto& entry : primaryMap1) scratch_.insert(scratch_.end(), entry.second.begin(), entry.second.end());
    return scratch_;
}

std::vector<Node*> NodeDB::GetPlaneTwinNodes()
{
    scratch_.clear();
    for (const auto& entry : twinMap1) scratch_.insert(scratch_.end(), entry.second.begin(), entry.second.end());
    return scratch_;
}

void NodeDB::SetViewPlane(ViewPlaneType type, int line)
{
    primaryMap1.clear();
    primaryMap2.clear();
    // The type has to be set before filling, because Keys and the fill methods read it.
    viewPlaneType = type;
    gridLine = line;
    if (type == 4)
        FillInclinedPlane();
    else
        FillAxisPlane();
}

void NodeDB::FillAxisPlane()
{
    primaryMap1.clear();
    primaryMap2.clear();
    twinMap1.clear();
    twinMap2.clear();
    if (viewPlaneType != 0 && viewPlaneType != 1 && viewPlaneType != 2) return;
    // Kept in the store because AddNodeAt and FileIfOnPlane test later points against the same
    // coordinate. If the grid line moves, the plane has to be filled again.
    planeCoordinate = gridStore->GetPlaneCoordinate(viewPlaneType, gridLine);
    for (Node* n : primaryNodes) {
        const float across = viewPlaneType == 0 ? n->x : (viewPlaneType == 1 ? n->y : n->z);
        if (std::fabs(across - planeCoordinate) < planeTolerance) {
            const auto keys = Keys(*n);
            primaryMap1[keys.first].push_back(n);
            primaryMap2[keys.second].push_back(n);
        }
    }
}

void NodeDB::FillInclinedPlane()
{
    // Set before the loops because OnInclinedPlane uses it; a plane tolerance of 0.02 makes it
    // 0.01.
    inclinedTolerance = 0.5F * planeTolerance;
    primaryMap1.clear();
    primaryMap2.clear();
    twinMap1.clear();
    twinMap2.clear();
    const InclinedPlane* p = gridStore->currentInclinedPlane;
    if (p == nullptr) return;
    for (Node* n : primaryNodes) {
        if (!OnInclinedPlane(*n)) continue;
        n->ComputePlaneCoordinates(p->origin, p->vAxis, p->uAxis);
        primaryMap1[n->v].push_back(n);
        primaryMap2[n->u].push_back(n);
    }
    const float coefficients[3] = {p->a, p->b, p->c};
    for (Node* n : twinNodes) {
        if (!OnInclinedPlane(*n)) continue;
        n->ComputePlaneCoordinates(p->origin, p->vAxis, p->uAxis);
        // The same test for twins as in FileIfOnPlane; the two have to agree, or a twin would come
        // and go depending on which one filed it.
        bool fits = true;
        for (std::size_t r = 0; r < 3; ++r)
            if (!(std::fabs(coefficients[r]) < inclinedTolerance || n->dofFlags[3 + r] == 0)) fits = false;
        if (!fits) continue;
        twinMap1[n->v].push_back(n);
        twinMap2[n->u].push_back(n);
    }
}

// Moves u and v onto node coordinates closer than pointTolerance and returns true only if both
// moved onto one. With a tolerance of 0.1 and a node at u = 5, v = 3, the point (5.04, 2.97)
// becomes (5, 3). The point (6, 2.97) returns false but leaves v at 3, so callers that need the
// original point keep a copy.
bool NodeDB::SnapToNode(float& u, float& v) const
{
    const float t = pointTolerance;
    bool snappedU = false, snappedV = false;
    if (viewPlaneType == 0 || viewPlaneType == 2) {
        // On these planes the map key is y, the vertical coordinate, so v is tested once per entry
        // and u only against nodes at that height.
        for (const auto& entry : primaryMap1) {
            if (!(std::fabs(entry.first - v) < t)) continue;
            v = entry.first;
            snappedV = true;
            for (Node* n : entry.second) {
                const float h = viewPlaneType == 0 ? n->z : n->x;
                if (std::fabs(h - u) < t) {
                    u = h;
                    snappedU = true;
                }
            }
        }
    } else if (viewPlaneType == 1) {
        // Here the two coordinates snap independently, so u may come from one node and v from
        // another.
        for (const auto& entry : primaryMap1) {
            for (Node* n : entry.second) {
                if (std::fabs(n->x - u) < t) {
                    u = n->x;
                    snappedU = true;
                }
                if (std::fabs(n->z - v) < t) {
                    v = n->z;
                    snappedV = true;
                }
            }
        }
    } else {
        return false;
    }
    return snappedU && snappedV;
}

// Finds the nearest node in each quadrant around the point, in the order low-low, low-high,
// high-high, high-low of (h, w). Around (2, 2) the corners come as (0, 0), (0, 4), (4, 4), (4, 0).
// The result has four nodes or is empty.
std::vector<Node*> NodeDB::FindSurroundingNodes(float u, float v) const
{
    if (viewPlaneType != 0 && viewPlaneType != 1 && viewPlaneType != 2) return {};
    Node* best[4] = {nullptr, nullptr, nullptr, nullptr};
    double bestD[4] = {1e20, 1e20, 1e20, 1e20};
    for (const auto& entry : primaryMap1) {
        for (Node* n : entry.second) {
            const float h = viewPlaneType == 0 ? n->z : n->x;
            const float w = viewPlaneType == 1 ? n->z : n->y;
            // The comparisons are strict, so a node in line with the point in either direction
            // belongs to no quadrant and is skipped.
            int quadrant = -1;
            if (h < u && w < v)
                quadrant = 0;
            else if (h < u && w > v)
                quadrant = 1;
            else if (h > u && w > v)
                quadrant = 2;
            else if (h > u && w < v)
                quadrant = 3;
            if (quadrant < 0) continue;
            const double dh = static_cast<double>(h) - u, dw = static_cast<double>(w) - v;
            const double d = std::sqrt(dh * dh + dw * dw);
            if (d < bestD[quadrant]) {
                bestD[quadrant] = d;
                best[quadrant] = n;
            }
        }
    }
    for (Node* n : best)
        if (n == nullptr) return {};
    return {best[0], best[1], best[2], best[3]};
}

std::string NodeDB::FormatNumber(float value) const
{
    const float m = std::fabs(value);
    // Zero is handled first, since it would otherwise count as smaller than the small threshold.
    if (m == 0.0F) return "0.";
    if (m < smallThreshold) return FormatPicture(value, smallFormat);
    if (m > largeThreshold) return FormatPicture(value, largeFormat);
    // Only the plain picture is trimmed; the small and large forms are returned as formatted.
    return CutTrailingZeros(FormatPicture(value, plainFormat));
}

// Turns 2.500 into 2.5 and 3.000 into "3." with its point kept. Text without a point is returned
// whole, so 100 does not become 1.
std::string NodeDB::CutTrailingZeros(const std::string& text)
{
    if (text.find('.') == std::string::npos) return text;
    std::string result = text;
    while (!result.empty() && result.back() == '0') result.pop_back();
    return result;
}

bool NodeDB::ComputeMaxNodalLoads(const std::string& caseName)
{
    double force = 0.0, moment = 0.0;
    for (const std::vector<Node*>* list : {&primaryNodes, &twinNodes}) {
        for (Node* n : *list) {
            // The case stays selected in each node afterwards, so later reads of currentLoads see
            // this case.
            n->SelectLoadCase(caseName);
            force = std::max(force, n->GetMaxForce());
            moment = std::max(moment, n->GetMaxMoment());
        }
    }
    largestForce = force;
    largestMoment = moment;
    if (force == 0.0 && moment == 0.0) return false;
    const double length = gridStore->scale;
    // Chosen so that the largest force times the scale equals 50 times the grid scale: with a grid
    // scale of 2 and a force of 200 it is 0.5. A zero maximum skips the division and leaves the
    // former scale.
    if (force != 0.0) forceScale = static_cast<float>(length * 50.0 / force);
    if (moment != 0.0) momentScale = static_cast<float>(length * 50.0 / moment);
    return true;
}

// Gives the same value to the six displacement components and shifts the display position by it; 0
// puts the drawn nodes back on their model positions.
void NodeDB::SetAllDisplacements(int value)
{
    const auto v = static_cast<float>(value);
    for (const std::vector<Node*>* list : {&primaryNodes, &twinNodes}) {
        for (Node* n : *list) {
            n->displacement.fill(v);
            n->displayX = n->x + v;
            n->displayY = n->y + v;
            n->displayZ = n->z + v;
        }
    }
}

void NodeDB::ClearResultValues()
{
    for (Node* n : primaryNodes) n->resultValues.clear();
    for (Node* n : twinNodes) n->resultValues.clear();
}

void NodeDB::RemoveLoadCaseFromNodes(const std::string& caseName)
{
    // Erases the load entries by name only; the nodes' registration with the load case is not
    // touched here.
    for (Node* n : primaryNodes) n->RemoveNodalLoadByName(caseName);
}

// Hands over the changes since the last snapshot or discard. They are copied before the lists are
// emptied, so a change belongs to one snapshot only. The caller owns the result; currentSnapshot
// merely points at it.
std::unique_ptr<NodeDBMemento> NodeDB::CreateMemento()
{
    auto memento = std::make_unique<NodeDBMemento>();
    memento->addedPrimary = addedPrimary;
    memento->removedPrimary = removedPrimary;
    memento->addedTwins = addedTwins;
    memento->removedTwins = removedTwins;
    memento->model = model_;
    DiscardChanges();
    currentSnapshot = memento.get();
    return memento;
}

// Works by putting removed nodes back and unlisting added ones. None of this enters the change
// lists, so an undo is not itself recorded as an edit.
void NodeDB::RestoreMemento(const NodeDBMemento* memento)
{
    // A snapshot of an earlier model names nodes that Clear destroyed.
    if (memento == nullptr || memento->model != model_) return;
    // A node already back in its list (a snapshot given back twice) is not listed twice.
    auto giveBack = [this](std::vector<Node*>& list, Node* n) {
        if (std::find(list.begin(), list.end(), n) != list.end()) return;
        Enter(list, n);
        FileIfOnPlane(n);
    };
    // An added node that something made outside the undone edit still uses (a floor area, an
    // element) stays: taking it out would leave that user on a node the model no longer has.
    auto inUse = [](const Node* n) { return !n->IsFree() || !n->areas.empty(); };
    // Removed nodes return before added ones leave. A free node that the edit both made and
    // removed is thus listed briefly and taken out again, ending absent as it was before the edit.
    for (Node* n : memento->removedPrimary) giveBack(primaryNodes, n);
    for (Node* n : memento->addedPrimary) {
        if (inUse(n)) continue;
        // Unlisted only, not destroyed, so the snapshot's pointer to the node stays valid.
        Leave(primaryNodes, n);
        Unfile(n);
    }
    // Twins follow the same order for the same reason, with their own list and index.
    for (Node* n : memento->removedTwins) giveBack(twinNodes, n);
    for (Node* n : memento->addedTwins) {
        if (inUse(n)) continue;
        Leave(twinNodes, n);
        Unfile(n);
    }
}
