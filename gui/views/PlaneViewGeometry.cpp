/*
 * Computes the plane view's geometry from plain values: pixels to plane points, plane points to
 * model space, symbol shapes and pick regions. Plane types 0, 1 and 2 are the Y-Z, Z-X and X-Y
 * planes and 4 is inclined; type 1 needs its own branches because its second coordinate grows
 * downwards on the screen. The pick maps work in sequence: hit records filter the current maps,
 * the window's hits are saved, and after a strip pass the strip's names are subtracted from them.
 */
#include "views/PlaneViewGeometry.h"

#include "base/PictureFormat.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"

#include <algorithm>
#include <cmath>

namespace planeview {

// The fit is stored in the grid itself and then copied, so the returned window keeps its values
// when the grid is fitted again.
ViewWindow FitViewWindow(GridDB& grid, int planeType, int clientWidth, int clientHeight)
{
    grid.FitViewWindow(static_cast<ViewPlaneType>(planeType), clientWidth, clientHeight);
    ViewWindow window;
    window.left = grid.left;
    window.right = grid.right;
    window.bottom = grid.bottom;
    window.top = grid.top;
    window.unitsPerPixel = grid.scale;
    window.planeType = planeType;
    window.clientWidth = clientWidth;
    window.clientHeight = clientHeight;
    return window;
}

PlanePoint PixelToPlane(const ViewWindow& window, const Vector3f& zoom, const Vector3f& pan, double x, double y)
{
    const double u = window.unitsPerPixel;
    const double s = window.left + x * u;
    // Pixel rows count downwards, so outside the Z-X plane y is flipped by the client height;
    // there v grows downwards as well and is counted from the top edge.
    const double t = window.planeType == 1 ? window.top + y * u : window.bottom + (window.clientHeight - y) * u;
    PlanePoint p;
    // A zoom that reached 0 would divide by zero; the point then stays at the pan's origin.
    p.h = static_cast<float>((zoom[0] != 0.0F ? s / zoom[0] : 0.0) - pan[0]);
    p.v = static_cast<float>((zoom[1] != 0.0F ? t / zoom[1] : 0.0) - pan[1]);
    return p;
}

void ZoomIn(Vector3f& zoom)
{
    zoom[0] *= 1.1F;
    zoom[1] *= 1.1F;
}

// Only the first factor is tested, though both are scaled. A NaN factor also fails the test and
// leaves the zoom unchanged.
void ZoomOut(Vector3f& zoom)
{
    if (!(zoom[0] > 0.0F)) return;
    zoom[0] *= static_cast<float>(1.0 / 1.1);
    zoom[1] *= static_cast<float>(1.0 / 1.1);
}

// Both points must be converted under the same pan: PixelToPlane subtracts it, and it cancels only
// if it is equal in both.
void PanByDrag(Vector3f& pan, PlanePoint press, PlanePoint release)
{
    pan[0] += release.h - press.h;
    pan[1] += release.v - press.v;
}

// The step is added before the zoom applies, so at zoom 2 a key press moves the picture by 10
// window units.
void PanByKey(Vector3f& pan, ArrowKey key, int planeType)
{
    // In the plan Z grows downwards on the screen, so up and down swap their sign there.
    const float vSign = planeType == 1 ? -1.0F : 1.0F;
    switch (key) {
    case ArrowKey::Left: pan[0] -= 5.0F; break;
    case ArrowKey::Right: pan[0] += 5.0F; break;
    case ArrowKey::Up:
        if (planeType != 4) pan[1] += 5.0F * vSign;
        break;
    case ArrowKey::Down:
        if (planeType != 4) pan[1] -= 5.0F * vSign;
        break;
    case ArrowKey::Other: break;
    }
}

// On false the three outputs are left untouched, so the result has to be checked before they are
// used.
bool PlaneAxes(int planeType, int& hAxis, int& vAxis, int& normalAxis)
{
    switch (planeType) {
    case 0: hAxis = 2, vAxis = 1, normalAxis = 0; return true;
    case 1: hAxis = 0, vAxis = 2, normalAxis = 1; return true;
    case 2: hAxis = 0, vAxis = 1, normalAxis = 2; return true;
    default: return false;
    }
}

// Type 2 and every type not listed take the default, which drops z.
PlanePoint ToPlane(int planeType, float x, float y, float z)
{
    switch (planeType) {
    case 0: return {z, y};
    case 1: return {x, z};
    default: return {x, y};
    }
}

// Reverses ToPlane on the axis planes when given the coordinate that ToPlane dropped; the case
// order must match there.
Vector3f PlaneToSpace(int planeType, float planeCoordinate, PlanePoint p)
{
    switch (planeType) {
    case 0: return {planeCoordinate, p.v, p.h};
    case 1: return {p.h, planeCoordinate, p.v};
    default: return {p.h, p.v, planeCoordinate};
    }
}

// h and v are multiples of the axis vectors, so they are true lengths only when those vectors have
// length 1.
Vector3f InclinedPlaneToSpace(const InclinedPlane& plane, PlanePoint p)
{
    Vector3f point{};
    for (int k = 0; k < 3; ++k) point[k] = plane.origin[k] + p.h * plane.uAxis[k] + p.v * plane.vAxis[k];
    return point;
}

// The sign of length turns shaft and head together: tip (4, 0) with length -2 along h gives a
// shaft to (6, 0) and a head base at h = 4.2.
std::vector<Segment> ArrowSegments(PlanePoint tip, bool alongH, float length)
{
    if (length == 0.0F) return {};
    const float L = length;
    const auto at = [tip](float dh, float dv) { return PlanePoint{tip.h + dh, tip.v + dv}; };
    if (alongH)
        return {{at(0, 0), at(-L, 0)},
                {at(0, 0), at(-0.1F * L, 0.1F * L)},
                {at(0, 0), at(-0.1F * L, -0.1F * L)},
                {at(-0.1F * L, 0.1F * L), at(-0.1F * L, -0.1F * L)}};
    return {{at(0, 0), at(0, -L)},
            {at(0, 0), at(0.1F * L, -0.1F * L)},
            {at(0, 0), at(-0.1F * L, -0.1F * L)},
            {at(0.1F * L, -0.1F * L), at(-0.1F * L, -0.1F * L)}};
}

// Sizes are converted from pixels, so at u = 0.05 the box of code 1 is 0.8 wide and 0.5 high. An
// unlisted code or plane type returns Kind::None without points.
SupportSymbol SupportSymbolGeometry(int code, int planeType, float h, float v, double u)
{
    SupportSymbol symbol;
    const auto px = [u](double pixels) { return static_cast<float>(pixels * u); };
    if (planeType == 0 || planeType == 2) {
        switch (code) {
        case 1:
            symbol.kind = SupportSymbol::Kind::FilledPolygon;
            symbol.points = {{h - px(8), v}, {h + px(8), v}, {h + px(8), v - px(10)}, {h - px(8), v - px(10)}};
            break;
        case 2:
            symbol.kind = SupportSymbol::Kind::FilledPolygon;
            symbol.points = {{h, v}, {h - px(10), v - px(8)}, {h + px(10), v - px(8)}, {h, v}};
            break;
        case 3:
            symbol.kind = SupportSymbol::Kind::Outline;
            symbol.lineWidth = 2.0F;
            for (int k = 0; k < 20; ++k) {
                // Twenty points 18 degrees apart form a circle of radius 5 pixels, centred 5
                // pixels below the node so that it touches it. The first point is not repeated at
                // the end.
                const double a = k * 6.283185 * 0.05;
                symbol.points.push_back({h + px(5 * std::cos(a)), v - px(5) + px(5 * std::sin(a))});
            }
            break;
        default: break;
        }
    } else if (planeType == 1) {
        switch (code) {
        case 1:
        case 2:
            symbol.kind = SupportSymbol::Kind::Segments;
            // Both codes give the same cross, as two point pairs; only code 1 asks for a wide
            // line, while 0 keeps the current width.
            symbol.lineWidth = code == 1 ? 5.0F : 0.0F;
            symbol.points = {{h, v + px(8)}, {h, v - px(8)}, {h - px(8), v}, {h + px(8), v}};
            break;
        case 3:
            symbol.kind = SupportSymbol::Kind::Point;
            symbol.pointSize = 4.0F;
            symbol.points = {{h, v}};
            break;
        default: break;
        }
    }
    return symbol;
}

int SupportCodeForPlane(int planeType, std::int32_t codeYZ, std::int32_t codeZX, std::int32_t codeXY)
{
    switch (planeType) {
    case 0: return codeYZ;
    case 1: return codeZX;
    case 2: return codeXY;
    default: return 0;
    }
}

PlanePoint ReferencePoint(const ViewWindow& window, float a, float b)
{
    // b is added towards larger v in either case, which on the screen means up from the bottom
    // edge or, in the Z-X plane, down from the top edge.
    const double edge = window.planeType == 1 ? window.top : window.bottom;
    return {static_cast<float>(window.left + a * window.unitsPerPixel),
            static_cast<float>(edge + b * window.unitsPerPixel)};
}

std::string PlaneLabel(int planeType, float coordinate)
{
    const char* head = nullptr;
    switch (planeType) {
    case 0: head = "Y - Z Plane, X = "; break;
    case 1: head = "Z - X Plane, Y = "; break;
    case 2: head = "X - Y Plane, Z = "; break;
    // Returns before the null head could reach the string concatenation.
    default: return {};
    }
    return head + FormatPicture(coordinate, "0.00");
}

std::string PositionText(float h, float v)
{
    return "( " + FormatPicture(h, "0.0") + " , " + FormatPicture(v, "0.0") + " )";
}

// The product is negative or zero when c lies between the two, in either order. The tolerance
// applies to the product, not the distance: a flat box reaches 0.1 to each side, one 10 units
// thick only about 0.001.
bool IsPlaneWithin(float min, float max, float c) { return (max - c) * (min - c) <= 0.01F; }

PickRegion PointPickRegion(double x, double y, double pickSize, int viewportHeight, double pixelRatio)
{
    PickRegion region;
    region.centreX = x * pixelRatio;
    // Flips y after scaling, so viewportHeight must already be in device pixels: height 1200,
    // ratio 2 and y 100 give 1000.
    region.centreY = viewportHeight - y * pixelRatio;
    region.width = region.height = std::max(1.0, pickSize * pixelRatio);
    return region;
}

// The corners may come in any order: x1 = 300 and x2 = 100 at ratio 1 give centre 200 and width
// 200.
PickRegion RectanglePickRegion(double x1, double y1, double x2, double y2, int viewportHeight, double pixelRatio)
{
    PickRegion region;
    region.centreX = (x1 + x2) / 2 * pixelRatio;
    region.centreY = viewportHeight - (y1 + y2) / 2 * pixelRatio;
    region.width = std::max(1.0, std::fabs(x1 - x2) * pixelRatio);
    region.height = std::max(1.0, std::fabs(y1 - y2) * pixelRatio);
    return region;
}

std::size_t PickBufferWords(int pickCounter)
{
    // A record with one name takes four words, so a counter of 200 gives 808 words, and counters
    // up to 126 get the minimum of 512. A negative counter counts as 0.
    const std::size_t names = static_cast<std::size_t>(std::max(pickCounter, 0)) + 2;
    return std::max<std::size_t>(512, 4 * names);
}

std::vector<Segment> RigidZoneSegments(PlanePoint i, PlanePoint j, double lengthI, double lengthJ, double length)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // lengths.
    if (!(length > 0.0) || !std::isfinite(length)) return {};
    // Zones are fractions of the given length, so they shrink with a foreshortened element. From
    // (0, 0) to (10, 0) with length 10 and zones 1 and 2, they end at (1, 0) and start at (8, 0).
    const double fi = lengthI / length;
    const double fj = lengthJ / length;
    const float dh = j.h - i.h;
    const float dv = j.v - i.v;
    return {{i, {static_cast<float>(i.h + fi * dh), static_cast<float>(i.v + fi * dv)}},
            {{static_cast<float>(j.h - fj * dh), static_cast<float>(j.v - fj * dv)}, j}};
}

