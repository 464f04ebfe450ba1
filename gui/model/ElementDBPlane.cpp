// The element store's view plane: which elements lie in the plane last set, grouped in maps
// keyed by one coordinate, and the tests whether an element or node lies in it.
#include "AREA.h"
#include "ElementDB.h"
#include "GridDB.h"
#include "InclinedPlane.h"
#include "JointElement.h"
#include "LineElement.h"
#include "Node.h"
#include "NodeDB.h"
#include "PanelElement.h"

#include <cmath>

namespace {

// The coordinate across an axis plane: X for type 0, Y for type 1, Z for type 2.
float Across(const Node* n, int planeType)
{
    // Every type other than YZ and ZX yields Z, the inclined one included, so callers have to rule
    // that one out first, as OnAxisPlane and FillAxisPlaneLists do with IsAxisPlane.
    switch (planeType) {
    case ViewPlaneYZ: return n->x;
    case ViewPlaneZX: return n->y;
    default: return n->z;
    }
}

float Across(const std::array<float, 3>& p, int planeType)
{
    return planeType == ViewPlaneYZ ? p[0] : planeType == ViewPlaneZX ? p[1] : p[2];
}

}  // namespace

// Rebuilds the maps from scratch for the new plane. A type that is neither an axis plane nor the
// inclined one leaves them empty, since FillAxisPlaneLists returns at once for it.
void ElementDB::SetViewPlane(int planeType, int gridLine)
{
    nodeStore->SetViewPlane(static_cast<ViewPlaneType>(planeType), gridLine);
    // The fills only append, so without this the elements of the previous plane would stay listed.
    ClearViewPlaneMaps();
    // Type and grid line must both be set before the fill: FillAxisPlaneLists derives
    // planeCoordinate from them through GetViewPlaneCoordinate, and OnAxisPlane reads the type.
    viewPlaneType = planeType;
    gridLineNumber = gridLine;
    if (planeType == ViewPlaneInclined)
        FillInclinedPlaneLists();
    else
        FillAxisPlaneLists();
}

float ElementDB::GetViewPlaneCoordinate()
{
    return gridStore->GetPlaneCoordinate(static_cast<ViewPlaneType>(viewPlaneType), gridLineNumber);
}

void ElementDB::ClearViewPlaneMaps()
{
    beamMap.clear();
    columnMap.clear();
    braceMap.clear();
    panelMap.clear();
    jointMap.clear();
    areaMap.clear();
}

// Compares with the planeCoordinate kept by the last axis fill and does not ask the grid again.
// The node must not be null; the type test comes first, so in an inclined plane the node is not
// read at all.
bool ElementDB::OnAxisPlane(const Node* node) const
{
    return IsAxisPlane(viewPlaneType) && std::fabs(Across(node, viewPlaneType) - planeCoordinate) < axisTolerance;
}

bool ElementDB::OnInclinedPlane(const Node* node, float tolerance) const
{
    const InclinedPlane* plane = gridStore->currentInclinedPlane;
    if (plane == nullptr || node == nullptr) return false;
    // This is a true distance only while (a, b, c) has length 1. With a = 0.6, b = 0.8, c = 0, d =
    // -5 the node (3, 4, 0) gives 1.8 + 3.2 - 5 = 0 and lies in the plane. The sum is taken in
    // double because large terms cancel here.
    const double d = static_cast<double>(plane->a) * node->x + static_cast<double>(plane->b) * node->y +
                     static_cast<double>(plane->c) * node->z + plane->d;
    const auto& box = plane->box;
    // The tolerance applies to the distance only; the box limits are inclusive but exact, so a
    // node just outside the box is rejected even when it lies exactly in the plane.
    return std::fabs(d) < tolerance && node->x >= box[0] && node->x <= box[1] && node->y >= box[2] &&
           node->y <= box[3] && node->z >= box[4] && node->z <= box[5];
}

