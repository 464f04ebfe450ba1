// The element store: creation and clearing, lists, lookups, names and counters.
#include "ElementDB.h"

#include "AREA.h"
#include "AbsGroup.h"
#include "Format/InputText.h"
#include "GridDB.h"
#include "JointElement.h"
#include "LineElement.h"
#include "LoadCase.h"
#include "Node.h"
#include "NodeDB.h"
#include "PanelElement.h"
#include "base/PlatformUi.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// Hands out 1, 2, 3 and so on for the life of the process, so two stores, or one store before and
// after Clear, carry different model numbers. The counter has no lock.
std::uint64_t NewModel()
{
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

ElementDB::ElementDB() : gridStore(GridDB::Instance()), nodeStore(NodeDB::Instance()), model_(NewModel()) {}

ElementDB::~ElementDB() = default;
// A default move copies plain members such as model_ and leaves them set in the source, so a
// moved-from store is not an empty one. Exchange copes with this by overwriting both sides.
ElementDB::ElementDB(ElementDB&&) = default;
ElementDB& ElementDB::operator=(ElementDB&&) = default;

ElementDB* ElementDB::Instance()
{
    // Never destroyed: elements may still be reached while the process ends.
    static ElementDB* store = new ElementDB();
    return store;
}

std::vector<LineElement*>& ElementDB::List(Group group)
{
    switch (group) {
    case kColumns: return columns;
    case kBeams: return beams;
    default: return braces;
    }
}

std::vector<LineElement*>& ElementDB::Added(Group group)
{
    switch (group) {
    case kColumns: return columnsAdded;
    case kBeams: return beamsAdded;
    default: return bracesAdded;
    }
}

std::vector<LineElement*>& ElementDB::Removed(Group group)
{
    switch (group) {
    case kColumns: return columnsRemoved;
    case kBeams: return beamsRemoved;
    default: return bracesRemoved;
    }
}

// Empties the record of added and removed line elements together with mergeInput. The elements
// themselves and the lists they stand in are not touched.
void ElementDB::EmptyLineRecord()
{
    for (std::vector<LineElement*>* v :
         {&columnsAdded, &columnsRemoved, &beamsAdded, &beamsRemoved, &bracesAdded, &bracesRemoved})
        v->clear();
    mergeInput.clear();
}

// Puts the element in its list and in both indexes, which have to change together. The name is
// stored as it is now, so that Unlist can find the right lineNames_ entry even after the element
// has been renamed.
void ElementDB::Append(Group group, LineElement* element)
{
    List(group).push_back(element);
    lineGroup_[element] = Listed{group, element->name};
    lineNames_[element->name].push_back(element);
}

// Takes elements out of the lists and indexes but not out of owned_, so the objects live on and
// their pointers stay valid.
void ElementDB::Unlist(const std::vector<LineElement*>& elements)
{
    // One pass over each list, however many elements leave it.
    std::unordered_set<const LineElement*> leaving;
    bool groups[3] = {false, false, false};
    for (LineElement* e : elements) {
        const auto where = lineGroup_.find(e);
        // Skips elements that are not listed. A duplicate in the input is skipped here too, since
        // its first occurrence has already erased the index entry.
        if (where == lineGroup_.end()) continue;
        leaving.insert(e);
        groups[where->second.group] = true;
        // The lookup uses the name from the time of listing, not e->name, which may have changed
        // since. An emptied entry is erased so that unused names do not pile up in the index.
        const auto named = lineNames_.find(where->second.indexedName);
        if (named != lineNames_.end()) {
            std::erase(named->second, e);
            if (named->second.empty()) lineNames_.erase(named);
        }
        lineGroup_.erase(where);
    }
    // Lists that lose nothing are not scanned; the order of the elements that stay is kept.
    for (const Group group : {kColumns, kBeams, kBraces})
        if (groups[group])
            std::erase_if(List(group), [&leaving](const LineElement* e) { return leaving.count(e) > 0; });
}

// The raw pointer stays good when owned_ grows, because growth moves the unique_ptr and not the
// element it points to.
LineElement* ElementDB::Own(std::unique_ptr<LineElement> element)
{
    LineElement* e = element.get();
    owned_.push_back(std::move(element));
    return e;
}

// Starts a new model in this store. The naming counters are static and shared by all stores, which
// is why they are reset here and not in DropElements, which also runs on a store set aside.
void ElementDB::Clear()
{
    DropElements();
    model_ = NewModel();
    LineElement::ResetCounters();
    PanelElement::ResetCounter();
    JointElement::ResetCounter();
    AREA::ResetCount();
}

void ElementDB::DropElements()
{
    beams.clear();
    columns.clear();
    braces.clear();
    panels.clear();
    joints.clear();
    areas.clear();
    ClearViewPlaneMaps();
    EmptyLineRecord();
    panelsAdded.clear();
    panelsRemoved.clear();
    jointsAdded.clear();
    jointsRemoved.clear();
    areasAdded.clear();
    areasRemoved.clear();
    mergedAway.clear();
    mergePending.clear();
    merged.clear();
    leftUnmerged.clear();
    lastSnapshot = nullptr;
    // The remembered elements are forgotten along with the lists, since the objects they point to
    // are destroyed further down.
    lastBeam = lastColumn = lastBrace = nullptr;
    lastPanel = nullptr;
    lastFoundLineElement = nullptr;
    lastFoundPanel = nullptr;
    lastFoundArea = nullptr;
    lineGroup_.clear();
    lineNames_.clear();
    // Every element of the model, listed or held only for undo, goes now; snapshots of this
    // model become inert.
    keptJoints_.clear();
    mergeZoneOf_.clear();
    ownedAreas_.clear();
    // Must run before owned_ is emptied: it walks owned_ to find the line elements and reads their
    // sections, load cases, groups and zones while they still exist.
    ReleaseLineElementRegistrations();
    owned_.clear();
    bracesLeftOut_ = false;
}

// Swaps two whole stores with three moves. Elements stay at their addresses, so pointers to them
// remain valid, but an element reached through a now belongs to b and the other way round.
void ElementDB::Exchange(ElementDB& a, ElementDB& b)
{
    ElementDB held(std::move(a));
    a = std::move(b);
    b = std::move(held);
}

// The values are given by position, so their order has to follow the members of NamingCounters. A
// counter added here needs its line in SetNamingCounters too, or it would not survive TakeAside
// and PutBack.
ElementDB::NamingCounters ElementDB::CurrentNamingCounters()
{
    return {LineElement::beamColumnCount,
            LineElement::trussCount,
            LineElement::damperCount,
            LineElement::serialCount,
            PanelElement::panelCount,
            JointElement::jointCount,
            AREA::count};
}

void ElementDB::SetNamingCounters(const NamingCounters& counters)
{
    LineElement::beamColumnCount = counters.beamColumns;
    LineElement::trussCount = counters.trusses;
    LineElement::damperCount = counters.dampers;
    LineElement::serialCount = counters.lineSerial;
    PanelElement::panelCount = counters.panels;
    JointElement::jointCount = counters.joints;
    AREA::SetCount(counters.areas);
}

// Sets the current model aside and leaves this store empty but with the same settings. The address
// of this store does not change, so code holding the Instance pointer goes on working with the new
// model. The caller owns the returned store and passes it to PutBack to return to the old model or
// to Drop to discard it.
std::unique_ptr<ElementDB> ElementDB::TakeAside()
{
    // A fresh store with what Clear keeps of this one: the neighbours, the display switches, the
    // tolerances, the number display, the view plane, the kind counts and the load scales.
    std::unique_ptr<ElementDB> fresh(new ElementDB());
    fresh->gridStore = gridStore;
    fresh->nodeStore = nodeStore;
    fresh->sectionFactory = sectionFactory;
    fresh->display = display;
    fresh->axisTolerance = axisTolerance;
    fresh->inclinedTolerance = inclinedTolerance;
    fresh->levelTolerance = levelTolerance;
    fresh->plumbTolerance = plumbTolerance;
    fresh->endMarkerFraction = endMarkerFraction;
    fresh->smallFormat = smallFormat;
    fresh->largeFormat = largeFormat;
    fresh->plainFormat = plainFormat;
    fresh->smallThreshold = smallThreshold;
    fresh->largeThreshold = largeThreshold;
    fresh->viewPlaneType = viewPlaneType;
    fresh->gridLineNumber = gridLineNumber;
    fresh->planeCoordinate = planeCoordinate;
    fresh->beamBeamColumns = beamBeamColumns;
    fresh->beamOthers = beamOthers;
    fresh->braceBeamColumns = braceBeamColumns;
    fresh->braceOthers = braceOthers;
    fresh->columnBeamColumns = columnBeamColumns;
    fresh->columnOthers = columnOthers;
    fresh->beamColumnCount = beamColumnCount;
    fresh->trussCount = trussCount;
    fresh->damperCount = damperCount;
    fresh->panelCount = panelCount;
    fresh->maxLoadMagnitude = maxLoadMagnitude;
    fresh->maxFixedEndForce = maxFixedEndForce;
    fresh->maxFixedEndMoment = maxFixedEndMoment;
    fresh->loadScale = loadScale;
    fresh->fixedEndForceScale = fixedEndForceScale;
    fresh->fixedEndMomentScale = fixedEndMomentScale;
    // Up to here fresh is the empty store; from here on it holds the old model, and this store
    // holds the empty one with its own new model number.
    Exchange(*this, *fresh);
    // The static counters still belong to the old model at this point, so they are saved with it
    // before being set to their defaults for the new one.
    fresh->asideCounters_ = CurrentNamingCounters();
    SetNamingCounters({});
    return fresh;
}

// Swaps the set-aside model back in, along with its counters. If the saved joint counter is 12 and
// the current one 3, the static counter becomes 12 and aside keeps 3. Since both sides are
// swapped, a second call would undo the first.
void ElementDB::PutBack(ElementDB& aside)
{
    Exchange(*this, aside);
    const NamingCounters made = CurrentNamingCounters();
    SetNamingCounters(aside.asideCounters_);
    aside.asideCounters_ = made;
}

// Uses DropElements rather than Clear, because the static naming counters now serve the model in
// use and must not be reset. The store itself is destroyed when the parameter goes out of scope.
void ElementDB::Drop(std::unique_ptr<ElementDB> aside)
{
    if (aside != nullptr) aside->DropElements();
}

void ElementDB::ReleaseLineElementRegistrations()
{
    // Every line element goes at once: its registrations with sections, zones, damper sets, load
    // cases and groups are dropped in one pass over each of their lists, instead of one scan of
    // the list per element as the elements' destructors would do (quadratic in a large model).
    std::vector<LineElement*> lines;
    std::unordered_set<const LineElement*> leaving;
    std::unordered_set<SectionFlyweight*> sections;
    std::unordered_set<LoadCase*> cases;
    std::unordered_set<AbsGroup*> groups;
    std::unordered_set<REZ*> zones;
    std::unordered_set<VelocityDepProperties*> damperSets;
    for (const auto& owned : owned_) {
        // Owned objects of other kinds fail the cast and are left to the clearing of owned_.
        auto* line = dynamic_cast<LineElement*>(owned.get());
        if (line == nullptr) continue;
        lines.push_back(line);
        leaving.insert(line);
        // The sets collect each section, case, group or zone once, however many elements share it.
        // With 1000 elements on one section, that section's list is worked through once, not 1000
        // times.
        if (line->section != nullptr) sections.insert(line->section);
        for (LoadCase* c : line->loadCases)
            if (c != nullptr) cases.insert(c);
        if (line->forceGroup != nullptr) groups.insert(line->forceGroup);
        if (line->energyGroup != nullptr) groups.insert(line->energyGroup);
        if (line->rigidEndZone != nullptr) zones.insert(line->rigidEndZone);
        if (line->velocityDepProperties != nullptr) damperSets.insert(line->velocityDepProperties);
    }
    if (leaving.empty()) return;
    const auto isLeaving = [&](const LineElement* e) { return leaving.count(e) != 0; };
    for (SectionFlyweight* section : sections) section->DetachElements(leaving);
    for (LoadCase* c : cases) std::erase_if(c->lineElements, isLeaving);
    for (AbsGroup* group : groups) std::erase_if(group->lineElements, isLeaving);
    for (REZ* zone : zones) zone->DetachElements(leaving);
    for (VelocityDepProperties* set : damperSets) set->DetachElements(leaving);
    // With the links emptied, the elements hold nothing that leads back to those lists when they
    // are destroyed afterwards.
    for (LineElement* line : lines) {
        line->section = nullptr;
        line->loadCases.clear();
        line->forceGroup = nullptr;
        line->energyGroup = nullptr;
        line->rigidEndZone = nullptr;
        line->velocityDepProperties = nullptr;
    }
}

// Looks the name up in the index alone. Among several elements of one name the lowest group number
// wins, and within a group the one indexed first; bestGroup starts at 3, one above the highest
// group.
LineElement* ElementDB::IndexedName(const std::string& name) const
{
    const auto it = lineNames_.find(name);
    if (it == lineNames_.end()) return nullptr;
    LineElement* best = nullptr;
    int bestGroup = 3;
    for (LineElement* e : it->second) {
        // An element renamed since it was listed still stands under its old name and must not be
        // returned for it.
        if (e->name != name) continue;
        const int g = lineGroup_.at(e).group;
        if (g < bestGroup) {
            best = e;
            bestGroup = g;
        }
    }
    return best;
}

// Tries the index first and scans the lists only when that gives nothing, so an unknown name costs
// a full scan. The result, null included, is kept in lastFoundLineElement.
LineElement* ElementDB::FindLineElementByName(const std::string& name)
{
    lastFoundLineElement = IndexedName(name);
    if (lastFoundLineElement == nullptr) {
        for (const std::vector<LineElement*>* list : {&columns, &beams, &braces}) {
            for (LineElement* e : *list) {
                if (e->name != name) continue;
                // Renamed in place since it was listed: found by the scan.
                lastFoundLineElement = e;
                return e;
            }
        }
    }
    return lastFoundLineElement;
}

LineElement* ElementDB::FindLineElementByTag(const std::string& tag)
{
    lastFoundLineElement = nullptr;
    for (const std::vector<LineElement*>* list : {&columns, &beams, &braces}) {
        for (LineElement* e : *list) {
            if (e->elementLoadCaseTag == tag) {
                lastFoundLineElement = e;
                return e;
            }
        }
    }
    return nullptr;
}

// Only the names in the map are used, not the keys. Empty and unknown names are passed over, two
// picks with one name give the element twice, and lastFoundLineElement is left at the last name
// looked up.
std::vector<LineElement*> ElementDB::CollectLineElements(const PickMap& picks)
{
    std::vector<LineElement*> found;
    for (const auto& [pick, name] : picks) {
        if (name.empty()) continue;
        if (LineElement* e = FindLineElementByName(name)) found.push_back(e);
    }
    return found;
}

// The order is beams, braces, columns, whereas the name lists below run beams, columns, braces, so
// positions in the two do not correspond.
std::vector<LineElement*> ElementDB::GetAllLineElements() const
{
    std::vector<LineElement*> all;
    all.reserve(beams.size() + braces.size() + columns.size());
    all.insert(all.end(), beams.begin(), beams.end());
    all.insert(all.end(), braces.begin(), braces.end());
    all.insert(all.end(), columns.begin(), columns.end());
    return all;
}

namespace {

template <typename List>
void AppendNames(std::vector<std::string>& names, const List& list)
{
    for (const auto* e : list) names.push_back(e->name);
}

std::vector<std::string> NamesOfKind(const ElementDB& db, ElementType kind)
{
    std::vector<std::string> names;
    for (const std::vector<LineElement*>* list : {&db.beams, &db.columns, &db.braces})
        for (const LineElement* e : *list)
            if (e->kind == kind) names.push_back(e->name);
    return names;
}

}  // namespace

std::vector<std::string> ElementDB::GetBeamColumnNames() const { return NamesOfKind(*this, kBeamColumn); }
std::vector<std::string> ElementDB::GetTrussNames() const { return NamesOfKind(*this, kTruss); }
std::vector<std::string> ElementDB::GetDamperNames() const { return NamesOfKind(*this, kDamper); }

void ElementDB::CountLineElementKinds()
{
    // Both counts are set to zero first, so repeated calls do not add up. Whatever is not a
    // beam-column goes into the second: three beam-columns and one truss give 3 and 1.
    auto count = [](const std::vector<LineElement*>& list, std::int32_t& beamColumns, std::int32_t& others) {
        beamColumns = others = 0;
        for (const LineElement* e : list) ++(e->kind == kBeamColumn ? beamColumns : others);
    };
    count(beams, beamBeamColumns, beamOthers);
    count(braces, braceBeamColumns, braceOthers);
    count(columns, columnBeamColumns, columnOthers);
}

// Returns true when the name is free, and otherwise shows the user a message before returning
// false, so callers need not report it themselves. Line, panel and joint elements share one set of
// names here.
bool ElementDB::IsNewElementName(const std::string& name)
{
    if (name.empty() || name == "Undefined!") {
        PlatformUi::Current().ShowMessage("Invalid Tag!");
        return false;
    }
    // Names compared as the engine compares them: it takes "e1" for an element E1 and keeps only
    // the later of the two.
    bool taken = IndexedName(name) != nullptr;
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (const LineElement* e : *list) taken = taken || Format::SameName(e->name, name);
    for (const PanelElement* p : panels) taken = taken || Format::SameName(p->name, name);
    for (const JointElement* j : joints) taken = taken || Format::SameName(j->name, name);
    if (taken) {
        PlatformUi::Current().ShowMessage("Duplicate Tag!");
        return false;
    }
    return true;
}

void ElementDB::SetDefaultLocalAxes()
{
    for (const std::vector<LineElement*>* list : {&columns, &beams, &braces})
        for (LineElement* e : *list) e->OrderNodes();
}

void ElementDB::RemoveElementLoadCase(const std::string& caseName)
{
    for (const std::vector<LineElement*>* list : {&columns, &beams, &braces}) {
        for (LineElement* e : *list) {
            // The case is picked out first and removed after the loop, so loadCases is not changed
            // while being walked. Without a registered case of that name, the load is removed by
            // name instead.
            LoadCase* registered = nullptr;
            for (LoadCase* c : e->loadCases)
                if (c != nullptr && c->name == caseName) registered = c;
            if (registered != nullptr)
                e->RemoveElementLoad(registered);
            else
                e->RemoveElementLoadByName(caseName);
        }
    }
}

// Makes room for count more line elements on top of those present, which spares regrowth and
// rehashing during a bulk load. It is a matter of speed alone; adopting works without it.
void ElementDB::ReserveLineElements(std::size_t count)
{
    owned_.reserve(owned_.size() + count);
    lineGroup_.reserve(lineGroup_.size() + count);
    lineNames_.reserve(lineNames_.size() + count);
}

// Takes ownership and files the element by its member type; a type other than COLUMN or BEAM goes
// to the braces. An element lacking either end node is destroyed and null comes back, so the
// caller must check the result. Nothing is entered in the added lists.
LineElement* ElementDB::AdoptLineElement(std::unique_ptr<LineElement> element)
{
    if (!element || element->nodeI == nullptr || element->nodeJ == nullptr) return nullptr;
    LineElement* e = Own(std::move(element));
    const std::string type = e->GetMemberType();
    Append(type == "COLUMN" ? kColumns : type == "BEAM" ? kBeams : kBraces, e);
    return e;
}

// Moves listed elements whose member type has changed to the matching list. A beam that now
// reports COLUMN leaves beams and goes to the end of columns. The name index needs no change,
// since it does not depend on the group.
void ElementDB::RefileByMemberType(const std::vector<LineElement*>& elements)
{
    for (LineElement* e : elements) {
        const auto where = lineGroup_.find(e);
        if (where == lineGroup_.end()) continue;
        const std::string type = e->GetMemberType();
        const Group group = type == "COLUMN" ? kColumns : type == "BEAM" ? kBeams : kBraces;
        if (group == where->second.group) continue;
        // The erase needs the old group, so the index entry is updated last.
        std::erase(List(where->second.group), e);
        List(group).push_back(e);
        where->second.group = group;
    }
}

PanelElement* ElementDB::AdoptPanelElement(std::unique_ptr<PanelElement> element)
{
    if (!element) return nullptr;
    PanelElement* p = Keep(std::move(element));
    panels.push_back(p);
    return p;
}

JointElement* ElementDB::AdoptJointElement(std::unique_ptr<JointElement> element)
{
    if (!element) return nullptr;
    JointElement* j = Keep(std::move(element));
    joints.push_back(j);
    return j;
}

// Areas are owned in a list of their own, ownedAreas_, apart from owned_, and DropElements empties
// the two separately.
AREA* ElementDB::AdoptArea(std::unique_ptr<AREA> area)
{
    if (!area) return nullptr;
    AREA* a = area.get();
    ownedAreas_.push_back(std::move(area));
    areas.push_back(a);
    return a;
}

namespace {

// Returns the first exact match in list order. There is no index for these kinds, so a rename
// takes effect at once and the cost grows with the list.
template <typename T>
T* FindNamed(const std::vector<T*>& list, const std::string& name)
{
    for (T* e : list)
        if (e->name == name) return e;
    return nullptr;
}

// T cannot be deduced from the arguments, so callers name it. The find function is passed in so
// that its side effects are kept, such as setting lastFoundPanel.
template <typename T, typename Find>
std::vector<T*> Collect(const ElementDB::PickMap& picks, Find find)
{
    std::vector<T*> found;
    for (const auto& [pick, name] : picks) {
        if (name.empty()) continue;
        if (T* e = find(name)) found.push_back(e);
    }
    return found;
}

}  // namespace

PanelElement* ElementDB::FindPanelElementByName(const std::string& name)
{
    lastFoundPanel = FindNamed(panels, name);
    return lastFoundPanel;
}

AREA* ElementDB::FindAreaByName(const std::string& name)
{
    lastFoundArea = FindNamed(areas, name);
    return lastFoundArea;
}

JointElement* ElementDB::FindJointElementByName(const std::string& name) { return FindNamed(joints, name); }

std::vector<PanelElement*> ElementDB::CollectPanelElements(const PickMap& picks)
{
    return Collect<PanelElement>(picks, [this](const std::string& n) { return FindPanelElementByName(n); });
}

std::vector<AREA*> ElementDB::CollectAreas(const PickMap& picks)
{
    return Collect<AREA>(picks, [this](const std::string& n) { return FindAreaByName(n); });
}

std::vector<JointElement*> ElementDB::CollectJointElements(const PickMap& picks)
{
    return Collect<JointElement>(picks, [this](const std::string& n) { return FindJointElementByName(n); });
}

// Gives the names of line, panel and joint elements in this fixed order; areas are not included.
std::vector<std::string> ElementDB::GetElementNames() const
{
    std::vector<std::string> names;
    AppendNames(names, beams);
    AppendNames(names, columns);
    AppendNames(names, braces);
    AppendNames(names, panels);
    AppendNames(names, joints);
    return names;
}

std::vector<std::string> ElementDB::GetJointElementNames() const
{
    std::vector<std::string> names;
    AppendNames(names, joints);
    return names;
}

std::vector<std::string> ElementDB::GetPanelElementNames() const
{
    std::vector<std::string> names;
    AppendNames(names, panels);
    return names;
}

// Copies one way, from the static naming counters into this store's members. These are the counts
// that TakeAside carries over, and they stay as they are until the next call, even when more
// elements are made.
void ElementDB::SyncElementCounters()
{
    beamColumnCount = static_cast<std::int32_t>(LineElement::beamColumnCount);
    trussCount = static_cast<std::int32_t>(LineElement::trussCount);
    damperCount = static_cast<std::int32_t>(LineElement::damperCount);
    panelCount = PanelElement::panelCount;
}

// Empties the results but keeps the elements and their loads. Only listed elements are reached, so
// one held for undo keeps the results it had.
void ElementDB::ClearElementResults()
{
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (LineElement* e : *list) e->results.clear();
    for (PanelElement* p : panels) p->results.clear();
    for (JointElement* j : joints) j->results.clear();
}
