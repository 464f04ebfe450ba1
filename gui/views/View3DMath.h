#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QVector3D>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The numbers of the 3-D perspective view, without GL: the camera and its steps, the transform
// of a model point to the window, the pick regions and the algebra of the pick maps.

// Camera of the 3-D view: rotations about X, Y, Z in degrees, scale factors, pan in eye units.
struct Camera3D {
    std::array<float, 3> rotation{0, 0, 0};
    std::array<float, 3> scale{1, 1, 1};
    std::array<float, 3> pan{0, 0, 0};
};

// Keys that move the camera: arrows turn by 5 degrees, A/D, E/Q, S/W pan by 5 along Z, X, Y.
// Takes a Qt key code; false (nothing changed) for any other key.
bool CameraKeyStep(Camera3D& camera, int qtKey);
// Wheel up: each scale factor times 1.1. Wheel down: each times 1 / 1.1, and nothing (false) once
// scale X is 0 or less.
void CameraWheelUp(Camera3D& camera);
bool CameraWheelDown(Camera3D& camera);
// One rotating mouse move from the last point to (x, y): 10 pixels turn 1 degree.
void CameraRotateStep(Camera3D& camera, float lastX, float lastY, float x, float y);
// Translate tool: a drag from the press point to (x, y) pans by the pixels moved (screen Y grows
// downwards, the eye's upwards).
void CameraTranslate(Camera3D& camera, float pressX, float pressY, float x, float y);

// The perspective of the view: 30 degrees, aspect width / height, near 1, far 2000.
QMatrix4x4 ViewProjection(int width, int height);
// Model to eye: T(0, 0, -1000) T(pan) Rx Ry Rz S T(-extentX / 2.1, -extentY / 2.1, 0).
QMatrix4x4 ViewModelTransform(const Camera3D& camera, float extentX, float extentY);
// Where a model point appears in the client area (x right, y down, in pixels); false when it lies
// behind the eye.
bool ProjectToClient(const Camera3D& camera, float extentX, float extentY, int width, int height,
                     const QVector3D& point, QPointF& client);

// A pick region for gluPickMatrix: centre in GL window coordinates (y up) and size in pixels.
struct PickRegion {
    double centreX = 0, centreY = 0, width = 0, height = 0;
};
// A point pick: the square of the pick size centred on the client point.
PickRegion PointPickRegion(double x, double y, double pickSize, int viewportHeight);
// A band pick over the rectangle spanned by two client points; a band of zero width or height
// is one pixel, since a zero size leaves the pick volume unrestricted.
PickRegion BandPickRegion(double x1, double y1, double x2, double y2, int viewportHeight);

// The four strips around a window-pick rectangle, in the order top, bottom, left, right, each
// as two client corners (x1, y1, x2, y2). The rectangle's top and bottom are its smaller and
// larger y whichever way it was dragged, its left and right its smaller and larger x.
std::array<std::array<double, 4>, 4> WindowPickStrips(double x1, double y1, double x2, double y2, int width,
                                                      int height);

// The names of the hit records of an OpenGL selection buffer (each record: name count, minimum
// and maximum depth, the names); only whole records within the buffer are read.
std::vector<std::uint32_t> HitNames(const std::uint32_t* buffer, std::size_t bufferWords, int hits);
// Words of selection buffer that hold a record for every one of `names` names (one name each).
std::size_t PickBufferWords(int names);

// The index plane: the rectangle around the grid's extent in the plane view's current axis plane
// (type 0 Y-Z at x = c, 1 Z-X at y = c, 2 X-Y at z = c), widened on every side by the pixel size x
// 10 truncated to a whole number, as four model-point corners in drawing order (the strip closes
// on the first). `first` and `last` hold the first and last grid line of each axis X, Y, Z (0 for
// an axis without lines). False, with no corners, for any other plane type (an inclined plane).
bool IndexPlaneCorners(int viewPlaneType, float planeCoordinate, double pixelSize, const std::array<float, 3>& first,
                       const std::array<float, 3>& last, std::array<QVector3D, 4>& corners);

using PickMap3D = std::map<int, std::string>;
// Keeps only the entries whose number is one of the hit names (sorted).
void KeepHitNumbers(PickMap3D& map, const std::vector<std::uint32_t>& sortedHits);
// Window subtraction: drops from `kept` every entry whose text is empty and every entry whose
// number has a non-empty text in `strip`.
void RemoveStripHits(PickMap3D& kept, const PickMap3D& strip);
