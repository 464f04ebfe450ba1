#pragma once

#include <array>
#include <vector>

class Rebar;

// The picture of a section's outline that the section dialog's preview draws, worked out without
// OpenGL: filled quadrilaterals in the outline's box (0, 0)-(width, height), y upwards; round
// parts as fans of quadrilaterals; the bars of a reinforced-concrete section as red discs; and
// the local axes crossing at the centroid, with their lengths up, down, right and left.
namespace SectionOutline {

// The shapes the preview knows; None draws nothing (the beam-column and brick-wall pages).
enum class Shape {
    None,
    IShape,
    Box,
    Pipe,
    Angle,
    Rect,
    Channel,
    Circle,
    Tee,
    RCRect,
    RCTee,
    RCSingleWing,
    RCCircle,
    RCShearWall
};

// The dimensions read from the page, in the order t3, t2, tf, tw, t2b, tfb (t3 holds lw on the
// shear-wall page); the unused ones are 0.
using Dimensions = std::array<double, 6>;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};
using Quad = std::array<Point, 4>;

struct Disc {
    Point centre;
    float radius = 0.0f;
};

struct Picture {
    float height = 1.0f;  // the extents to be fitted into the panel
    float width = 1.0f;
    std::vector<Quad> quads;     // in the display colour
    std::vector<Quad> barQuads;  // the bars' fans, in red
    std::vector<Disc> bars;      // the bars as given (centre, radius)
    bool hasAxes = false;
    float area = 0.0f;
    Point centroid;                                           // where the axes cross
    float up = 0.0f, down = 0.0f, right = 0.0f, left = 0.0f;  // axis lengths from the centroid
};

// The picture of the shape with these dimensions. wingIndex is the single-wing direction
// (0 "+Z", 1 "-Z "); bars are drawn at (Left, height - Top) (on the shear wall from the top
// flange's left end).
Picture Make(Shape shape, const Dimensions& dimensions, int wingIndex = 0, const std::vector<const Rebar*>& bars = {});

// Where a bar's centre at (Top, Left) lies against the outline of the shape with these dimensions
// (the coordinates the bars are drawn at; on the shear wall from the top flange's left end): on or
// inside it, to within 1e-4 of the outline's size (a circle is its true circle, not the drawn
// fan); and, when outside, whether Top or Left alone already leaves the outline's box.
struct BarCentre {
    bool inside = true;
    bool topOutsideBox = false;
    bool leftOutsideBox = false;
};
BarCentre PlaceBarCentre(Shape shape, const Dimensions& dimensions, int wingIndex, double top, double left);

// Model length per pixel that fits an outline of height H and width W into a panel of h by w
// pixels with a third to spare: max(H * 1.5 / h, W * 1.5 / w).
float Scale(float H, float W, int h, int w);

}  // namespace SectionOutline
