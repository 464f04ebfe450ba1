#pragma once

#include "ElementDBMemento.h"
#include "ViewPlaneType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class AbsElement;
class AbsGroup;
class AREA;
class JointElementProperties;
class GridDB;
class JointElement;
class LineElement;
class Node;
class NodeDB;
class PanelElement;
class REZ;
class SectionFlyweightFactory;

// The process-wide store of the model's elements: line elements in three groups by their role
// (beams, columns, braces), panel elements, joint elements and floor areas. Views, dialogs, the
// model readers and the undo commands reach the elements only through it.
//
// Ownership: the store owns every element it ever held, in a list or not, until Clear. An edit
// that removes an element takes it out of its group but keeps it alive, together with what the
// removal released from it (groups, element loads and their load-case registrations, property
// records), so that undo gives it back whole; snapshots and the edit record only point. Clear
// destroys them all and makes every earlier snapshot inert. Elements unregister from their nodes
// when destroyed, so a model reset clears this store before the node store.
//
// Edit record: each edit operation empties the parts of the record it fills and records what it
// adds and removes; CreateMemento moves the record into a snapshot, SetMemento undoes it.
//
// View plane: the six plane maps list the elements of the plane last set, keyed by one
// coordinate (exact float keys); removals leave them until the plane is set again.
//
// Lookups by name go through an index beside the lists (checked against the element's current
// name, with a scan when the index misses, so an element renamed in place is still found).
class ElementDB {
public:
    using Vector3 = std::array<double, 3>;
    using Axes = std::array<Vector3, 3>;
    using Values6 = std::array<double, 6>;
    using PickMap = std::map<int, std::string>;
    using LineMap = std::map<float, std::vector<LineElement*>>;

    static ElementDB* Instance();

    // A new, opened or closed model: destroys every element, empties the lists, the plane maps
    // and the edit record, and sets the element counters to 0.
    void Clear();

    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state, the naming counters of
    // the element kinds with it, and leaves the store and the counters as Clear leaves them
    // (changing nothing when it throws); PutBack makes the store and the counters exactly what
    // TakeAside took, its snapshots valid again, and leaves in `aside` what the store held; Drop
    // disposes of a state taken aside as Clear disposes of the store's (its elements destroyed,
    // released from their records first), the counters left alone. A state taken aside goes
    // before the node state it stands on.
    std::unique_ptr<ElementDB> TakeAside();
    void PutBack(ElementDB& aside);
    void Drop(std::unique_ptr<ElementDB> aside);

    // Lookups (each remembers its result as the last found of its kind).
    LineElement* FindLineElementByName(const std::string& name);
    LineElement* FindLineElementByTag(const std::string& tag);
    PanelElement* FindPanelElementByName(const std::string& name);
    AREA* FindAreaByName(const std::string& name);
    JointElement* FindJointElementByName(const std::string& name);
    std::vector<LineElement*> CollectLineElements(const PickMap& picks);
    std::vector<PanelElement*> CollectPanelElements(const PickMap& picks);
    std::vector<AREA*> CollectAreas(const PickMap& picks);
    std::vector<JointElement*> CollectJointElements(const PickMap& picks);

    // Collections (copies; the pointers are borrowed).
    std::vector<LineElement*> GetAllLineElements() const;
    std::vector<PanelElement*> GetAllPanelElements() const { return panels; }
    std::vector<JointElement*> GetAllJointElements() const { return joints; }
    std::vector<AREA*> GetAllAreas() const { return areas; }
    std::vector<std::string> GetElementNames() const;
    std::vector<std::string> GetJointElementNames() const;
    std::vector<std::string> GetPanelElementNames() const;
    std::vector<std::string> GetBeamColumnNames() const;
    std::vector<std::string> GetTrussNames() const;
    std::vector<std::string> GetDamperNames() const;
    // The elements with a place in the engine's element result files: those whose lines include
    // an engine element line in the file last written (ordinary or without braces; ordinary
    // before the first write): trusses, beam-columns, dampers with a property set of a known
    // damper word, panels, joints with a property set.
    int GetElementCount() const;
    void CountLineElementKinds();
    void SyncElementCounters();
    // "Invalid Tag!" for an empty name or "Undefined!", "Duplicate Tag!" for a name a beam,
    // column, brace, panel or joint carries (false after either); true otherwise.
    bool IsNewElementName(const std::string& name);
    void SetDefaultLocalAxes();
    void RemoveElementLoadCase(const std::string& caseName);
    void ClearElementResults();

