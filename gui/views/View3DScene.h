#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class LineElement;
class Node;

// The 3-D view's kept geometry, without GL: the members of one member list (their lines and the
// lit faces of their section extrusions) and the primary nodes, as vertex arrays that the view
// replays at every frame with the current camera (the faces and points through display lists).
//
// The arrays hold exactly the values the view's immediate-mode drawing sends:
// - a member's line: its two end points (the shrunk end points when the display shrinks
//   members), its colour (the list's, or a damper's property colour when sections are shown)
//   and whether faces of its own follow it;
// - a face of a section extrusion: the quad p1 p2 p3 p4 of each outline edge as two triangles
//   (p2 p3 p1) and (p3 p4 p1), the order in which the renderer splits the polygon, each vertex
//   with the face's unit normal and the section's colour at alpha 1;
// - a node: its point.
//
// A key over everything the arrays are made from (the lists and their order, the end nodes'
// coordinates, the kinds, the shrunk end points, the sections' outlines, colours and type words,
// the damper colours, the local-axis angles, the colours and switches of the display) tells
// whether arrays made earlier still hold: the view compares it at each frame, which costs a small
// fraction of drawing, so a record edited in place never leaves a stale picture.
struct MemberArrays {
    std::vector<float> lineVertices;        // x y z, two vertices per member
    std::vector<float> lineColors;          // r g b per member
    std::vector<std::uint8_t> memberFaces;  // 1 for a member with faces, per member
    std::vector<float> faceVertices;        // x y z, three vertices per triangle
    std::vector<float> faceNormals;         // x y z per face vertex
    std::vector<float> faceColors;          // r g b a per face vertex

    void Clear();
    std::size_t Bytes() const;
};

struct MemberDisplay {
    std::array<float, 3> color{0, 0, 0};  // the list's line colour
    bool crossSection = false;            // sections shown: extrusions and damper colours
    bool shrinkage = false;               // members drawn between their shrunk end points
};

// Fills `out` with the lines and faces of the members of `list` (null members and members
// without both end nodes are left out, as the drawing leaves them out).
void BuildMemberArrays(const std::vector<LineElement*>& list, const MemberDisplay& display, MemberArrays& out);
// Fills `out` with the points (x y z) of the nodes.
void BuildNodeArray(const std::vector<Node*>& nodes, std::vector<float>& out);

// Keys of what the arrays are made from: equal keys, equal arrays.
std::uint64_t MemberArraysKey(const std::vector<LineElement*>& list, const MemberDisplay& display);
std::uint64_t NodeArrayKey(const std::vector<Node*>& nodes);

// The deformed shape of one member list, without GL: each member's curve as line segments (two
// vertices per segment of the strip the drawing sends: the eleven points of a beam-column's
// curve, or the display positions of both end nodes), with the member's colour (the list's, or a
// damper's property colour when sections are shown) and whether markers follow its line (trusses
// and dampers). The segments hit exactly the pixels of the strip they come from.
struct DeformedMemberArrays {
    struct Member {
        int first = 0;  // first vertex
        int count = 0;  // vertices (two per segment)
        std::array<float, 3> color{0, 0, 0};
        bool markers = false;
        LineElement* element = nullptr;
    };
    std::vector<float> vertices;   // x y z
    std::vector<Member> members;   // the drawn members in list order
    bool markers = false;          // some member has markers
    bool colorsRoundAlike = true;  // every member's colour rounds alike (ColorRoundsAlike)

    void Clear();
    std::size_t Bytes() const;
};

// Whether the colour gives the same bytes on the screen whether a line takes it as the current
// colour or carries it in each vertex: the renderer interpolates a colour carried in the
// vertices, equal as they are, to values a hair's breadth off, which round to another byte only
// for a component that lies half-way between two bytes (0.5, 0.1, 0.9 of full intensity).
bool ColorRoundsAlike(const std::array<float, 3>& color);

// Fills `out` with the deformed members of `list` (null members and members without both end
// nodes are left out, as the drawing leaves them out).
void BuildDeformedMemberArrays(const std::vector<LineElement*>& list, const std::array<float, 3>& color,
                               bool crossSection, DeformedMemberArrays& out);
// Key of what those arrays are made from: the list and its order, the kinds, the curves, the end
// nodes' display positions, the colours.
std::uint64_t DeformedMemberArraysKey(const std::vector<LineElement*>& list, const std::array<float, 3>& color,
                                      bool crossSection);

// The deformed shape's node points: each node's display position (x y z), in node order.
void BuildDeformedNodeArray(const std::vector<Node*>& nodes, std::vector<float>& out);
// Key of what that array is made from: the nodes, their order and their display positions.
std::uint64_t DeformedNodeArrayKey(const std::vector<Node*>& nodes);

// The hinge state marks of the member lists as line segments: each mark's closed outline (its
// finite points, each joined to the next and the last to the first, as a line loop joins them)
// at the point of the curve it hangs on; the beam-columns' marks (drawn two pixels wide) apart
// from the other members' (four pixels wide).
using MemberLists = std::array<const std::vector<LineElement*>*, 3>;
struct HingeMarkArrays {
    std::vector<float> thin;  // x y z, two vertices per segment
    std::vector<float> wide;
    void Clear();
    std::size_t Bytes() const;
};
void BuildHingeMarkArrays(const MemberLists& lists, HingeMarkArrays& out);
// Key of what those arrays are made from: the members and their order, kinds, end positions,
// curves, hinge values and marks.
std::uint64_t HingeMarkArraysKey(const MemberLists& lists);

// The volume a selection pass picks in: the clip volume of projection x model-view (both
// column-major, as OpenGL returns them). Selection follows clipping: a point or a raster
// position is picked when it lies in the volume, a line or a polygon when a part of it does,
// whatever the width it is drawn with. The volume sorts objects for a selection pass without
// drawing them, with margins far above the renderer's rounding of clip coordinates (a thousandth
// of the volume's half-width across, a hundred-thousandth in depth):
// - BoxOutside: the box lies outside the widened volume, so nothing drawn within it is picked;
// - PointInside: the point lies inside the narrowed volume, so a point there, or a line between
//   two such points, is certainly picked;
// - the verdicts on single primitives: missed when the primitive misses the widened volume,
//   picked when it meets the narrowed volume in a part of some size, undecided otherwise.
// What is undecided is drawn, and the renderer decides.
class PickVolume {
public:
    enum class Verdict { Missed, Picked, Undecided };
    using Point = std::array<float, 3>;

    PickVolume(const double* projection, const double* modelView);
    bool BoxOutside(const Point& lo, const Point& hi) const;
    bool PointInside(const Point& p) const;

    Verdict PointVerdict(const Point& p) const;
    Verdict LineVerdict(const Point& a, const Point& b) const;
    Verdict PolygonVerdict(const Point* corners, std::size_t count) const;

private:
    using Clip = std::array<double, 4>;
    Clip ToClip(const Point& p) const;

    std::array<std::array<double, 4>, 4> rows_{};  // rows x, y, z, w of projection x model-view
};
