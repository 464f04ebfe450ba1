// The element section of the model file: every element's lines in the engine's element order,
// with the element numbers that are its places in the engine's element result files.
#include "AREA.h"
#include "ElementDB.h"
#include "JointElement.h"
#include "KeptLineStore.h"
#include "LineElement.h"
#include "PanelElement.h"
#include "base/ModelText.h"

#include "Format/EngineLine.h"
#include "Format/InputText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>
#include <ostream>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

// Leaves each counter at the highest number found in the names: line elements E3, E12 and E7 give
// a serialCount of 12. The three kinds of line element share that one counter, and the reset lets
// it fall again when high-numbered elements are gone.
void ElementDB::UpdateNamingCounters()
{
    LineElement::serialCount = 0;
    PanelElement::panelCount = 0;
    JointElement::jointCount = 0;
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (const LineElement* e : *list) RaiseNamingCounters(e->name);
    for (const PanelElement* p : panels) RaiseNamingCounters(p->name);
    for (const JointElement* j : joints) RaiseNamingCounters(j->name);
}

// Only a name of one letter followed by nothing but digits counts. "E12" gives 12, while "E",
// "EX1" and "E12a" are ignored, the last because from_chars stops before the end of the name. A
// number too large for 32 bits sets the error and is ignored too.
void ElementDB::RaiseNamingCounters(const std::string& name)
{
    if (name.size() < 2 || name[1] < '0' || name[1] > '9') return;
    std::uint32_t number = 0;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(name.data() + 1, last, number);
    if (error != std::errc() || end != last) return;
    const auto raise = [number](auto& counter) {
        using Counter = std::remove_reference_t<decltype(counter)>;
        // Checked before the cast: a number beyond the counter's own range would otherwise turn
        // into a wrong, possibly negative value.
        if (number <= static_cast<std::uint32_t>(std::numeric_limits<Counter>::max()) &&
            static_cast<Counter>(number) > counter)
            counter = static_cast<Counter>(number);
    };
    switch (name[0]) {
    case 'E':
    case 'e': raise(LineElement::serialCount); break;
    case 'P':
    case 'p': raise(PanelElement::panelCount); break;
    case 'J':
    case 'j': raise(JointElement::jointCount); break;
    default: break;
    }
}

void ElementDB::Write(std::ostream& out, const BeforeElement& before) { WriteSection(out, false, before); }

void ElementDB::WriteWithoutBraces(std::ostream& out, const BeforeElement& before) { WriteSection(out, true, before); }

// Writing changes the model's state: element numbers, file places, bracesLeftOut_ and the naming
// counters. A caller that must not disturb them takes KeepWriteState before and gives it to
// RestoreWriteState after.
void ElementDB::WriteSection(std::ostream& out, bool withoutBraces, const BeforeElement& before)
{
    LineElement::serialCount = 0;
    PanelElement::panelCount = 0;
    JointElement::jointCount = 0;
    UpdateNamingCounters();
    // Kept after the write because GetElementCount has to leave out the same braces as the section
    // just written.
    bracesLeftOut_ = withoutBraces;

    const std::vector<WrittenElement> entries = InWriteOrder(withoutBraces);
    // File place 0 means no file has held the element yet. It is reported as UINT_MAX, behind
    // every real place, matching the sort in InWriteOrder.
    const auto placeOf = [](const WrittenElement& entry) {
        return entry.element->filePlace == 0 ? UINT_MAX : entry.element->filePlace;
    };

    // An element without an engine line has no record in the engine's element result files:
    // it takes number 0, and the next element the next place.
    std::int32_t place = 0;
    // New elements sort last, so they continue from the highest place: after places 10 and 20, two
    // new ones get 21 and 22 and keep them for the next write. In a model with no places yet the
    // first gets 1.
    std::uint32_t lastPlace = 0;
    for (const WrittenElement& entry : entries) {
        // The callback runs ahead of each element and returns how many places to skip. With place
        // at 4 and a return of 2, the next element that has an engine line gets number 7.
        if (before) place += static_cast<std::int32_t>(before(placeOf(entry)));
        bool writesEngineLine = false;
        if (entry.line != nullptr) {
            if (entry.inactive)
                entry.line->WriteInactiveBrace(out);
            else
                entry.line->Write(out);
            // Must be asked with the same inactive flag that chose the writing method, or the
            // numbers would no longer match the lines written.
            writesEngineLine = entry.line->WritesEngineLine(entry.inactive);
        } else if (entry.panel != nullptr) {
            entry.panel->Write(out);
            writesEngineLine = entry.panel->WritesEngineLine();
        } else {
            entry.joint->Write(out);
            writesEngineLine = entry.joint->WritesEngineLine();
        }
        entry.element->number = writesEngineLine ? ++place : 0;
        // An element no file has held takes the place after the last.
        if (entry.element->filePlace == 0) entry.element->filePlace = lastPlace + 1;
        lastPlace = entry.element->filePlace;
    }
    // A last call for whatever belongs after the last element; its return value is not needed any
    // more. The callback may already have received UINT_MAX for new elements, so it has to cope
    // with repeated calls.
    if (before) before(UINT_MAX);
    for (const AREA* a : areas) a->Write(out);
    // An element-load line kept as text for a kept element line that names its case stands among
    // the element lines; an element of the model that writes a line of the same content does not
    // write it again (the file gave it once).
    std::unordered_set<std::string> keptLoadLines;
    for (const std::string& line : KeptLineStore::Instance()->Lines(KeptLineStore::Place::Elements)) {
        const std::vector<std::string> tokens = Format::SplitTokens(line);
        if (!tokens.empty() &&
            (Format::SameName(tokens[0], "ElemLoadCase") || Format::SameName(tokens[0], "ElementLoad")))
            keptLoadLines.insert(Format::EngineLineKey(tokens));
    }
    for (const WrittenElement& entry : entries) {
        if (entry.line == nullptr || !entry.line->HasElementLoads()) continue;
        // With no kept load lines nothing can be a duplicate, so the loads go straight out without
        // the buffer and the comparison below.
        if (keptLoadLines.empty()) {
            entry.line->WriteElementLoads(out);
            continue;
        }
        std::ostringstream loads;
        entry.line->WriteElementLoads(loads);
        const std::string text = loads.str();
        for (std::size_t at = 0; at < text.size();) {
            // The end is one past the line break. For a last line without a break, find returns
            // npos and min falls back to the last character: in "ab\ncd" the lines end at 3 and 5.
            // The end is always past the start, so the loop advances; an empty text never enters
            // it.
            const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
            const std::string_view line(text.data() + at, end - at);
            // The line break is cut off for the comparison only; the line itself is written with
            // it.
            const std::string_view tokens = line.substr(0, line.find_first_of("\r\n"));
            if (keptLoadLines.count(Format::EngineLineKey(Format::SplitTokens(tokens))) == 0) out << line;
            at = end;
        }
    }
}

