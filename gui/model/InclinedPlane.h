#pragma once

#include <array>
#include <string>

// A named plane a x + b y + c z + d = 0 (the model is Y-up) cut to a box, with the quadrilateral in
// which it meets the box (corners P0..P3) and an in-plane frame: a point P has the in-plane
// coordinates u = (P - origin) . uAxis and v = (P - origin) . vAxis, and the quadrilateral is
// outline = (0, 0), (uExtent, 0), (uExtent, vExtent), (0, vExtent).
//
// ClipToBox classifies the plane by the first of a, c, b below 0.0001 in magnitude (that one is
// taken as zero): a ~ 0 the plane holds the X direction (u along +X, origin the xmin/zmax corner);
// c ~ 0 it holds Z (u along -Z, origin the xmax/zmax corner); b ~ 0 it is vertical (v along +Y,
// origin the ymin/zmax corner). A coordinate solved outside the box is clamped to it and the other
// free coordinate solved again. A plane that holds none of the three directions, or whose corners
// need a division by zero or give a side of no length (a plane that coincides with a grid plane or
// misses the box), cannot be framed: ClipToBox then answers false and leaves corners, outline and
// frame zero; Framed() tells which.
class InclinedPlane {
public:
    using Point3 = std::array<float, 3>;
    using Point2 = std::array<float, 2>;

    InclinedPlane(std::string planeName, float a, float b, float c, float d);

    bool ClipToBox(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
    bool Framed() const { return framed_; }

    float UExtent() const { return outline[1][0]; }
    float VExtent() const { return outline[3][1]; }

    float a, b, c, d;
    std::string name;
    std::array<Point3, 4> corners{};
    std::array<Point2, 4> outline{};
    Point3 vAxis{};
    Point3 uAxis{};
    Point3 origin{};
    std::array<float, 6> box{};  // xmin, xmax, ymin, ymax, zmin, zmax

private:
    bool framed_ = false;
};
