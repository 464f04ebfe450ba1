/*
 * Gives a circular concrete section its drawn outline, its elastic properties and its record
 * fields, all derived from the one diameter t3. The constructor stores t3 before it calls
 * Complete, and Clone rebuilds the section from t3 and fcp before CopyInto fills in the rest.
 */
#include "school/RCCIRCLESection.h"

#include "records/RecordText.h"

#include <cmath>
#include <ostream>
#include <utility>

RCCIRCLESection::RCCIRCLESection(std::string tag, double diameter, double fcpValue)
    : RCSection(std::move(tag), TypeWord, fcpValue), t3(diameter)
{
    Complete();
}

void RCCIRCLESection::BuildOutline()
{
    // Width coordinate (r cos t) in outlineZ, depth coordinate (r sin t) in outlineY.
    constexpr float Step = 0.314f;
    constexpr float HalfTurn = 3.14159f;
    const double r = t3 / 2.0;
    outlineY.clear();
    outlineZ.clear();
    // The start plus 20 steps is 3.13841, still within the bound, so the loop adds 42 points: two
    // for each chord, not one shared polyline.
    for (float t = -HalfTurn; t <= HalfTurn; t += Step) {
        const double from = static_cast<double>(t);
        const double to = static_cast<double>(t + Step);
        outlineZ.push_back(static_cast<float>(r * std::cos(from)));
        outlineY.push_back(static_cast<float>(r * std::sin(from)));
        outlineZ.push_back(static_cast<float>(r * std::cos(to)));
        outlineY.push_back(static_cast<float>(r * std::sin(to)));
    }
}

void RCCIRCLESection::ComputeProperties()
{
    constexpr double Pi = 3.141592654;
    const double r = t3 / 2.0;
    const double r4 = r * r * r * r;
    const double area = Pi * t3 * t3 / 4.0;
    const double i = Pi * r4 / 4.0;
    const double s = r > 0.0 ? i / r : 0.0;
    const double shearArea = 2.8274333886 * r * r;
    // A diameter of 100 gives r = 50, an area of 7854, i = 4908739 and s = 98175.
    properties = {area, i, i, Pi * r4 / 2.0, s, s, shearArea, shearArea};
    A_g = static_cast<float>(area);
    I_g = static_cast<float>(i);
}

std::unique_ptr<SectionFlyweight> RCCIRCLESection::Clone(const std::string& newTag) const
{
    auto clone = std::make_unique<RCCIRCLESection>(newTag, t3, static_cast<double>(fcp));
    CopyInto(*clone);
    return clone;
}

void RCCIRCLESection::WriteDimensions(std::ostream& out) const { out << ' ' << RecordText::Number(t3); }
