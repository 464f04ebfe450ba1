// The element store's creation operations: line elements drawn in a view plane with their
// duplicate checks, elements filed by member type, areas, panels and joint elements.
#include "AREA.h"
#include "ElementDB.h"
#include "GridDB.h"
#include "InclinedPlane.h"
#include "JointElement.h"
#include "LineElement.h"
#include "Node.h"
#include "PanelElement.h"
#include "base/PlatformUi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// The same two end points in either direction, compared in two coordinates (indices into x, y, z).
bool SameEnds(const LineElement* e, const std::array<float, 6>& p, int a, int b)
{
    // Coordinates are compared as exact floats, without a tolerance, so two ends match only when
    // they hold identical values.
    const std::array<float, 3> i{e->nodeI->x, e->nodeI->y, e->nodeI->z};
    const std::array<float, 3> j{e->nodeJ->x, e->nodeJ->y, e->nodeJ->z};
    // p holds the first end in places 0 to 2 and the second in 3 to 5, so 3 + a is the same axis
    // at the other end.
    const bool forward = i[a] == p[a] && i[b] == p[b] && j[a] == p[3 + a] && j[b] == p[3 + b];
    const bool backward = j[a] == p[a] && j[b] == p[b] && i[a] == p[3 + a] && i[b] == p[3 + b];
    return forward || backward;
}

float Coord(const Node* n, int axis) { return axis == 0 ? n->x : axis == 1 ? n->y : n->z; }

}  // namespace

// True when a and b both lie in the closed span between c and d, whichever of c and d is larger. A
// product is zero or negative when c and d stand on opposite sides of the tested value or touch
// it. With a = 2, b = 4, c = 0, d = 5 the products are -6 and -4, so true; with a = 0, b = 10 the
// second is 50, so false.
bool ElementDB::IsWithinSpan(float a, float b, float c, float d)
{
    return (c - a) * (d - a) <= 0.0F && (c - b) * (d - b) <= 0.0F;
}

// Works in two stages: the plane maps give a cheap list of candidates, then each candidate still
// in the store is tested by its coordinates. A hit shows the user a message, and the caller makes
// nothing when this returns true.
bool ElementDB::FindsDuplicate(int kind, Group group, int t, const std::array<float, 6>& p)
{
    // Candidates: the map entries under the new element's end coordinates (all entries for
    // braces). A drawn element enters its map under its second end's coordinate and a refilled
    // map keys it by node I, so an element not parallel to the key axis (a plan beam along Z)
    // stands under either end: both entries are searched, or a redrawn duplicate would pass.
    std::vector<LineElement*> candidates;
    auto entry = [&candidates](const LineMap& map, float key1, float key2) {
        for (const float key : {key1, key2}) {
            const auto it = map.find(key);
            if (it != map.end()) candidates.insert(candidates.end(), it->second.begin(), it->second.end());
            // Equal keys name the same map entry, so the second pass would only list it again.
            if (key1 == key2) break;
        }
    };
    const float x1 = p[0], y1 = p[1], z1 = p[2], x2 = p[3], y2 = p[4], z2 = p[5];
    std::string message;
    if (group == kBeams) {
        // The key axis here must agree with the one Generate files beams under: z in the ZX plane,
        // y in the YZ and XY planes. If the two part, duplicates are looked for in the wrong
        // entry.
        if (t == ViewPlaneZX)
            entry(beamMap, z1, z2);
        else
            entry(beamMap, y1, y2);
        message = " Duplication Beam ";
    } else if (group == kColumns) {
        if (t == ViewPlaneYZ)
            entry(columnMap, z1, z2);
        else
            entry(columnMap, x1, x2);
        // A column drawn in the ZX plane is listed among the beams by Generate, and the message
        // names it accordingly.
        message = t == ViewPlaneZX ? " Duplication Beam " : " Duplication Column ";
    } else {
        for (const auto& [key, list] : braceMap) candidates.insert(candidates.end(), list.begin(), list.end());
        message = " Duplication Brace ";
    }
    // The existing element supplies a and b and the new one c and d, so this asks whether the
    // existing element lies within the new one along the axis, not the reverse.
    auto span = [&p](const LineElement* e, int axis) {
        return IsWithinSpan(Coord(e->nodeI, axis), Coord(e->nodeJ, axis), p[axis], p[3 + axis]);
    };
    // An element can stand under both searched keys. Sorting by pointer brings the repeats
    // together for unique, so one duplicate is not reported twice.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    bool found = false;
    for (const LineElement* e : candidates) {
        // The maps keep removed elements until the plane is set again; those are no duplicates.
        if (!Contains(e)) continue;
        bool duplicate = false;
        if (group == kBeams) {
            // In the YZ plane the candidates already share a y key, which leaves only the run
            // along z to test. A beam-column in the ZX plane can run in any direction, so there
            // both ends are compared in x and z.
            if (t == ViewPlaneYZ)
                duplicate = span(e, 2);
            else if (t == ViewPlaneZX && kind == kBeamColumn)
                duplicate = SameEnds(e, p, 0, 2);
            else
                duplicate = span(e, 0);
        } else if (group == kColumns) {
            duplicate = span(e, t == ViewPlaneZX ? 2 : 1);
        } else {
            // A brace slopes, so a span along one axis would not identify it; both in-plane
            // coordinates of both ends must agree, in either direction.
            duplicate = t == ViewPlaneYZ   ? SameEnds(e, p, 2, 1)
                        : t == ViewPlaneZX ? SameEnds(e, p, 2, 0)
                                           : SameEnds(e, p, 0, 1);
        }
        if (!duplicate) continue;
        PlatformUi::Current().ShowMessage(message);
        found = true;
        if (kind == kTruss) break;  // trusses stop at the first duplicate
    }
    return found;
}

