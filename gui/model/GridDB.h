#pragma once

#include "ViewPlaneType.h"

#include <map>
#include <vector>

class InclinedPlane;

// The process-wide grid store: grid values per axis (0 X, 1 Y, 2 Z), ascending; the current
// inclined plane; the characteristic length `scale`.
class GridDB {
public:
    static GridDB* Instance();

    // The value numbered `lineNumber` (1-based) of the axis of `type`, 0 when there is none;
    // drops the current inclined plane.
    float GetPlaneCoordinate(ViewPlaneType type, int lineNumber);

    std::map<ViewPlaneType, std::vector<float>> gridLines;
    ViewPlaneType viewPlaneType = ViewPlaneXY;
    float planeCoordinate = 0.0F;
    InclinedPlane* currentInclinedPlane = nullptr;
    double scale = 1.0;
};
