/*
 * Ties a four-corner panel to its nodes, its property set and two groups, works out its drawing
 * geometry and writes its record lines. The links are two-sided: the panel points at its partners
 * and they list the panel, so changes go through the attach, set and clear methods, and the
 * destructor undoes them all. Geometry is stored, not computed on demand. The constructor fills
 * only the 3-D diagonal markers; ComputeEdgeDirections must run before the centroid is projected,
 * and again after a corner moves.
 */
#include "PanelElement.h"

#include "AbsGroup.h"
#include "InclinedPlane.h"
#include "Node.h"
#include "base/ModelText.h"
#include "records/MaterialFlyweight.h"
#include "records/PanelElementProperties.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

const float PanelElement::kDiagonalFraction = 0.1F;
std::int32_t PanelElement::panelCount = 0;

void PanelElement::ResetCounter() { panelCount = 0; }

bool PanelElement::NumberFromName(const std::string& elementName, std::int32_t& numberOut)
{
    return NumberAfterLetter(elementName, 'P', numberOut);
}

// The next panel built takes the count plus one: after names P2 and P7 the count is 7 and the new
// panel is P8.
void PanelElement::SetCountFromNames(const std::vector<std::string>& names) { panelCount = HighestNumber(names, 'P'); }

namespace {

using Point3f = PanelElement::Point3f;
using Point2f = PanelElement::Point2f;

Point3f PositionOf(const Node& n) { return {n.x, n.y, n.z}; }

Point3f DisplayPositionOf(const Node& n) { return {n.displayX, n.displayY, n.displayZ}; }

Point2f PlanePositionOf(const Node& n) { return {n.u, n.v}; }

// a + (b - a) f, coordinate by coordinate.
template <std::size_t N>
std::array<float, N> Between(const std::array<float, N>& a, const std::array<float, N>& b, float f)
{
    std::array<float, N> r{};
    for (std::size_t k = 0; k < N; ++k) r[k] = a[k] + (b[k] - a[k]) * f;
    return r;
}

// The four diagonal markers of corners p: 1-3 and 2-4 near, then 1-3 and 2-4 far.
template <std::size_t N>
std::array<std::array<float, N>, 4> DiagonalMarkers(const std::array<std::array<float, N>, 4>& p, float f)
{
    // The far markers use 1 - f on the same diagonal: for corners at 0 and 10 and f = 0.1 the
    // markers fall at 1 and 9.
    return {Between(p[0], p[2], f), Between(p[1], p[3], f), Between(p[0], p[2], 1.0F - f),
            Between(p[1], p[3], 1.0F - f)};
}

// Takes the dot product of the offset from origin with each axis. The axes are not normalised
// here, so the results are true distances only for unit axes.
Point2f Project(const Point3f& p, const Point3f& origin, const Point3f& axis1, const Point3f& axis2)
{
    const float dx = p[0] - origin[0];
    const float dy = p[1] - origin[1];
    const float dz = p[2] - origin[2];
    return {dx * axis1[0] + dy * axis1[1] + dz * axis1[2], dx * axis2[0] + dy * axis2[1] + dz * axis2[2]};
}

}  // namespace

