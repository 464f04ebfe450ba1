#pragma once

#include <string>

// A named plane a x + b y + c z + d = 0 cut to a box, with its in-plane frame: a point P has
// u = (P - origin) . uAxis and v = (P - origin) . vAxis.
class InclinedPlane {
public:
    InclinedPlane(std::string name_, float a_, float b_, float c_, float d_)
        : a(a_), b(b_), c(c_), d(d_), name(std::move(name_)) {}

    float a, b, c, d;
    std::string name;
    float vAxis[3] = {0.0F, 0.0F, 0.0F};
    float uAxis[3] = {0.0F, 0.0F, 0.0F};
    float origin[3] = {0.0F, 0.0F, 0.0F};
    float box[6] = {0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};  // xmin, xmax, ymin, ymax, zmin, zmax
};