// Common path of the functions that draw a line element: refuse duplicates and unsupported planes,
// make the element, take ownership, then enter it in its group list, the edit record and the plane
// map. Null means no element was made, but the view plane type has been set and the line record
// emptied by then.
LineElement* ElementDB::Generate(int kind, Group group, int t, float x1, float y1, float z1, float x2, float y2,
                                 float z2)
{
    viewPlaneType = t;
    EmptyLineRecord();
    const std::array<float, 6> p{x1, y1, z1, x2, y2, z2};
    // Only the axis planes get a duplicate check. Elsewhere braces of each kind are accepted,
    // while beams and columns must be beam-columns in the inclined plane.
    if (IsAxisPlane(t)) {
        if (FindsDuplicate(kind, group, t, p)) return nullptr;
    } else if (!(group == kBraces || (kind == kBeamColumn && t == ViewPlaneInclined))) {
        return nullptr;
    }
    std::unique_ptr<LineElement> made;
    try {
        made = std::make_unique<LineElement>(static_cast<ElementType>(kind), x1, y1, z1, x2, y2, z2);
    } catch (const MissingEndNode&) {
        return nullptr;  // the node store gave no end node: nothing is made
    }
    LineElement* e = Own(std::move(made));
    // A column drawn in a plan goes into the beam list but is recorded as an added column.
    Append(group == kColumns && t == ViewPlaneZX ? kBeams : group, e);
    Added(group).push_back(e);
    // Braces keep this z key. The key comes from the second end: a beam drawn in the XY plane from
    // (0, 3, 0) to (6, 3, 0) is filed under y = 3, where FindsDuplicate finds it when the same
    // beam is drawn backwards.
    float key = z2;
    if (group == kBeams) {
        key = (t == ViewPlaneYZ || t == ViewPlaneXY) ? y2 : z2;
        beamMap[key].push_back(e);
        lastBeam = e;
    } else if (group == kColumns) {
        key = t == ViewPlaneYZ ? z2 : x2;
        columnMap[key].push_back(e);
        lastColumn = e;
    } else {
        braceMap[key].push_back(e);
        lastBrace = e;
    }
    return e;
}

