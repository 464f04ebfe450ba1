#pragma once

#include "model/InclinedPlane.h"
#include "model/ViewPlaneType.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The model's structural grid (X and Z lines, Y story levels; the model is Y-up), its inclined
// planes, the building properties of the school-building evaluation and the geometry of the plane
// view: the plane shown, the drawing scale and the visible window, and snapping to grid lines.
// One process-wide store (Instance); Clear empties it for a new model.
//
// gridLines[type] is ascending for each axis (0 X, 1 Y, 2 Z); line n of an axis is element n - 1.
// scale is the model length one pixel of the plane view stands for, and the model's
// characteristic length by which the other stores size their tolerances (1.0 after creation and
// Clear).
//
// The geometry operations read only lines that exist: an axis without lines leaves what depends on
// it unchanged, a line number out of range gives 0 (GetPlaneCoordinate), a size that is not
// positive computes no scale. Inclined planes added to the store stay valid for the whole process
// (the process keeps every plane ever added), also after Clear drops them from the list, since
// nodes and views may still point at one.
class GridDB {
public:
    static GridDB* Instance();

    void GeneratePlanGrid(std::int32_t xCount, float xSpacing, std::int32_t zCount, float zSpacing);
    void GenerateStories(std::int32_t count, float firstHeight, float height);

    float GetPlaneCoordinate(ViewPlaneType type, int lineNumber);
    bool HasGridLine(ViewPlaneType type, int lineNumber);
    bool SelectInclinedPlane(const std::string& planeName);
    // Appends a plane that ClipToBox framed; a plane without a frame is refused (false).
    bool AddInclinedPlane(std::unique_ptr<InclinedPlane> plane);

    void SetViewPlaneType(ViewPlaneType type);
    void SetViewSize(int width, int height);
    double InitViewScale(int width, int height);
    void GrowViewScale();
    void FitViewWindow(ViewPlaneType type, int width, int height);
    // Snaps h and v to the nearest grid line of the plane within snapTolerance; true only when
    // both snapped (a coordinate that snapped keeps its new value either way).
    bool SnapToGrid(ViewPlaneType type, float& h, float& v);
    void ComputeBoundingBox();

    bool IsEmpty() const { return gridLines.empty(); }
    bool IsGridDefined() const;
    double CharacteristicLength() const { return scale; }

    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside (its inclined planes stay valid, as every plane added does).
    std::unique_ptr<GridDB> TakeAside();
    void PutBack(GridDB& aside);
    void Drop(std::unique_ptr<GridDB> aside);
    // Writes the GUI_GRID, GUI_INCLINED_PLANE and GUI_BUILDING_PROPERTIES records.
    void Write(std::ostream& out);

    // Back to the state at creation (tests and a fresh program state).
    void Reset();

    std::map<ViewPlaneType, std::vector<float>> gridLines;

    std::int32_t xBayCount = 6;
    float xBaySpacing = 40;
    std::int32_t zBayCount = 4;
    float zBaySpacing = 60;
    std::int32_t storyCount = 4;
    float firstStoryHeight = 120;
    float storyHeight = 80;
    float xExtent = 240, zExtent = 240, yExtent = 360;

    float snapTolerance = 0.1f;
    bool snappedH = false, snappedV = false;

    std::int32_t viewWidth = 0, viewHeight = 0;
    ViewPlaneType viewPlaneType = ViewPlaneXY;
    float planeCoordinate = 0;
    InclinedPlane* currentInclinedPlane = nullptr;
    double scale = 1.0;
    double hMin = 0, hMax = 0, vMin = 0, vMax = 0, hRange = 0, vRange = 0, hHalf = 0, vHalf = 0;
    double left = 0, right = 0, bottom = 0, top = 0;
    float hMargin = 0, vMargin = 0;
    double maxExtent = 0;
    // The first and last line of X, Y and Z when the view was set up (xmin, xmax, ymin, ymax,
    // zmin, zmax), in the two copies the selection draws from.
    std::array<float, 6> elementSelectionRange{};
    std::array<float, 6> nodeSelectionRange{};
    // The grid's box (xmin, xmax, ymin, ymax, zmin, zmax) and its extents along X, Y, Z.
    std::array<float, 6> gridBox{};
    std::array<float, 3> gridBoxExtent{};

    std::vector<InclinedPlane*> inclinedPlanes;

    std::map<float, float> storyWeights;
    std::map<float, std::string> storyNodes;
    float kapa = 0.33f, sS = 0.7f, s1 = 0.52f;
    float usageFactor = 1.0f;

private:
    GridDB();
    const std::vector<float>* Lines(ViewPlaneType axis) const;
    void ComputeExtents();
};
