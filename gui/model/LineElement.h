#pragma once

#include "AbsElement.h"
#include "ElementLoad.h"
#include "HingeMarkerLists.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class Node;
class LoadCase;
class AbsGroup;
class REZ;
class SectionFlyweight;
class VelocityDepProperties;

// Raised by a LineElement constructor that cannot find or make one of its end nodes (an unknown
// node name, a null node, no node store answer at a point). Nothing has been registered or
// counted when it is raised, so the model never holds an element with a missing node.
class MissingEndNode : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A two-node member between end node i and end node j: truss (kind 0), beam-column (1) or
// damper (5).
//
// Attachments are two-sided: the end nodes, the section, the rigid end zone, the
// velocity-dependent property set, the force and energy groups and the load cases in `loadCases`
// list the element among their users; each setter releases the old attachment first. A record
// that lists an element cannot leave its store.
//
// Element loads: one CompositeElementLoad per load-case name, owned by the element. A
// composite named "GUI_AREA_LOAD_" + case holds the share of the area loads and is kept apart
// from the user's composite of the case: AddElementLoad merges a new composite only into a held
// composite of the same name, so a repeated distribution never folds into the user's loads.
//
// Local axes (Y is up): x from node i to node j; a member that is not vertical has y0 = up-ish
// (z0 = x cross (x + 0.1 Y), y0 = z0 cross x), a vertical one y0 = (x + 0.1 Z) cross x,
// z0 = x cross y0; the local-axis angle (degrees) turns y and z about x.
class LineElement : public AbsElement {
public:
    using Vector3 = std::array<double, 3>;
    using Axes = std::array<Vector3, 3>;
    using Point3f = std::array<float, 3>;

    // Process-wide counters: the kind counts and the creation serial ("E" + serial names).
    static std::uint32_t beamColumnCount;
    static std::uint32_t trussCount;
    static std::uint32_t damperCount;
    static std::uint32_t serialCount;
    // Model reset: all four counters to 0. Also the marker scales to 1000.
    static void ResetCounters();

    // Reader form: end nodes by name from the node store; MissingEndNode when one is unknown.
    LineElement(ElementType elementKind, const std::string& elementName, const std::string& nodeNameI,
                const std::string& nodeNameJ);
    // Given end nodes, named "E" + serial; MissingEndNode for a null node.
    LineElement(ElementType elementKind, Node* i, Node* j);
    // End nodes found or made by the node store at the two points (NodeDB::AddNodeAt), named
    // "E" + serial; MissingEndNode when the store gives no node.
    LineElement(ElementType elementKind, float x1, float y1, float z1, float x2, float y2, float z2);
    ~LineElement() override;

    // Columns: node i the lower end; beams and braces: node i the smaller X (Z when the X
    // coordinates agree within 0.01). Swaps the fields only.
    void OrderNodes() override;

    double ComputeLength();
    double Length() const;
    // The length between the ends as a save writes their coordinates (six digits) and the
    // analysis program runs it; what a damper's own spring modulus is made of.
    double WrittenLength() const;
    // "BEAM" (|dY| < 0.01), "COLUMN" (|dX| and |dZ| < 0.01) or "BRACE".
    std::string GetMemberType() const;
    void ComputeMidPoint();

    static Axes ComputeLocalAxes(double angle, double length, double dx, double dy, double dz);
    Axes ComputeLocalAxes() const;
    static std::array<double, 6> GlobalToLocal(const std::array<double, 6>& forceAndMoment, const Axes& axes);
    static Vector3 LocalVectorToGlobal(double a, double b, double c, const Axes& axes);

    void AttachToNodes();
    void DetachFromNodes();
    // Section, rigid end zone and velocity-dependent property set: the setter releases the
    // previous record, then keeps the new one and registers with it (null only releases).
    void SetSection(SectionFlyweight* newSection);
    void ClearSection();
    void SetRigidEndZone(REZ* zone);
    void ClearRigidEndZone();
    void SetVelocityDepProperties(VelocityDepProperties* properties);
    void ClearVelocityDepProperties();
    void SetForceGroup(AbsGroup* group);
    void ClearForceGroup();
    void SetEnergyGroup(AbsGroup* group);
    void ClearEnergyGroup();

