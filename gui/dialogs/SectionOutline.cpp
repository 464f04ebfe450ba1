/*
 * Turns a section shape and its six dimensions into a drawable picture: quads for the outline,
 * area, centroid, axis lengths and reinforcing bars. Make picks a builder by shape; the builder
 * sets height and width first, because the centred axes and the bar placement read them.
 * Coordinates start at the lower left of the bounding box with y upward, whereas bars are given
 * from the top left and are flipped. PlaceBarCentre builds the same outline to test a bar
 * position, and Scale fits a picture into a panel.
 */
#include "dialogs/SectionOutline.h"

#include "records/Rebar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SectionOutline {

namespace {

// Round parts are fans of quadrilaterals: the start angle runs from -3.14159 in steps of 0.0314
// while it is at most 3.14159 (201 pieces, the last one closing the circle).
constexpr double kFirstAngle = -3.14159;
constexpr double kLastAngle = 3.14159;
constexpr double kAngleStep = 0.0314;
constexpr int kFanPieces = static_cast<int>((kLastAngle - kFirstAngle) / kAngleStep) + 1;

// The axes reach a little beyond the outline; the angle's left arm a little more, past its label.
constexpr float kAxisReach = 1.15f;
constexpr float kAngleLeftReach = 1.2f;

// The geometry is computed in double and narrowed to float only when a point is stored.
Point At(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

void AddRect(std::vector<Quad>& quads, double x0, double y0, double x1, double y1)
{
    quads.push_back({At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)});
}

Point OnCircle(double cx, double cy, double r, double angle)
{
    return At(cx + r * std::cos(angle), cy + r * std::sin(angle));
}

// A disc of radius outer (inner < 0), or a ring between the radii inner and outer.
void AddFan(std::vector<Quad>& quads, double cx, double cy, double outer, double inner)
{
    quads.reserve(quads.size() + kFanPieces);
    for (int k = 0;; ++k) {
        // Multiplying by k instead of adding the step repeatedly keeps rounding from building up,
        // so the number of pieces stays equal to kFanPieces.
        const double a = kFirstAngle + k * kAngleStep;
        if (a > kLastAngle) break;
        const double b = a + kAngleStep;
        // A disc piece is a triangle stored as a quad by giving the centre twice.
        if (inner < 0.0) {
            const Point centre = At(cx, cy);
            quads.push_back({OnCircle(cx, cy, outer, a), OnCircle(cx, cy, outer, b), centre, centre});
        } else {
            quads.push_back({OnCircle(cx, cy, outer, a), OnCircle(cx, cy, outer, b), OnCircle(cx, cy, inner, b),
                             OnCircle(cx, cy, inner, a)});
        }
    }
}

// The four reaches are lengths measured from the centroid, not coordinates.
void SetAxes(Picture& picture, double x, double y, double up, double down, double right, double left)
{
    picture.hasAxes = true;
    picture.centroid = At(x, y);
    picture.up = static_cast<float>(up);
    picture.down = static_cast<float>(down);
    picture.right = static_cast<float>(right);
    picture.left = static_cast<float>(left);
}

// Axes of a shape symmetric about both of its box's middle lines.
void SetCentredAxes(Picture& picture, double area)
{
    // Width and height must already be set. A width of 200 puts the centroid at x = 100 with axes
    // reaching 115 to each side.
    picture.area = static_cast<float>(area);
    const double x = picture.width / 2.0;
    const double y = picture.height / 2.0;
    SetAxes(picture, x, y, kAxisReach * y, kAxisReach * y, kAxisReach * x, kAxisReach * x);
}

// The I-shape, also the shear wall with lw for t3: both flanges centred on the wider one.
void MakeIShape(Picture& picture, double t3, double t2, double tf, double tw, double t2b, double tfb)
{
    // c is half the wider flange. With t2 = 200 and t2b = 300 it is 150, so the top flange runs
    // from 50 to 250 and the bottom one from 0 to 300.
    const double c = (t2 > t2b ? t2 : t2b) / 2.0;
    picture.height = static_cast<float>(t3);
    picture.width = static_cast<float>(2.0 * c);
    AddRect(picture.quads, c - t2 / 2.0, t3 - tf, c + t2 / 2.0, t3);
    AddRect(picture.quads, c - tw / 2.0, 0.0, c + tw / 2.0, t3);
    AddRect(picture.quads, c - t2b / 2.0, 0.0, c + t2b / 2.0, tfb);
    // The web is drawn over the full height but counted only between the flanges, so that the
    // overlaps are not added twice. For t3 = 400, tf = 20 and tfb = 40 it is 340 high with its
    // middle at (400 - 20 + 40) / 2 = 210.
    const double web = t3 - tf - tfb;
    const double area = t2 * tf + t2b * tfb + web * tw;
    const double y = (t2 * tf * (t3 - tf / 2.0) + t2b * tfb * tfb / 2.0 + web * tw * (t3 - tf + tfb) / 2.0) / area;
    picture.area = static_cast<float>(area);
    SetAxes(picture, c, y, kAxisReach * (t3 - y), kAxisReach * y, kAxisReach * c, kAxisReach * c);
}

// The tee, with the stem drawn to the top (steel) or to the flange (reinforced concrete).
void MakeTee(Picture& picture, double t3, double t2, double tf, double tw, double stemTop)
{
    picture.height = static_cast<float>(t3);
    picture.width = static_cast<float>(t2);
    AddRect(picture.quads, 0.0, t3 - tf, t2, t3);
    AddRect(picture.quads, t2 / 2.0 - tw / 2.0, 0.0, t2 / 2.0 + tw / 2.0, stemTop);
    // The box less the two notches beside the stem; stemTop affects only the drawing. For t3 =
    // 400, t2 = 300, tf = 50 and tw = 100 the area is 120000 - 70000 = 50000 and y comes to 235.
    const double area = t2 * t3 - (t2 - tw) * (t3 - tf);
    const double x = t2 / 2.0;
    const double y = (t2 * tf * (t3 - tf / 2.0) + tw * (t3 - tf) * (t3 - tf) / 2.0) / area;
    picture.area = static_cast<float>(area);
    SetAxes(picture, x, y, kAxisReach * (t3 - y), kAxisReach * y, kAxisReach * (t2 - x), kAxisReach * x);
}

void MakeRect(Picture& picture, double t3, double t2)
{
    picture.height = static_cast<float>(t3);
    picture.width = static_cast<float>(t2);
    AddRect(picture.quads, 0.0, 0.0, t2, t3);
    SetCentredAxes(picture, t2 * t3);
}

// A disc (inner < 0) or a ring of outside diameter t3.
void MakeRound(Picture& picture, double t3, double inner)
{
    const double r = t3 / 2.0;
    picture.height = static_cast<float>(t3);
    picture.width = static_cast<float>(t3);
    AddFan(picture.quads, r, r, r, inner);
    // The negative inner radius is only a marker for a disc; squared as it is, it would wrongly
    // reduce the area.
    const double hole = inner < 0.0 ? 0.0 : inner;
    SetCentredAxes(picture, std::numbers::pi * (r * r - hole * hole));
}

// The single-wing wall: the wall at the flange's right end for "+Z" (index 0), at its left end
// for "-Z " (index 1).
void MakeSingleWing(Picture& picture, double t3, double t2, double tf, double tw, int wingIndex)
{
    // Any index other than 1 puts the wall at the right end.
    const bool left = wingIndex == 1;
    picture.height = static_cast<float>(t3);
    picture.width = static_cast<float>(t2);
    if (left)
        AddRect(picture.quads, 0.0, 0.0, tw, t3);
    else
        AddRect(picture.quads, t2 - tw, 0.0, t2, t3);
    AddRect(picture.quads, 0.0, t3 - tf, t2, t3);
    const double flange = tf * (t2 - tw);  // the flange beside the wall
    const double area = t3 * tw + flange;
    const double y = ((t3 - tf / 2.0) * flange + t3 * tw * t3 / 2.0) / area;
    // The two cases mirror each other. With t3 = 400, t2 = 300, tf = 50 and tw = 100, the wall
    // counts 40000 and the flange beside it 10000, giving x = 80 for the left wall and 220 for the
    // right.
    const double x = left ? ((t2 + tw) / 2.0 * flange + t3 * tw * tw / 2.0) / area
                          : ((t2 - tw / 2.0) * t3 * tw + (t2 - tw) / 2.0 * flange) / area;
    picture.area = static_cast<float>(area);
    SetAxes(picture, x, y, kAxisReach * (t3 - y), kAxisReach * y, kAxisReach * (t2 - x), kAxisReach * x);
}

void AddBars(Picture& picture, const std::vector<const Rebar*>& bars, double xShift)
{
    picture.bars.reserve(bars.size());
    // Reserving for all bars at once keeps the smaller reserve inside AddFan from reallocating for
    // each bar.
    picture.barQuads.reserve(bars.size() * kFanPieces);
    for (const Rebar* bar : bars) {
        if (bar == nullptr) continue;
        const double x = bar->left + xShift;
        // top is measured downward from the upper edge: at height 500, a bar with top 60 lies at y
        // = 440.
        const double y = picture.height - bar->top;
        picture.bars.push_back({At(x, y), bar->radius});
        AddFan(picture.barQuads, x, y, bar->radius, -1.0);
    }
}

}  // namespace

