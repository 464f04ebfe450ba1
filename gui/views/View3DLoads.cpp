/*
 * Computes the lines of load arrows and the global vectors of a span load as plain values. Neither
 * function calls the other or keeps state between calls.
 */
#include "views/View3DLoads.h"

ArrowLines ArrowGeometry(int axis, const Point3F& tip, float length)
{
    // Since h keeps the sign of the length, a negative length turns shaft and head round together:
    // along axis 0 with the tip at x = 0 and length -10, the tail is at x = 10 and the head points
    // at x = 1.
    const float x = tip[0], y = tip[1], z = tip[2], L = length, h = 0.1F * length;
    Point3F tail = tip, head1 = tip, head2 = tip;
    switch (axis) {
    case 0:
        tail = {x - L, y, z};
        head1 = {x - h, y + h, z};
        head2 = {x - h, y - h, z};
        break;
    case 1:
        tail = {x, y - L, z};
        head1 = {x + h, y - h, z};
        head2 = {x - h, y - h, z};
        break;
    default:
        tail = {x, y, z - L};
        head1 = {x, y + h, z - h};
        head2 = {x, y - h, z - h};
        break;
    }
    return {{{tip, tail}, {tip, head1}, {tip, head2}, {head1, head2}}};
}

std::map<float, Point3F> SpanLoadVectors(const std::string& direction, const std::map<float, float>& diagram,
                                         const std::function<Point3F(float, float, float)>& localToGlobal)
{
    std::map<float, Point3F> vectors;
    // The direction word is the same for each entry, so an unknown one returns an empty map at the
    // first entry.
    for (const auto& [t, v] : diagram) {
        Point3F g{};
        if (direction == "LOAD_DIR_LX")
            g = localToGlobal(v, 0, 0);
        else if (direction == "LOAD_DIR_LY")
            g = localToGlobal(0, v, 0);
        else if (direction == "LOAD_DIR_LZ")
            g = localToGlobal(0, 0, v);
        else if (direction == "LOAD_DIR_GX")
            g = {v, 0, 0};
        else if (direction == "LOAD_DIR_GY")
            g = {0, v, 0};
        else if (direction == "LOAD_DIR_GZ")
            g = {0, 0, v};
        else if (direction == "GRAVITY")
            g = {0, -v, 0};
        else
            return {};
        vectors[t] = g;
    }
    return vectors;
}
