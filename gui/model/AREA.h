#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class LoadCase;
class Node;

// A quadrilateral floor area spanned by four existing nodes. It has no stiffness and is never
// sent to the engine as an element: it carries uniform surface loads in the gravity direction,
// one value (force per area) per static load case, which the main window turns into beam or
// nodal loads before an analysis. The element store owns the areas.
//
// Registrations: while it exists the area stands in the area list of each corner node and of
// each load case it carries a load of. The destructor takes it out of all of them, so no node or
// load case keeps a pointer to a destroyed area. The nodes and load cases themselves are not
// owned.
//
// Geometry is in the program's axes (Y up): the plan area is measured in the X-Z plane.
//
//   AREA* a = new AREA(n1, n2, n3, n4);           // named "A_" + next running count
//   a->SetAreaLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), 0.25F);
//   a->Write(out);   // GUI_AREA  A_1  20  N1  N2  N3  N4  / GUI_AREA_LOAD  A_1  DL  0.25
class AREA {
public:
    using Point3 = std::array<float, 3>;

    // The process-wide running count of areas made by the element store ("A_" + count).
    // 0 at start; reset when the element store is cleared; set by the model reader after it
    // has read the areas of a file.
    static std::int32_t count;
    static void ResetCount() { count = 0; }
    static void SetCount(std::int32_t value) { count = value; }

    // Reader form: the name read from the model file.
    AREA(std::string areaName, Node* n1, Node* n2, Node* n3, Node* n4);
    // Element-store form: named "A_" followed by the running count after it is increased.
    AREA(Node* n1, Node* n2, Node* n3, Node* n4);
    // Unregisters the area from its corner nodes and from every load case it is registered with.
    virtual ~AREA();
    AREA(const AREA&) = delete;
    AREA& operator=(const AREA&) = delete;

    // Appends a node to the node list (the corners are not changed).
    virtual void AddNode(Node* node);
    virtual void Placeholder() {}

    // DetachFromNodes, then registers the area with each corner that is set.
    void AttachToNodes();
    // Unregisters the area from each corner that is set.
    void DetachFromNodes();

    // Quarter areas to 0, then centre, plan area and each quarter area = area / 4.
    void UpdateGeometry();
    // Mean of the four corners' X, Y and Z.
    void ComputeCentre();
    // Plan area: triangles 1-2-3 and 1-3-4 in X and Z, as the model keeps it (ModelText::Held): a
    // plan area no model file can hold raises ModelText::UnholdableNumber and changes nothing. The
    // constructors raise it too, before the area is registered with its corners.
    void ComputeArea();
    // The plan area before it is kept in single precision (0 without four corners).
    double PlanArea() const;
    // On diagonal 1-3 at 10 % and 90 % from corner 1, on diagonal 2-4 at 10 % and 90 % from
    // corner 2.
    void ComputeMarkerPoints();

    // True when the node is one of the corners (same name, or within 0.0001 in space), or lies in
    // plan on one of the edges 1-2, 2-3, 3-4, 4-1. Height (Y) takes no part in the edge test.
    bool IsNodeOnBoundary(const Node* node) const;

    // Model reader: a case new to the area registers it and stores the value; a known case adds
    // the value to the stored one. A null case changes nothing. A sum no model file can hold
    // raises ModelText::NumberBeyondRange (ModelText::Held) and changes nothing.
    void AddAreaLoad(LoadCase* loadCase, float value);
    // Dialog "Replace Existing Loads": registers with a new case; the stored value becomes value.
    void SetAreaLoad(LoadCase* loadCase, float value);
    // Dialog "Delete Existing Loads": the case's load goes and the area leaves the case's list.
    void RemoveAreaLoad(LoadCase* loadCase);
    bool HasAreaLoads() const { return !loads.empty(); }

    // The drawing label of one case: "<case>: " and its load, or empty text and 0 when the area
    // carries no load of that case.
    void SelectLoadCaseLabel(const std::string& caseName);

    // "GUI_AREA  <name>  <area>  <n1>  <n2>  <n3>  <n4>  " and one
    // "GUI_AREA_LOAD  <name>  <case>  <value>  " line per loaded case in ascending case name;
    // numbers as %g with six significant digits, LF line ends.
    void Write(std::ostream& out) const;

    std::string name;
    std::array<Node*, 4> corners{};
    std::vector<Node*> nodes;
    Point3 centre{};
    std::array<Point3, 4> markerPoints{};
    float area = 0.0F;
    std::array<float, 4> quarterAreas{};
    // Surface load per load-case name, in ascending name order.
    std::map<std::string, float> loads;
    std::string labelText;
    float labelValue = 0.0F;

private:
    void Initialise();
    // Registers with the case under its name, replacing a registration with another case object
    // of the same name.
    void RegisterWith(LoadCase* loadCase);

    // The load case object each key of `loads` is registered with.
    std::map<std::string, LoadCase*> registeredCases_;
};