    // To a beam-column or a damper: EditRefused, nothing changed, when it could not stand as one
    // (EditChecks::AsKind: a rigid end zone the engine stops on, a spring modulus no file holds).
    bool ConvertToTruss();
    bool ConvertToBeamColumn();
    bool ConvertToDamper();

    // Adds a composite of the case (named the case, or "GUI_AREA_LOAD_" + the case for an area
    // share): registers with the case; a held composite of the same name and direction with
    // children all of one kind like the new one takes the new one's children, any other held
    // composite of that name is replaced. False, changing nothing, for a load whose fixed-end
    // forces cannot be computed (a user-defined load without twelve values) or a null load.
    bool AddElementLoad(LoadCase* loadCase, std::unique_ptr<ElementLoad> load);
    void ReplaceElementLoad(LoadCase* loadCase, std::unique_ptr<ElementLoad> load);
    void RemoveElementLoad(LoadCase* loadCase);
    void RemoveElementLoadByName(const std::string& loadName);
    void AddToLoadCase(LoadCase* loadCase);
    void RemoveFromLoadCase(LoadCase* loadCase);
    bool HasElementLoads() const { return !elementLoads.empty(); }
    bool HasLoadInCases(const std::set<std::string>& caseNames) const;
    void SelectDisplayedLoad(const std::string& caseName);
    double GetDisplayedLoadMagnitude() const;
    double GetDisplayedMaxFixedEndForce() const;
    double GetDisplayedMaxFixedEndMoment() const;

    // Model-file lines (reals as %g with six significant digits in any locale, lines ending
    // with LF, flags as 1 or 0, a missing group as "0"). Each write first counts the element in
    // its kind's counter, whose new value becomes its kind number and element number (the
    // element store then puts the element's place in the engine's element order there).
    // - beam-column: the engine's "Element  BeamColumn " line (section, the missing section's name
    //   or "Undefined!", zone, the missing zone's name or "0", GeoK, OutCode, load-case reference, groups, angle, and
    //   the six stiffness coefficients when one differs from 4, 4, 2, 4, 4, 2);
    // - truss: "Element  Truss " with the section's axial material and area, and the record
    //   "GUI_Element  Truss " with the section's tag;
    // - damper: WriteDamper.
    // The load-case reference is "<name>_ElemCase <factor> " (EngineLoadFactor) when the element
    // has non-zero loads of a gravity pattern that reach the engine (WritesEngineElementLoads),
    // else " 0 0 ".
    void Write(std::ostream& out) const;
    // Every line the element writes, its engine lines whatever recordAsRead says.
    std::string AllLines() const;
    void WriteAllLines(std::ostream& out) const;
    // The variant for a brace of the file without braces: a beam-column writes nothing, a truss
    // its two lines with area 0, a damper only its record.
    void WriteInactiveBrace(std::ostream& out) const;
    // With a property set of damper word "DEFINED_By_DAMPER" or "DEFINED_By_BILINEAR_DAMPER" the
    // engine's "Element  Damper" or "Element  BilinearDamper" line and the spring's material
    // line (WriteDamperMaterial); always the record "GUI_Element  VD_Element".
    void WriteDamper(std::ostream& out) const;
    // "Material Elastic <damper material name>  <length x stiffness>  0" when the property set
    // gives the spring by stiffness (the element then uses it with area 1); the modulus as
    // SpringModulusText writes it.
    void WriteDamperMaterial(std::ostream& out) const;
    // The modulus of the damper's own material line: length x stiffness in six digits, or the
    // modulus the element's material line held when it was read (springModulusAsRead) exactly,
    // while length x stiffness is that modulus in six digits.
    std::string SpringModulusText() const;
    // Whether a model file holds that modulus for this damper with a spring of the given stiffness
    // from the set of the given tag (its own, or one about to be given): empty when it does or when
    // the element is no damper; else the text naming the damper and the number, "Damper D1: its
    // spring's modulus (length 50 x stiffness 1e+37 of VD1): <why>". The edits that change a
    // damper's length, its set or its set's stiffness check it first.
    std::string SpringModulusRefusal(const std::string& setTag, float stiffness) const;
    // The element's load lines: the record of every non-zero load (all kinds), and for a truss or
    // beam-column with non-zero loads of gravity patterns their "ElemLoadCase  " line, their
    // "ElementLoad  FEF  " lines and an empty line (loads whose fixed-end forces no model file
    // can hold have their record only: see ReachesEngine).
    void WriteElementLoads(std::ostream& out) const;
    // Some load of the element belongs to a gravity pattern of the analysis-case store (by its
    // name, or by the case after "GUI_AREA_LOAD_" for an area share).
    bool HasEngineElementLoads() const;
    // Some such load is non-zero, with fixed-end forces a model file can hold: only then does the
    // element name its element load case (the engine refuses a case without loads and a
    // reference to a case it does not hold).
    bool WritesEngineElementLoads() const;
    // The factor the element's line gives its element-load case: the element factor of an engine
    // file its loads were read with (ElementLoad::ForcesAsRead) when every load the engine lines
    // take is one such load of that factor, still as read; else 1. The engine lines then carry
    // the forces as read, so the engine multiplies as it did for the file.
    double EngineLoadFactor() const;
    // The gravity pattern of a load whose engine lines a save writes (its "ElemLoadCase  " entry
    // takes that pattern's factor), null for any other load; and the text of fixed-end force k on
    // its "ElementLoad  FEF  " line, for the element's EngineLoadFactor. The save writes from
    // these, and the open compares a file's engine lines with them.
    static const std::string* EnginePattern(const ElementLoad& load) { return ReachesEngine(load); }
    static std::string EngineForceText(const ElementLoad& load, std::size_t k, double elementFactor);
    // Whether the element's write gives an engine element line (and so a place in the engine's
    // element result files): trusses and beam-columns always, dampers with a property set of a
    // known damper word; in the file without braces (inactiveBrace) beam-columns and dampers not.
    bool WritesEngineLine(bool inactiveBrace = false) const;
    // The section a save writes a truss's material and area from and a beam-column's tag of: the
    // element's own, else the one of the missing name once the model defines it (null when none);
    // the tag a save writes for it: the record's, else the missing name, else the mark of none
    // ("Undefined!").
    const SectionFlyweight* SectionToWrite() const;
    std::string SectionTagToWrite() const;
    // The material a truss's or a damper spring's engine line names for the section: its axial
    // material's tag, else the name the section keeps for a material the model lacks, else the
    // mark of none ("Undefined!").
    static std::string AxialMaterialTagToWrite(const SectionFlyweight& section);

