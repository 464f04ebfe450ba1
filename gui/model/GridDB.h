#pragma once

#include <map>
#include <vector>

class InclinedPlane;

// The process-wide grid store: grid values per direction (0 X, 1 Y, 2 Z), ascending; the
// current inclined plane; the characteristic length `scale`.
class GridDB {
public:
    static GridDB* Instance();

    // The value numbered `line` (1-based) of the direction of `type`; drops the current inclined
    // plane. The line must exist.
    float GetPlaneCoordinate(int type, int line);

    std::map<int, std::vector<float>> gridLines;
    int viewPlaneType = 2;
    float planeCoordinate = 0.0F;
    InclinedPlane* currentInclinedPlane = nullptr;
    double scale = 1.0;
};
