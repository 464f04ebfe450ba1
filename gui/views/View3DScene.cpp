/*
 * Turns the model's members, nodes and hinge marks into flat float arrays for drawing, and decides
 * picks by clipping against the view volume. Each array builder is paired with a key function that
 * hashes the values the builder reads, so a changed key tells that the arrays are out of date; the
 * two must skip the same elements and read the same fields. The pick part multiplies projection
 * and model-view once, then tests points, lines and polygons against a slightly wider and a
 * slightly narrower volume. What falls between the two is left undecided for the renderer.
 */
#include "views/View3DScene.h"

#include "model/LineElement.h"
#include "model/Node.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "views/View3DResults.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using Point = std::array<float, 3>;

// The element's length from its node coordinates; 0 for an element whose ends coincide.
float NodeDistance(const Node* a, const Node* b)
{
    const float dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Builders and keys share this gate, which also guards the later reads through both node pointers.
bool Drawn(const LineElement* element)
{
    return element != nullptr && element->nodeI != nullptr && element->nodeJ != nullptr;
}

// Call it after Drawn, since it measures the distance between both nodes. Ends that coincide are
// refused because the side faces would have no area.
bool HasExtrusion(const LineElement* element)
{
    const SectionFlyweight* section = element->section;
    return element->kind != kDamper && section != nullptr && section->GetTypeWord() != "RC_BRICKWALL_SECTION" &&
           NodeDistance(element->nodeI, element->nodeJ) != 0;
}

void Push(std::vector<float>& out, const Point& p) { out.insert(out.end(), p.begin(), p.end()); }

void PushColor(std::vector<float>& out, const Point& c, float alpha)
{
    out.insert(out.end(), {c[0], c[1], c[2], alpha});
}

// 64-bit running key: each word is mixed in with a multiply-rotate round, so that a change of
// any bit of any input changes the key.
class KeyHash {
public:
    // Both multipliers are odd and a rotation loses no bits, so each round is one-to-one: two
    // different states stay different when the same word is added. The order of the words counts
    // too.
    void Add(std::uint64_t word)
    {
        state_ ^= word * 0x9E3779B97F4A7C15ULL;
        state_ = (state_ << 31 | state_ >> 33) * 0xC2B2AE3D27D4EB4FULL;
    }
    void Add(float value)
    {
        // The bit pattern is hashed, not the number, so 0.0 and -0.0 give different keys and a NaN
        // with unchanged bits gives the same key again.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    // Hashes the address alone. Data behind the pointer has to be added separately, or a change
    // made in place goes unnoticed.
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Add(const Point& p)
    {
        for (float v : p) Add(v);
    }
    void Add(const std::vector<float>& values)
    {
        // The length goes in first so that neighbouring lists cannot run together: {1}, {2, 3} and
        // {1, 2}, {3} give different sequences of words.
        Add(static_cast<std::uint64_t>(values.size()));
        for (float v : values) Add(v);
    }
    void Add(const std::string& text)
    {
        Add(static_cast<std::uint64_t>(text.size()));
        for (unsigned char c : text) Add(static_cast<std::uint64_t>(c));
    }
    // Folds the high bits into the low ones without changing the state, so reading the value does
    // not disturb later additions.
    std::uint64_t Value() const { return state_ ^ (state_ >> 29); }

private:
    std::uint64_t state_ = 0x243F6A8885A308D3ULL;
};

void AddNode(KeyHash& key, const Node* node)
{
    key.Add(node);
    key.Add(node->x);
    key.Add(node->y);
    key.Add(node->z);
}

}  // namespace

// Clearing a vector keeps its capacity, so rebuilding into the same object can reuse the memory.
void MemberArrays::Clear()
{
    for (std::vector<float>* v : {&lineVertices, &lineColors, &faceVertices, &faceNormals, &faceColors}) v->clear();
    memberFaces.clear();
}

// Counts the elements in use, not the reserved capacity.
std::size_t MemberArrays::Bytes() const
{
    std::size_t floats = 0;
    for (const std::vector<float>* v : {&lineVertices, &lineColors, &faceVertices, &faceNormals, &faceColors})
        floats += v->size();
    return floats * sizeof(float) + memberFaces.size();
}

// Each drawn element adds two line vertices, one line colour and one memberFaces entry, so these
// stay in step with each other. Skipped elements add nothing, so a position in the output is not a
// position in the list once one has been skipped.
void BuildMemberArrays(const std::vector<LineElement*>& list, const MemberDisplay& display, MemberArrays& out)
{
    out.Clear();
    std::vector<Point> outline;
    for (const LineElement* element : list) {
        if (!Drawn(element)) continue;
        const Node* ni = element->nodeI;
        const Node* nj = element->nodeJ;
        Point color = display.color;
        // A damper's own colour replaces the common one in cross-section display; without it,
        // dampers look like the other members.
        if (display.crossSection && element->kind == kDamper && element->velocityDepProperties != nullptr)
            color = element->velocityDepProperties->displayColor;
        if (display.shrinkage) {
            Push(out.lineVertices, element->endPoints[0]);
            Push(out.lineVertices, element->endPoints[1]);
        } else {
            Push(out.lineVertices, {ni->x, ni->y, ni->z});
            Push(out.lineVertices, {nj->x, nj->y, nj->z});
        }
        Push(out.lineColors, color);
        const std::size_t facesBefore = out.faceVertices.size();
        // Entered as 0 before the early exit below, so a member without faces still has its entry;
        // the last line of the loop corrects it.
        out.memberFaces.push_back(0);

        if (!display.crossSection || !HasExtrusion(element)) continue;
        const SectionFlyweight* section = element->section;
        outline.clear();
        // Takes the shorter of the two coordinate lists, so lists of unequal length are not read
        // past their end.
        const std::size_t count = std::min(section->outlineY.size(), section->outlineZ.size());
        // The outline is turned into global offsets once, at local x = 0, and the same offsets are
        // added to both end nodes below.
        for (std::size_t q = 0; q < count; ++q)
            outline.push_back(element->LocalToGlobal(0.0F, section->outlineY[q], section->outlineZ[q]));
        // The outline is a list of separate segments, two points each, and each segment sweeps one
        // side face along the member. Eight points give 4 faces, 24 vertices, 72 vertex floats and
        // 96 colour floats. An odd last point is dropped.
        for (std::size_t q = 0; q + 1 < outline.size(); q += 2) {
            const Point& a = outline[q];
            const Point& b = outline[q + 1];
            const Point p1{ni->x + a[0], ni->y + a[1], ni->z + a[2]};
            const Point p2{nj->x + a[0], nj->y + a[1], nj->z + a[2]};
            const Point p3{nj->x + b[0], nj->y + b[1], nj->z + b[2]};
            const Point p4{ni->x + b[0], ni->y + b[1], ni->z + b[2]};
            const Point u{p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
            const Point v{p2[0] - p3[0], p2[1] - p3[1], p2[2] - p3[2]};
            // The cross product of the side along the member and the side along the outline
            // segment. Its direction follows the winding p1, p2, p3.
            const Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            float norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // Two equal outline points give a face without area; dividing by 1 leaves a zero
            // normal instead of NaN.
            if (norm == 0) norm = 1;
            const Point unit{n[0] / norm, n[1] / norm, n[2] / norm};
            // Two triangles, p2 p3 p1 and p3 p4 p1, share the diagonal p1-p3 and have the same
            // winding, so one normal serves all six vertices.
            for (const Point* p : {&p2, &p3, &p1, &p3, &p4, &p1}) {
                Push(out.faceVertices, *p);
                Push(out.faceNormals, unit);
                PushColor(out.faceColors, section->displayColor, 1.0F);
            }
        }
        // Compares sizes because an extrudable section can still have too few outline points to
        // yield a face.
        out.memberFaces.back() = out.faceVertices.size() > facesBefore ? 1 : 0;
    }
}

// Writes three floats per node in list order, so node i starts at float 3i. The list must hold no
// null pointers.
void BuildNodeArray(const std::vector<Node*>& nodes, std::vector<float>& out)
{
    out.clear();
    for (const Node* node : nodes) Push(out, {node->x, node->y, node->z});
}

// Must cover whatever BuildMemberArrays reads: a new input to the builder that is not added here
// would leave old arrays in use.
std::uint64_t MemberArraysKey(const std::vector<LineElement*>& list, const MemberDisplay& display)
{
    KeyHash key;
    key.Add(display.color);
    // Packs the two flags into one word: 1 for shrinkage alone, 2 for cross-section alone, 3 for
    // both.
    key.Add(static_cast<std::uint64_t>(display.crossSection) << 1 | static_cast<std::uint64_t>(display.shrinkage));
    key.Add(static_cast<std::uint64_t>(list.size()));
    const SectionFlyweight* lastSection = nullptr;
    for (const LineElement* element : list) {
        // Added before the gate, so replacing or reordering elements that are not drawn changes
        // the key as well.
        key.Add(element);
        if (!Drawn(element)) continue;
        AddNode(key, element->nodeI);
        AddNode(key, element->nodeJ);
        key.Add(static_cast<std::uint64_t>(element->kind));
        key.Add(element->angle);
        // The shortened ends count only while they are drawn, so changing them in the other mode
        // forces no rebuild.
        if (display.shrinkage) {
            key.Add(element->endPoints[0]);
            key.Add(element->endPoints[1]);
        }
        if (!display.crossSection) continue;
        if (const VelocityDepProperties* properties = element->velocityDepProperties; properties != nullptr) {
            key.Add(properties);
            key.Add(properties->displayColor);
        }
        const SectionFlyweight* section = element->section;
        key.Add(section);
        // A run of members of one section reads the section once: nothing changes it between
        // two members of one key.
        if (section != nullptr && section != lastSection) {
            key.Add(section->outlineY);
            key.Add(section->outlineZ);
            key.Add(section->displayColor);
            key.Add(section->GetTypeWord());
        }
        lastSection = section;
    }
    return key.Value();
}

void DeformedMemberArrays::Clear()
{
    // The two flags start at the neutral values of the builder's loop: markers is or-ed from
    // false, colorsRoundAlike and-ed from true.
    vertices.clear();
    members.clear();
    markers = false;
    colorsRoundAlike = true;
}

std::size_t DeformedMemberArrays::Bytes() const
{
    return vertices.size() * sizeof(float) + members.size() * sizeof(Member);
}

// Tells whether each component, scaled to 0 .. 255, stays clear of the halfway point between two
// whole numbers, where a tiny difference in arithmetic could round it either way. 0.2 gives 51 and
// passes; 0.5 gives 127.5 and fails.
bool ColorRoundsAlike(const std::array<float, 3>& color)
{
    for (float c : color) {
        // Written as a negated range test so that NaN, which fails both comparisons, also enters
        // this branch and is refused.
        if (!(c > 0.0F && c < 1.0F)) {
            if (std::isnan(c)) return false;
            continue;  // clamped
        }
        const float bytes = c * 255.0F;
        if (std::fabs(bytes - std::floor(bytes) - 0.5F) < 0.01F) return false;
    }
    return true;
}

namespace {

Point DisplayPoint(const Node* node) { return {node->displayX, node->displayY, node->displayZ}; }

// Used by both the builder and the key, so that the hashed colour is the one drawn.
Point DeformedColor(const LineElement* element, const Point& color, bool crossSection)
{
    if (crossSection && element->kind == kDamper && element->velocityDepProperties != nullptr)
        return element->velocityDepProperties->displayColor;
    return color;
}

// Whether the member's deformed line is its curve (a beam-column whose curve was built) rather
// than the straight line between its ends' display positions.
bool DrawsCurve(const LineElement* element) { return element->kind == kBeamColumn && HasDisplayCurve(*element); }

}  // namespace

void BuildDeformedMemberArrays(const std::vector<LineElement*>& list, const Point& color, bool crossSection,
                               DeformedMemberArrays& out)
{
    out.Clear();
    for (LineElement* element : list) {
        if (!Drawn(element)) continue;
        DeformedMemberArrays::Member member;
        // Offsets are counted in vertices, not floats, hence the division by 3.
        member.first = static_cast<int>(out.vertices.size() / 3);
        member.color = DeformedColor(element, color, crossSection);
        member.markers = element->kind == kTruss || element->kind == kDamper;
        member.element = element;
        if (DrawsCurve(element)) {
            // Writes separate segments, so inner points appear twice: the 11 points of a curve
            // give 10 segments and 20 vertices, while a straight member gives 2.
            const auto& p = element->deformedStations;
            for (std::size_t k = 0; k + 1 < p.size(); ++k) {
                Push(out.vertices, p[k]);
                Push(out.vertices, p[k + 1]);
            }
        } else {
            Push(out.vertices, DisplayPoint(element->nodeI));
            Push(out.vertices, DisplayPoint(element->nodeJ));
        }
        // Taken after the pushes, so it holds for the curve and the straight line alike.
        member.count = static_cast<int>(out.vertices.size() / 3) - member.first;
        out.markers = out.markers || member.markers;
        out.colorsRoundAlike = out.colorsRoundAlike && ColorRoundsAlike(member.color);
        out.members.push_back(member);
    }
}

std::uint64_t DeformedMemberArraysKey(const std::vector<LineElement*>& list, const Point& color, bool crossSection)
{
    KeyHash key;
    key.Add(color);
    key.Add(static_cast<std::uint64_t>(crossSection));
    key.Add(static_cast<std::uint64_t>(list.size()));
    for (const LineElement* element : list) {
        key.Add(element);
        if (!Drawn(element)) continue;
        key.Add(static_cast<std::uint64_t>(element->kind));
        key.Add(DeformedColor(element, color, crossSection));
        // The chosen form is hashed as well as its points, so a curve that becomes unusable
        // changes the key and the member is rebuilt as a straight line.
        key.Add(static_cast<std::uint64_t>(DrawsCurve(element)));
        if (DrawsCurve(element)) {
            for (const Point& p : element->deformedStations) key.Add(p);
        } else {
            key.Add(DisplayPoint(element->nodeI));
            key.Add(DisplayPoint(element->nodeJ));
        }
    }
    return key.Value();
}

void BuildDeformedNodeArray(const std::vector<Node*>& nodes, std::vector<float>& out)
{
    out.clear();
    for (const Node* node : nodes) Push(out, DisplayPoint(node));
}

// Hashes the display positions and not the model coordinates, since the deformed node array is
// built from the former.
std::uint64_t DeformedNodeArrayKey(const std::vector<Node*>& nodes)
{
    KeyHash key;
    key.Add(static_cast<std::uint64_t>(nodes.size()));
    for (const Node* node : nodes) {
        key.Add(node);
        key.Add(DisplayPoint(node));
    }
    return key.Value();
}

void HingeMarkArrays::Clear()
{
    thin.clear();
    wide.clear();
}

std::size_t HingeMarkArrays::Bytes() const { return (thin.size() + wide.size()) * sizeof(float); }

namespace {

bool FinitePoint(const Point& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Calls mark(element, outline, offset, wide) for each hinge mark the members carry, in drawing
// order.
template <typename Mark>
void ForEachHingeMark(const MemberLists& lists, Mark&& mark)
{
    // The builder and the key both walk the marks through this function, so a change to what is
    // drawn here reaches the key as well.
    for (const std::vector<LineElement*>* list : lists)
        for (const LineElement* element : *list) {
            if (!Drawn(element)) continue;
            if (element->kind == kBeamColumn) {
                // The marks are offsets in the member's local axes, hung on its curve.
                if (IsZeroLength(*element) || !HasDisplayCurve(*element)) continue;
                // Slots 1 .. 8 belong to beam-columns and slot 0 to the other kinds. A value of 5,
                // for example, takes its outline from list 7 and hangs it on curve point 1.
                for (int value = 1; value <= 8; ++value) {
                    if (element->hingeValues[static_cast<std::size_t>(value)] == 0.0) continue;
                    mark(element, element->hingeMarkers[HingeMarkerList(value)],
                         element->deformedStations[HingeCurveStation(value)], false);
                }
            } else if (element->hingeValues[0] != 0.0) {
                // This outline is already in place, so the offset is zero and the wide flag tells
                // the builder to use the points as they are.
                mark(element, element->hingeMarkers[0], Point{0, 0, 0}, true);
            }
        }
}

}  // namespace

void BuildHingeMarkArrays(const MemberLists& lists, HingeMarkArrays& out)
{
    out.Clear();
    std::vector<Point> loop;
    ForEachHingeMark(lists, [&](const LineElement*, const std::vector<Point>& outline, const Point& s, bool wide) {
        loop.clear();
        // A point that is not finite is left out and its neighbours are joined directly, so one
        // bad value does not lose the whole mark.
        for (const Point& p : outline)
            if (FinitePoint(p)) loop.push_back(wide ? p : Point{p[0] + s[0], p[1] + s[1], p[2] + s[2]});
        // A single point makes no line, and an empty outline must not reach the arrays.
        if (loop.size() < 2) return;
        std::vector<float>& to = wide ? out.wide : out.thin;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            Push(to, loop[k]);
            // The modulo closes the loop: four points give four segments, the last from point 3
            // back to point 0, which is 24 floats.
            Push(to, loop[(k + 1) % loop.size()]);
        }
    });
}

std::uint64_t HingeMarkArraysKey(const MemberLists& lists)
{
    KeyHash key;
    // The sizes mark where each list ends, so moving an element from one list to the next changes
    // the key even when the overall order stays the same.
    for (const std::vector<LineElement*>* list : lists) {
        key.Add(static_cast<std::uint64_t>(list->size()));
        for (const LineElement* element : *list) key.Add(element);
    }
    ForEachHingeMark(lists,
                     [&key](const LineElement* element, const std::vector<Point>& outline, const Point& s, bool wide) {
                         key.Add(element);
                         key.Add(static_cast<std::uint64_t>(wide));
                         key.Add(static_cast<std::uint64_t>(outline.size()));
                         for (const Point& p : outline) key.Add(p);
                         key.Add(s);
                     });
    return key.Value();
}

// Unlike the deformed version, this follows the model coordinates that BuildNodeArray writes.
std::uint64_t NodeArrayKey(const std::vector<Node*>& nodes)
{
    KeyHash key;
    key.Add(static_cast<std::uint64_t>(nodes.size()));
    for (const Node* node : nodes) AddNode(key, node);
    return key.Value();
}

namespace {

// Margins of the verdicts: a thousandth of the volume's half-width across, a hundred-thousandth
// in depth (a perspective crowds the depths of a whole model into the last thousandth before
// the far plane); both far above the renderer's rounding of clip coordinates.
constexpr double kNarrow = 1.0 - 1e-3;
// Missed is judged with the widened factors and Picked with the narrowed ones. At w = 1000 an x
// within 999 can be picked, one beyond 1001 is missed, and the band between stays undecided.
constexpr double kWiden = 1.0 + 1e-3;
constexpr double kNarrowZ = 1.0 - 1e-5;
constexpr double kWidenZ = 1.0 + 1e-5;
constexpr std::array<double, 3> kNarrowed{kNarrow, kNarrow, kNarrowZ};
constexpr std::array<double, 3> kWidened{kWiden, kWiden, kWidenZ};

// Scale factors of a volume's half-widths along x, y and z.
using Scale = std::array<double, 3>;

// Plane i (x, -x, y, -y, z, -z) of the scaled volume: f >= 0 inside.
double PlaneValue(const std::array<double, 4>& c, int plane, const Scale& k)
{
    // Planes come in pairs per axis: plane 3 has axis 1 and side -1, which gives k * w + y,
    // negative when y lies below the lower bound.
    const auto axis = static_cast<std::size_t>(plane / 2);
    const double side = plane % 2 == 0 ? 1.0 : -1.0;
    return k[axis] * c[3] - side * c[axis];
}

// The part t0..t1 of the segment a..b within the scaled volume; false when there is none.
bool ClipSegment(const std::array<double, 4>& a, const std::array<double, 4>& b, const Scale& k, double& t0, double& t1)
{
    // Each plane shortens the range that is left. The work is done before any division by w, so a
    // segment passing behind the eye needs no special case.
    t0 = 0;
    t1 = 1;
    for (int plane = 0; plane < 6; ++plane) {
        const double fa = PlaneValue(a, plane, k);
        const double fb = PlaneValue(b, plane, k);
        if (fa < 0 && fb < 0) return false;
        // The plane value is linear along the segment, so it is zero at fa / (fa - fb): with fa =
        // -1 and fb = 3 the segment enters at 0.25. The divisor is not zero, because one end is
        // negative and the other is not.
        if (fa < 0) t0 = std::max(t0, fa / (fa - fb));
        if (fb < 0) t1 = std::min(t1, fa / (fa - fb));
    }
    return t0 <= t1;
}

// The polygon clipped by the scaled volume (Sutherland-Hodgman in clip coordinates).
std::vector<std::array<double, 4>> ClipPolygon(std::vector<std::array<double, 4>> polygon, const Scale& k)
{
    // The result of each plane is the input of the next, and the loop stops once nothing remains;
    // an empty result means that no part lies inside.
    std::vector<std::array<double, 4>> next;
    for (int plane = 0; plane < 6 && !polygon.empty(); ++plane) {
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& p = polygon[i];
            const auto& q = polygon[(i + 1) % polygon.size()];
            const double fp = PlaneValue(p, plane, k);
            const double fq = PlaneValue(q, plane, k);
            // Corners exactly on the plane are kept. An edge whose ends lie on different sides
            // adds its crossing point after them, which keeps the corners in drawing order.
            if (fp >= 0) next.push_back(p);
            if ((fp >= 0) != (fq >= 0)) {
                const double t = fp / (fp - fq);
                std::array<double, 4> r{};
                for (std::size_t k = 0; k < 4; ++k) r[k] = p[k] + t * (q[k] - p[k]);
                next.push_back(r);
            }
        }
        polygon.swap(next);
    }
    return polygon;
}

}  // namespace

// Reads 16 doubles from each matrix and keeps their product alone, so the caller's arrays need not
// outlive the call.
PickVolume::PickVolume(const double* projection, const double* modelView)
{
    // rows_[r][c] = sum_k P[r][k] MV[k][c], with M[r][c] = m[c * 4 + r] (column-major).
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * modelView[c * 4 + k];
            rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = sum;
        }
}