    // Leaves the model: releases nodes, records, groups and load cases, deletes the loads.
    void Detach();
    // Leaves the model for a while (the element store's removals, which undo may reverse):
    // releases the same as Detach but keeps what it released instead of deleting it: the
    // property records, both groups, the load-case registrations and the element loads.
    // A second call before Reattach keeps what the first one kept.
    void DetachAndKeep();
    // Back into the model after DetachAndKeep: registers with the end nodes again (mid-point
    // recomputed) and gives back what was kept, registering with it again. A record, group or
    // load case that its store no longer lists is not taken back (it may have been destroyed
    // meanwhile), nor are the element loads of such a case.
    void Reattach();
    bool HasKeptAttachments() const { return kept_ != nullptr; }
    // Copies the model fields of the other element (no loads, no stiffness coefficients);
    // registers nothing.
    void CopyAttributesFrom(const LineElement& other);
    // Puts the node in place of the end node at exactly its coordinates.
    void ReplaceCoincidentNode(Node* node);

    // Drawing geometry.
    void ComputeEndPoints();
    void ComputePlaneEndPoints();
    void ComputeMarkerPoints();
    void ComputeDeformedMarkerPoints();
    Point3f LocalToGlobal(float a, float b, float c) const;
    void ClearHingeState();
    void HingeRotationHook() {}
    void HingePositionHook() {}
    void ComputeHingeMarkers();
    void ProjectHingeMarkers(const Point3f& origin, const Point3f& planeV, const Point3f& planeU);

    // Transverse deflection at x = 0.1 i L of a member with local end values (ux, uy, uz, rx,
    // ry, rz) at i and j by the cubic shape functions: direction 1 local z, 2 local y.
    static double HermiteOrdinate(const std::array<double, 6>& ui, const std::array<double, 6>& uj, double length,
                                  int station, int direction);

    // Process-wide marker scales.
    static float circleScale;
    static float squareScale;
    static float axialScale;

