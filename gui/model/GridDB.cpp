/*
 * Holds the grid lines of the three axes and derives the plane view from them. The geometry
 * methods read an axis through Lines; InitViewScale turns the extents into a scale, and
 * FitViewWindow combines that scale with the ranges from SetViewPlaneType to place the visible
 * window, so the scale has to be set first. The selected inclined plane is shared state: grid-line
 * lookups clear it, SelectInclinedPlane sets it and SetViewPlaneType reads it.
 */
#include "model/GridDB.h"

#include "base/ModelText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <utility>

namespace {

// The grid lines of an axis are keyed by the plane type across that axis.
constexpr ViewPlaneType AxisX = ViewPlaneYZ;
constexpr ViewPlaneType AxisY = ViewPlaneZX;
constexpr ViewPlaneType AxisZ = ViewPlaneXY;

// A single-precision value as the model file writes it: at most six significant digits, no
// trailing zeros, whatever the process locale; a value that is not finite is refused.
std::string Number(float value) { return ModelText::Number(value); }

// Every inclined plane ever added to a grid store, alive for the whole process.
std::vector<std::unique_ptr<InclinedPlane>>& KeptPlanes()
{
    static auto* planes = new std::vector<std::unique_ptr<InclinedPlane>>();
    return *planes;
}

}  // namespace

GridDB* GridDB::Instance()
{
    static GridDB* instance = new GridDB();
    return instance;
}

GridDB::GridDB()
{
    // The usage factor I of the first usage group (ordinary school buildings); 1.5 for shelters.
    usageFactor = 1.25f;
    // Gives seven X lines from 0 to 240 and five Z lines from 0 to 240, matching the member
    // defaults in the header.
    GeneratePlanGrid(6, 40, 4, 60);
    GenerateStories(4, 120, 80);
}

void GridDB::Reset() { *this = GridDB(); }

std::unique_ptr<GridDB> GridDB::TakeAside()
{
    // The store's numbers are values and its planes are kept by the process: a copy is the
    // model whole.
    std::unique_ptr<GridDB> aside(new GridDB(*this));
    // The copy is complete before anything is emptied, so an allocation that throws leaves the
    // store as it was.
    Clear();
    return aside;
}

// Swaps every member, the view state included; plane pointers stay valid on both sides because
// neither store owns the planes.
void GridDB::PutBack(GridDB& aside) { std::swap(*this, aside); }

void GridDB::Drop(std::unique_ptr<GridDB> aside) { aside.reset(); }

const std::vector<float>* GridDB::Lines(ViewPlaneType axis) const
{
    // Uses find rather than operator[], so asking for an absent axis adds no entry and IsEmpty
    // keeps its answer. A non-null result has at least one line, which lets callers use front and
    // back unchecked.
    const auto found = gridLines.find(axis);
    if (found == gridLines.end() || found->second.empty()) return nullptr;
    return &found->second;
}

void GridDB::GeneratePlanGrid(std::int32_t xCount, float xSpacing, std::int32_t zCount, float zSpacing)
{
    // Both references stay valid although the second lookup may insert, since std::map does not
    // move its elements.
    std::vector<float>& x = gridLines[AxisX];
    std::vector<float>& z = gridLines[AxisZ];
    x.clear();
    z.clear();
    xBayCount = xCount;
    xBaySpacing = xSpacing;
    zBayCount = zCount;
    zBaySpacing = zSpacing;
    xExtent = static_cast<float>(xCount) * xSpacing;
    zExtent = static_cast<float>(zCount) * zSpacing;
    // The counts are bays, so there is one line more than that: 6 bays of 40 give 0, 40, ... 240.
    for (std::int32_t i = 0; i <= xCount; ++i) x.push_back(static_cast<float>(i) * xSpacing);
    for (std::int32_t i = 0; i <= zCount; ++i) z.push_back(static_cast<float>(i) * zSpacing);
}

void GridDB::GenerateStories(std::int32_t count, float firstHeight, float height)
{
    std::vector<float>& y = gridLines[AxisY];
    y.clear();
    storyCount = count;
    firstStoryHeight = firstHeight;
    storyHeight = height;
    yExtent = static_cast<float>(count - 1) * height + firstHeight;
    y.push_back(0.0f);
    // Only the first story has its own height: 4 stories of 120 and then 80 give the levels 0,
    // 120, 200, 280 and 360.
    for (std::int32_t i = 1; i <= count; ++i) y.push_back(static_cast<float>(i - 1) * height + firstHeight);
}

float GridDB::GetPlaneCoordinate(ViewPlaneType type, int lineNumber)
{
    currentInclinedPlane = nullptr;
    viewPlaneType = type;
    const std::vector<float>* lines = Lines(type);
    if (lines == nullptr || lineNumber < 1 || static_cast<std::size_t>(lineNumber) > lines->size()) return 0.0f;
    planeCoordinate = (*lines)[static_cast<std::size_t>(lineNumber) - 1];
    return planeCoordinate;
}