Picture Make(Shape shape, const Dimensions& d, int wingIndex, const std::vector<const Rebar*>& bars)
{
    // The names bind by position, so the order of the values in Dimensions matters; PlaceBarCentre
    // relies on it too when it reads indexes 0 and 1.
    const auto [t3, t2, tf, tw, t2b, tfb] = d;
    Picture picture;
    switch (shape) {
    case Shape::None: return picture;
    case Shape::IShape: MakeIShape(picture, t3, t2, tf, tw, t2b, tfb); return picture;
    case Shape::Box:
        picture.height = static_cast<float>(t3);
        picture.width = static_cast<float>(t2);
        AddRect(picture.quads, 0.0, t3 - tf, t2, t3);
        AddRect(picture.quads, 0.0, 0.0, tw, t3);
        AddRect(picture.quads, t2 - tw, 0.0, t2, t3);
        AddRect(picture.quads, 0.0, 0.0, t2, tf);
        // The walls overlap at the corners, so the area is the box less its hole: t2 = 200, t3 =
        // 300 and walls of 10 give 60000 - 50400 = 9600.
        SetCentredAxes(picture, t2 * t3 - (t2 - 2.0 * tw) * (t3 - 2.0 * tf));
        return picture;
    // A wall thicker than the radius would make the inner radius negative, which MakeRound takes
    // as the marker for a disc, hence the limit at 0.
    case Shape::Pipe: MakeRound(picture, t3, std::max(0.0, t3 / 2.0 - tw)); return picture;
    case Shape::Angle: {
        picture.height = static_cast<float>(t3);
        picture.width = static_cast<float>(t2);
        AddRect(picture.quads, 0.0, 0.0, tw, t3);
        AddRect(picture.quads, 0.0, 0.0, t2, tf);
        // The corner belongs to the upright leg; the flat leg counts only its part beyond tw.
        const double area = t3 * tw + (t2 - tw) * tf;
        const double y = (t3 * tw * t3 / 2.0 + (t2 - tw) * tf * tf / 2.0) / area;
        const double x = ((t2 - tw) * tf * (t2 + tw) / 2.0 + t3 * tw * tw / 2.0) / area;
        picture.area = static_cast<float>(area);
        SetAxes(picture, x, y, kAxisReach * (t3 - y), kAxisReach * y, kAxisReach * (t2 - x), kAngleLeftReach * x);
        return picture;
    }
    case Shape::Rect: MakeRect(picture, t3, t2); return picture;
    case Shape::Channel: {
        picture.height = static_cast<float>(t3);
        picture.width = static_cast<float>(t2);
        AddRect(picture.quads, 0.0, t3 - tf, t2, t3);
        AddRect(picture.quads, 0.0, 0.0, tw, t3);
        AddRect(picture.quads, 0.0, 0.0, t2, tf);
        // The box less the opening between the flanges. Equal flanges put the centroid at half the
        // height, so only x needs weighing.
        const double area = t3 * t2 - (t3 - 2.0 * tf) * (t2 - tw);
        const double x = (2.0 * tf * (t2 - tw) * (t2 + tw) / 2.0 + t3 * tw * tw / 2.0) / area;
        const double y = t3 / 2.0;
        picture.area = static_cast<float>(area);
        SetAxes(picture, x, y, kAxisReach * (t3 - y), kAxisReach * y, kAxisReach * (t2 - x), kAxisReach * x);
        return picture;
    }
    case Shape::Circle: MakeRound(picture, t3, -1.0); return picture;
    case Shape::Tee: MakeTee(picture, t3, t2, tf, tw, t3); return picture;
    // The RC shapes break instead of returning, so that they reach the shared AddBars at the end;
    // the shapes above return and ignore the bars.
    case Shape::RCRect: MakeRect(picture, t3, t2); break;
    case Shape::RCTee: MakeTee(picture, t3, t2, tf, tw, t3 - tf); break;
    case Shape::RCSingleWing: MakeSingleWing(picture, t3, t2, tf, tw, wingIndex); break;
    case Shape::RCCircle: MakeRound(picture, t3, -1.0); break;
    case Shape::RCShearWall:
        MakeIShape(picture, t3, t2, tf, tw, t2b, tfb);
        // Bars are placed from the top flange's left end.
        AddBars(picture, bars, picture.width / 2.0 - t2 / 2.0);
        // Returning here avoids the shared AddBars, which would add the bars a second time without
        // the shift.
        return picture;
    }
    AddBars(picture, bars, 0.0);
    return picture;
}

