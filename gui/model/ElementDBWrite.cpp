// The element section of the model file: every element's lines in the engine's element order,
// with the element numbers that are its places in the engine's element result files.
#include "AREA.h"
#include "ElementDB.h"
#include "JointElement.h"
#include "LineElement.h"
#include "PanelElement.h"
#include "base/ModelText.h"

#include <charconv>
#include <limits>
#include <ostream>
#include <type_traits>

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

void ElementDB::RaiseNamingCounters(const std::string& name)
{
    if (name.size() < 2 || name[1] < '0' || name[1] > '9') return;
    std::uint32_t number = 0;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(name.data() + 1, last, number);
    if (error != std::errc() || end != last) return;
    const auto raise = [number](auto& counter) {
        using Counter = std::remove_reference_t<decltype(counter)>;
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

void ElementDB::Write(std::ostream& out) { WriteSection(out, false); }

void ElementDB::WriteWithoutBraces(std::ostream& out) { WriteSection(out, true); }

void ElementDB::WriteSection(std::ostream& out, bool withoutBraces)
{
    LineElement::serialCount = 0;
    PanelElement::panelCount = 0;
    JointElement::jointCount = 0;
    UpdateNamingCounters();
    bracesLeftOut_ = withoutBraces;

    // An element without an engine line has no record in the engine's element result files:
    // it takes number 0, and the next element the next place.
    std::int32_t place = 0;
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces}) {
        const bool inactive = withoutBraces && list == &braces;
        for (LineElement* e : *list) {
            // A number no model file holds names the record it belongs to (ModelText.h).
            const ModelText::WritingRecord record("Element", {"", e->name});
            if (inactive)
                e->WriteInactiveBrace(out);
            else
                e->Write(out);
            e->number = e->WritesEngineLine(inactive) ? ++place : 0;
        }
    }
    for (PanelElement* p : panels) {
        const ModelText::WritingRecord record("Element", {"", p->name});
        p->Write(out);
        p->number = p->WritesEngineLine() ? ++place : 0;
    }
    for (JointElement* j : joints) {
        const ModelText::WritingRecord record("Element", {"", j->name});
        j->Write(out);
        j->number = j->WritesEngineLine() ? ++place : 0;
    }
    for (const AREA* a : areas) {
        const ModelText::WritingRecord record("GUI_AREA", {a->name});
        a->Write(out);
    }
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (const LineElement* e : *list)
            if (e->HasElementLoads()) {
                const ModelText::WritingRecord record("GUI_ElementLoad", {"", "", e->name});
                e->WriteElementLoads(out);
            }
}

ElementDB::WriteState ElementDB::KeepWriteState() const
{
    WriteState state;
    state.numbers.reserve(beams.size() + columns.size() + braces.size() + panels.size() + joints.size());
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (const LineElement* e : *list) state.numbers.push_back(e->number);
    for (const PanelElement* p : panels) state.numbers.push_back(p->number);
    for (const JointElement* j : joints) state.numbers.push_back(j->number);
    state.bracesLeftOut = bracesLeftOut_;
    state.lineCounts = {LineElement::beamColumnCount, LineElement::trussCount, LineElement::damperCount,
                        LineElement::serialCount};
    state.panelCount = PanelElement::panelCount;
    state.jointCount = JointElement::jointCount;
    return state;
}

void ElementDB::RestoreWriteState(const WriteState& state)
{
    std::size_t k = 0;
    const auto next = [&]() { return k < state.numbers.size() ? state.numbers[k++] : 0; };
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces})
        for (LineElement* e : *list) e->number = next();
    for (PanelElement* p : panels) p->number = next();
    for (JointElement* j : joints) j->number = next();
    bracesLeftOut_ = state.bracesLeftOut;
    LineElement::beamColumnCount = state.lineCounts[0];
    LineElement::trussCount = state.lineCounts[1];
    LineElement::damperCount = state.lineCounts[2];
    LineElement::serialCount = state.lineCounts[3];
    PanelElement::panelCount = state.panelCount;
    JointElement::jointCount = state.jointCount;
}

int ElementDB::GetElementCount() const
{
    int count = static_cast<int>(panels.size());
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces}) {
        const bool inactive = bracesLeftOut_ && list == &braces;
        for (const LineElement* e : *list) count += e->WritesEngineLine(inactive) ? 1 : 0;
    }
    for (const JointElement* j : joints) count += j->WritesEngineLine() ? 1 : 0;
    return count;
}