// True proves that the whole box lies beyond one plane of the widened volume. False proves
// nothing: a box can miss the volume near an edge without lying beyond any single plane. Needs lo
// <= hi on each axis.
bool PickVolume::BoxOutside(const std::array<float, 3>& lo, const std::array<float, 3>& hi) const
{
    const auto& w = rows_[3];
    for (int axis = 0; axis < 3; ++axis) {
        const auto& c = rows_[static_cast<std::size_t>(axis)];
        const double widen = kWidened[static_cast<std::size_t>(axis)];
        for (double side : {1.0, -1.0}) {
            // f(p) = side * c.p - widen * w.p: positive outside the plane.
            double least = side * c[3] - widen * w[3];
            // Sums the magnitudes of the terms as a measure of the rounding that least may carry.
            double size = std::fabs(side * c[3]) + std::fabs(widen * w[3]);
            for (std::size_t i = 0; i < 3; ++i) {
                const double a = side * c[i] - widen * w[i];
                // Takes the end of the box that makes each term smallest: for lo = 1 and hi = 3, a
                // = 2 adds 2 and a = -2 adds -6. If even this least value is positive, so is every
                // point of the box.
                least += a > 0 ? a * lo[i] : a * hi[i];
                size += (std::fabs(side * c[i]) + std::fabs(widen * w[i])) *
                        std::max(std::fabs(static_cast<double>(lo[i])), std::fabs(static_cast<double>(hi[i])));
            }
            // A NaN in least fails this comparison, so such a box is not ruled out.
            if (least > 1e-5 * size) return true;
        }
    }
    return false;
}

