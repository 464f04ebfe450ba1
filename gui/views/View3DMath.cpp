/*
 * Turns key, wheel and mouse input into camera changes, the camera into matrices, and pick results
 * into sets of object numbers. ProjectToClient applies the same two matrices that
 * ViewModelTransform and ViewProjection return, so its points agree with a drawing made with them.
 * For picking, window coordinates become regions, the hit buffer becomes sorted names, and the two
 * map filters erase entries in place. No state is kept here: the camera and the maps belong to the
 * caller.
 */
#include "views/View3DMath.h"

#include <Qt>
#include <QtGui/qtguiglobal.h>

#include <algorithm>
#include <cmath>

// Rotation steps are in degrees. Another key returns false and leaves the camera as it was.
bool CameraKeyStep(Camera3D& camera, int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: camera.rotation[1] -= 5; return true;
    case Qt::Key_Right: camera.rotation[1] += 5; return true;
    case Qt::Key_Up: camera.rotation[0] -= 5; return true;
    case Qt::Key_Down: camera.rotation[0] += 5; return true;
    case Qt::Key_A: camera.pan[2] -= 5; return true;
    case Qt::Key_D: camera.pan[2] += 5; return true;
    case Qt::Key_E: camera.pan[0] -= 5; return true;
    case Qt::Key_Q: camera.pan[0] += 5; return true;
    case Qt::Key_S: camera.pan[1] -= 5; return true;
    case Qt::Key_W: camera.pan[1] += 5; return true;
    default: return false;
    }
}

void CameraWheelUp(Camera3D& camera)
{
    for (float& s : camera.scale) s *= 1.1F;
}

// Only the X scale is tested; zero, a negative value or NaN refuses the step and changes nothing.
bool CameraWheelDown(Camera3D& camera)
{
    if (!(camera.scale[0] > 0)) return false;
    for (float& s : camera.scale) s *= 1.0F / 1.1F;
    return true;
}

// Takes the move since the previous event at 0.1 degree per pixel, so the caller must advance the
// last position each time: from y = 100 to 130 adds 3 degrees about X.
void CameraRotateStep(Camera3D& camera, float lastX, float lastY, float x, float y)
{
    camera.rotation[0] -= (lastY - y) * 0.1F;
    camera.rotation[1] -= (lastX - x) * 0.1F;
}

// Adds the whole offset from the press point to the current pan, so repeated calls with one press
// point accumulate. Y is reversed because window y grows downwards.
void CameraTranslate(Camera3D& camera, float pressX, float pressY, float x, float y)
{
    camera.pan[0] += x - pressX;
    camera.pan[1] += pressY - y;
}

QMatrix4x4 ViewProjection(int width, int height)
{
    QMatrix4x4 projection;
    // A height of zero would divide by zero, so the aspect falls back to 1.
    projection.perspective(30.0F, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0F, 1.0F,
                           2000.0F);
    return projection;
}

QMatrix4x4 ViewModelTransform(const Camera3D& camera, float extentX, float extentY)
{
    QMatrix4x4 m;
    // Each call multiplies on the right, so a point meets them in reverse: centring shift, scale,
    // rotations about Z, Y and X, pan, then the push back to mid-depth between the clipping
    // planes. Panning therefore follows the screen's axes, not the model's.
    m.translate(0, 0, -1000);
    m.translate(camera.pan[0], camera.pan[1], camera.pan[2]);
    m.rotate(camera.rotation[0], 1, 0, 0);
    m.rotate(camera.rotation[1], 0, 1, 0);
    m.rotate(camera.rotation[2], 0, 0, 1);
    m.scale(camera.scale[0], camera.scale[1], camera.scale[2]);
    m.translate(-extentX / 2.1F, -extentY / 2.1F, 0);
    return m;
}

bool ProjectToClient(const Camera3D& camera, float extentX, float extentY, int width, int height,
                     const QVector3D& point, QPointF& client)
{
    const QVector4D clip =
        ViewProjection(width, height) * ViewModelTransform(camera, extentX, extentY) * QVector4D(point, 1.0F);
    // A point level with or behind the eye has no image; client is left untouched.
    if (clip.w() <= 0) return false;
    const double ndcX = clip.x() / clip.w();
    const double ndcY = clip.y() / clip.w();
    client.setX((ndcX + 1) * 0.5 * width);
    client.setY(height - (ndcY + 1) * 0.5 * height);
    return true;
}