bool GridDB::HasGridLine(ViewPlaneType type, int lineNumber)
{
    // Even this query drops the selected inclined plane, so SelectInclinedPlane must come after it
    // when an inclined view is wanted.
    currentInclinedPlane = nullptr;
    const std::vector<float>* lines = Lines(type);
    return lines != nullptr && lineNumber >= 1 && static_cast<std::size_t>(lineNumber) <= lines->size();
}

bool GridDB::SelectInclinedPlane(const std::string& planeName)
{
    currentInclinedPlane = nullptr;
    // Names are not checked for duplicates when planes are added; the first one added under a name
    // wins. Without a match no plane stays selected.
    for (InclinedPlane* plane : inclinedPlanes)
        if (plane->name == planeName) {
            currentInclinedPlane = plane;
            return true;
        }
    return false;
}

bool GridDB::AddInclinedPlane(std::unique_ptr<InclinedPlane> plane)
{
    if (plane == nullptr || !plane->Framed()) return false;
    // The raw pointer has to be taken before the move below, which leaves the parameter null.
    inclinedPlanes.push_back(plane.get());
    KeptPlanes().push_back(std::move(plane));
    return true;
}

void GridDB::SetViewPlaneType(ViewPlaneType type)
{
    viewPlaneType = type;
    if (type == ViewPlaneInclined) {
        // Returning early, here and below, keeps the previous ranges although viewPlaneType
        // already holds the new type.
        if (currentInclinedPlane == nullptr) return;
        // Corner 0 is the in-plane origin, corner 1 the end along u and corner 3 the end along v,
        // so these three values give the whole rectangle.
        const auto& outline = currentInclinedPlane->outline;
        hMin = outline[0][0];
        hMax = outline[1][0];
        vMin = outline[0][1];
        vMax = outline[3][1];
    } else {
        ViewPlaneType hAxis, vAxis;
        switch (type) {
        case ViewPlaneYZ: hAxis = AxisZ, vAxis = AxisY; break;  // Z across, Y up
        case ViewPlaneZX: hAxis = AxisX, vAxis = AxisZ; break;  // X across, Z down
        case ViewPlaneXY: hAxis = AxisX, vAxis = AxisY; break;  // X across, Y up
        default: return;
        }
        const std::vector<float>* h = Lines(hAxis);
        const std::vector<float>* v = Lines(vAxis);
        if (h == nullptr || v == nullptr) return;
        hMin = h->front();
        hMax = h->back();
        vMin = v->front();
        vMax = v->back();
    }
    hRange = hMax - hMin;
    vRange = vMax - vMin;
    hHalf = hRange * 0.5;
    vHalf = vRange * 0.5;
}

void GridDB::SetViewSize(int width, int height)
{
    viewWidth = width;
    viewHeight = height;
}

void GridDB::ComputeExtents()
{
    const auto extent = [this](ViewPlaneType axis) {
        const std::vector<float>* lines = Lines(axis);
        // A single line spans nothing and counts as 0, as an axis without lines does.
        return lines != nullptr && lines->size() >= 2 ? lines->back() - lines->front() : 0.0f;
    };
    xExtent = extent(AxisX);
    zExtent = extent(AxisZ);
    yExtent = extent(AxisY);
    maxExtent = std::max({xExtent, zExtent, yExtent});
}

double GridDB::InitViewScale(int width, int height)
{
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<float>* lines = Lines(static_cast<ViewPlaneType>(axis));
        if (lines == nullptr) continue;
        // Each axis takes a pair of slots, first line then last: Y, axis 1, fills slots 2 and 3.
        elementSelectionRange[2 * axis] = nodeSelectionRange[2 * axis] = lines->front();
        elementSelectionRange[2 * axis + 1] = nodeSelectionRange[2 * axis + 1] = lines->back();
    }
    SetViewSize(width, height);
    ComputeExtents();
    if (width <= 0 || height <= 0) return scale;
    // The largest extent must fit 70 % of the width and 80 % of the height, so the larger scale
    // wins. For an extent of 360 in 1000 by 500 pixels the candidates are about 0.51 and 0.9,
    // giving 0.9.
    scale = maxExtent / (width * 0.7);
    if (maxExtent / (height * 0.8) > scale) scale = maxExtent / (height * 0.8);
    return scale;
}

void GridDB::GrowViewScale()
{
    // Works with the size last given to SetViewSize and only ever raises the scale, so a grid that
    // shrinks does not zoom the view in.
    ComputeExtents();
    if (viewWidth <= 0 || viewHeight <= 0) return;
    if (maxExtent / (viewWidth * 0.7) > scale) scale = maxExtent / (viewWidth * 0.7);
    if (maxExtent / (viewHeight * 0.8) > scale) scale = maxExtent / (viewHeight * 0.8);
}