bool PickVolume::PointInside(const std::array<float, 3>& p) const
{
    // Returns the row applied to the point and, through size, the sum of the absolute terms, which
    // sets the scale for the rounding margins below.
    const auto at = [&p](const std::array<double, 4>& row, double& size) {
        size = std::fabs(row[3]);
        double sum = row[3];
        for (std::size_t i = 0; i < 3; ++i) {
            sum += row[i] * p[i];
            size += std::fabs(row[i] * p[i]);
        }
        return sum;
    };
    double wSize = 0;
    const double w = at(rows_[3], wSize);
    // The point must lie in front of the eye by more than rounding; the negated form also turns
    // away NaN.
    if (!(w > 1e-4 * wSize) || !std::isfinite(w)) return false;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        double size = 0;
        const double c = at(rows_[axis], size);
        // Inside by the verdicts' margin, and by far more than the rounding.
        if (!(std::fabs(c) < kNarrowed[axis] * w - 1e-6 * (size + wSize))) return false;
    }
    return true;
}

// Leaves out the division by w, so points at or behind the eye still have usable coordinates for
// the plane tests.
PickVolume::Clip PickVolume::ToClip(const Point& p) const
{
    Clip c{};
    for (std::size_t r = 0; r < 4; ++r)
        c[r] = rows_[r][0] * p[0] + rows_[r][1] * p[1] + rows_[r][2] * p[2] + rows_[r][3];
    return c;
}

