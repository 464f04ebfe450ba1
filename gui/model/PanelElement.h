#pragma once

#include "AbsElement.h"
#include "LineElement.h"  // MissingEndNode
#include "ViewPlaneType.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class Node;
class AbsGroup;
class InclinedPlane;
class PanelElementProperties;

// A four-node panel (kind 4) lying in one axis plane (its plane type). Corners 1 to 4 keep the
// order given to the constructor; 1-3 and 2-4 are the diagonals.
//
// Drawing geometry (points are X, Y, Z with Y up; in-plane points are the two coordinates of the
// current inclined view plane):
// - centroid: the mean of the four node positions; the creator sets it after construction
//   (SetCentroid), ComputeEdgeDirections recomputes it;
// - diagonal markers: on 1-3 and 2-4 at the fraction kDiagonalFraction from node 1, resp. node 2,
//   then on 1-3 and 2-4 at 1 - kDiagonalFraction;
// - edge directions: unit vectors from the centroid to the middles of edges 1-2, 2-3, 3-4, 4-1;
//   corner directions: for corners 1 to 4 the sums of the two adjacent edge directions;
// - in-plane centroid, diagonal markers and corners for the plane views.
//
// The panel does not own its nodes, property set or groups. It lists itself with its nodes, its
// property set and its groups (observer lists); a property set that lists a panel cannot leave
// its store. Deleting a panel from the element store detaches it from its nodes and leaves its
// property set's list of users (ReleaseAll), so the set may then be removed; the panel keeps the
// set and its groups for undo, and AttachToNodes, which undo calls, registers it with the kept
// set again. The destructor runs DetachAll, so destroying a panel never leaves a pointer to it
// behind; its nodes, set and groups must still exist at that moment (the element store is
// emptied before the node store; stored property sets live as long as the process).
//
// Panels are named "P" followed by the process-wide panel count, incremented at every
// construction; the element store sets the count from the names in use before a save.
class PanelElement : public AbsElement {
public:
    using Point3f = std::array<float, 3>;
    using Point2f = std::array<float, 2>;

    // Where the near diagonal markers stand along each diagonal (the far ones at 1 - this).
    static const float kDiagonalFraction;

    // The process-wide count of panels made (the number of the last one).
    static std::int32_t panelCount;
    // Model reset: the next panel is P1.
    static void ResetCounter();
    // The number n of a name "P" followed by the decimal number n; false for any other name.
    static bool NumberFromName(const std::string& elementName, std::int32_t& numberOut);
    // Sets the count to the highest number among the names "P" + number, 0 when there is none.
    static void SetCountFromNames(const std::vector<std::string>& names);

    // Registers with the four nodes, takes the next panel number and computes the diagonal
    // markers. MissingEndNode for a null node (nothing registered or counted then);
    // std::overflow_error when the panel count is at its 32-bit limit.
    PanelElement(const ViewPlaneType& plane, Node* node1, Node* node2, Node* node3, Node* node4);
    ~PanelElement() override;

    // Removes the panel from its four nodes' lists, then adds it to node 1, 2, 3, 4: a panel is
    // never listed twice by a node through repeated attaching. A panel put back by undo holds
    // the property set it had; it is listed by that set again (once).
    void AttachToNodes();
    void DetachFromNodes();
    // Puts the node in place of the corner at exactly its position (the first of 1 to 4 that
    // matches); nothing for null, for a node named like one of the corners, or for no match.
    void ReplaceNode(Node* node);

    // Leaves the previous property set, then keeps the given one and registers with it (null:
    // none). Setting the same set again leaves the panel listed once by it.
    void SetPanelElementProperties(PanelElementProperties* set);
    // Leaves the property set's list of users and forgets the set.
    void ClearPanelElementProperties();

    // Leave the previous group, then join the given one (null: no group).
    void SetForceGroup(AbsGroup* group);
    void ClearForceGroup();
    void SetEnergyGroup(AbsGroup* group);
    void ClearEnergyGroup();

