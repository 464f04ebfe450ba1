/*
 * Turns the four dimensions of a T-shaped concrete section into an outline and a set of section
 * properties. Both are derived from the stored t3, t2, tf and tw, so a changed dimension needs
 * both rebuilt. The outline is centred at half depth, whereas the properties measure from the
 * column's free end.
 */
#include "school/RCTeeSection.h"

#include <algorithm>
#include <array>
#include <utility>

RCTeeSection::RCTeeSection(std::string tag, double depth, double width, double wallThickness, double columnThickness,
                           double fcpValue)
    : RCWingWallSection(std::move(tag), TypeWord, depth, width, wallThickness, columnThickness, fcpValue)
{
    Complete();
}

void RCTeeSection::BuildOutline()
{
    const double u = t2 / 2.0;
    const double c = tw / 2.0;
    const double v = t3 / 2.0;
    const double wallEdge = v - tf;
    struct Point {
        double u, v;
    };
    // The first corner is repeated last so that the pairwise loop closes the outline: nine entries
    // give eight edges, or sixteen points.
    const std::array<Point, 9> corners{
        {{u, v}, {u, wallEdge}, {c, wallEdge}, {c, -v}, {-c, -v}, {-c, wallEdge}, {-u, wallEdge}, {-u, v}, {u, v}}};
    outlineZ.clear();
    outlineY.clear();
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        for (const Point& point : {corners[i], corners[i + 1]}) {
            outlineZ.push_back(static_cast<float>(point.u));
            outlineY.push_back(static_cast<float>(point.v));
        }
    }
}

void RCTeeSection::ComputeProperties()
{
    // The wall t2 x tf, centroid at t3 - tf/2, and the column below it (t3 - tf) x tw, centroid
    // at (t3 - tf)/2; y from the free end of the column.
    const double column = t3 - tf;
    // With t3 = 60, t2 = 100, tf = 20 and tw = 40, this is 6000 - 60 * 40 = 3600.
    const double area = t2 * t3 - (t2 - tw) * column;
    const double yc = Over(t2 * tf * (t3 - tf / 2.0) + tw * column * column / 2.0, area);
    const auto cube = [](double value) { return value * value * value; };
    // The cubes keep their sign, so the sum also holds when the centroid lies inside the wall and
    // t3 - yc - tf is negative.
    const double iz = (t2 * cube(t3 - yc) - (t2 - tw) * cube(t3 - yc - tf) + tw * cube(yc)) / 3.0;
    const double iy = column * cube(tw) / 12.0 + tf * cube(t2) / 12.0;
    const double j = RectangleTorsion(t2, tf) + RectangleTorsion(column, tw);
    const double sz = Over(iz, std::max(yc, t3 - yc));
    const double sy = Over(iy, t2 / 2.0);
    const double avy = t3 * tw;
    const double avz = 0.8333333333333334 * t2 * tf;
    properties = {area, iz, iy, j, sz, sy, avy, avz};
    KeepSectionConstants(Iy);
}

std::unique_ptr<SectionFlyweight> RCTeeSection::Clone(const std::string& newTag) const
{
    auto clone = std::make_unique<RCTeeSection>(newTag, t3, t2, tf, tw, static_cast<double>(fcp));
    CopyInto(*clone);
    return clone;
}
