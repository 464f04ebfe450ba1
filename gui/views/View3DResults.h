#pragma once

// Widget-free geometry of the 3-D view's result pictures: the state mark of a joint element and
// where a beam-column's hinge marks sit on its deflected curve.

#include <array>
#include <cstddef>
#include <string>

class LineElement;

using Point3F = std::array<float, 3>;

// The four corners of a joint's state mark, a square of half-size q about the joint's node n.
// For the axis words "RX", "RY" and "RZ" the square lies in the plane normal to that axis; for
// any other word it lies in the plane through n normal to d = reference - n. Where that plane's
// construction would divide by zero (d along the Z axis, d along the X axis, or no d at all) the
// square of the axis d lies along is taken instead ("RZ", "RX"; "RX" when d is zero), so that
// no corner is ever NaN.
std::array<Point3F, 4> JointStateSquare(const std::string& axisWord, const Point3F& n, const Point3F& reference,
                                        float q);

// A beam-column's hinge value k (1 .. 8: MzI, MzJ, MyI, MyJ, VyI, VyJ, VzI, VzJ) keeps its mark
// outline in the element's hinge-marker list HingeMarkerList(k): 1 .. 4 for 1 .. 4, then the
// shear values 7, 8, 5, 6 in lists 5 .. 8.
std::size_t HingeMarkerList(int hingeValue);
// The point of the 11-point curve the outline of hinge value k is placed at: the second (index
// 1) for the hinges at end i (odd k), the tenth (index 9) for those at end j.
std::size_t HingeCurveStation(int hingeValue);

// Whether the element's deflected curve is the 11 finite points the result readers build.
bool HasDisplayCurve(const LineElement& element);
// Whether the element's ends coincide: it has no local axes, and whatever is built from them
// (damper symbol, hinge circles and squares) has no direction. An element without both end
// nodes counts as having no length.
bool IsZeroLength(const LineElement& element);
