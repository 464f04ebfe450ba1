/*
 * Draws, measures and clones an L-shaped section made of a column and a wall on one side. The
 * constructor stores the side and then starts the shared construction, which runs the outline and
 * property steps on the stored dimensions. The side decides which edge of the outline the column
 * lies on and is written as an extra token, but the property formulas never read it.
 */
#include "school/RCSWSection.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>

RCSWSection::RCSWSection(std::string tag, double depth, double width, double wallThickness, double columnThickness,
                         double fcpValue, int side)
    : RCWingWallSection(std::move(tag), TypeWord, depth, width, wallThickness, columnThickness, fcpValue),
      FlangeDirection(side)
{
    // FlangeDirection has to be stored before this call, because BuildOutline branches on it.
    Complete();
}

void RCSWSection::BuildOutline()
{
    const double u = t2 / 2.0;
    const double v = t3 / 2.0;
    const double wallEdge = v - tf;
    struct Point {
        double u, v;
    };
    // Corners in drawing order; each edge joins one corner to the next.
    std::array<Point, 7> corners;
    if (FlangeDirection == 0)
        corners = {{{u, v}, {u, wallEdge}, {-u + tw, wallEdge}, {-u + tw, -v}, {-u, -v}, {-u, v}, {u, v}}};
    else
        corners = {{{u, v}, {u, -v}, {u - tw, -v}, {u - tw, wallEdge}, {-u, wallEdge}, {-u, v}, {u, v}}};
    outlineZ.clear();
    outlineY.clear();
    // Both ends of each edge are stored, so six edges give twelve points; the seventh corner
    // repeats the first to close the shape.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        for (const Point& point : {corners[i], corners[i + 1]}) {
            outlineZ.push_back(static_cast<float>(point.u));
            outlineY.push_back(static_cast<float>(point.v));
        }
    }
}

void RCSWSection::ComputeProperties()
{
    // The column t3 x tw, centroid (t3/2, tw/2), and the wall outstand (t2 - tw) x tf, centroid
    // (t3 - tf/2, (t2 + tw)/2); y from the free end of the column, z from its outer face.
    const double column = t3 * tw;
    const double outstand = (t2 - tw) * tf;
    const double area = column + outstand;
    // With t3 = 60, tw = 30, t2 = 90 and tf = 15 the areas are 1800 and 900, so yc = 37.5 and zc =
    // 30.
    const double yc = Over(column * t3 / 2.0 + outstand * (t3 - tf / 2.0), area);
    const double zc = Over(column * tw / 2.0 + outstand * (t2 + tw) / 2.0, area);
    const auto square = [](double value) { return value * value; };
    const double iz = tw * t3 * t3 * t3 / 12.0 + column * square(t3 / 2.0 - yc) + (t2 - tw) * tf * tf * tf / 12.0 +
                      outstand * square(t3 - tf / 2.0 - yc);
    const double iy = t3 * tw * tw * tw / 12.0 + column * square(tw / 2.0 - zc) +
                      tf * (t2 - tw) * (t2 - tw) * (t2 - tw) / 12.0 + outstand * square((t2 + tw) / 2.0 - zc);
    const double j = RectangleTorsion(t3, tw) + RectangleTorsion(t2 - tw, tf);
    // The face farther from the centroid governs: 37.5 rather than 22.5 in that example, and 60
    // rather than 30 for sy.
    const double sz = Over(iz, std::max(yc, t3 - yc));
    const double sy = Over(iy, std::max(zc, t2 - zc));
    const double avy = (t3 - tf / 2.0) * tw;
    const double avz = (t2 - tw / 2.0) * tf;
    properties = {area, iz, iy, j, sz, sy, avy, avz};
    KeepSectionConstants(Iz);
}

std::unique_ptr<SectionFlyweight> RCSWSection::Clone(const std::string& newTag) const
{
    auto clone = std::make_unique<RCSWSection>(newTag, t3, t2, tf, tw, static_cast<double>(fcp), FlangeDirection);
    CopyInto(*clone);
    return clone;
}

void RCSWSection::WriteKindTokens(std::ostream& out) const { out << ' ' << FlangeDirection; }
