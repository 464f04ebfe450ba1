// The drawing geometry of a line element: end points, truss and damper symbols, hinge markers.
#include "LineElement.h"
#include "model/HingeMarkSize.h"

#include "Node.h"

#include <cmath>

namespace {

using Point3f = LineElement::Point3f;

// The point at fraction f of the way from pi to pj. f is not clamped: 0 gives pi, 1 gives pj, and
// values outside that range extend the line.
Point3f Along(const Point3f& pi, const Point3f& pj, float f)
{
    return {pi[0] + (pj[0] - pi[0]) * f, pi[1] + (pj[1] - pi[1]) * f, pi[2] + (pj[2] - pi[2]) * f};
}

Point3f Offset(const Point3f& p, const Point3f& d, float s)
{
    return {p[0] + s * d[0], p[1] + s * d[1], p[2] + s * d[2]};
}

// Points go into a flat list, three floats each, so a reader must step through markerPoints by
// three.
void Append(std::vector<float>& list, const Point3f& p) { list.insert(list.end(), p.begin(), p.end()); }

// Hinge marker list holding each hinge value: values 1-4 in lists 1-4, values 7, 8, 5, 6 in
// lists 5-8.
int ListOfValue(int value)
{
    // The table swaps 5 with 7 and 6 with 8, so no two values share a list. It is indexed
    // unchecked: value must be 0 to 8.
    static const int lists[9] = {0, 1, 2, 3, 4, 7, 8, 5, 6};
    return lists[value];
}

}  // namespace

// Takes the points at 10% and 90% of the undeformed member. Both end nodes must be set.
void LineElement::ComputeEndPoints()
{
    const float f = 0.1F;
    const Point3f pi{nodeI->x, nodeI->y, nodeI->z};
    const Point3f pj{nodeJ->x, nodeJ->y, nodeJ->z};
    endPoints = {Along(pi, pj, f), Along(pi, pj, 1.0F - f)};
}

// Interpolates the nodes' plane coordinates u and v, which must be up to date for the current view
// before this is called.
void LineElement::ComputePlaneEndPoints()
{
    const float f = 0.1F;
    planeEndPoints[0] = {nodeI->u + (nodeJ->u - nodeI->u) * f, nodeI->v + (nodeJ->v - nodeI->v) * f};
    planeEndPoints[1] = {nodeI->u + (nodeJ->u - nodeI->u) * (1.0F - f), nodeI->v + (nodeJ->v - nodeI->v) * (1.0F - f)};
}

// Shared by the undeformed and the displayed shape, which differ only in the end positions passed
// in. A truss gets 2 points (6 floats), a damper 6 points (18 floats), and any other kind an empty
// list.
void LineElement::ComputeMarkers(const Point3f& pi, const Point3f& pj)
{
    markerPoints.clear();
    if (kind == kTruss) {
        Append(markerPoints, Along(pi, pj, 0.05F));
        Append(markerPoints, Along(pi, pj, 0.95F));
    } else if (kind == kDamper) {
        const float a = static_cast<float>(0.02 * ComputeLength());
        // With no local x part, d stands square to the member, diagonally between local y and z.
        // For a length of 50, a is 1 and d is about 1.41 long.
        const Point3f d = LocalToGlobal(0.0F, a, a);
        const Point3f m = Along(pi, pj, 0.5F);
        const Point3f q48 = Along(pi, pj, 0.48F);
        const Point3f q46 = Along(pi, pj, 0.46F);
        // Three pairs, each mirrored about the member line, at 50%, 48% and 46% of its length. The
        // middle pair is drawn slightly narrower, at 0.95 of d.
        for (const Point3f& p : {Offset(m, d, 1.0F), Offset(m, d, -1.0F), Offset(q48, d, 0.95F), Offset(q48, d, -0.95F),
                                 Offset(q46, d, 1.0F), Offset(q46, d, -1.0F)})
            Append(markerPoints, p);
    }
}

void LineElement::ComputeMarkerPoints()
{
    ComputeMarkers({nodeI->x, nodeI->y, nodeI->z}, {nodeJ->x, nodeJ->y, nodeJ->z});
}

void LineElement::ComputeDeformedMarkerPoints()
{
    ComputeMarkers({nodeI->displayX, nodeI->displayY, nodeI->displayZ},
                   {nodeJ->displayX, nodeJ->displayY, nodeJ->displayZ});
}

// Turns a local vector into global directions without adding a node position, so callers offset a
// point with the result.
LineElement::Point3f LineElement::LocalToGlobal(float a, float b, float c) const
{
    const Vector3 g = LocalVectorToGlobal(a, b, c, ComputeLocalAxes());
    return {static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])};
}

// Only the values are zeroed; the outlines already built stay until ComputeHingeMarkers runs
// again.
void LineElement::ClearHingeState() { hingeValues.fill(0.0); }

namespace {

// Shared by all elements; 0 means each mark keeps the size of its own value.
float identicalMarkValue = 0.0F;

// The value a hinge mark is drawn with: its own, or the identical size with its sign.
double MarkValue(double value)
{
    // Zero stays zero, so an element without a hinge gets no mark even with an identical size set.
    // With 0.5 set, a value of -0.02 becomes -0.5.
    if (identicalMarkValue == 0.0F || value == 0.0) return value;
    return std::copysign(static_cast<double>(identicalMarkValue), value);
}

}  // namespace

// Affects outlines built from now on; existing ones change only when ComputeHingeMarkers is called
// again.
void HingeMarkSize::SetIdentical(float value) { identicalMarkValue = value; }
float HingeMarkSize::Identical() { return identicalMarkValue; }

