#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

// Load-arrow geometry of the 3-D view, without GL.

using Point3F = std::array<float, 3>;
// Shaft, two head lines and the cross line of the head, each from its first to its second point.
using ArrowLines = std::array<std::array<Point3F, 2>, 4>;

// An arrow of signed length L along axis 0 (X), 1 (Y) or 2 (Z) whose tip is at P: the shaft runs
// from P back by L, the head lines from P to the points 0.1 L back and 0.1 L aside, the cross
// line between those two.
ArrowLines ArrowGeometry(int axis, const Point3F& tip, float length);

// The global load vector at each position of a span load's diagram, by its direction word:
// local directions through `localToGlobal`, "GRAVITY" downwards (-Y); another word gives nothing.
std::map<float, Point3F> SpanLoadVectors(const std::string& direction, const std::map<float, float>& diagram,
                                         const std::function<Point3F(float, float, float)>& localToGlobal);
