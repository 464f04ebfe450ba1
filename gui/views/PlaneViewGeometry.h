#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GridDB;
class InclinedPlane;

// The numbers of the plane view that need no OpenGL: the mapping between window pixels and plane
// coordinates, the camera steps, the shapes of arrows, support symbols and the coordinate
// reference, the pick regions and the algebra of the pick-name maps. The view draws and picks
// with them; tests check them without a display.
namespace planeview {

// A point of the view plane: h to the right of the window, v along the plane's second axis.
struct PlanePoint {
    float h = 0.0F;
    float v = 0.0F;
};

struct Segment {
    PlanePoint a;
    PlanePoint b;
};

// The visible window of the plane as the projection receives it: its edges in plane units
// (in the Z-X plane bottom carries the larger v and top the smaller), the plane units per window
// pixel and the client size in pixels.
struct ViewWindow {
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    double unitsPerPixel = 1.0;
    int planeType = 2;
    int clientWidth = 0;
    int clientHeight = 0;
};

using Vector3f = std::array<float, 3>;

// Fits the grid store's window to the plane type and client size and returns it.
ViewWindow FitViewWindow(GridDB& grid, int planeType, int clientWidth, int clientHeight);

// The plane point shown at window pixel (x, y) (y counted downwards from the top of the client
// area) under the camera: the projection shows a plane point p where zoom x (p + pan) lies.
PlanePoint PixelToPlane(const ViewWindow& window, const Vector3f& zoom, const Vector3f& pan, double x, double y);

// Camera steps. Zoom in multiplies the first two factors by 1.1, zoom out divides them by 1.1 but
// only while the first factor is above 0.
void ZoomIn(Vector3f& zoom);
void ZoomOut(Vector3f& zoom);
// A "Translate" drag from the press point to the release point moves the picture with the mouse.
void PanByDrag(Vector3f& pan, PlanePoint press, PlanePoint release);
enum class ArrowKey { Left, Right, Up, Down, Other };
// Arrow keys move the picture 5 plane units in the arrow's direction on the screen; up and down do
// nothing on an inclined plane.
void PanByKey(Vector3f& pan, ArrowKey key, int planeType);

// The three plane axes of the view-plane type: the model axis (0 X, 1 Y, 2 Z) that h and v are and
// the one across the plane; false for an inclined plane or an unknown type.
bool PlaneAxes(int planeType, int& hAxis, int& vAxis, int& normalAxis);
// A model point's plane coordinates on an axis plane ((z, y), (x, z) or (x, y)).
PlanePoint ToPlane(int planeType, float x, float y, float z);
// The 3-D point of a plane point on the axis plane at the given coordinate across it.
Vector3f PlaneToSpace(int planeType, float planeCoordinate, PlanePoint p);
// The 3-D point of an inclined plane's in-plane point: origin + h uAxis + v vAxis.
Vector3f InclinedPlaneToSpace(const InclinedPlane& plane, PlanePoint p);

// The four separate segments of one load arrow with its tip at p along h or v: the shaft of
// length L ends at the tip, a positive value pointing along the positive axis. Empty for L = 0.
std::vector<Segment> ArrowSegments(PlanePoint tip, bool alongH, float length);

// The support symbol of a support code for the plane type at (h, v); sizes are pixels converted
// with the plane units per pixel u.
struct SupportSymbol {
    enum class Kind { None, FilledPolygon, Outline, Segments, Point };
    Kind kind = Kind::None;
    std::vector<PlanePoint> points;
    float lineWidth = 0.0F;  // 0 leaves the current width
    float pointSize = 0.0F;
};
SupportSymbol SupportSymbolGeometry(int code, int planeType, float h, float v, double u);

// The support code a node shows in the plane type (Y-Z, Z-X or X-Y code), 0 elsewhere.
int SupportCodeForPlane(int planeType, std::int32_t codeYZ, std::int32_t codeZX, std::int32_t codeXY);

// The coordinate reference: P(a, b) is the plane point a pixels right of the window's left edge
// and b pixels from its bottom edge (from its top edge in the Z-X plane).
PlanePoint ReferencePoint(const ViewWindow& window, float a, float b);
// "Y - Z Plane, X = 3.00" and its like; empty on an inclined plane.
std::string PlaneLabel(int planeType, float coordinate);
// The status text of a cursor point: "( 12.5 , -3.0 )".
std::string PositionText(float h, float v);
// Whether a box from min to max along the plane's normal reaches the plane at c.
bool IsPlaneWithin(float min, float max, float c);

// A selection pass's pick region in device pixels: its centre (y counted upwards from the bottom
// of the viewport) and its size, never below one pixel so that a band of zero width or height
// still restricts the pass to the pixels it covers.
struct PickRegion {
    double centreX = 0.0, centreY = 0.0, width = 1.0, height = 1.0;
};
PickRegion PointPickRegion(double x, double y, double pickSize, int viewportHeight, double pixelRatio);
PickRegion RectanglePickRegion(double x1, double y1, double x2, double y2, int viewportHeight, double pixelRatio);

// Words of a selection buffer that holds a hit record for every name a picture with the given pick
// counter can load (each object's name, the name of no object and the initial name 0).
std::size_t PickBufferWords(int pickCounter);

// The rigid-end-zone segments of a line element from I to J in plane coordinates: end I to
// I + (LI / L)(J - I) and J - (LJ / L)(J - I) to end J. None for an element without length.
std::vector<Segment> RigidZoneSegments(PlanePoint i, PlanePoint j, double lengthI, double lengthJ, double length);

// The pick-name maps of the plane view: thirty maps from pick name to object name. 0 line
// elements, 1 panels, 2 joints, 3 AREAs, 4 nodes, 5 masses, 6 supports, 7 constraints; 10 to 19
// hold a strip's hits and 20 to 29 the window's hits during a window pick.
class PickNameMaps {
public:
    using Map = std::map<int, std::string>;
    enum Kind {
        LineElements = 0,
        Panels = 1,
        Joints = 2,
        Areas = 3,
        Nodes = 4,
        Masses = 5,
        Supports = 6,
        Constraints = 7
    };
    static constexpr int Count = 30;

    // Empties maps 0 to 9.
    void ClearPickNames();
    // Keeps in maps 0 to 4 the entries whose names are among the hit records (each record: the
    // name count, two depths, the names); with n <= 0 they become empty. Maps 5 to 9 stay.
    // words is how many words of the buffer are valid; a record reaching past it ends the walk.
    void KeepHitNames(int n, const std::uint32_t* buffer, std::size_t words);
    // A keeps exactly its entries with a non-empty name whose key B does not hold with a
    // non-empty name; B may gain empty entries.
    static void RemoveNames(Map& a, Map& b);
    // Maps 20 to 29 := maps 0 to 9.
    void SaveWindowHits();
    // Maps 10 to 19 := maps 0 to 9; each window map loses the strip's names; maps 0 to 9 := the
    // window maps.
    void SubtractStripHits();

    Map& operator[](int i) { return maps[static_cast<std::size_t>(i)]; }
    const Map& operator[](int i) const { return maps[static_cast<std::size_t>(i)]; }

    std::array<Map, Count> maps;
};

}  // namespace planeview