void GridDB::FitViewWindow(ViewPlaneType type, int width, int height)
{
    SetViewSize(width, height);
    SetViewPlaneType(type);
    // Half of what the window shows beyond the grid, which centres the grid. At scale 0.9, 1000
    // pixels show 900; a range of 240 leaves a margin of 330, so the window runs from -330 to 570
    // when hMin is 0. The margin turns negative when the range exceeds the window.
    hMargin = static_cast<float>((width * scale - hRange) * 0.5);
    vMargin = static_cast<float>((height * scale - vRange) * 0.5);
    switch (type) {
    case ViewPlaneYZ:
    case ViewPlaneXY:
    case ViewPlaneInclined:
        left = hMin - hMargin;
        right = hMin + width * scale - hMargin;
        bottom = vMin - vMargin;
        top = vMin + height * scale - vMargin;
        break;
    case ViewPlaneZX:  // Z grows downwards on the screen: the plan seen from above
        left = hMin - hMargin;
        right = hMin + width * scale - hMargin;
        bottom = vMin + height * scale - vMargin;
        top = vMin - vMargin;
        break;
    default: break;
    }
}

bool GridDB::SnapToGrid(ViewPlaneType type, float& h, float& v)
{
    snappedH = snappedV = false;
    ViewPlaneType hAxis, vAxis;
    switch (type) {
    case ViewPlaneYZ: hAxis = AxisZ, vAxis = AxisY; break;
    case ViewPlaneZX: hAxis = AxisX, vAxis = AxisZ; break;
    case ViewPlaneXY: hAxis = AxisX, vAxis = AxisY; break;
    default: return false;
    }
    // Each line within the best distance so far takes the coordinate, which later lines are then
    // measured from; of two lines at one distance the later wins.
    const auto snap = [this](const std::vector<float>* lines, bool levels, float& coordinate, bool& snapped) {
        if (lines == nullptr) return;
        float best = snapTolerance;
        const auto test = [&](float line) {
            const float distance = std::fabs(line - coordinate);
            if (distance <= best) {
                best = distance;
                coordinate = line;
                snapped = true;
            }
        };
        // A hit here is met again by the loop at distance 0, which sets best to 0, so no higher
        // level can take the coordinate away from the base.
        if (levels) test(lines->front());  // the base level first, on its own
        for (float line : *lines) test(line);
    };
    // Both directions are tried before the results are combined, so one can snap and keep its new
    // value while the call returns false.
    snap(Lines(hAxis), false, h, snappedH);
    snap(Lines(vAxis), vAxis == AxisY, v, snappedV);
    return snappedH && snappedV;
}

void GridDB::ComputeBoundingBox()
{
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<float>* lines = Lines(static_cast<ViewPlaneType>(axis));
        // An axis without lines keeps its earlier box values.
        if (lines == nullptr) continue;
        gridBox[2 * axis] = lines->front();
        gridBox[2 * axis + 1] = lines->back();
        gridBoxExtent[axis] = lines->back() - lines->front();
    }
}

bool GridDB::IsGridDefined() const
{
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<float>* lines = Lines(static_cast<ViewPlaneType>(axis));
        // Stricter than a negated IsEmpty: all three axes need two lines each, that is at least
        // one bay or story.
        if (lines == nullptr || lines->size() < 2) return false;
    }
    return true;
}

void GridDB::Clear()
{
    currentInclinedPlane = nullptr;
    gridLines.clear();
    // Drops pointers only; KeptPlanes still owns the planes. Bay counts, extents, view size and
    // snapTolerance are left as they are.
    inclinedPlanes.clear();
    storyWeights.clear();
    storyNodes.clear();
    scale = 1.0;
}

void GridDB::Write(std::ostream& out)
{
    const char* directions[3] = {"XDIR", "YDIR", "ZDIR"};
    for (int axis = 0; axis < 3; ++axis) {
        // An axis without lines writes nothing: a "GUI_GRID" line without values reads as no
        // line at all, and an empty line where it stood would only be noise.
        const std::vector<float>* lines = Lines(static_cast<ViewPlaneType>(axis));
        if (lines == nullptr) continue;
        out << "GUI_GRID  " << directions[axis];
        for (float value : *lines) out << "  " << Number(value);
        out << ModelText::EndOfLine;
    }
    for (const InclinedPlane* plane : inclinedPlanes) {
        out << "GUI_INCLINED_PLANE  " << ModelText::Name(plane->name);
        // Only the coefficients and the box are written; corners and frame follow from them
        // through ClipToBox.
        for (float value : {plane->a, plane->b, plane->c, plane->d}) out << "  " << Number(value);
        for (float value : plane->box) out << "  " << Number(value);
        out << ModelText::EndOfLine;
    }
    out << ModelText::EndOfLine;
    // The weights decide which records appear; a node name at an elevation without a weight is not
    // written. The lookup in storyNodes inserts an entry when the elevation has none, which is why
    // Write is not const.
    for (const auto& [elevation, weight] : storyWeights)
        out << "GUI_BUILDING_PROPERTIES  " << Number(elevation) << "  " << Number(weight) << "  "
            << ModelText::Name(storyNodes[elevation]) << ModelText::EndOfLine;
    out << ModelText::EndOfLine << ModelText::EndOfLine << ModelText::EndOfLine;
}
