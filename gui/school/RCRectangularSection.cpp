/*
 * Derives a rectangle's outline, elastic properties and record fields from the depth t3 and the
 * width t2. The constructor sets both sides before Complete, and Clone passes them on in the same
 * order, depth then width, which the compiler cannot check because both are doubles.
 */
#include "school/RCRectangularSection.h"

#include "records/RecordText.h"

#include <ostream>
#include <utility>

RCRectangularSection::RCRectangularSection(std::string tag, double depth, double width, double fcpValue)
    : RCSection(std::move(tag), TypeWord, fcpValue), t3(depth), t2(width)
{
    Complete();
}

void RCRectangularSection::BuildOutline()
{
    // Width coordinate in outlineZ, depth coordinate in outlineY; four sides, two points each.
    const float a = static_cast<float>(t2 / 2.0);
    const float c = static_cast<float>(t3 / 2.0);
    // Read in pairs, the points run down the side z = a, along the bottom, up z = -a and back
    // along the top.
    outlineZ = {a, a, a, -a, -a, -a, -a, a};
    outlineY = {c, -c, -c, -c, -c, c, c, c};
}

void RCRectangularSection::ComputeProperties()
{
    const double area = t3 * t2;
    const double iz = t2 * t3 * t3 * t3 / 12.0;
    const double iy = t3 * t2 * t2 * t2 / 12.0;
    const double longSide = t3 > t2 ? t3 : t2;
    const double shortSide = t3 > t2 ? t2 : t3;
    // The guard keeps q = S/L from dividing by zero.
    const float k = longSide > 0.0 ? TorsionFactor(static_cast<float>(longSide), static_cast<float>(shortSide)) : 0.0f;
    // For 60 by 40, q = 0.667 gives k = 0.1956 and J of about 751000.
    const double j = static_cast<double>(k) * longSide * shortSide * shortSide * shortSide;
    const double sz = t3 > 0.0 ? iz / (t3 / 2.0) : 0.0;
    const double sy = t2 > 0.0 ? iy / (t2 / 2.0) : 0.0;
    const double shearArea = 0.8333333333333334 * t3 * t2;
    properties = {area, iz, iy, j, sz, sy, shearArea, shearArea};
    A_g = static_cast<float>(area);
    I_g = static_cast<float>(iz);
}

std::unique_ptr<SectionFlyweight> RCRectangularSection::Clone(const std::string& newTag) const
{
    auto clone = std::make_unique<RCRectangularSection>(newTag, t3, t2, static_cast<double>(fcp));
    CopyInto(*clone);
    return clone;
}

void RCRectangularSection::WriteDimensions(std::ostream& out) const
{
    out << ' ' << RecordText::Number(t3) << ' ' << RecordText::Number(t2);
}