void PickNameMaps::ClearPickNames()
{
    for (int i = 0; i < 10; ++i) maps[static_cast<std::size_t>(i)].clear();
}

// glRenderMode reports an overflowed buffer as a negative count, which leaves no hits and
// therefore empties maps 0 to 4.
void PickNameMaps::KeepHitNames(int n, const std::uint32_t* buffer, std::size_t words)
{
    // The names of the hit records; a record holds its name count, two depths and the names, of
    // which the last one is the name loaded when the object was drawn.
    std::vector<int> hits;
    if (n > 0 && buffer != nullptr) {
        std::size_t at = 0;
        for (int k = 0; k < n; ++k) {
            if (at >= words) break;
            const std::size_t count = buffer[at];
            // A record cut off by the end of the buffer is dropped whole, before its last name
            // would be read out of bounds.
            if (at + 3 + count > words) break;
            // The words 1, z, z, 7, 2, z, z, 3, 9 hold two records and yield the names 7 and 9;
            // the outer name 3 is ignored.
            if (count > 0) hits.push_back(static_cast<int>(buffer[at + 3 + count - 1]));
            at += 3 + count;
        }
    }
    for (int i = 0; i < 5; ++i) {
        Map& map = maps[static_cast<std::size_t>(i)];
        Map kept;
        for (int name : hits) {
            const auto found = map.find(name);
            // A name hit several times is kept once, and a name this map does not hold is passed
            // over.
            if (found != map.end()) kept.insert(*found);
        }
        map = std::move(kept);
    }
}

void PickNameMaps::RemoveNames(Map& a, Map& b)
{
    Map kept;
    for (const auto& [key, name] : a) {
        if (name.empty()) continue;
        // The lookup inserts an empty name for a missing key, which is why b cannot be const;
        // empty then counts as not held.
        const std::string& other = b[key];
        if (other.empty()) kept.emplace(key, name);
    }
    a = std::move(kept);
}

// Has to run before the strip pass refills maps 0 to 9, as SubtractStripHits takes the window's
// hits from these copies.
void PickNameMaps::SaveWindowHits()
{
    for (std::size_t i = 0; i < 10; ++i) maps[20 + i] = maps[i];
}

// The strip's hits are set aside before maps 0 to 9 receive the result. Window nodes 3, 5 and 8
// with strip node 5 leave 3 and 8.
void PickNameMaps::SubtractStripHits()
{
    for (std::size_t i = 0; i < 10; ++i) maps[10 + i] = maps[i];
    for (std::size_t i = 0; i < 10; ++i) RemoveNames(maps[20 + i], maps[10 + i]);
    for (std::size_t i = 0; i < 10; ++i) maps[i] = maps[20 + i];
}

}  // namespace planeview