    // Elements made elsewhere (the model readers) enter the store without being recorded as
    // edits: a line element goes to the group of its member type. A reader that knows how many
    // line elements it makes reserves room for them first.
    void ReserveLineElements(std::size_t count);
    LineElement* AdoptLineElement(std::unique_ptr<LineElement> element);
    // Line elements whose ends have moved go to the group of their member type now (at its end),
    // as a reopen of the model files them; the plane maps follow when the view plane is set again.
    // Elements not in a list, or still of their group's type, stay where they are.
    void RefileByMemberType(const std::vector<LineElement*>& elements);
    PanelElement* AdoptPanelElement(std::unique_ptr<PanelElement> element);
    JointElement* AdoptJointElement(std::unique_ptr<JointElement> element);
    AREA* AdoptArea(std::unique_ptr<AREA> area);

    // What the element writers let a caller write among the elements: called with an element's
    // place (AbsElement::filePlace; UINT_MAX for the elements no file has held, and once after
    // the last) before the element is written, it writes the kept element lines of earlier
    // places and says how many it wrote.
    using BeforeElement = std::function<unsigned(unsigned place)>;
    // The element section of the model file. Sets the naming counters from the names in use, then
    // writes the elements, each by its own writer, in the places a model file gave them (the
    // engine runs its elements in the order of their lines), the elements no file has held after
    // them as beams, columns, braces, panels and joints (which then take the places after the
    // last); then the areas, and last the element loads of the line elements, in the order of
    // their elements' lines (so that the text does not depend on the groups). Each element with
    // an engine line gets the next element number (1, 2, 3 ... in that order, counting the kept
    // lines before gives it, its place in the engine's element result files); one without gets 0.
    void Write(std::ostream& out, const BeforeElement& before = {});
    // The same for the gravity run without braces: braces write their inactive variant (no
    // beam-column line, truss area 0, damper record only).
    void WriteWithoutBraces(std::ostream& out, const BeforeElement& before = {});
    // The elements in the order Write gives them: the elements of a file in the places it gave
    // them, the others after them as beams, columns, braces, panels and joints (each entry's one
    // kind pointer set). withoutBraces marks the braces of the file without braces inactive.
    struct WrittenElement {
        AbsElement* element = nullptr;
        LineElement* line = nullptr;
        PanelElement* panel = nullptr;
        JointElement* joint = nullptr;
        bool inactive = false;
    };
    std::vector<WrittenElement> InWriteOrder(bool withoutBraces = false) const;

    // What a write leaves behind besides the text: the elements' places in the engine's result
    // files (their numbers, and the line elements' numbers within their kind), whether the braces were left out, and
    // the naming counters. A write made only to look at the text (ModelFile::BodyText) puts them back as they were, so
    // that the results read for the file last written stay matched to their elements.
    struct WriteState {
        std::vector<std::int32_t> numbers;
        std::vector<std::uint32_t> places;
        bool bracesLeftOut = false;
        std::array<std::uint32_t, 4> lineCounts{};
        std::int32_t panelCount = 0;
        std::int32_t jointCount = 0;
    };
    WriteState KeepWriteState() const;
    void RestoreWriteState(const WriteState& state);
    // Line-element, panel and joint naming counters from the highest "E", "P" and "J" numbers
    // among the names in use (other names are passed over), so new elements continue above them.
    // Every element's name counts for each counter, in either letter case: the analysis program
    // compares element names of all kinds without case, so a new "J4" beside a beam "j4" would
    // replace it there.
    void UpdateNamingCounters();
    // Raises the naming counter of the name's letter ("E", "P" or "J" in either case, followed
    // by decimal digits alone) to its number; other names change nothing.
    static void RaiseNamingCounters(const std::string& name);

