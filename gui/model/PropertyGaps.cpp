#include "PropertyGaps.h"

#include "ElementDB.h"
#include "LineElement.h"
#include "NameList.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <algorithm>
#include <vector>

namespace PropertyGaps {

namespace {

// The axial material the engine line names for the section when the model does not hold it:
// empty when it does.
std::string MaterialLack(const SectionFlyweight& section, const std::string& sectionWords)
{
    const std::string tag = LineElement::AxialMaterialTagToWrite(section);
    if (MaterialFlyweightFactory::Instance()->Find(tag) != nullptr) return {};
    return tag == "Undefined!" ? sectionWords + " has no material"
                               : "material " + tag + " of " + sectionWords + " is not defined";
}

Gap SectionLack(const LineElement& element)
{
    if (element.SectionToWrite() != nullptr) return {};
    return {Effect::Stops,
            element.missingSection.empty() ? "no section" : "section " + element.missingSection + " is not defined"};
}

Gap Stops(std::string what)
{
    if (what.empty()) return {};
    return {Effect::Stops, std::move(what)};
}

// The kind's word, singular and plural, and its place in the note.
struct KindWords {
    const char* one;
    const char* many;
    int order;
};
KindWords WordsOf(ElementType kind)
{
    switch (kind) {
    case kTruss: return {"Truss", "Trusses", 0};
    case kBeamColumn: return {"Beam-column", "Beam-columns", 1};
    default: return {"Damper", "Dampers", 2};
    }
}

// The elements that lack the same thing, in the order first met.
struct Line {
    Effect effect;
    ElementType kind;
    std::string what;
    std::vector<std::string> names;
};

std::string Paragraph(const std::vector<Line>& lines, Effect effect, const char* heading)
{
    std::string text;
    for (const Line& line : lines) {
        if (line.effect != effect) continue;
        const KindWords words = WordsOf(line.kind);
        text += std::string("\n") + (line.names.size() > 1 ? words.many : words.one) + " " + NameList::Of(line.names) +
                ": " + line.what + ".";
    }
    return text.empty() ? text : heading + text;
}

}  // namespace

Gap Of(const LineElement& element, bool inactiveBrace)
{
    if (element.kind == kDamper && !inactiveBrace && element.velocityDepProperties == nullptr) {
        const std::string& named = element.missingProperties;
        if (!named.empty() && VelocityDepPropertiesFactory::Instance()->Find(named) == nullptr)
            return {Effect::LeftOut, "property set " + named + " is not defined"};
        return {Effect::LeftOut, "no property set"};
    }
    if (!element.WritesEngineLine(inactiveBrace)) return {};
    switch (element.kind) {
    case kBeamColumn: return SectionLack(element);
    case kTruss: {
        const SectionFlyweight* section = element.SectionToWrite();
        if (section == nullptr) return SectionLack(element);
        return Stops(MaterialLack(*section, "section " + section->GetTag()));
    }
    case kDamper: {
        const VelocityDepProperties& set = *element.velocityDepProperties;
        if (set.GetSpringWord() != "DEFINED_By_SECTION") return {};
        const SectionFlyweight* section = set.GetSection();
        if (section == nullptr) return {Effect::Stops, "property set " + set.GetTag() + " has no section"};
        return Stops(MaterialLack(*section, "section " + section->GetTag() + " of property set " + set.GetTag()));
    }
    default: return {};
    }
}

std::string SaveNote(const ElementDB& store, bool withoutBraces)
{
    std::vector<Line> lines;
    for (const std::vector<LineElement*>* list : {&store.beams, &store.columns, &store.braces}) {
        for (const LineElement* element : *list) {
            if (element == nullptr) continue;
            Gap gap = Of(*element, withoutBraces && list == &store.braces);
            if (gap.effect == Effect::None) continue;
            auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
                return l.effect == gap.effect && l.kind == element->kind && l.what == gap.what;
            });
            if (line == lines.end())
                line = lines.insert(lines.end(), {gap.effect, element->kind, std::move(gap.what), {}});
            line->names.push_back(element->name);
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return WordsOf(a.kind).order < WordsOf(b.kind).order; });
    const std::string stops =
        Paragraph(lines, Effect::Stops,
                  "These elements lack a material or a section, and the analysis program stops at the first "
                  "of them:");
    const std::string leftOut = Paragraph(
        lines, Effect::LeftOut, "These dampers lack a property set, and the analysis program runs without them:");
    return stops + (!stops.empty() && !leftOut.empty() ? "\n\n" : "") + leftOut;
}

}  // namespace PropertyGaps