PickRegion PointPickRegion(double x, double y, double pickSize, int viewportHeight)
{
    return {x, viewportHeight - y, pickSize, pickSize};
}

// Corners may come in either order, and a side is at least 1 wide, so a band without extent still
// picks. With height 100, (10, 20) to (30, 60) gives centre (20, 60) and size 20 by 40.
PickRegion BandPickRegion(double x1, double y1, double x2, double y2, int viewportHeight)
{
    return {(x1 + x2) / 2, viewportHeight - (y1 + y2) / 2, std::max(std::fabs(x1 - x2), 1.0),
            std::max(std::fabs(y1 - y2), 1.0)};
}

// The strips above, below, left and right of the window, as corner pairs with y downwards; they
// overlap at the view's corners.
std::array<std::array<double, 4>, 4> WindowPickStrips(double x1, double y1, double x2, double y2, int width, int height)
{
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    const double w = width, h = height;
    return {{{0, 0, w, top}, {0, bottom, w, h}, {0, 0, left, h}, {right, 0, w, h}}};
}

std::vector<std::uint32_t> HitNames(const std::uint32_t* buffer, std::size_t bufferWords, int hits)
{
    std::vector<std::uint32_t> names;
    // A negative hit count, which GL reports on overflow, gives no names.
    if (buffer == nullptr || hits <= 0) return names;
    std::size_t at = 0;
    for (int record = 0; record < hits; ++record) {
        if (at + 3 > bufferWords) break;
        const std::size_t count = buffer[at];
        // A record running past the buffer ends the reading; names from earlier records are kept.
        if (at + 3 + count > bufferWords) break;
        for (std::size_t k = 0; k < count; ++k) names.push_back(buffer[at + 3 + k]);
        at += 3 + count;
    }
    // KeepHitNumbers searches by halves and needs this order.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::size_t PickBufferWords(int names)
{
    // One record (count, two depths, the name) per name, and one for the name of no object.
    return 4 * (static_cast<std::size_t>(std::max(names, 0)) + 1);
}

void KeepHitNumbers(PickMap3D& map, const std::vector<std::uint32_t>& sortedHits)
{
    for (auto it = map.begin(); it != map.end();) {
        // The sign is tested before the cast, as a negative key would wrap to a large unsigned
        // number.
        const bool hit = it->first > 0 && std::binary_search(sortedHits.begin(), sortedHits.end(),
                                                             static_cast<std::uint32_t>(it->first));
        it = hit ? std::next(it) : map.erase(it);
    }
}

// Drops entries that are empty or also have a non-empty entry in the strip; an empty strip entry
// does not count as a hit.
void RemoveStripHits(PickMap3D& kept, const PickMap3D& strip)
{
    for (auto it = kept.begin(); it != kept.end();) {
        bool drop = it->second.empty();
        if (!drop) {
            const auto found = strip.find(it->first);
            drop = found != strip.end() && !found->second.empty();
        }
        it = drop ? kept.erase(it) : std::next(it);
    }
}

bool IndexPlaneCorners(int viewPlaneType, float planeCoordinate, double pixelSize, const std::array<float, 3>& first,
                       const std::array<float, 3>& last, std::array<QVector3D, 4>& corners)
{
    // The two in-plane axes (a, b) and the axis across the plane, per plane type.
    int a = 0, b = 0, across = 0;
    switch (viewPlaneType) {
    case 0: a = 1, b = 2, across = 0; break;
    case 1: a = 0, b = 2, across = 1; break;
    case 2: a = 0, b = 1, across = 2; break;
    default: return false;
    }
    // The margin is cut to a whole number: a pixel size of 0.25 gives 2, one below 0.1 gives none.
    const auto m = static_cast<float>(std::trunc(pixelSize * 10));
    const float in[4][2] = {{last[a] + m, last[b] + m},
                            {first[a] - m, last[b] + m},
                            {first[a] - m, first[b] - m},
                            {last[a] + m, first[b] - m}};
    for (int k = 0; k < 4; ++k) {
        QVector3D p;
        p[across] = planeCoordinate;
        p[a] = in[k][0];
        p[b] = in[k][1];
        corners[static_cast<std::size_t>(k)] = p;
    }
    return true;
}