void ElementDB::FillAxisPlaneLists()
{
    const int t = viewPlaneType;
    if (!IsAxisPlane(t)) return;
    // Must come before the first OnAxisPlane call. StraddlesViewPlane and the Insert...InPlaneMap
    // methods also rely on this value afterwards.
    planeCoordinate = GetViewPlaneCoordinate();
    auto inPlane = [this](const LineElement* e) { return OnAxisPlane(e->nodeI) && OnAxisPlane(e->nodeJ); };
    // Keys of the beams, columns and braces by plane type.
    for (LineElement* e : beams) {
        if (!inPlane(e)) continue;
        const float key = t == ViewPlaneZX ? e->nodeI->z : e->nodeI->y;
        beamMap[key].push_back(e);
    }
    if (t != ViewPlaneZX) {
        for (LineElement* e : columns)
            if (inPlane(e)) columnMap[t == ViewPlaneYZ ? e->nodeI->z : e->nodeI->x].push_back(e);
        for (LineElement* e : braces)
            if (inPlane(e)) braceMap[e->nodeI->x].push_back(e);
    }
    for (JointElement* j : joints)
        if (OnAxisPlane(j->nodeI)) jointMap[t == ViewPlaneYZ ? j->nodeI->z : j->nodeI->x].push_back(j);
    for (PanelElement* p : panels) {
        // The centroid alone is not enough: a panel spanning X = 0 to 6 has its centroid at X = 3
        // and would be listed in the YZ plane at X = 3 although it only crosses it. The panel's
        // own plane type rules that out.
        if (p->planeType != t || std::fabs(Across(p->centroid, t) - planeCoordinate) >= axisTolerance) continue;
        panelMap[t == ViewPlaneYZ ? p->centroid[2] : p->centroid[0]].push_back(p);
    }
    // Areas are listed in ZX planes only; in the other planes, the inclined one included, areaMap
    // stays empty.
    if (t == ViewPlaneZX) {
        for (AREA* a : areas)
            if (std::fabs(a->centre[1] - planeCoordinate) < axisTolerance) areaMap[a->centre[0]].push_back(a);
    }
}

void ElementDB::FillInclinedPlaneLists()
{
    // Set ahead of the null return because IsNodeInViewPlane uses this member later as well.
    inclinedTolerance = axisTolerance / 2.0F;
    const InclinedPlane* plane = gridStore->currentInclinedPlane;
    if (plane == nullptr) return;
    const float ti = inclinedTolerance;
    auto inPlane = [this, ti](const LineElement* e) {
        return OnInclinedPlane(e->nodeI, ti) && OnInclinedPlane(e->nodeJ, ti);
    };
    for (LineElement* e : beams) {
        if (!inPlane(e)) continue;
        e->ComputePlaneEndPoints();
        beamMap[e->nodeI->v].push_back(e);
    }
    for (LineElement* e : columns) {
        if (!inPlane(e)) continue;
        e->ComputePlaneEndPoints();
        columnMap[e->nodeI->u].push_back(e);
    }
    for (LineElement* e : braces) {
        if (!inPlane(e)) continue;
        e->ComputePlaneEndPoints();
        braceMap[e->nodeI->u].push_back(e);
    }
    // Joints take another test than the line elements: the node needs only the full axisTolerance
    // and may lie outside the box, but the orientation point must be the node moved by the plane's
    // (a, b, c), each coordinate within the half tolerance. For (0.6, 0.8, 0) and a node at (3, 4,
    // 0) that point is (3.6, 4.8, 0).
    for (JointElement* j : joints) {
        const Node* n = j->nodeI;
        const double d = static_cast<double>(plane->a) * n->x + static_cast<double>(plane->b) * n->y +
                         static_cast<double>(plane->c) * n->z + plane->d;
        if (std::fabs(d) >= axisTolerance) continue;
        const std::array<float, 3> expected{n->x + plane->a, n->y + plane->b, n->z + plane->c};
        bool oriented = true;
        for (int k = 0; k < 3; ++k) oriented = oriented && std::fabs(j->orientationPoint[k] - expected[k]) < ti;
        if (oriented) jointMap[n->u].push_back(j);
    }
    for (PanelElement* p : panels) {
        bool all = true;
        // OnInclinedPlane answers false for null, so a panel with a null node is passed over.
        for (const Node* n : p->nodes) all = all && OnInclinedPlane(n, ti);
        if (!all) continue;
        p->UpdateInclinedDrawingPoints();
        p->UpdateInclinedCentre(*plane);
        // The key only orders the panels of the map: the centre's first in-plane coordinate.
        panelMap[p->planeCentroid[0]].push_back(p);
    }
}

