#include "GridDB.h"

GridDB* GridDB::Instance()
{
    static GridDB* store = new GridDB();
    return store;
}

float GridDB::GetPlaneCoordinate(ViewPlaneType type, int lineNumber)
{
    currentInclinedPlane = nullptr;
    viewPlaneType = type;
    planeCoordinate = 0.0F;
    auto axis = gridLines.find(type);
    if (axis != gridLines.end() && lineNumber >= 1 && static_cast<std::size_t>(lineNumber) <= axis->second.size())
        planeCoordinate = axis->second[static_cast<std::size_t>(lineNumber - 1)];
    return planeCoordinate;
}
