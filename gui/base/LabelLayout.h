#pragma once

#include <functional>
#include <string>
#include <vector>

// Places the number labels of a plot so that none covers another, none is cut by the edge of the
// panel and nothing the plot draws under them (its points, curve, axes and arrows) crosses one.
// Plain geometry in pixels (x to the right, y downwards, the panel 0 .. width x 0 .. height); the
// caller measures the texts with its font.
//
// A label is anchored at a pixel: the text's baseline passes through it, and the text ends there
// (alignment -1), is centred on it (0) or starts there (1), Gap pixels off the edge of the point
// drawn at the anchor (the largest there) along the baseline. The labels are placed in order of
// priority (lower first; of equal priority, in list order). Each takes the first of these places
// that covers no label placed before it, that keeps the order of the ticks (Item::axis) and that
// the drawing does not cross (kept Clearance pixels clear of it: its points, curve, axes, arrows
// and grid lines): where it was asked for, then the other side of its anchor (ending there for one
// that started there, and the other way round; a centred one tries ending, then starting there),
// then the same just below and just above its anchor's point, a line further each way and two
// lines down and up; each moved inside the panel when it would be cut, and a place that need not
// be moved wins over one that must. A marker's text tries a line above and below its point first
// (Item::clear). A label that finds no such place is left out (its text is not drawn; its point
// is). The drawing is looked up through a grid of cells, so a placing takes time linear in the
// drawing's size.
namespace LabelLayout {

// The gap between a plain label's text and the point at its anchor (pixels).
inline constexpr float Gap = 3.0f;
// How far every text keeps from what the plot draws (pixels, from a line's middle: its lines are
// two pixels wide, so a pixel of background stays between them).
inline constexpr float Clearance = 2.0f;
// The ticks a label stands for (Item::axis): its anchor's place along X or Y orders it among the
// labels of that axis, the origin's along both. Of two labels of one axis the one whose anchor
// comes first comes first, by the middles of their texts: left to right along X, top to bottom
// along Y.
inline constexpr int AlongX = 1;
inline constexpr int AlongY = 2;

struct Item {
    float x = 0.0f, y = 0.0f;  // the anchor
    std::string text;
    int alignment = 1;
    int priority = 0;
    // A marker's text: placed a line above or below its point first.
    bool clear = false;
    // The axis whose tick the label names (AlongX, AlongY, both for the origin; 0 none).
    int axis = 0;
    // Out: the shift of the text from its aligned place (pixels), and whether it is drawn.
    float dx = 0.0f, dy = 0.0f;
    bool shown = true;
};

// The text's box: width from `textWidth`, ascent above the baseline and descent below it.
struct Font {
    std::function<float(const std::string&)> textWidth;
    float ascent = 0.0f;
    float descent = 0.0f;
};

struct Box {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// What a plot draws under its labels, in the panel's pixels: its points (each a box of its size
// about its pixel) and its line segments (axes and arrows).
struct Drawing {
    struct Point {
        float x = 0.0f, y = 0.0f, size = 0.0f;
    };
    struct Segment {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    };
    std::vector<Point> points;
    std::vector<Segment> segments;
};

// The box a placed item covers (its alignment, shift and font).
Box BoxOf(const Item& item, const Font& font);
// Whether two boxes share more than an edge.
bool Overlap(const Box& a, const Box& b);

// Whether anything of the drawing lies in the box or on its edge.
bool Crosses(const Box& box, const Drawing& drawing);

// Places every item: alignment, dx, dy and shown are set. No text is crossed by `drawing`.
void Place(std::vector<Item>& items, const Font& font, float width, float height, const Drawing& drawing = {});

// A plot's label (any type with the members text, alignment, priority, dx, dy and shown, as both
// plots' labels have) as an item anchored at the pixel (x, y), with the place last found for it;
// and the place Place found, back into the label.
template <typename Label>
Item ItemAt(const Label& label, float x, float y)
{
    Item item;
    item.x = x;
    item.y = y;
    item.text = label.text;
    item.alignment = label.alignment;
    item.priority = label.priority;
    item.dx = label.dx;
    item.dy = label.dy;
    item.shown = label.shown;
    return item;
}
template <typename Label>
void TakePlace(Label& label, const Item& item)
{
    label.alignment = item.alignment;
    label.dx = item.dx;
    label.dy = item.dy;
    label.shown = item.shown;
}

}  // namespace LabelLayout