// Returns beams, then columns, then braces. The vector is a copy of the pointers, so it stays
// usable when a later SetViewPlane clears the maps.
std::vector<LineElement*> ElementDB::GetViewPlaneLineElements() const
{
    std::vector<LineElement*> found;
    for (const LineMap* map : {&beamMap, &columnMap, &braceMap})
        for (const auto& [key, list] : *map) found.insert(found.end(), list.begin(), list.end());
    return found;
}

std::vector<JointElement*> ElementDB::GetViewPlaneJointElements() const
{
    std::vector<JointElement*> found;
    for (const auto& [key, list] : jointMap) found.insert(found.end(), list.begin(), list.end());
    return found;
}

std::vector<PanelElement*> ElementDB::GetViewPlanePanelElements() const
{
    std::vector<PanelElement*> found;
    for (const auto& [key, list] : panelMap) found.insert(found.end(), list.begin(), list.end());
    return found;
}

// Tests the coordinates, not the maps, so it also answers for nodes of elements that no fill has
// listed. It does depend on the planeCoordinate or inclinedTolerance that the last fill stored.
bool ElementDB::IsNodeInViewPlane(const Node* node) const
{
    if (node == nullptr) return false;
    if (IsAxisPlane(viewPlaneType)) return OnAxisPlane(node);
    if (viewPlaneType == ViewPlaneInclined) return OnInclinedPlane(node, inclinedTolerance);
    return false;
}

bool ElementDB::IsLineElementInViewPlane(const LineElement* element) const
{
    return element != nullptr && IsNodeInViewPlane(element->nodeI) && IsNodeInViewPlane(element->nodeJ);
}

bool ElementDB::IsJointElementInViewPlane(const JointElement* element) const
{
    return element != nullptr && IsAxisPlane(viewPlaneType) && OnAxisPlane(element->nodeI);
}

// Needs every node in the plane, whereas the axis fill goes by the panel's plane type and
// centroid.
bool ElementDB::IsPanelElementInViewPlane(const PanelElement* element) const
{
    if (element == nullptr) return false;
    for (const Node* n : element->nodes)
        if (!IsNodeInViewPlane(n)) return false;
    return true;
}

bool ElementDB::IsAreaInViewPlane(const AREA* area) const
{
    if (area == nullptr) return false;
    for (const Node* n : area->corners)
        if (!IsNodeInViewPlane(n)) return false;
    return true;
}

bool ElementDB::StraddlesViewPlane(float p, float q) const
{
    // The product is negative when p and q lie on opposite sides and zero when one lies on the
    // plane; the 0.01 also admits values close to it on one side. For a plane at 5, the pair 4 and
    // 6 gives -1 and passes, 5.05 and 5.1 gives 0.005 and passes, 6 and 7 gives 2 and fails.
    return (p - planeCoordinate) * (q - planeCoordinate) <= 0.01F;
}

// Adds one column under the key FillAxisPlaneLists would use, without a refill. It does not look
// for an existing entry, so a column already listed would appear twice. In ZX and inclined planes
// nothing is added.
void ElementDB::InsertColumnInPlaneMap(LineElement* e)
{
    if (e == nullptr || !OnAxisPlane(e->nodeI) || !OnAxisPlane(e->nodeJ)) return;
    if (viewPlaneType == ViewPlaneYZ)
        columnMap[e->nodeI->z].push_back(e);
    else if (viewPlaneType == ViewPlaneXY)
        columnMap[e->nodeI->x].push_back(e);
}

void ElementDB::InsertBeamInPlaneMap(LineElement* e)
{
    if (e == nullptr || !OnAxisPlane(e->nodeI) || !OnAxisPlane(e->nodeJ)) return;
    if (viewPlaneType == ViewPlaneZX) {
        if (std::fabs(e->nodeI->x - e->nodeJ->x) < axisTolerance)
            columnMap[e->nodeI->x].push_back(e);
        else
            beamMap[e->nodeI->z].push_back(e);
    } else {
        beamMap[e->nodeI->y].push_back(e);
    }
}

void ElementDB::InsertBraceInPlaneMap(LineElement* e)
{
    // The null test must stay in front, as the nodes are read through the element. In an inclined
    // plane OnAxisPlane is false for each node, so braceMap keeps what the last fill put there.
    if (e == nullptr || !OnAxisPlane(e->nodeI) || !OnAxisPlane(e->nodeJ)) return;
    braceMap[e->nodeI->x].push_back(e);
}
