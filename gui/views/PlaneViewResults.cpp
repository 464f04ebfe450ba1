/*
 * Turns the state marks stored with a line element into plane points, and computes the legend of
 * those marks from the fitted window. Both outline functions take one path: empty the caller's
 * list, test the value, append the points, then run the finite check, which empties the list again
 * on failure. A result of false therefore comes with an empty list. Nothing here calls OpenGL or
 * keeps state between calls.
 */
#include "views/PlaneViewResults.h"

#include "model/LineElement.h"
#include "views/View3DResults.h"

#include <cmath>

namespace planeview {

namespace {

bool Finite(PlanePoint p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Keeps the points only when every one is finite.
bool KeepIfFinite(std::vector<PlanePoint>& points)
{
    for (const PlanePoint& p : points)
        if (!Finite(p)) {
            points.clear();
            return false;
        }
    // An empty list counts as a failure too, so callers need no test of their own for a mark
    // without points.
    return !points.empty();
}

}  // namespace

bool HingeMarkOutline(const LineElement& element, int hingeValue, int planeType, std::vector<PlanePoint>& out)
{
    out.clear();
    if (hingeValue < 1 || hingeValue > 8) return false;
    const double value = element.hingeValues[static_cast<std::size_t>(hingeValue)];
    if (value == 0.0 || !std::isfinite(value)) return false;
    if (IsZeroLength(element) || !HasDisplayCurve(element)) return false;
    const std::size_t list = HingeMarkerList(hingeValue);
    if (planeType == 4) {
        for (const auto& p : element.projectedHingeMarkers[list]) out.push_back({p[0], p[1]});
        return KeepIfFinite(out);
    }
    // Tested before ToPlane is used, so that it gets axis planes only; the inclined plane has
    // already returned above.
    if (planeType != 0 && planeType != 1 && planeType != 2) return false;
    const auto& at = element.deformedStations[HingeCurveStation(hingeValue)];
    for (const auto& p : element.hingeMarkers[list])
        out.push_back(ToPlane(planeType, p[0] + at[0], p[1] + at[1], p[2] + at[2]));
    return KeepIfFinite(out);
}

bool AxialMarkOutline(const LineElement& element, int planeType, std::vector<PlanePoint>& out)
{
    out.clear();
    const double value = element.hingeValues[0];
    if (value == 0.0 || !std::isfinite(value)) return false;
    if (planeType == 4) {
        for (const auto& p : element.projectedHingeMarkers[0]) out.push_back({p[0], p[1]});
    } else if (planeType == 0 || planeType == 1 || planeType == 2) {
        for (const auto& p : element.hingeMarkers[0]) out.push_back(ToPlane(planeType, p[0], p[1], p[2]));
    }
    // Any other plane type appended nothing and ends here as well, with false.
    if (out.size() != 2) {
        out.clear();
        return false;
    }
    return KeepIfFinite(out);
}

std::array<PlanePoint, 5> StateSquareStrip(PlanePoint c, float h)
{
    return {{{c.h + h, c.v + h}, {c.h - h, c.v + h}, {c.h - h, c.v - h}, {c.h + h, c.v - h}, {c.h + h, c.v + h}}};
}

StateLegend StateLegendGeometry(const ViewWindow& window, float zoomH)
{
    StateLegend legend;
    // Written as a negation so that a zoom factor that is not a number is refused too.
    if (!(zoomH > 0.0F) || !std::isfinite(zoomH)) return legend;
    const double s = zoomH;
    const double u = window.unitsPerPixel;
    const double L = window.left;
    // The vertical bound at the screen's lower edge; in the horizontal plane v grows down the
    // screen and the bound at its upper edge is the smaller one.
    const double E = window.planeType == 1 ? window.top : window.bottom;
    // With u = 0.5, L = -10 and s = 2, x1 = (110 - 10) / 2 = 50, and x2, x3 and x4 follow at 70,
    // 90 and 110.
    const double x1 = (220 * u + L) / s;
    const double x2 = x1 + 20 * s * u;
    const double x3 = x1 + 40 * s * u;
    const double x4 = x1 + 60 * s * u;
    const double y = E + 25 * s * u;
    const double yt = window.planeType == 1 ? E + 30 * s * u : E + 20 * s * u;
    const double r = 5 * s * u;
    const auto P = [](double h, double v) { return PlanePoint{static_cast<float>(h), static_cast<float>(v)}; };
    // t from -3.14159 in steps of 0.314 while it is at most 3.14159: 21 points.
    for (std::size_t k = 0; k < legend.circle.size(); ++k) {
        // The last point, k = 20, has t = 3.13841, just short of a full turn.
        const double t = -3.14159 + 0.314 * static_cast<double>(k);
        legend.circle[k] = P(x1 + r * std::cos(t), y + r * std::sin(t));
    }
    legend.square = {P(x2 + r, y + r), P(x2 + r, y - r), P(x2 - r, y - r), P(x2 - r, y + r)};
    legend.bar = {P(x3, y), P(x3 + 10 * s * u, y)};
    legend.textAt = P(x4, yt);
    legend.valid = true;
    return legend;
}

}  // namespace planeview
