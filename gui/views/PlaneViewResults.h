#pragma once

// Widget-free geometry of the plane view's result pictures: where the element-state marks of a
// line element lie in the plane, the red state square of panels and joints, and the legend of
// the marks. The view draws them; tests check them without a display.

#include "views/PlaneViewGeometry.h"

#include <array>
#include <vector>

class LineElement;

namespace planeview {

// The order in which a beam-column's hinge values are drawn: MzI, MyI, MzJ, MyJ, VzI, VyI, VzJ,
// VyJ (hinge values are numbered 1 MzI, 2 MzJ, 3 MyI, 4 MyJ, 5 VyI, 6 VyJ, 7 VzI, 8 VzJ).
inline constexpr std::array<int, 8> kHingeDrawOrder{1, 3, 2, 4, 7, 5, 8, 6};

// The closed outline of a beam-column's hinge mark of the given value (1 .. 8) in plane
// coordinates: on an axis plane (0, 1, 2) each point of the mark's outline offset by its hinge
// point on the deflected curve (point 1 for the first end's values, point 9 for the second's),
// on the inclined plane (4) the in-plane points the element last projected. Empty when the
// value is 0 or not a number, the element has no length (its local axes, and so the mark, have
// no direction), its curve is not the 11 finite points the readers build, or a point is not
// finite. The outline is written into `out` (emptied first, so that a list kept by the caller
// is reused from paint to paint); returns whether there is one.
bool HingeMarkOutline(const LineElement& element, int hingeValue, int planeType, std::vector<PlanePoint>& out);

// The two end points of a truss's or damper's axial mark in plane coordinates (the bar along its
// displayed chord); empty when the axial value is 0 or not a number, when no bar was built (a
// chord of no length) or when a point is not finite. Written into `out` as above.
bool AxialMarkOutline(const LineElement& element, int planeType, std::vector<PlanePoint>& out);

// The red state square of a panel or joint: a strip through c + (h, h), c + (-h, h),
// c + (-h, -h), c + (h, -h) and back to c + (h, h).
std::array<PlanePoint, 5> StateSquareStrip(PlanePoint centre, float half);

// The legend of the element-state marks, in the raw plane window (before zoom and pan) for the
// horizontal zoom factor s: a circle (21 points) at x1 = (220 u + L) / s, a square at
// x1 + 20 s u and a bar from x1 + 40 s u of length 10 s u, all on the line y = E + 25 s u, and
// the text from (x1 + 60 s u, E + 20 s u) (E + 30 s u in the horizontal plane, whose v grows down
// the screen), with u the plane units per pixel, L the window's left bound and E its vertical
// bound at the screen's lower edge (upper edge in the horizontal plane). A zoom factor that is
// not above 0 gives no legend (valid false).
struct StateLegend {
    bool valid = false;
    std::array<PlanePoint, 21> circle{};
    std::array<PlanePoint, 4> square{};
    std::array<PlanePoint, 2> bar{};
    PlanePoint textAt;
};
StateLegend StateLegendGeometry(const ViewWindow& window, float zoomH);

}  // namespace planeview
