#pragma once

#include <array>
#include <string>

// A named plane a x + b y + c z + d = 0 cut to a box, with its in-plane frame: a point P has
// u = (P - origin) . uAxis and v = (P - origin) . vAxis.
class InclinedPlane {
public:
    using Point3 = std::array<float, 3>;

    InclinedPlane(std::string planeName, float a_, float b_, float c_, float d_)
        : a(a_), b(b_), c(c_), d(d_), name(std::move(planeName)) {}

    float a, b, c, d;
    std::string name;
    Point3 vAxis{};
    Point3 uAxis{};
    Point3 origin{};
    std::array<float, 6> box{};  // xmin, xmax, ymin, ymax, zmin, zmax
};
