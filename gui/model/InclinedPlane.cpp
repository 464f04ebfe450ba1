#include "model/InclinedPlane.h"

#include <cmath>

namespace {

constexpr double NearZero = 0.0001;

struct Vec {
    double x, y, z;
};

// Solves (-d - p q) / r; false for a zero divisor.
bool Solve(double d, double p, double q, double r, double& result)
{
    if (r == 0.0) return false;
    result = (-d - p * q) / r;
    return std::isfinite(result);
}

// Clamps value into [low, high]; true when it had to move.
bool Clamp(double& value, double low, double high)
{
    if (value < low) {
        value = low;
        return true;
    }
    if (value > high) {
        value = high;
        return true;
    }
    return false;
}

}  // namespace

InclinedPlane::InclinedPlane(std::string planeName, float pa, float pb, float pc, float pd)
    : a(pa), b(pb), c(pc), d(pd), name(std::move(planeName))
{
}

bool InclinedPlane::ClipToBox(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax)
{
    box = {static_cast<float>(xmin), static_cast<float>(xmax), static_cast<float>(ymin),
           static_cast<float>(ymax), static_cast<float>(zmin), static_cast<float>(zmax)};
    corners = {};
    outline = {};
    uAxis = vAxis = origin = {};
    framed_ = false;

    const double x0 = box[0], x1 = box[1], y0 = box[2], y1 = box[3], z0 = box[4], z1 = box[5];
    const double A = a, B = b, C = c, D = d;
    Vec p[4];
    int originIndex = 0, uEnd = 0, vEnd = 0;

    if (std::fabs(A) < NearZero) {
        // b y + c z + d = 0: y from z at x = xmin, clamped to [ymin, ymax] with z solved again.
        const double zs[2] = {z1, z0};  // P0 at zmax, P1 at zmin
        for (int i = 0; i < 2; ++i) {
            Vec& q = p[i];
            q.x = x0;
            q.z = zs[i];
            if (!Solve(D, C, q.z, B, q.y)) return false;
            if (Clamp(q.y, y0, y1) && !Solve(D, B, q.y, C, q.z)) return false;
        }
        p[2] = {x1, p[1].y, p[1].z};
        p[3] = {x1, p[0].y, p[0].z};
        originIndex = 0, uEnd = 3, vEnd = 1;
    } else if (std::fabs(C) < NearZero) {
        // a x + b y + d = 0: y from x at z = zmax, clamped with x solved again.
        const double xs[2] = {x0, x1};  // P0 at xmin, P3 at xmax
        const int at[2] = {0, 3};
        for (int i = 0; i < 2; ++i) {
            Vec& q = p[at[i]];
            q.x = xs[i];
            q.z = z1;
            if (!Solve(D, A, q.x, B, q.y)) return false;
            if (Clamp(q.y, y0, y1) && !Solve(D, B, q.y, A, q.x)) return false;
        }
        p[1] = {p[0].x, p[0].y, z0};
        p[2] = {p[3].x, p[3].y, z0};
        originIndex = 3, uEnd = 2, vEnd = 0;
    } else if (std::fabs(B) < NearZero) {
        // a x + c z + d = 0: x from z at y = ymax, clamped to [xmin, xmax] with z solved again.
        const double zs[2] = {z1, z0};  // P0 at zmax, P1 at zmin
        for (int i = 0; i < 2; ++i) {
            Vec& q = p[i];
            q.y = y1;
            q.z = zs[i];
            if (!Solve(D, C, q.z, A, q.x)) return false;
            if (Clamp(q.x, x0, x1) && !Solve(D, A, q.x, C, q.z)) return false;
        }
        p[3] = {p[0].x, y0, p[0].z};
        p[2] = {p[1].x, y0, p[1].z};
        originIndex = 3, uEnd = 2, vEnd = 0;
    } else {
        return false;  // holds no axis direction
    }

    Point3 stored[4];
    for (int i = 0; i < 4; ++i)
        stored[i] = {static_cast<float>(p[i].x), static_cast<float>(p[i].y), static_cast<float>(p[i].z)};
    const auto edge = [&](int to, Point3& axis) {
        const double dx = double(stored[to][0]) - stored[originIndex][0];
        const double dy = double(stored[to][1]) - stored[originIndex][1];
        const double dz = double(stored[to][2]) - stored[originIndex][2];
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!(length > 0.0) || !std::isfinite(length)) return -1.0;
        axis = {static_cast<float>(dx / length), static_cast<float>(dy / length), static_cast<float>(dz / length)};
        return length;
    };
    Point3 u{}, v{};
    const double uExtent = edge(uEnd, u);
    const double vExtent = edge(vEnd, v);
    if (uExtent < 0.0 || vExtent < 0.0) return false;

    for (int i = 0; i < 4; ++i) corners[i] = stored[i];
    origin = stored[originIndex];
    uAxis = u;
    vAxis = v;
    const float ue = static_cast<float>(uExtent), ve = static_cast<float>(vExtent);
    outline = {Point2{0.0f, 0.0f}, Point2{ue, 0.0f}, Point2{ue, ve}, Point2{0.0f, ve}};
    framed_ = true;
    return true;
}
