/*
 * Finds the record an element's engine line would name in vain, and turns the findings into one
 * text for the user. An Of overload judges a single element and returns a Gap; SaveNote does so
 * for the store's elements in write order, adds the place of the section concerned, and passes the
 * list to Note, which sorts, groups and words it. The wording in Gap::what doubles as the grouping
 * key, so equal lacks must give equal texts. Materials, sections and damper sets are looked up in
 * process-wide stores at the moment of the call.
 */
#include "PropertyGaps.h"

#include "ElementDB.h"
#include "JointElement.h"
#include "LineElement.h"
#include "NameList.h"
#include "PanelElement.h"
#include "records/JointElementProperties.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementProperties.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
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
    // The test is on the tag that would be written, not on a pointer, so a tag the material store
    // cannot find is a lack.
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

// A section line the analysis program stops at, for the element that uses it.
Gap AtSection(std::string what, const SectionFlyweight& section)
{
    // An empty text from MaterialLack means nothing is lacking. Otherwise the gap keeps a
    // non-owning pointer to the section, which SaveNote later looks up in the section store.
    if (what.empty()) return {};
    return {Effect::Stops, std::move(what), &section};
}

// The kind's word, singular and plural.
struct KindWords {
    const char* one;
    const char* many;
};
KindWords WordsOf(Kind kind)
{
    switch (kind) {
    case Kind::Truss: return {"Truss", "Trusses"};
    case Kind::BeamColumn: return {"Beam-column", "Beam-columns"};
    case Kind::Damper: return {"Damper", "Dampers"};
    case Kind::Panel: return {"Panel", "Panels"};
    case Kind::Joint: return {"Joint", "Joints"};
    case Kind::Other: break;
    }
    return {"Element", "Elements"};
}

Kind KindOf(ElementType type)
{
    switch (type) {
    case kTruss: return Kind::Truss;
    case kBeamColumn: return Kind::BeamColumn;
    case kDamper: return Kind::Damper;
    default: return Kind::Other;
    }
}

// The elements of one kind that lack the same thing, in the order first met.
struct Line {
    Effect effect;
    Kind kind;
    std::string what;
    std::vector<std::string> names;
};

std::string Paragraph(const std::vector<Line>& lines, Effect effect, const std::string& heading)
{
    std::string text;
    for (const Line& line : lines) {
        if (line.effect != effect) continue;
        const KindWords words = WordsOf(line.kind);
        text += std::string("\n") + (line.names.size() > 1 ? words.many : words.one) + " " + NameList::Of(line.names) +
                ": " + line.what + ".";
    }
    // Empty when no line has this effect: the heading is then dropped, which lets Note test the
    // result for emptiness.
    return text.empty() ? text : heading + text;
}

// The heading of the elements the analysis program runs without: the kinds among them.
std::string LeftOutHeading(const std::vector<Line>& lines)
{
    bool dampers = false;
    bool others = false;
    for (const Line& line : lines) {
        if (line.effect != Effect::LeftOut) continue;
        (line.kind == Kind::Damper ? dampers : others) = true;
    }
    const char* kinds = dampers && others ? "dampers and joints" : dampers ? "dampers" : "joints";
    return std::string("These ") + kinds + " lack a property set, and the analysis program runs without them:";
}

std::string LeftOutWords(const std::string& missing)
{
    return missing.empty() ? "no property set" : "property set " + missing + " is not defined";
}

}  // namespace

Gap Of(const LineElement& element, bool inactiveBrace)
{
    // Tested before WritesEngineLine, since a damper without a set is to be reported as left out,
    // not passed over as having no engine line.
    if (element.kind == kDamper && !inactiveBrace && element.velocityDepProperties == nullptr) {
        const std::string& named = element.missingProperties;
        // The missing name is given only while no stored set bears it: "VD9" reads "property set
        // VD9 is not defined", but once a set VD9 exists the damper merely has "no property set".
        return {Effect::LeftOut,
                LeftOutWords(VelocityDepPropertiesFactory::Instance()->Find(named) == nullptr ? named : "")};
    }
    if (!element.WritesEngineLine(inactiveBrace)) return {};
    switch (element.kind) {
    case kBeamColumn: return SectionLack(element);
    case kTruss: {
        const SectionFlyweight* section = element.SectionToWrite();
        if (section == nullptr) return SectionLack(element);
        return AtSection(MaterialLack(*section, "section " + section->GetTag()), *section);
    }
    case kDamper: {
        // Non-null here: an active damper without a set has returned above, and an inactive one
        // gives no engine line.
        const VelocityDepProperties& set = *element.velocityDepProperties;
        if (set.GetSpringWord() != "DEFINED_By_SECTION") return {};
        const SectionFlyweight* section = set.GetSection();
        // atSection stays null, so this gap ranks at the element's own line, unlike that of a
        // section lacking its material.
        if (section == nullptr) return {Effect::Stops, "property set " + set.GetTag() + " has no section"};
        return AtSection(MaterialLack(*section, "section " + section->GetTag() + " of property set " + set.GetTag()),
                         *section);
    }
    default: return {};
    }
}

