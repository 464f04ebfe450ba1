/*
 * Shared steps for building, writing and cloning sections of several kinds, kept as free functions
 * that hold no state of their own. StartProperties fills a new section's property and factor
 * lists, which PropertyOf and FactorOf later read by index with a fallback for short lists. The
 * writers append text fields to a caller's stream, and CopyCommon carries the common data into a
 * clone.
 */
#include "school/SectionRecord.h"

#include "records/InteractionSurface.h"
#include "records/MaterialFlyweight.h"
#include "records/Rebar.h"
#include "records/RecordText.h"
#include "records/SectionFlyweight.h"
#include "school/RCModuli.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace SectionRecord {

// A NaN strength also fails the comparison and is passed on as 0.
float ConcreteModulus(float fcp) { return RCModuli::ConcreteModulus(fcp > 0.0f ? fcp : 0.0f); }

void StartProperties(SectionFlyweight& section, const std::array<double, SectionFlyweight::PropertyCount>& factors)
{
    // Both lists have their full length before InitProperties and ComputeProperties run; assign
    // discards earlier values.
    section.BuildOutline();
    section.properties.assign(SectionFlyweight::PropertyCount, 0.0);
    section.propertyFactors.assign(factors.begin(), factors.end());
    section.InitProperties();
    section.ComputeProperties();
}

double PropertyOf(const SectionFlyweight& section, SectionFlyweight::Property property)
{
    const auto index = static_cast<std::size_t>(property);
    return index < section.properties.size() ? section.properties[index] : 0.0;
}

double FactorOf(const SectionFlyweight& section, SectionFlyweight::Property property)
{
    const auto index = static_cast<std::size_t>(property);
    return index < section.propertyFactors.size() ? section.propertyFactors[index] : 1.0;
}

void WriteNumber(std::ostream& out, double value) { out << ' ' << RecordText::Number(value); }

void WriteSlotTags(std::ostream& out, const SectionFlyweight& section)
{
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        out << ' ' << section.HingeSlotToken(static_cast<SectionFlyweight::HingeSlot>(i));
    out << ' ' << section.SurfaceSlotToken();
}

void WriteRebarLines(std::ostream& out, const SectionFlyweight& section)
{
    for (const auto& bar : section.rebars) {
        out << "GUI_REBAR " << RecordText::Name(section.GetTag());
        WriteNumber(out, bar->top);
        WriteNumber(out, bar->left);
        out << ' ' << bar->designation;
        for (float value : {bar->fy, bar->area, bar->diameter, bar->radius}) WriteNumber(out, value);
        out << RecordText::EndOfLine;
    }
}

void WriteFactoredProperties(std::ostream& out, const SectionFlyweight& section)
{
    for (int i = 0; i < SectionFlyweight::PropertyCount; ++i) {
        const auto property = static_cast<SectionFlyweight::Property>(i);
        // A property of 200 with factor 0.5 is written as 100; a missing property gives 0 whatever
        // its factor.
        out << RecordText::Number(PropertyOf(section, property) * FactorOf(section, property)) << ' ';
    }
}

void CopyCommon(const SectionFlyweight& section, SectionFlyweight& clone)
{
    clone.properties = section.properties;
    clone.propertyFactors = section.propertyFactors;
    // Clearing first keeps a repeated call from doubling the bars, but section and clone must be
    // different objects, or the source bars would be lost here.
    clone.rebars.clear();
    for (const auto& bar : section.rebars) clone.rebars.push_back(std::make_unique<Rebar>(*bar));
    clone.displayColor = section.displayColor;
    // The parent is the section copied from, so a copy of a copy names the first copy.
    clone.parentTag = section.GetTag();
    if (section.GetLengthUnit() != nullptr) clone.SetLengthUnit(section.GetLengthUnit()->Clone());
}

}  // namespace SectionRecord