PanelElement::PanelElement(const ViewPlaneType& plane, Node* node1, Node* node2, Node* node3, Node* node4)
{
    // Both checks come before the panel is attached or counted. A throw therefore uses up no
    // number and leaves no node listing a panel that was never built, since the destructor does
    // not run for it.
    if (node1 == nullptr || node2 == nullptr || node3 == nullptr || node4 == nullptr)
        throw MissingEndNode("panel element without a corner node");
    if (panelCount == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("panel element: no panel number left");
    planeType = plane;
    nodes = {node1, node2, node3, node4};
    AttachToNodes();
    outputResponse = false;
    ++panelCount;
    panelNumber = panelCount;
    number = panelCount;
    name = "P" + std::to_string(panelCount);
    kind = kPanel;
    ComputeDiagonalMarkers();
}

PanelElement::~PanelElement() { DetachAll(); }

void PanelElement::AttachToNodes()
{
    // Detaching first lets the method be called again without adding the panel on top of its
    // earlier entries. The loop below needs all four corners to be non-null, which the constructor
    // ensures.
    DetachFromNodes();
    for (Node* n : nodes) n->AddPanelElement(this);
    if (properties != nullptr) {
        properties->DetachElement(this);
        properties->AttachElement(this);
    }
}

// Leaves the property set's list but keeps the pointer, with which AttachToNodes can join the set
// again. Node and group links stay as they are.
void PanelElement::ReleaseAll()
{
    if (properties != nullptr) properties->DetachElement(this);
}

void PanelElement::DetachFromNodes()
{
    for (Node* n : nodes)
        if (n != nullptr) n->RemovePanelElement(this);
}

// Swaps in a node that stands at exactly the same x, y and z as a corner; there is no tolerance.
// Nothing happens if a corner already bears the node's name, and only the first match is replaced.
// Since the place is unchanged, the 3-D markers remain valid.
void PanelElement::ReplaceNode(Node* node)
{
    if (node == nullptr) return;
    for (const Node* corner : nodes)
        if (corner->name == node->name) return;
    for (Node*& corner : nodes) {
        if (corner->x == node->x && corner->y == node->y && corner->z == node->z) {
            corner->RemovePanelElement(this);
            corner = node;
            node->AddPanelElement(this);
            return;
        }
    }
}

void PanelElement::SetPanelElementProperties(PanelElementProperties* set)
{
    // missingProperties is the name AllLines writes while no set is attached. A real set makes it
    // obsolete; a null one leaves it to be saved.
    if (set != nullptr) missingProperties.clear();
    JoinSlot(properties, set, this, &PanelElementProperties::AttachElement, &PanelElementProperties::DetachElement);
}

void PanelElement::ClearPanelElementProperties()
{
    LeaveSlot(properties, this, &PanelElementProperties::DetachElement);
}

void PanelElement::SetForceGroup(AbsGroup* group)
{
    JoinSlot(forceGroup, group, this, &AbsGroup::AddPanelElement, &AbsGroup::RemovePanelElement);
}

void PanelElement::ClearForceGroup() { LeaveSlot(forceGroup, this, &AbsGroup::RemovePanelElement); }

void PanelElement::SetEnergyGroup(AbsGroup* group)
{
    JoinSlot(energyGroup, group, this, &AbsGroup::AddPanelElement, &AbsGroup::RemovePanelElement);
}

void PanelElement::ClearEnergyGroup() { LeaveSlot(energyGroup, this, &AbsGroup::RemovePanelElement); }

// Run by the destructor so that no node, set or group keeps a pointer to a dead panel. The linked
// objects must still exist at that point, because each is called.
void PanelElement::DetachAll()
{
    DetachFromNodes();
    ClearPanelElementProperties();
    ClearForceGroup();
    ClearEnergyGroup();
}

float PanelElement::GetHeight() const
{
    const float y1 = nodes[0]->y;
    const float y2 = nodes[1]->y;
    const float y3 = nodes[2]->y;
    const float y4 = nodes[3]->y;
    // Compares the mean heights of edges 1-2 and 3-4. If the numbering starts on an upright edge
    // these agree, and edges 2-3 and 4-1 are used instead: corner heights 0, 3, 3, 0 give 1.5 -
    // 1.5 = 0 first, then 3 - 0 = 3.
    const float h = std::fabs((y1 + y2) / 2.0F - (y3 + y4) / 2.0F);
    if (h < 1e-6) return std::fabs((y2 + y3) / 2.0F - (y4 + y1) / 2.0F);
    return h;
}

// Zero is final here: no branch changes a flag that is already 0. With the flag at 0.5, a value of
// -0.3 or 0 sets it to 0.01, while -0.8 exceeds it in size and sets it to 0. Positive values leave
// it alone.
void PanelElement::UpdateHingeFlag(const float* value)
{
    if (value == nullptr) return;
    const float v = *value;
    if (v == 0.0F) {
        if (hingeIndicator != 0.0F) hingeIndicator = 0.01F;
    } else if (v < 0.0F) {
        if (std::fabs(v) > std::fabs(hingeIndicator)) hingeIndicator = 0.0F;
        if (hingeIndicator != 0.0F) hingeIndicator = 0.01F;
    }
}

void PanelElement::ComputeDiagonalMarkers()
{
    const std::array<Point3f, 4> p = {PositionOf(*nodes[0]), PositionOf(*nodes[1]), PositionOf(*nodes[2]),
                                      PositionOf(*nodes[3])};
    diagonalMarkers = DiagonalMarkers(p, kDiagonalFraction);
}

void PanelElement::ComputePlaneDiagonalMarkers()
{
    const std::array<Point2f, 4> p = {PlanePositionOf(*nodes[0]), PlanePositionOf(*nodes[1]),
                                      PlanePositionOf(*nodes[2]), PlanePositionOf(*nodes[3])};
    planeDiagonalMarkers = DiagonalMarkers(p, kDiagonalFraction);
}

void PanelElement::ComputeEdgeDirections()
{
    const std::array<Point3f, 4> p = {PositionOf(*nodes[0]), PositionOf(*nodes[1]), PositionOf(*nodes[2]),
                                      PositionOf(*nodes[3])};
    for (std::size_t k = 0; k < 3; ++k) centroid[k] = (p[0][k] + p[1][k] + p[2][k] + p[3][k]) * 0.25F;
    // Each direction runs from the centroid to the middle of an edge, scaled to length 1. For a
    // square (0,0), (2,0), (2,2), (0,2) the centroid is (1,1), edge 0 has its middle at (1,0), and
    // its direction is (0,-1).
    for (std::size_t e = 0; e < 4; ++e) {
        const Point3f& a = p[e];
        const Point3f& b = p[(e + 1) % 4];
        Point3f d{};
        for (std::size_t k = 0; k < 3; ++k) d[k] = (a[k] + b[k]) * 0.5F - centroid[k];
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // A zero (or non-finite) length has no direction; keep the vector at zero, not NaN.
        if (length > 0.0F && std::isfinite(length))
            for (float& c : d) c /= length;
        else
            d = {};
        edgeDirections[e] = d;
    }
    // Corner k lies between edge k-1 (ending at it) and edge k (starting at it).
    const auto sum = [](const Point3f& a, const Point3f& b) { return Point3f{a[0] + b[0], a[1] + b[1], a[2] + b[2]}; };
    // The sums are not scaled back to length 1: in that square corner 0 gets (0,-1) + (-1,0) =
    // (-1,-1).
    cornerDirections = {sum(edgeDirections[0], edgeDirections[3]), sum(edgeDirections[0], edgeDirections[1]),
                        sum(edgeDirections[1], edgeDirections[2]), sum(edgeDirections[3], edgeDirections[2])};
}

void PanelElement::ProjectCentroid(const Point3f& origin, const Point3f& axis1, const Point3f& axis2)
{
    // Reads the centroid stored by ComputeEdgeDirections, so that must have run for the present
    // corner places.
    planeCentroid = Project(centroid, origin, axis1, axis2);
}

void PanelElement::ProjectCorners(const Point3f& origin, const Point3f& axis1, const Point3f& axis2)
{
    for (std::size_t k = 0; k < 4; ++k) planeCorners[k] = Project(DisplayPositionOf(*nodes[k]), origin, axis1, axis2);
}

// Works from the nodes' u and v, which must already hold their coordinates in the plane being
// drawn.
void PanelElement::UpdateInclinedDrawingPoints() { ComputePlaneDiagonalMarkers(); }

void PanelElement::UpdateInclinedCentre(const InclinedPlane& plane)
{
    ProjectCentroid(plane.origin, plane.uAxis, plane.vAxis);
}

std::string PanelElement::AllLines() const
{
    using ModelText::Name;
    using ModelText::Number;
    std::string corners = Name(name) + " ";
    for (const Node* corner : nodes) corners += Name(corner->name) + " ";
    const std::string tail = std::string(outputResponse ? "1" : "0") + " " +
                             (energyGroup != nullptr ? Name(energyGroup->name) : "0") + "  " +
                             (forceGroup != nullptr ? Name(forceGroup->name) : "0") + "  ";
    std::string lines = "Element  Panel  " + corners;
    // Without a set, two placeholders fill the material and thickness fields, so the fields after
    // them keep their positions. A set without a material still writes its thickness.
    if (properties == nullptr) {
        lines += "!MATERIAL  !THICKNESS  ";
    } else {
        const MaterialFlyweight* material = properties->GetMaterial();
        lines += material != nullptr ? Name(material->GetTag()) + " " : std::string("!MATERIAL  ");
        lines += Number(properties->thickness) + "  ";
    }
    lines += tail;
    lines += ModelText::EndOfLine;
    // Only this second line names the property set; the engine line carries the material and
    // thickness taken from it.
    lines += "GUI_Element  Panel  " + corners +
             (properties != nullptr        ? Name(properties->GetTag())
              : !missingProperties.empty() ? Name(missingProperties)
                                           : std::string("!PEP")) +
             "  " + tail;
    lines += ModelText::EndOfLine;
    return lines;
}

std::ostream& PanelElement::Write(std::ostream& out) const
{
    // A panel with no record from a file writes its computed lines; otherwise SavedLines is given
    // them to settle what is written.
    return out << (recordAsRead.empty() ? AllLines() : SavedLines(AllLines()));
}

// Compares against the same AllLines text as Write, so the two must go on using one source.
bool PanelElement::WritesEngineLine() const { return recordAsRead.empty() || !WritesRecordOnly(AllLines()); }