// One widened plane is enough for a miss. A point behind the eye is caught here too: with w
// negative, the two plane values of an axis add up to a negative number, so one of them is below
// zero.
PickVolume::Verdict PickVolume::PointVerdict(const Point& p) const
{
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return Verdict::Undecided;
    if (PointInside(p)) return Verdict::Picked;
    const Clip c = ToClip(p);
    for (int plane = 0; plane < 6; ++plane)
        if (PlaneValue(c, plane, kWidened) < 0) return Verdict::Missed;
    return Verdict::Undecided;
}

PickVolume::Verdict PickVolume::LineVerdict(const Point& a, const Point& b) const
{
    for (const Point* p : {&a, &b})
        if (!std::isfinite((*p)[0]) || !std::isfinite((*p)[1]) || !std::isfinite((*p)[2])) return Verdict::Undecided;
    const Clip ca = ToClip(a), cb = ToClip(b);
    double t0 = 0, t1 = 0;
    // The wide test comes first because failing the narrow one alone does not prove a miss.
    if (!ClipSegment(ca, cb, kWidened, t0, t1)) return Verdict::Missed;
    // The second clip starts again from the whole segment and overwrites t0 and t1. A line without
    // length, or with less than a millionth of it inside, is too little to count as picked.
    if (a == b || !ClipSegment(ca, cb, kNarrowed, t0, t1) || t1 - t0 < 1e-6) return Verdict::Undecided;
    // The narrowed part lies in front of the eye by construction; its middle is well inside.
    return Verdict::Picked;
}

