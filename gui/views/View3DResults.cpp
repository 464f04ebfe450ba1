/*
 * Computes where result marks go, as plain coordinates and indices. A joint's square is either
 * read off an axis or solved from the plane normal to the line to its reference point, with the
 * axis squares as fallback where that solution divides by zero or is not finite. A hinge value is
 * turned into a marker list and a curve point, and those numbers fit an element only once the two
 * element checks have passed.
 */
#include "views/View3DResults.h"

#include "model/LineElement.h"
#include "model/Node.h"

#include <cmath>

namespace {

// Compared with raw coordinate differences, so it is a distance in model units and not an angle.
constexpr double kSmall = 0.00001;

// The corners run round the square, each differing from the next in one coordinate, so joining
// them in order draws no diagonal.
std::array<Point3F, 4> AxisSquare(char axis, const Point3F& n, float q)
{
    const float x = n[0], y = n[1], z = n[2];
    switch (axis) {
    case 'Z': return {{{x + q, y + q, z}, {x + q, y - q, z}, {x - q, y - q, z}, {x - q, y + q, z}}};
    case 'Y': return {{{x + q, y, z + q}, {x + q, y, z - q}, {x - q, y, z - q}, {x - q, y, z + q}}};
    default: return {{{x, y + q, z + q}, {x, y - q, z + q}, {x, y - q, z - q}, {x, y + q, z - q}}};
    }
}

bool Finite(const std::array<Point3F, 4>& corners)
{
    for (const Point3F& p : corners)
        for (float c : p)
            if (!std::isfinite(c)) return false;
    return true;
}

}  // namespace

std::array<Point3F, 4> JointStateSquare(const std::string& axisWord, const Point3F& n, const Point3F& reference,
                                        float q)
{
    if (axisWord == "RX") return AxisSquare('X', n, q);
    if (axisWord == "RY") return AxisSquare('Y', n, q);
    if (axisWord == "RZ") return AxisSquare('Z', n, q);

    // The plane a x + b y + c z + l = 0 through n, normal to d = (a, b, c).
    const double nx = n[0], ny = n[1], nz = n[2];
    const double a = static_cast<double>(reference[0]) - nx;
    const double b = static_cast<double>(reference[1]) - ny;
    const double c = static_cast<double>(reference[2]) - nz;
    const double l = -(a * nx + b * ny + c * nz);
    std::array<Point3F, 4> corners{};
    const auto put = [&corners](int k, double x, double y, double z) {
        corners[static_cast<std::size_t>(k)] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    };
    if (std::fabs(a) < kSmall) {
        // y is solved from the plane: without b, d lies along Z (or is zero).
        if (b == 0.0) return AxisSquare(c != 0.0 ? 'Z' : 'X', n, q);
        // k is the share of q that falls on Z, so that the slanted side still measures 2q. With n
        // at the origin, d = (0, 3, 4) and q = 5, k is 3 and the first corner is (5, -4, 3): its
        // Y-Z offset has length 5 and is normal to d.
        const double k = q * b / std::sqrt(b * b + c * c);
        const double xs[4] = {nx + q, nx + q, nx - q, nx - q};
        const double zs[4] = {nz + k, nz - k, nz - k, nz + k};
        for (int i = 0; i < 4; ++i) put(i, xs[i], -(c * zs[i] + l) / b, zs[i]);
    } else if (std::fabs(b) < kSmall) {
        // z is solved from the plane: without c, d lies along X.
        if (c == 0.0) return AxisSquare('X', n, q);
        const double k = q * c / std::sqrt(a * a + c * c);
        const double xs[4] = {nx + k, nx + k, nx - k, nx - k};
        const double ys[4] = {ny + q, ny - q, ny - q, ny + q};
        for (int i = 0; i < 4; ++i) put(i, xs[i], ys[i], -(a * xs[i] + l) / c);
    } else if (std::fabs(c) < kSmall) {
        const double k = q * b / std::sqrt(a * a + b * b);
        const double xs[4] = {nx + k, nx + k, nx - k, nx - k};
        const double zs[4] = {nz + q, nz - q, nz - q, nz + q};
        for (int i = 0; i < 4; ++i) put(i, xs[i], -(a * xs[i] + l) / b, zs[i]);
    } else {
        return AxisSquare('X', n, q);
    }
    // A reference point out of range (infinite, NaN) leaves no plane to draw in.
    return Finite(corners) ? corners : AxisSquare('X', n, q);
}

std::size_t HingeMarkerList(int hingeValue)
{
    // Value 5 gives list 7 and value 7 gives list 5; a value outside 0 .. 8 gives list 0 instead
    // of reading past the table.
    static constexpr std::size_t kLists[9] = {0, 1, 2, 3, 4, 7, 8, 5, 6};
    return hingeValue >= 0 && hingeValue <= 8 ? kLists[hingeValue] : 0;
}

std::size_t HingeCurveStation(int hingeValue) { return hingeValue % 2 == 1 ? 1 : 9; }

// The exact size matters because HingeCurveStation answers with index 1 or 9 without seeing the
// curve.
bool HasDisplayCurve(const LineElement& element)
{
    if (element.deformedStations.size() != 11) return false;
    for (const auto& p : element.deformedStations)
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    return true;
}

// The comparison is exact: ends that differ in any coordinate, however slightly, count as having a
// length.
bool IsZeroLength(const LineElement& element)
{
    const Node* a = element.nodeI;
    const Node* b = element.nodeJ;
    if (a == nullptr || b == nullptr) return true;
    return a->x == b->x && a->y == b->y && a->z == b->z;
}