    // Current view plane.
    void SetViewPlane(int planeType, int gridLineNumber);
    int GetViewPlaneType() const { return viewPlaneType; }
    float GetViewPlaneCoordinate();
    void ClearViewPlaneMaps();
    void FillAxisPlaneLists();
    void FillInclinedPlaneLists();
    std::vector<LineElement*> GetViewPlaneLineElements() const;
    std::vector<JointElement*> GetViewPlaneJointElements() const;
    std::vector<PanelElement*> GetViewPlanePanelElements() const;
    bool IsLineElementInViewPlane(const LineElement* element) const;
    bool IsJointElementInViewPlane(const JointElement* element) const;
    bool IsPanelElementInViewPlane(const PanelElement* element) const;
    bool IsAreaInViewPlane(const AREA* area) const;
    bool IsNodeInViewPlane(const Node* node) const;
    bool StraddlesViewPlane(float p, float q) const;
    void InsertColumnInPlaneMap(LineElement* element);
    void InsertBeamInPlaneMap(LineElement* element);
    void InsertBraceInPlaneMap(LineElement* element);

    // Creation. The generators return the new element, or null when nothing was made.
    static bool IsWithinSpan(float a, float b, float c, float d);
    LineElement* AddBeam(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddColumn(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddBrace(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddTrussBeam(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddTrussColumn(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddTrussBrace(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddDamperBeam(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddDamperColumn(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddDamperBrace(int planeType, float x1, float y1, float z1, float x2, float y2, float z2);
    LineElement* AddLineElementByMemberType(std::unique_ptr<LineElement> element);
    AREA* AddArea(int planeType, std::vector<Node*>& nodes);
    // Members of the school-building tools back on the sections their own were derived from (a
    // parent tag other than "GUI_PARENT_SECTION_NONE"): beam-column columns with a rectangular,
    // tee, wing-wall or circular reinforced-concrete section or a shear-wall section,
    // beam-column beams with one of the first four, truss braces with a brick-wall section. A
    // parent the section store no longer holds leaves the member as it is. Every member moves
    // first; a derived section then deletes its own hinge materials and leaves the store only
    // once nothing uses it any more (a member of another kind keeps it whole).
    void RestoreParentSections();
    void RestoreColumnParentSection(LineElement* element);
    void RestoreBeamParentSection(LineElement* element);
    void RestoreShearWallParentSection(LineElement* element);
    void RestoreBrickWallParentSection(LineElement* element);
    PanelElement* AddPanelElement(int planeType, std::vector<Node*> nodes);
    void AddJointElements(const std::vector<std::pair<Node*, Node*>>& pairs);
    static void OrderHorizontalQuad(std::vector<Node*>& nodes);

    // Removal, division, merging. Elements that are not in the store are passed over.
    void DeleteLineElements(const std::vector<LineElement*>& elements);
    void DeleteJointElements(const std::vector<JointElement*>& elements);
    void DeletePanelElements(const std::vector<PanelElement*>& elements);
    void DeleteAreas(const std::vector<AREA*>& elements);
    // Reading a model file: elements that a later element of their name replaces (the engine warns
    // that the element is redefined and keeps the last one) leave the store. Unlike a deletion
    // this keeps every node and makes no undo record.
    void DropReplaced(const std::vector<LineElement*>& lineElements, const std::vector<PanelElement*>& panelElements,
                      const std::vector<JointElement*>& jointElements);
    // Each element becomes n pieces whose lengths grow linearly from the first to the last by
    // the ratio; the first and last piece keep the element's own end nodes, the inner division
    // points are found or made by the node store. False, changing nothing, for fewer than two
    // pieces or a ratio that is not a positive number.
    bool DivideLineElements(const std::vector<LineElement*>& elements, int pieces, float ratio);
    // Pieces take over the section, the output and (trusses, beam-columns) geometric switches,
    // the groups and, for beam-columns, the rigid end zone and the angle.
    //
    // A merged element is one element of the model file in place of its two parts, so the parts
    // must be alike: of one kind, with one section (trusses, beam-columns) or property set
    // (dampers), and the same roll angle and end stiffness factors (as seen along the merged
    // element), geometric nonlinearity and output codes, groups and damping values; neither may
    // carry element loads of its own (the floor areas' shares aside), nor may a joint or panel
    // element sit at the node they share. Otherwise MergeTwo throws EditRefused naming both
    // parts (by the names the user chose them by) and what differs, in either order:
    //   "Damper D1 and truss T2 are elements of two kinds; ..."
    //   "Dampers D1 and D2 carry different property sets, VD1 and VD2; a damper merged of them
    //    would carry one of them over the length of both"
    // The merged element runs from A's far node to B's far node and keeps every value of A (its
    // roll angle and end stiffness factors turned when A runs the other way); each of its ends
    // keeps the rigid end zone offsets its part had there (none where that part had no zone), in
    // a zone of its own in the zone store when no part's zone gives both ends, so a zone other
    // elements use is never rewritten. A merge also throws EditRefused when it would take out a
    // node holding more than its elements (EditChecks::NodeHolds), or when a damper set's spring
    // modulus over the merged length is no number a model file holds (EditChecks::DamperSpring).
    //
    // Only elements that continue one another in one line through a node they share merge. Each
    // element given that merges with none is named with why in leftUnmerged, in the order given
    // (a pair that turns is named once, by the one given first):
    //   "Truss T9 shares no node with another selected element"
    //   "Damper D and truss R turn at node A2: they are not in one line"
    // When elements were given and none of them merges, the merge throws EditRefused with those
    // lines (one a line), changing nothing.
    void MergeLineElements(const std::vector<LineElement*>& elements);
    bool CanMerge(const LineElement* a, const LineElement* b) const;
    LineElement* MergeTwo(LineElement* a, LineElement* b);

    // Snapshots. Undo puts removed elements back with what their removal released and takes
    // added elements out of their lists and off their nodes (they release what they took on;
    // a zone made for a merged element and used by nothing else leaves the zone store).
    // A snapshot given back twice, or one of an earlier model, changes nothing more.
    std::unique_ptr<ElementDBMemento> CreateMemento();
    // Empties the edit record without making a snapshot: elements added or removed outside a
    // command (generation, reading) then belong to no command's undo.
    void DiscardChanges();
    void SetMemento(const ElementDBMemento* memento);
    void RestoreRemovedElements(const ElementDBMemento& memento);
    void RemoveAddedElements(const ElementDBMemento& memento);

    // Element loads and deformed shapes for drawing.
    bool ComputeMaxElementLoads(const std::string& caseName);
    void ComputeDeformedShapes();
    static Axes ComputeLocalAxes(double angle, double length, double dx, double dy, double dz);
    static Values6 ToLocal(const Values6& values, const Axes& axes);
    static Vector3 ToGlobal(double x, double y, double z, const Axes& axes);
    static double HermiteOrdinate(const Values6& ui, const Values6& uj, double length, int station, int direction);

    // Whether the element is in one of the store's lists now.
    bool Contains(const LineElement* element) const { return lineGroup_.count(element) > 0; }

    // Collections.
    std::vector<LineElement*> beams, columns, braces;
    std::vector<PanelElement*> panels;
    std::vector<JointElement*> joints;
    std::vector<AREA*> areas;

    // Current view plane.
    std::int32_t viewPlaneType = 0;
    std::int32_t gridLineNumber = 0;
    float planeCoordinate = 0.0F;
    LineMap beamMap, columnMap, braceMap;
    std::map<float, std::vector<PanelElement*>> panelMap;
    std::map<float, std::vector<JointElement*>> jointMap;
    std::map<float, std::vector<AREA*>> areaMap;

    // The main window's display switches of elements, copied in when they change.
    struct DisplaySwitches {
        bool loadTag = false;
        bool elementLoad = true;
        bool elementTag = false;
        bool elemType = false;
        bool elemSec = false;
        bool elemMat = false;
        bool crossSection = true;
        bool rez = false;
        bool rezTag = false;
        bool shrinkage = false;
        bool area = true;
    } display;

    // Tolerances.
    float axisTolerance = 0.001F;
    float inclinedTolerance = 1e-5F;
    float levelTolerance = 0.01F;
    float plumbTolerance = 0.01F;
    float endMarkerFraction = 0.05F;

    // Display texts of the shared number rule.
    std::string smallFormat = "0.000E+00";
    std::string largeFormat = "0.000E+00";
    std::string plainFormat = "0.000";
    float smallThreshold = 0.00999F;
    float largeThreshold = 1e10F;

    // Edit record.
    std::vector<LineElement*> columnsAdded, columnsRemoved;
    std::vector<LineElement*> beamsAdded, beamsRemoved;
    std::vector<LineElement*> bracesAdded, bracesRemoved;
    std::vector<PanelElement*> panelsAdded, panelsRemoved;
    std::vector<JointElement*> jointsAdded, jointsRemoved;
    std::vector<AREA*> areasAdded, areasRemoved;
    ElementDBMemento* lastSnapshot = nullptr;  // not owned; never read through

    // Last results.
    LineElement* lastBeam = nullptr;
    LineElement* lastColumn = nullptr;
    LineElement* lastBrace = nullptr;
    PanelElement* lastPanel = nullptr;
    LineElement* lastFoundLineElement = nullptr;
    PanelElement* lastFoundPanel = nullptr;
    AREA* lastFoundArea = nullptr;

    // Counts: per group, beam-columns and other line elements; copies of the kind counters.
    std::int32_t beamBeamColumns = 0, beamOthers = 0;
    std::int32_t braceBeamColumns = 0, braceOthers = 0;
    std::int32_t columnBeamColumns = 0, columnOthers = 0;
    std::int32_t beamColumnCount = 0, trussCount = 0, damperCount = 0, panelCount = 0;

    // Load drawing.
    double maxLoadMagnitude = 0.0, maxFixedEndForce = 0.0, maxFixedEndMoment = 0.0;
    float loadScale = 1.0F, fixedEndForceScale = 1.0F, fixedEndMomentScale = 1.0F;

    // Merge work.
    std::vector<LineElement*> mergeInput, mergedAway;
    std::list<LineElement*> mergePending, merged;
    // What the last merge left as it was: a line for each element given that merged with none.
    std::vector<std::string> leftUnmerged;

    // Neighbours.
    GridDB* gridStore = nullptr;
    NodeDB* nodeStore = nullptr;
    SectionFlyweightFactory* sectionFactory = nullptr;

private:
    enum Group : int { kColumns = 0, kBeams = 1, kBraces = 2 };

    ElementDB();
    ~ElementDB();
    // Only a state taken aside is ever destroyed, or moved (Exchange).
    friend struct std::default_delete<ElementDB>;
    ElementDB(ElementDB&&);
    ElementDB& operator=(ElementDB&&);
    static void Exchange(ElementDB& a, ElementDB& b);
    // The naming counters of the element kinds (LineElement, PanelElement, JointElement, AREA):
    // the process's, or those of a model taken aside.
    struct NamingCounters {
        std::uint32_t beamColumns = 0, trusses = 0, dampers = 0, lineSerial = 0;
        std::int32_t panels = 0, joints = 0, areas = 0;
    };
    static NamingCounters CurrentNamingCounters();
    static void SetNamingCounters(const NamingCounters& counters);
    // Clear without the naming counters.
    void DropElements();

    std::vector<LineElement*>& List(Group group);
    std::vector<LineElement*>& Added(Group group);
    std::vector<LineElement*>& Removed(Group group);
    void EmptyLineRecord();
    // Appends to a group's list (and the name index) / takes listed elements out of theirs.
    void Append(Group group, LineElement* element);
    void Unlist(const std::vector<LineElement*>& elements);
    // Files a new element by member type, records it as added and puts it on the plane map.
    LineElement* FileByMemberType(std::unique_ptr<LineElement> element);
    LineElement* Own(std::unique_ptr<LineElement> element);
    // Removes the listed line elements of every group without emptying the record first.
    void RemoveLines(const std::vector<LineElement*>& elements);
    void OfferNode(Node* node);
    LineElement* Generate(int kind, Group group, int planeType, float x1, float y1, float z1, float x2, float y2,
                          float z2);
    bool FindsDuplicate(int kind, Group group, int planeType, const std::array<float, 6>& p);
    bool OnAxisPlane(const Node* node) const;
    bool OnInclinedPlane(const Node* node, float tolerance) const;
    LineElement* IndexedName(const std::string& name) const;
    // Takes ownership of an element made by the store or given to it (complete type needed
    // where it is used).
    template <typename T>
    T* Keep(std::unique_ptr<T> element)
    {
        T* e = element.get();
        owned_.push_back(std::move(element));
        return e;
    }
    void RestoreJoint(JointElement* joint);
    void WriteSection(std::ostream& out, bool withoutBraces, const BeforeElement& before);
    // The rigid end zone of the element that merges A and B (null when neither has one).
    REZ* MergedZone(const LineElement* a, const LineElement* b, bool sharedIsAI, bool sharedIsBI,
                    const std::string& mergedName);
    // The lines of leftUnmerged for the merge just done (mergeInput and mergedAway as it left them).
    std::vector<std::string> WhyLeftUnmerged() const;

    // Where a listed line element is, and the name it is indexed under.
    struct Listed {
        Group group;
        std::string indexedName;
    };
    // What the removal of a joint released (its property set and energy group), for undo.
    struct KeptJoint {
        JointElementProperties* properties = nullptr;
        AbsGroup* energyGroup = nullptr;
    };

    std::unordered_map<const LineElement*, Listed> lineGroup_;
    std::unordered_map<std::string, std::vector<LineElement*>> lineNames_;
    std::unordered_map<const JointElement*, KeptJoint> keptJoints_;
    std::vector<std::unique_ptr<AbsElement>> owned_;
    // Clear: drops the registrations of every owned line element in one pass per list.
    void ReleaseLineElementRegistrations();
    std::vector<std::unique_ptr<AREA>> ownedAreas_;
    // The model the elements belong to, new with every Clear and every store made (no two
    // models of the process share one): a snapshot of another model changes nothing.
    std::uint64_t model_;
    // The naming counters of the model while it is taken aside.
    NamingCounters asideCounters_;
    // Zones made for merged elements during the current merge.
    std::vector<REZ*> mergeZones_;
    // Each element the current merge made, with the element the user chose that it continues (A's
    // of its first merge), by which a refusal names it.
    std::unordered_map<const LineElement*, const LineElement*> mergeOrigin_;
    const LineElement* MergeOrigin(const LineElement* element) const
    {
        const auto found = mergeOrigin_.find(element);
        return found == mergeOrigin_.end() ? element : found->second;
    }
    // The zone each merged element got of its own, with its tag: undo of the merge takes it out
    // of the zone store again once nothing else uses it (the tag keeps a zone destroyed meanwhile
    // from being taken for another made at its address).
    std::unordered_map<const LineElement*, std::pair<REZ*, std::string>> mergeZoneOf_;
    // The file last written left the braces out (the gravity run without braces).
    bool bracesLeftOut_ = false;
};