PickVolume::Verdict PickVolume::PolygonVerdict(const Point* corners, std::size_t count) const
{
    std::vector<Clip> polygon;
    polygon.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Point& p = corners[i];
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return Verdict::Undecided;
        polygon.push_back(ToClip(p));
    }
    // ClipPolygon works on its own copy, so the same corners serve both the wide and the narrow
    // pass.
    if (ClipPolygon(polygon, kWidened).empty()) return Verdict::Missed;
    const std::vector<Clip> inner = ClipPolygon(polygon, kNarrowed);
    if (inner.size() < 3) return Verdict::Undecided;
    // Twice the area of the narrowed part on the screen (normalized device units): a part of no
    // area (a polygon seen edge-on) is left to the renderer.
    double area = 0;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const Clip& p = inner[i];
        const Clip& q = inner[(i + 1) % inner.size()];
        // The area needs x / w and y / w, so w must be positive at both corners before dividing;
        // NaN fails the test as well.
        if (!(p[3] > 0) || !(q[3] > 0)) return Verdict::Undecided;
        // The shoelace sum, whose sign depends on the winding and is dropped below. A square from
        // -0.5 to 0.5 on both axes sums to 2, twice its area of 1.
        area += p[0] / p[3] * (q[1] / q[3]) - q[0] / q[3] * (p[1] / p[3]);
    }
    return std::fabs(area) > 1e-9 ? Verdict::Picked : Verdict::Undecided;
}