Gap Of(const PanelElement& element)
{
    if (!element.WritesEngineLine()) return {};
    const PanelElementProperties* set = element.properties;
    if (set == nullptr) {
        // Its engine line writes "!MATERIAL" and "!THICKNESS".
        return {Effect::Stops, element.missingProperties.empty()
                                   ? std::string("no property set")
                                   : "property set " + element.missingProperties + " is not defined"};
    }
    if (set->GetMaterial() == nullptr) return {Effect::Stops, "property set " + set->GetTag() + " has no material"};
    return {};
}

Gap Of(const JointElement& element)
{
    const JointElementProperties* set = element.properties;
    // A joint without a set gives no engine line, so this must come before the WritesEngineLine
    // test or the lack would go unreported.
    if (set == nullptr) return {Effect::LeftOut, LeftOutWords(element.missingProperties)};
    if (!element.WritesEngineLine()) return {};
    if (set->IsRotationalJoint())
        return set->GetMaterial() == nullptr ? Gap{Effect::Stops, "property set " + set->GetTag() + " has no material"}
                                             : Gap{};
    // The words stand in the index order of GetDofMaterial, so lacks at 0 and 5 read "DX and RZ".
    static constexpr const char* kDofWords[JointElementProperties::kDofCount] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
    std::vector<std::string> lacking;
    for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof)
        if (set->GetDofMaterial(dof) == nullptr) lacking.emplace_back(kDofWords[dof]);
    if (lacking.empty()) return {};
    return {Effect::Stops, "property set " + set->GetTag() + " has no material for " + NameList::Of(lacking)};
}

std::string Note(const std::vector<Named>& elements)
{
    // The analysis program reads the section lines before the element lines.
    std::vector<const Named*> inOrder;
    inOrder.reserve(elements.size());
    for (const Named& element : elements) inOrder.push_back(&element);
    // kElementLine is the largest size_t, so elements stopped at their own line, and those lacking
    // nothing, come after the ones tied to a section. Stability keeps the given order among
    // equals: places kElementLine, 2, 0, 2 become 0, 2, 2, kElementLine, the two 2s in their
    // original order.
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const Named* a, const Named* b) { return a->sectionPlace < b->sectionPlace; });
    std::vector<Line> lines;
    for (const Named* named : inOrder) {
        const Named& element = *named;
        const Gap& gap = element.gap;
        if (gap.effect == Effect::None) continue;
        // Effect, kind and text must all match: trusses E1 and E3 and beam-column E2, all with "no
        // section", give two lines.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.effect == gap.effect && l.kind == element.kind && l.what == gap.what;
        });
        // The iterator that insert returns is valid even if the vector has reallocated.
        if (line == lines.end()) line = lines.insert(lines.end(), {gap.effect, element.kind, gap.what, {}});
        line->names.push_back(element.name);
    }
    const std::string stops =
        Paragraph(lines, Effect::Stops,
                  "These elements lack a material or a section, and the analysis program stops at the first "
                  "of them:");
    const std::string leftOut = Paragraph(lines, Effect::LeftOut, LeftOutHeading(lines));
    return stops + (!stops.empty() && !leftOut.empty() ? "\n\n" : "") + leftOut;
}

std::string SaveNote(const ElementDB& store, bool withoutBraces)
{
    // A save writes the sections in the order of their store.
    const std::vector<SectionFlyweight*>& sections = SectionFlyweightFactory::Instance()->GetSections();
    // The place is the section's index in the store: the third section gives 2. A section the
    // store does not list gives kElementLine, so its element sorts with those stopped at their own
    // line.
    const auto placeOf = [&sections](const Gap& gap) {
        if (gap.atSection == nullptr) return kElementLine;
        const auto at = std::find(sections.begin(), sections.end(), gap.atSection);
        return at == sections.end() ? kElementLine : static_cast<std::size_t>(at - sections.begin());
    };
    std::vector<Named> elements;
    for (const ElementDB::WrittenElement& entry : store.InWriteOrder(withoutBraces)) {
        Named named;
        if (entry.line != nullptr)
            named = {KindOf(entry.line->kind), entry.line->name, Of(*entry.line, entry.inactive)};
        else if (entry.panel != nullptr)
            named = {Kind::Panel, entry.panel->name, Of(*entry.panel)};
        else
            named = {Kind::Joint, entry.joint->name, Of(*entry.joint)};
        // Set after the assignments above, which replace the whole Named and put sectionPlace back
        // to kElementLine.
        named.sectionPlace = placeOf(named.gap);
        elements.push_back(std::move(named));
    }
    return Note(elements);
}

}  // namespace PropertyGaps
