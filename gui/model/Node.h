#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class LoadCase;
class LineElement;
class JointElement;
class PanelElement;
class AREA;
class Constraint;

// A node of the model: tag, number, position (Y up), six degree-of-freedom flags, mass, springs
// and nodal loads per load case. Elements, areas and constraints point at nodes; the node keeps
// observer lists of them so that the node store can tell whether the node is still in use.
// Nodes are created, owned and destroyed by the node store (NodeDB); nothing here detaches a node
// from its elements, areas or constraint.
//
// Degrees of freedom are UX, UY, UZ, RX, RY, RZ (0 to 5). A DOF flag is 0 free, -1 restrained,
// or kIdenticalTo: the DOF follows the same DOF of the node named in linkedNodeNames.
// Support codes: 0 none, 1 fixed, 2 pinned, 3 roller; recomputed by UpdateRestraintType, which
// every caller that changes dofFlags must call.
// Spring keys: "Kux" .. "Krz" for diagonal terms, "Kuxuy" style for coupling terms.
class Node {
public:
    static constexpr std::int32_t kFree = 0;
    static constexpr std::int32_t kRestrained = -1;
    static constexpr std::int32_t kIdenticalTo = 66300880;

    // Directions of the support symbol: +X, +Y, +Z, -X, -Y, -Z.
    enum SymbolDirection { kPlusX = 0, kPlusY, kPlusZ, kMinusX, kMinusY, kMinusZ };

    Node(std::int32_t number, float x, float y, float z);
    // Unregisters the node from every load case it carries loads of.
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Observer lists: Add appends (no duplicate check), Remove drops every equal entry.
    void AddLineElement(LineElement* element);
    void RemoveLineElement(LineElement* element);
    void AddJointElement(JointElement* element);
    void RemoveJointElement(JointElement* element);
    void AddPanelElement(PanelElement* element);
    void RemovePanelElement(PanelElement* element);
    void AddArea(AREA* area);
    void RemoveArea(AREA* area);

    // Null, or a constraint of the same name as the current one, changes nothing; otherwise the
    // node leaves its current constraint and joins the given one.
    void SetConstraint(Constraint* newConstraint);
    void ClearConstraint();
    void Placeholder() {}
    // No line, joint or panel element, no element kept as text (KeptLineStore) and no constraint
    // (areas do not count): only a free node can be deleted.
    bool IsFree() const;

    void UpdateRestraintType();
    void UpdateSupportSymbol();
    bool HasRestraint() const;
    bool HasNoLinkedDof() const;

    // Nodal loads: six components per load-case name. SetNodalLoad adds to an existing load of
    // the case, ReplaceNodalLoad overwrites it; both register the node with a new case.
    // The ByName forms never register (area-derived loads).
    void SetNodalLoad(LoadCase* loadCase, const std::array<double, 6>& loads);
    void ReplaceNodalLoad(LoadCase* loadCase, const std::array<double, 6>& loads);
    void AddNodalLoadByName(const std::string& caseName, const std::array<double, 6>& loads);
    void RemoveNodalLoad(LoadCase* loadCase);
    void RemoveNodalLoadByName(const std::string& caseName);
    bool HasNodalLoads() const { return !nodalLoads.empty(); }
    bool HasLoadCaseIn(const std::set<std::string>& caseNames) const;
    void SelectLoadCase(const std::string& caseName);
    double GetMaxForce() const;
    double GetMaxMoment() const;

    void ResetMass();
    void DropZeroMass();
    bool HasMass() const { return lumpedMass.size() == 6; }
    bool HasSprings() const { return !springs.empty(); }

    // u = (P - origin) . axisB, v = (P - origin) . axisA; P the position, or the display
    // position for the display form.
    using Point3 = std::array<float, 3>;
    void ComputePlaneCoordinates(const Point3& origin, const Point3& axisA, const Point3& axisB);
    void ComputeDisplayPlaneCoordinates(const Point3& origin, const Point3& axisA, const Point3& axisB);

    // Model-file lines of the node, written by NodeDB::Write: the spring line, and per load case
    // (in name order) the engine's "LoadPattern  NodalLoad" line when the case feeds an enabled
    // static analysis, then always its "GUI_LoadPattern  NodalLoad" line.
    void WriteSprings(std::ostream& out) const;
    void WriteNodalLoads(std::ostream& out) const;
    // Whether a save writes the engine line of a nodal load of the case: the case feeds an enabled
    // static analysis (or a kept analysis line names it).
    static bool LoadReachesEngine(const std::string& caseName);
    // The engine line a save writes for a load of the case on the node ("LoadPattern  NodalLoad
    // <case> <node> <six components>"), as WriteNodalLoads writes it.
    static std::string EngineLoadLine(const std::string& caseName, const std::string& nodeName,
                                      const std::vector<double>& loads);

    std::vector<LoadCase*> loadCases;
    std::array<double, 3> symbolA{};
    std::array<double, 3> symbolB{};
    std::array<double, 3> symbolC{};
    std::int32_t symbolCode1 = 0;
    std::int32_t symbolCode2 = 0;
    std::uint8_t primary = 1;
    std::vector<LineElement*> lineElements;
    std::vector<JointElement*> jointElements;
    std::vector<PanelElement*> panelElements;
    std::vector<AREA*> areas;
    std::vector<Node*> nodes;
    std::int32_t number = 0;
    std::string name;
    Constraint* constraint = nullptr;
    std::int32_t supportFlag = 0;
    std::int32_t supportYZ = 0;
    std::int32_t supportZX = 0;
    std::int32_t supportXY = 0;
    std::map<std::string, std::vector<double>> nodalLoads;
    // The loads of the cases whose records a model file gave without their engine lines (the
    // analysis program did not run them), as read: while the node's load of such a case is still
    // that, a save writes its record alone.
    std::map<std::string, std::vector<double>> loadsAsRecord;
    std::map<std::string, double> springs;
    std::vector<double> currentLoads;
    std::vector<double> lumpedMass;
    float x = 0.0F, y = 0.0F, z = 0.0F;
    // The coordinates as a model file gave them (the analysis program's numbers), set by the
    // reader: while the node stands where they put it in single precision, a save writes them
    // (PlaceText), so that nodes the file holds apart stay apart however many digits that takes.
    std::optional<std::array<double, 3>> placeAsRead;
    // "x y z" as a save writes them: the coordinates as read while the node stands there, else six
    // significant digits each.
    std::string PlaceText() const;
    // The coordinates as the reader takes back what a save writes of them (PlaceText).
    std::array<float, 3> WrittenCoordinates() const;
    float u = 0.0F, v = 0.0F;
    float displayU = 0.0F, displayV = 0.0F;
    float displayX = 0.0F, displayY = 0.0F, displayZ = 0.0F;
    std::array<float, 6> displacement{};
    std::array<std::string, 6> linkedNodeNames;
    std::map<std::int32_t, JointElement*> jointElementsByPlane;
    std::vector<double> resultValues;
    std::vector<std::int32_t> dofFlags;

private:
    void SetSymbol(std::int32_t code1, std::int32_t code2, SymbolDirection a, SymbolDirection b);
    void RegisterWith(LoadCase* loadCase);
};