    std::vector<LoadCase*> loadCases;
    std::uint32_t serialNumber = 0;
    REZ* rigidEndZone = nullptr;
    std::string elementLoadCaseTag = "0";
    // The names a model file gave for a section, a rigid end zone or a velocity-dependent property
    // set the model did not define (the engine refuses such an element): the element keeps the
    // name where it keeps no record, and every save writes it as the element now stands (renamed,
    // converted, on other nodes), with the record of that name once the model defines one. Giving
    // the element a record of the kind drops the name.
    std::string missingSection;
    std::string missingZone;
    std::string missingProperties;
    std::vector<std::unique_ptr<ElementLoad>> elementLoads;
    ElementLoad* displayedLoad = nullptr;
    double angle = 0.0;
    float dampingCoefficient = 0.0F;
    float dampingExponent = 1.0F;
    AbsGroup* forceGroup = nullptr;
    AbsGroup* energyGroup = nullptr;
    SectionFlyweight* section = nullptr;
    VelocityDepProperties* velocityDepProperties = nullptr;
    double length = 0.0;
    Node* nodeI = nullptr;
    Node* nodeJ = nullptr;
    std::array<float, 3> midPoint{};
    std::array<double, 6> stiffnessCoefficients{4.0, 4.0, 2.0, 4.0, 4.0, 2.0};
    // The modulus a model file's own material line of the damper gave (as the analysis program
    // reads it), which a save writes again exactly while the spring still gives it (SpringModulusText).
    std::optional<double> springModulusAsRead;

    std::array<Point3f, 2> endPoints{};
    std::array<std::array<float, 2>, 2> planeEndPoints{};
    std::vector<float> markerPoints;
    std::array<double, 9> hingeValues{};
    // The hinge markers' outlines, in space and projected on the view plane; made only for an
    // element that shows a hinge.
    HingeMarkerLists<Point3f> hingeMarkers;
    std::vector<Point3f> deformedStations;
    HingeMarkerLists<std::array<float, 2>> projectedHingeMarkers;

private:
    // What DetachAndKeep released. The records are held with their tags: Reattach takes one back
    // only when its store still lists that very record under that tag, and never reads through
    // a kept pointer before that.
    struct Kept {
        SectionFlyweight* section = nullptr;
        std::string sectionTag;
        REZ* rigidEndZone = nullptr;
        std::string zoneTag;
        VelocityDepProperties* velocityDepProperties = nullptr;
        std::string propertiesTag;
        AbsGroup* energyGroup = nullptr;
        AbsGroup* forceGroup = nullptr;
        std::vector<LoadCase*> loadCases;
        std::vector<std::unique_ptr<ElementLoad>> elementLoads;
    };

    void Initialise(ElementType elementKind);
    // A velocity-dependent property set of damper word "DEFINED_By_DAMPER" or
    // "DEFINED_By_BILINEAR_DAMPER".
    bool HasDamperDefinition() const;
    void WriteBeamColumn(std::ostream& out) const;
    // Truss lines; areaAsZero for a brace of the file without braces.
    void WriteTruss(std::ostream& out, bool areaAsZero) const;
    void WriteDamperRecord(std::ostream& out, const char* keyword) const;
    void WriteLoadCaseReference(std::ostream& out) const;
    // The pattern of a load that reaches the engine (the load's name, or the case after
    // "GUI_AREA_LOAD_"), among AnalysisFactory::ElementLoadPatterns: a load case of a gravity
    // case, or one whose element loads the file applied with a factor of its own; null for any
    // other load.
    static const std::string* GravityPattern(const ElementLoad& load);
    // A non-zero load of a gravity pattern whose fixed-end forces a model file can hold: its
    // engine lines are written. One whose forces cannot be held (a load in a global direction on
    // an element without length) keeps its record line only, which the open names.
    static const std::string* ReachesEngine(const ElementLoad& load);
    // Releases the section, the rigid end zone and the velocity-dependent property set.
    void ReleaseRecords();
    std::string ZoneTagToWrite() const;
    std::string PropertiesTagToWrite() const;
    void ReleaseLoadCases();
    void DeleteLoads();
    void ComputeMarkers(const Point3f& pi, const Point3f& pj);
    static std::uint32_t& KindCount(ElementType elementKind);

    std::unique_ptr<Kept> kept_;
};