    // Detaches from the nodes, the property set and both groups (used by the destructor).
    void DetachAll();
    // What the element store runs on a deleted panel besides DetachFromNodes: leaves the property
    // set's list of users, so that the set is no longer in use, but keeps the set and the groups
    // for undo.
    void ReleaseAll();

    // Writes the panel's two model-file lines (reals as %g with six digits in any locale, lines
    // ending with LF, the output flag as 1 or 0, a missing group as "0"):
    //   "Element  Panel  " name " " n1 " " n2 " " n3 " " n4 " " then, with a property set, its
    //     material's tag and one blank (or "!MATERIAL" and two blanks) and the thickness and two
    //     blanks, without one "!MATERIAL  !THICKNESS  "; then out " " energy group "  " force group "  "
    //   "GUI_Element  Panel  " name " " n1 " " n2 " " n3 " " n4 " " set tag (or the missing set's
    //     name, or "!PEP") "  " out " " energy group "  " force group "  "
    // (the record alone while the element writes its recordAsRead).
    std::ostream& Write(std::ostream& out) const;
    // Both lines, whatever recordAsRead says.
    std::string AllLines() const;
    // Whether Write gives the engine line (only then does the panel take an element number in the
    // engine's result files).
    bool WritesEngineLine() const;

    // The centre point the creator computes from the four nodes.
    void SetCentroid(const Point3f& centre) { centroid = centre; }
    void SetCentroid(float cx, float cy, float cz) { centroid = {cx, cy, cz}; }

    // Vertical distance between the middles of edges 1-2 and 3-4, or of edges 2-3 and 4-1 when
    // the first is below 1e-6.
    float GetHeight() const;
    // One step of the plastic-hinge display, as JointElement::UpdateHingeFlag.
    void UpdateHingeFlag(const float* value);

    void ComputeDiagonalMarkers();
    // Centroid, edge and corner directions. An edge whose middle coincides with the centroid
    // (a degenerate panel) gets the direction (0, 0, 0).
    void ComputeEdgeDirections();
    // The diagonal markers of the nodes' in-plane coordinates (Node::u, Node::v).
    void ComputePlaneDiagonalMarkers();
    // In-plane centroid: ((centroid - origin) . axis1, (centroid - origin) . axis2).
    void ProjectCentroid(const Point3f& origin, const Point3f& axis1, const Point3f& axis2);
    // In-plane corners: the same projection of each node's display position.
    void ProjectCorners(const Point3f& origin, const Point3f& axis1, const Point3f& axis2);

    // The inclined view plane's drawing points: the in-plane diagonal markers from the nodes'
    // in-plane coordinates (set by the node store for that plane).
    void UpdateInclinedDrawingPoints();
    // The in-plane centroid on the given plane: (centroid - origin) . uAxis, . vAxis.
    void UpdateInclinedCentre(const InclinedPlane& plane);

    std::int32_t panelNumber = 0;
    std::array<Node*, 4> nodes{};
    Point3f centroid{};
    float hingeIndicator = 0.0F;
    // The average thickness the user sets on a selection of panels.
    float averageThickness = 0.0F;
    std::array<Point3f, 4> diagonalMarkers{};
    std::array<Point3f, 4> edgeDirections{};
    std::array<Point3f, 4> cornerDirections{};
    Point2f planeCentroid{};
    std::array<Point2f, 4> planeDiagonalMarkers{};
    std::array<Point2f, 4> planeCorners{};
    PanelElementProperties* properties = nullptr;
    // The name a model file gave for a property set the model did not define: kept while the panel
    // has none, and written in its record; giving the panel a set drops it.
    std::string missingProperties;
    AbsGroup* forceGroup = nullptr;
    AbsGroup* energyGroup = nullptr;
    ViewPlaneType planeType = ViewPlaneYZ;
};
