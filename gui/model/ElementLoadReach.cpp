/*
 * Decides which element loads and floor area loads a save leaves without engine lines, and words
 * the result as notes for the user. For element loads, Of names one reason per load, Collect files
 * the element's name under that reason, and AssignNote (one load case) or SaveNote (every case)
 * joins the names with the text from Why. Area loads skip that classification: AreaLoadReaches
 * judges the load case alone, and AreasAlone gathers the areas for the two area notes. Both paths
 * use WhereRun to say which analyses run the case. The answers depend on the current state of
 * AnalysisFactory and, for areas, LoadCaseFactory.
 */
#include "ElementLoadReach.h"

#include "AREA.h"
#include "AreaLoadDistribution.h"
#include "ElementLoad.h"
#include "LineElement.h"
#include "LoadCaseFactory.h"
#include "NameList.h"
#include "records/AnalysisCommand.h"
#include "records/AnalysisFactory.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

namespace ElementLoadReach {

namespace {

bool IsAreaShare(const ElementLoad& load)
{
    // substr clamps its length, so a name shorter than the prefix is compared whole and simply
    // differs.
    const std::string_view prefix = AreaLoadDistribution::kDerivedCasePrefix;
    return std::string_view(load.name).substr(0, prefix.size()) == prefix;
}

// The kind of a static analysis case that takes load cases, singular and plural.
std::pair<const char*, const char*> KindOf(const AnalysisCommand& command)
{
    if (command.IsOfType("OneStepNLSAnalysis")) return {"gravity analysis", "gravity analyses"};
    if (command.IsOfType("LoadControlNLSAnalysis")) return {"load-control analysis", "load-control analyses"};
    if (command.IsOfType("DispControlNLSAnalysis"))
        return {"displacement-control analysis", "displacement-control analyses"};
    // A case of another type still gets a readable, generic name.
    return {"analysis", "analyses"};
}

// Which analyses run the load case (enabled cases that take it), and which gravity analyses take
// it but are disabled: "the load-control analysis LC1 runs WIND without them", "the load-control
// analysis LC1 and the displacement-control analyses DC1 and DC2 run WIND without them", "no
// analysis case runs WIND", with ", and the gravity analysis G2 that takes it is disabled".
std::string WhereRun(const std::string& caseName)
{
    // The enabled cases that take the load case, by kind in the order first met.
    std::vector<std::pair<std::pair<const char*, const char*>, std::vector<std::string>>> running;
    std::vector<std::string> disabledGravity;
    std::size_t runningCount = 0;
    for (const AnalysisCommand* command : AnalysisFactory::Instance()->Cases()) {
        // A case counts as taking the load case when patternFactors has an entry for it, whatever
        // the factor's value.
        if (command == nullptr || command->patternFactors.count(caseName) == 0) continue;
        if (!command->enabled) {
            // Only gravity analyses are kept when disabled, since enabling one could make the load
            // reach the program; other disabled cases go unmentioned.
            if (command->IsOfType("OneStepNLSAnalysis")) disabledGravity.push_back(command->name);
            continue;
        }
        const auto kind = KindOf(*command);
        // This compares pointers, not text. It relies on KindOf handing back the same literal for
        // a kind each time, so keep each kind's wording in a single return.
        auto group = std::find_if(running.begin(), running.end(),
                                  [&](const auto& entry) { return entry.first.first == kind.first; });
        // The insertion may reallocate the vector, so group must be taken from its result.
        if (group == running.end()) group = running.insert(running.end(), {kind, {}});
        group->second.push_back(command->name);
        ++runningCount;
    }
    std::vector<std::string> kinds;
    for (const auto& [kind, names] : running)
        kinds.push_back(std::string("the ") + (names.size() > 1 ? kind.second : kind.first) + " " +
                        NameList::Of(names));
    // The verb follows the number of analyses, not of groups: DC1 and DC2 form one group, yet
    // runningCount is 2 and the text says "run".
    std::string text = running.empty()
                           ? "no analysis case runs " + caseName
                           : NameList::Of(kinds) + (runningCount > 1 ? " run " : " runs ") + caseName + " without them";
    if (!disabledGravity.empty())
        text += std::string(", and the gravity ") + (disabledGravity.size() > 1 ? "analyses " : "analysis ") +
                NameList::Of(disabledGravity) + " that take" + (disabledGravity.size() > 1 ? "" : "s") + " it " +
                (disabledGravity.size() > 1 ? "are" : "is") + " disabled";
    return text;
}

// Returns a clause without its closing period, which the callers add. Only NotAGravityCase uses
// caseName.
std::string Why(Gap gap, const std::string& caseName)
{
    switch (gap) {
    case Gap::NotAGravityCase:
        return "it applies element loads once, whole, before its first analysis, and the model file gives it only "
               "those of the load cases a gravity analysis takes; " +
               WhereRun(caseName) + ". A gravity analysis of " + caseName + " would apply them";
    case Gap::Damper: return "its dampers take no element loads";
    case Gap::ElementWithoutEngineLine:
        return "the model file they were read from held no engine line of the element they are on, and a save "
               "writes the element's record alone until it is edited";
    case Gap::RecordAsRead:
        return "the model file they were read from held no engine lines of them, and a save writes their records "
               "alone until they are edited";
    case Gap::ForcesNotHeld:
        return "their fixed-end forces are no numbers a model file holds (a load in a global direction on an element "
               "without length)";
    // There is no default label, so a compiler can warn when a new Gap has no text here.
    case Gap::None: break;
    }
    return {};
}

// Sets the order of reasons within a note. A Gap missing from this list would be collected but
// never printed; None is left out because Collect never stores it.
constexpr std::array<Gap, 5> kGaps{Gap::NotAGravityCase, Gap::Damper, Gap::ElementWithoutEngineLine, Gap::RecordAsRead,
                                   Gap::ForcesNotHeld};

// The names of the elements whose load of the case the save does not give, by reason.
using ByGap = std::map<Gap, std::vector<std::string>>;

void Collect(const LineElement& element, const ElementLoad& load, ByGap& byGap)
{
    const Gap gap = Of(element, load);
    if (gap != Gap::None) byGap[gap].push_back(element.name);
}

}  // namespace

// The order of the tests decides the reason reported, as the first match wins: a non-zero load on
// a damper gives Damper even if no gravity analysis takes its case either.
Gap Of(const LineElement& element, const ElementLoad& load)
{
    // Tested first so that a zero load, which has nothing to lose, is never reported, whatever its
    // element.
    if (!load.IsNonZero()) return Gap::None;
    if (element.kind != kTruss && element.kind != kBeamColumn) return Gap::Damper;
    if (!element.WritesEngineLine()) return Gap::ElementWithoutEngineLine;
    if (load.RecordOnly()) return Gap::RecordAsRead;
    if (LineElement::EnginePattern(load) != nullptr) return Gap::None;
    // The load case is a gravity analysis's (or the file's own element-load case) when its forces
    // alone keep it out.
    const auto& patterns = AnalysisFactory::Instance()->ElementLoadPatterns();
    const std::string_view prefix = AreaLoadDistribution::kDerivedCasePrefix;
    // The pattern table is searched by the plain case name, so an area share loses its prefix
    // first: "GUI_AREA_LOAD_DEAD" is looked up as "DEAD".
    const std::string caseName = IsAreaShare(load) ? load.name.substr(prefix.size()) : load.name;
    // ForcesNotHeld is reached by elimination, without testing the forces here. If EnginePattern
    // gains another ground for returning null, it needs its own test above, or it will be reported
    // as one of these two.
    return patterns.count(caseName) != 0 ? Gap::ForcesNotHeld : Gap::NotAGravityCase;
}

std::string AssignNote(const std::string& caseName, const std::vector<LineElement*>& elements)
{
    ByGap byGap;
    for (const LineElement* element : elements) {
        if (element == nullptr) continue;
        for (const auto& load : element->elementLoads)
            if (load != nullptr && load->name == caseName) Collect(*element, *load, byGap);
    }
    std::string note;
    for (const Gap gap : kGaps) {
        const auto found = byGap.find(gap);
        if (found == byGap.end()) continue;
        // The line break goes between sentences only, so a note with one reason is a single line.
        note += std::string(note.empty() ? "" : "\n") + "Element loads of load case " + caseName + " on " +
                NameList::Of(found->second) + " will not reach the analysis program: " + Why(gap, caseName) + ".";
    }
    return note;
}

std::string SaveNote(const std::vector<LineElement*>& elements)
{
    // Indexing byCase creates an entry even for a load that turns out to have no gap. Such an
    // entry prints nothing, which is why the end of the function tests note and not byCase.
    std::map<std::string, ByGap> byCase;
    for (const LineElement* element : elements) {
        if (element == nullptr) continue;
        for (const auto& load : element->elementLoads)
            if (load != nullptr && !IsAreaShare(*load)) Collect(*element, *load, byCase[load->name]);
    }
    std::string note;
    // The map lists the load cases in name order, whatever the order of the elements.
    for (const auto& [caseName, byGap] : byCase) {
        for (const Gap gap : kGaps) {
            const auto found = byGap.find(gap);
            if (found == byGap.end()) continue;
            note += "\nLoad case " + caseName + " on " + NameList::Of(found->second) + ": " + Why(gap, caseName) + ".";
        }
    }
    if (note.empty()) return note;
    // Each entry already begins with a line break, so the heading needs none.
    return "The model file gives the analysis program no engine lines of these element loads, and it runs without "
           "them:" +
           note;
}

bool AreaLoadReaches(const std::string& caseName)
{
    const AnalysisFactory& store = *AnalysisFactory::Instance();
    // The mode selects the table: shares spread as span loads travel as element loads, while nodal
    // shares depend on the gravity patterns.
    const bool spanLoads = LoadCaseFactory::Instance()->areaLoadMode != AreaLoadDistribution::kByNodalLoad;
    return (spanLoads ? store.ElementLoadPatterns() : store.GravityPatterns()).count(caseName) != 0;
}

namespace {

std::string AreaWhy(const std::string& caseName)
{
    return "the model file gives it the floor areas' loads only with the gravity analyses of their load case; " +
           WhereRun(caseName) + ". A gravity analysis of " + caseName + " would apply them";
}

// The areas that carry a non-zero load of each case the save gives the analysis program nothing
// of, by case.
std::map<std::string, std::vector<std::string>> AreasAlone(const std::vector<AREA*>& areas, const std::string* only)
{
    // A case gets an entry only once an area with a non-zero, unreached load of it is found, so no
    // list of names is empty. A null only means every case.
    std::map<std::string, std::vector<std::string>> byCase;
    for (const AREA* area : areas) {
        if (area == nullptr) continue;
        for (const auto& [caseName, value] : area->loads)
            if (value != 0.0F && (only == nullptr || caseName == *only) && !AreaLoadReaches(caseName))
                byCase[caseName].push_back(area->name);
    }
    return byCase;
}

}  // namespace

std::string AreaAssignNote(const std::string& caseName, const std::vector<AREA*>& areas)
{
    const auto byCase = AreasAlone(areas, &caseName);
    // The filter leaves at most this one case in the map; its absence means there is nothing to
    // report.
    const auto found = byCase.find(caseName);
    if (found == byCase.end()) return {};
    return "Area loads of load case " + caseName + " on " + NameList::Of(found->second) +
           " will not reach the analysis program: " + AreaWhy(caseName) + ".";
}

std::string AreaSaveNote(const std::vector<AREA*>& areas)
{
    std::string note;
    for (const auto& [caseName, names] : AreasAlone(areas, nullptr))
        note += "\nLoad case " + caseName + " on " + NameList::Of(names) + ": " + AreaWhy(caseName) + ".";
    if (note.empty()) return note;
    return "The model file gives the analysis program none of these floor areas' loads, and it runs without them:" +
           note;
}

}  // namespace ElementLoadReach
