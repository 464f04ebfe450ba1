#include "GridDB.h"

GridDB* GridDB::Instance()
{
    static GridDB store;
    return &store;
}

float GridDB::GetPlaneCoordinate(int type, int line)
{
    currentInclinedPlane = nullptr;
    viewPlaneType = type;
    planeCoordinate = gridLines.at(type).at(static_cast<std::size_t>(line - 1));
    return planeCoordinate;
}
