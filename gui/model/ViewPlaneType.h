#pragma once

#include <cstdint>

// The plane the plane view shows. For the three axis planes the value is also the index of the
// axis across the plane (0 X, 1 Y, 2 Z) and keys that axis's grid lines.
enum ViewPlaneType : std::int32_t {
    ViewPlaneYZ = 0,        // the Y-Z plane at a given X
    ViewPlaneZX = 1,        // the Z-X plane at a given Y (a plan; the model is Y-up)
    ViewPlaneXY = 2,        // the X-Y plane at a given Z
    ViewPlaneInclined = 4,  // the grid store's current inclined plane
};

// Whether the plane is one of the three axis planes (not the inclined one).
inline bool IsAxisPlane(int planeType)
{
    return planeType == ViewPlaneYZ || planeType == ViewPlaneZX || planeType == ViewPlaneXY;
}