// This and the eight functions after it differ only in the element kind and the group they hand to
// Generate.
LineElement* ElementDB::AddBeam(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kBeamColumn, kBeams, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddColumn(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kBeamColumn, kColumns, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddBrace(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kBeamColumn, kBraces, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddTrussBeam(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kTruss, kBeams, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddTrussColumn(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kTruss, kColumns, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddTrussBrace(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kTruss, kBraces, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddDamperBeam(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kDamper, kBeams, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddDamperColumn(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kDamper, kColumns, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::AddDamperBrace(int t, float x1, float y1, float z1, float x2, float y2, float z2)
{
    return Generate(kDamper, kBraces, t, x1, y1, z1, x2, y2, z2);
}

LineElement* ElementDB::FileByMemberType(std::unique_ptr<LineElement> element)
{
    // Checked before ownership is taken, so a refused element is destroyed with the pointer and
    // never reaches the lists.
    if (!element || element->nodeI == nullptr || element->nodeJ == nullptr) return nullptr;
    LineElement* e = Own(std::move(element));
    const std::string type = e->GetMemberType();
    // The braces are the catch-all: a member type other than exactly COLUMN or BEAM lands there.
    const Group group = type == "COLUMN" ? kColumns : type == "BEAM" ? kBeams : kBraces;
    Append(group, e);
    // Added to the record without emptying it first, so a caller can file several elements as one
    // edit.
    Added(group).push_back(e);
    if (group == kColumns)
        InsertColumnInPlaneMap(e);
    else if (group == kBeams)
        InsertBeamInPlaneMap(e);
    else
        InsertBraceInPlaneMap(e);
    return e;
}

LineElement* ElementDB::AddLineElementByMemberType(std::unique_ptr<LineElement> element)
{
    // A single added element is an edit of its own, so what an earlier operation recorded for line
    // elements must go first.
    EmptyLineRecord();
    return FileByMemberType(std::move(element));
}

// Puts four nodes in order around their outline in x and z, rewriting the caller's vector. It
// starts at the node with the smallest x and sorts the others by their slope from it; as none lies
// to its left, rising slope means rising angle. For (0,0), (4,3), (4,0), (0,3) the slopes are
// 0.75, 0 and 1e10, giving (0,0), (4,0), (4,3), (0,3).
void ElementDB::OrderHorizontalQuad(std::vector<Node*>& nodes)
{
    if (nodes.size() != 4) return;
    std::size_t first = 0;
    for (std::size_t k = 1; k < 4; ++k)
        if (nodes[k]->x < nodes[first]->x) first = k;
    const Node* c1 = nodes[first];
    std::vector<std::pair<double, Node*>> others;
    for (std::size_t k = 0; k < 4; ++k) {
        if (k == first) continue;
        const double dx = static_cast<double>(nodes[k]->x) - c1->x;
        const double dz = static_cast<double>(nodes[k]->z) - c1->z;
        double slope = 0.0;
        // A node straight above or below the start in z would divide by almost zero, so a huge
        // slope of the right sign sorts it last or first. A node at the same place gets 0.
        if (std::fabs(dx) <= 1e-10)
            slope = dz > 0 ? 1e10 : dz < 0 ? -1e10 : 0.0;
        else
            slope = dz / dx;
        others.emplace_back(slope, nodes[k]);
    }
    std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nodes = {nodes[first], others[0].second, others[1].second, others[2].second};
}

namespace {

// Corners 1 to 4 of four nodes by their quadrant about the mean of their (u, v): 1 (-,-),
// 2 (+,-), 3 (+,+), 4 (-,+). False when a node is in no quadrant or two share one.
bool CornerOrder(const std::vector<Node*>& nodes, const std::array<std::array<float, 2>, 4>& uv,
                 std::array<Node*, 4>& corners)
{
    float cu = 0.0F, cv = 0.0F;
    for (const auto& p : uv) {
        cu += p[0];
        cv += p[1];
    }
    cu /= 4.0F;
    cv /= 4.0F;
    // Null marks a quadrant as still free, which the test for two nodes in one quadrant relies on.
    corners = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const float u = uv[k][0], v = uv[k][1];
        int corner = -1;
        // The comparisons are strict, so a node level with the mean belongs to no quadrant. The
        // diamond (0,1), (1,0), (2,1), (1,2) has its mean at (1,1) and is refused at its first
        // node.
        if (u < cu && v < cv)
            corner = 0;
        else if (u > cu && v < cv)
            corner = 1;
        else if (u > cu && v > cv)
            corner = 2;
        else if (u < cu && v > cv)
            corner = 3;
        if (corner < 0 || corners[corner] != nullptr) return false;
        corners[corner] = nodes[k];
    }
    return true;
}

// The two in-plane coordinates of a node: type 0 (z, y), type 1 (z, x), type 2 (x, y), type 4
// the node's inclined-plane coordinates.
std::array<float, 2> InPlane(const Node* n, int t)
{
    switch (t) {
    case ViewPlaneYZ: return {n->z, n->y};
    case ViewPlaneZX: return {n->z, n->x};
    case ViewPlaneXY: return {n->x, n->y};
    // u and v are read as the node holds them; nothing is computed here, so they must already fit
    // the current inclined plane.
    default: return {n->u, n->v};
    }
}

bool FourNodes(const std::vector<Node*>& nodes)
{
    // Callers test this before reading coordinates, since the ordering functions dereference each
    // node.
    return nodes.size() == 4 && std::none_of(nodes.begin(), nodes.end(), [](const Node* n) { return n == nullptr; });
}

}  // namespace

AREA* ElementDB::AddArea(int t, std::vector<Node*>& nodes)
{
    if (!IsAxisPlane(t) && t != ViewPlaneInclined) return nullptr;
    std::array<Node*, 4> corners{};
    bool ordered = FourNodes(nodes);
    // The ZX plane orders by slope instead of quadrant, so it also takes shapes such as a diamond
    // that CornerOrder refuses. The caller's vector comes back reordered.
    if (ordered && t == ViewPlaneZX) {
        OrderHorizontalQuad(nodes);
        std::copy(nodes.begin(), nodes.end(), corners.begin());
    } else if (ordered) {
        std::array<std::array<float, 2>, 4> uv{};
        for (std::size_t k = 0; k < 4; ++k) uv[k] = InPlane(nodes[k], t);
        ordered = CornerOrder(nodes, uv, corners);
    }
    if (!ordered) {
        PlatformUi::Current().ShowMessage("AREA is lack");
        return nullptr;
    }
    float mx = 0.0F, my = 0.0F, mz = 0.0F;
    for (const Node* n : corners) {
        mx += n->x / 4.0F;
        my += n->y / 4.0F;
        mz += n->z / 4.0F;
    }
    auto area = std::make_unique<AREA>(corners[0], corners[1], corners[2], corners[3]);
    float key = mx;
    switch (t) {
    case ViewPlaneYZ:
        // The coordinate across the plane is taken from one node rather than the mean, which keeps
        // rounding of the sum out of it.
        area->centre = {nodes[0]->x, my, mz};
        // Areas in the YZ plane are filed under their mean z, those in the other planes under
        // their mean x.
        key = mz;
        break;
    case ViewPlaneZX: area->centre = {mx, corners[0]->y, mz}; break;
    case ViewPlaneXY: area->centre = {mx, my, nodes[0]->z}; break;
    default: area->centre = {mx, my, mz}; break;
    }
    AREA* a = area.get();
    // ownedAreas_ holds the only owning pointer; the list, the edit record and the plane map below
    // merely borrow it.
    ownedAreas_.push_back(std::move(area));
    areas.push_back(a);
    areasAdded.push_back(a);
    areaMap[key].push_back(a);
    return a;
}

PanelElement* ElementDB::AddPanelElement(int t, std::vector<Node*> nodes)
{
    // Emptied before the checks, so a refused panel leaves an empty panel record instead of the
    // previous operation's.
    panelsAdded.clear();
    panelsRemoved.clear();
    if (!IsAxisPlane(t)) return nullptr;
    std::array<Node*, 4> corners{};
    bool ordered = FourNodes(nodes);
    if (ordered) {
        std::array<std::array<float, 2>, 4> uv{};
        for (std::size_t k = 0; k < 4; ++k) uv[k] = InPlane(nodes[k], t);
        // Unlike areas, panels go by quadrant in the ZX plane too, and since the nodes are passed
        // by value the caller's order stays as it was.
        ordered = CornerOrder(nodes, uv, corners);
    }
    if (!ordered) {
        PlatformUi::Current().ShowMessage("Panel is lack");
        return nullptr;
    }
    std::unique_ptr<PanelElement> made;
    try {
        made = std::make_unique<PanelElement>(static_cast<ViewPlaneType>(viewPlaneType), corners[0], corners[1],
                                              corners[2], corners[3]);
    } catch (const std::exception&) {
        return nullptr;  // no panel number left: nothing is made
    }
    float mx = 0.0F, my = 0.0F, mz = 0.0F;
    for (const Node* n : corners) {
        mx += n->x / 4.0F;
        my += n->y / 4.0F;
        mz += n->z / 4.0F;
    }
    // The mean in the plane, the coordinate across it from the first node.
    std::array<float, 3> centre{mx, my, mz};
    if (t == ViewPlaneYZ)
        centre[0] = nodes[0]->x;
    else if (t == ViewPlaneZX)
        centre[1] = nodes[0]->y;
    else
        centre[2] = nodes[0]->z;
    made->SetCentroid(centre);
    PanelElement* p = Keep(std::move(made));
    lastPanel = p;
    panelMap[t == ViewPlaneYZ ? mz : mx].push_back(p);
    panels.push_back(p);
    panelsAdded.push_back(p);
    return p;
}

void ElementDB::AddJointElements(const std::vector<std::pair<Node*, Node*>>& pairs)
{
    jointsAdded.clear();
    jointsRemoved.clear();
    // Null unless the grid store is showing an inclined plane; joints then keep the orientation
    // point their constructor gave them.
    const InclinedPlane* plane =
        gridStore->viewPlaneType == ViewPlaneInclined ? gridStore->currentInclinedPlane : nullptr;
    for (const auto& [i, j] : pairs) {
        std::unique_ptr<JointElement> made;
        try {
            made = std::make_unique<JointElement>(i, j);
        } catch (const std::exception&) {
            // The remaining pairs are still tried, so the call can make fewer joints than it was
            // given pairs.
            continue;  // a missing node or no joint number left: this pair makes nothing
        }
        // The point is node i shifted by the plane's three values: i at (1, 2, 3) with a, b, c of
        // 0, 0, 1 gives (1, 2, 4).
        if (plane != nullptr) made->orientationPoint = {i->x + plane->a, i->y + plane->b, i->z + plane->c};
        JointElement* joint = Keep(std::move(made));
        joints.push_back(joint);
        jointsAdded.push_back(joint);
    }
    // The new joints were not entered in jointMap one by one; the plane maps are emptied and
    // filled again from the store, by the routine that suits the current plane type.
    ClearViewPlaneMaps();
    if (viewPlaneType == ViewPlaneInclined)
        FillInclinedPlaneLists();
    else
        FillAxisPlaneLists();
}