std::vector<ElementDB::WrittenElement> ElementDB::InWriteOrder(bool withoutBraces) const
{
    // Every element in the order of its kind group, then by its place: the elements of a file in
    // the file's order, the others after them in their groups' order.
    std::vector<WrittenElement> entries;
    entries.reserve(beams.size() + columns.size() + braces.size() + panels.size() + joints.size());
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (LineElement* e : *list) entries.push_back({e, e, nullptr, nullptr, withoutBraces && list == &braces});
    for (PanelElement* p : panels) entries.push_back({p, nullptr, p, nullptr, false});
    for (JointElement* j : joints) entries.push_back({j, nullptr, nullptr, j, false});
    // Of one place, the records alone first, in their order (AbsElement::placeRank).
    const auto keyOf = [](const WrittenElement& entry) {
        const AbsElement& e = *entry.element;
        return std::make_pair(e.filePlace == 0 ? UINT_MAX : e.filePlace, e.placeRank == 0 ? UINT_MAX : e.placeRank);
    };
    // The sort must be stable: new elements all share the key (UINT_MAX, UINT_MAX) and keep their
    // group order only through it. Keys (5, 1), (5, no rank) and (no place, no rank) come out in
    // that order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&keyOf](const WrittenElement& a, const WrittenElement& b) { return keyOf(a) < keyOf(b); });
    return entries;
}

// Numbers and places are stored by position, without the element they belong to. RestoreWriteState
// must walk the groups in the same order, and no element may be added or removed in between.
ElementDB::WriteState ElementDB::KeepWriteState() const
{
    WriteState state;
    state.numbers.reserve(beams.size() + columns.size() + braces.size() + panels.size() + joints.size());
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (const LineElement* e : *list) {
            state.numbers.push_back(e->number);
            state.places.push_back(e->filePlace);
        }
    for (const PanelElement* p : panels) {
        state.numbers.push_back(p->number);
        state.places.push_back(p->filePlace);
    }
    for (const JointElement* j : joints) {
        state.numbers.push_back(j->number);
        state.places.push_back(j->filePlace);
    }
    state.bracesLeftOut = bracesLeftOut_;
    // The order of these four counts is fixed by the indices RestoreWriteState reads them with.
    state.lineCounts = {LineElement::beamColumnCount, LineElement::trussCount, LineElement::damperCount,
                        LineElement::serialCount};
    state.panelCount = PanelElement::panelCount;
    state.jointCount = JointElement::jointCount;
    return state;
}

void ElementDB::RestoreWriteState(const WriteState& state)
{
    std::size_t k = 0;
    // The index k runs on across all five lists. Where the state is shorter than the lists, the
    // element gets number 0 and place 0, as if it had never been written.
    const auto restore = [&](AbsElement& e) {
        e.number = k < state.numbers.size() ? state.numbers[k] : 0;
        e.filePlace = k < state.places.size() ? state.places[k] : 0;
        ++k;
    };
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (LineElement* e : *list) restore(*e);
    for (PanelElement* p : panels) restore(*p);
    for (JointElement* j : joints) restore(*j);
    bracesLeftOut_ = state.bracesLeftOut;
    LineElement::beamColumnCount = state.lineCounts[0];
    LineElement::trussCount = state.lineCounts[1];
    LineElement::damperCount = state.lineCounts[2];
    LineElement::serialCount = state.lineCounts[3];
    PanelElement::panelCount = state.panelCount;
    JointElement::jointCount = state.jointCount;
}

// Counts elements only; places that a write's callback added to the numbering are not included.
int ElementDB::GetElementCount() const
{
    int count = static_cast<int>(panels.size());
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces}) {
        // Braces are asked in the mode of the last write, so after WriteWithoutBraces only those
        // that have an engine line even when inactive are counted.
        const bool inactive = bracesLeftOut_ && list == &braces;
        for (const LineElement* e : *list) count += e->WritesEngineLine(inactive) ? 1 : 0;
    }
    for (const JointElement* j : joints) count += j->WritesEngineLine() ? 1 : 0;
    return count;
}