BarCentre PlaceBarCentre(Shape shape, const Dimensions& dimensions, int wingIndex, double top, double left)
{
    const Picture outline = Make(shape, dimensions, wingIndex);
    // This must match the shift Make uses for the shear wall. With flanges of 200 at the top and
    // 300 at the bottom it is 50, so a bar with left 40 lies at x = 90.
    const double shift = shape == Shape::RCShearWall ? outline.width / 2.0 - dimensions[1] / 2.0 : 0.0;
    const double x = left + shift;
    const double y = outline.height - top;
    // The tolerance grows with the section but never drops below 0.0001; an outline of 500 by 300
    // allows 0.05.
    const double tolerance =
        1e-4 * std::max({1.0, static_cast<double>(outline.height), static_cast<double>(outline.width)});
    const auto within = [tolerance](double v, double low, double high) {
        return v >= low - tolerance && v <= high + tolerance;
    };
    BarCentre place;
    // The box flags and inside are separate answers: a point in the open corner of an angle is
    // within the box on both axes and still not inside.
    place.topOutsideBox = !within(y, 0.0, outline.height);
    place.leftOutsideBox = !within(x, 0.0, outline.width);
    // The circle is tested by distance, because the bounding boxes of its fan pieces would not
    // follow the round edge.
    if (shape == Shape::RCCircle) {
        const double r = dimensions[0] / 2.0;
        place.inside = std::hypot(x - r, y - r) <= r + tolerance;
        return place;
    }
    // The other outlines are rectangles put together.
    place.inside = false;
    for (const Quad& quad : outline.quads) {
        float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
        for (const Point& p : quad) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Lying in one rectangle is enough, edges included. An outline without quads leaves inside
        // false.
        if (within(x, x0, x1) && within(y, y0, y1)) place.inside = true;
    }
    return place;
}

float Scale(float H, float W, int h, int w)
{
    // A panel not laid out yet counts as one pixel each way.
    const float byHeight = H * 1.5f / static_cast<float>(std::max(h, 1));
    const float byWidth = W * 1.5f / static_cast<float>(std::max(w, 1));
    // The result is model length per pixel, so the larger ratio makes both directions fit. H = 600
    // and W = 300 in a panel of 300 by 300 give 3 and 1.5; at 3 the height takes 200 pixels, two
    // thirds of the panel.
    return byHeight < byWidth ? byWidth : byHeight;
}

}  // namespace SectionOutline