// A beam-column's outlines are built around the origin and moved into place by
// ProjectHingeMarkers, while the axial mark of other kinds is built at its displayed position.
void LineElement::ComputeHingeMarkers()
{
    if (kind == kBeamColumn) {
        const Axes axes = ComputeLocalAxes();
        auto toGlobal = [&axes](int planeAxis, double p, double q) {
            const Vector3 g =
                planeAxis == 1 ? LocalVectorToGlobal(p, q, 0.0, axes) : LocalVectorToGlobal(p, 0.0, q, axes);
            return Point3f{static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])};
        };
        for (int value = 1; value <= 8; ++value) {
            const auto listOfValue = static_cast<std::size_t>(ListOfValue(value));
            const double h = MarkValue(hingeValues[static_cast<std::size_t>(value)]);
            if (h == 0.0) {
                hingeMarkers.Clear(listOfValue);
                continue;
            }
            std::vector<Point3f>& list = hingeMarkers.Make(listOfValue);
            list.clear();
            // Values 1, 2, 5, 6 lie in the local x-y plane, 3, 4, 7, 8 in the local x-z plane.
            const int planeAxis = (value == 1 || value == 2 || value == 5 || value == 6) ? 1 : 2;
            if (value <= 4) {
                // A value of 0.002 with a scale of 1000 gives radius 1. A negative value gives a
                // negative radius, which traces the same circle.
                const double r = h * 0.5 * circleScale;
                // The step gives 21 points, the last falling just short of the first.
                for (float theta = -3.14159F; theta <= 3.14159F; theta += 0.314F)
                    list.push_back(toGlobal(planeAxis, std::cos(theta) * r, std::sin(theta) * r));
            } else {
                const double s = h * squareScale * 0.5;
                list.push_back(toGlobal(planeAxis, s, s));
                list.push_back(toGlobal(planeAxis, -s, s));
                list.push_back(toGlobal(planeAxis, -s, -s));
                list.push_back(toGlobal(planeAxis, s, -s));
            }
        }
    } else {
        // The loop below appends without clearing, so the old points must go first, also when an
        // early return follows.
        hingeMarkers.Clear(0);
        const double h = MarkValue(hingeValues[0]);
        if (h == 0.0) return;
        const Point3f di{nodeI->displayX, nodeI->displayY, nodeI->displayZ};
        const Point3f dj{nodeJ->displayX, nodeJ->displayY, nodeJ->displayZ};
        const Vector3 d{static_cast<double>(dj[0]) - di[0], static_cast<double>(dj[1]) - di[1],
                        static_cast<double>(dj[2]) - di[2]};
        const double ld = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        length = ld;
        if (ld == 0.0) return;
        // Dividing by ld cancels the length of d: a value of 0.002 with a scale of 1000 puts the
        // two points 1 unit either side of the middle, however long the member is.
        const double half = h * 0.5 * axialScale / ld;
        for (double sign : {1.0, -1.0}) {
            Point3f p{};
            for (int k = 0; k < 3; ++k) p[k] = static_cast<float>(di[k] + d[k] * 0.5 + sign * d[k] * half);
            hingeMarkers.Make(0).push_back(p);
        }
    }
}

// Takes dot products with the two plane vectors, measured from origin. Call it after
// ComputeHingeMarkers, whose outlines it reads.
void LineElement::ProjectHingeMarkers(const Point3f& origin, const Point3f& planeV, const Point3f& planeU)
{
    auto project = [&](const Point3f& p) {
        double u = 0.0;
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            u += (static_cast<double>(p[k]) - origin[k]) * planeU[k];
            v += (static_cast<double>(p[k]) - origin[k]) * planeV[k];
        }
        return std::array<float, 2>{static_cast<float>(u), static_cast<float>(v)};
    };
    if (hingeValues[0] != 0.0) {
        std::vector<std::array<float, 2>>& projected = projectedHingeMarkers.Make(0);
        projected.clear();
        for (const Point3f& p : hingeMarkers[0]) projected.push_back(project(p));
    }
    for (int value = 1; value <= 8; ++value) {
        if (hingeValues[static_cast<std::size_t>(value)] == 0.0) continue;
        const std::size_t list = static_cast<std::size_t>(ListOfValue(value));
        std::vector<std::array<float, 2>>& projected = projectedHingeMarkers.Make(list);
        projected.clear();
        // Hinges near end i sit at deformed station 1, those near end j at station 9.
        const std::size_t station = value % 2 == 1 ? 1 : 9;
        // Without deformed stations there is nowhere to place the mark, so its projected list
        // stays empty.
        if (deformedStations.size() <= station) continue;
        const Point3f& s = deformedStations[station];
        for (const Point3f& p : hingeMarkers[list]) projected.push_back(project(Offset(p, s, 1.0F)));
    }
}

// len must not be zero, as s divides by it. At station 5 with len 10, both end deflections weigh
// 0.5 and the rotations 1.25 in size. The rotation signs are opposite in the two directions
// because a positive turn about y lowers z along x, while one about z raises y.
double LineElement::HermiteOrdinate(const std::array<double, 6>& ui, const std::array<double, 6>& uj, double len,
                                    int station, int direction)
{
    const double x = 0.1 * station * len;
    const double s = x / len;
    const double n1 = 1.0 - 3.0 * s * s + 2.0 * s * s * s;
    const double n3 = 3.0 * s * s - 2.0 * s * s * s;
    if (direction == 1)
        return n1 * ui[2] - x * (1.0 - s) * (1.0 - s) * ui[4] + n3 * uj[2] +
               (x * x / len - x * x * x / (len * len)) * uj[4];
    return n1 * ui[1] + x * (1.0 - s) * (1.0 - s) * ui[5] + n3 * uj[1] +
           (x * x * x / (len * len) - x * x / len) * uj[5];
}
