#pragma once

#include <span>
#include <string>

// What a section's dimensions must satisfy before a record is built or changed from them: every
// dimension is a length greater than 0 (a shear wall's boundary elements may be absent, 0), and a
// wall is thinner than the section allows (an I section's flanges together thinner than its
// depth, its web narrower than each flange; a box's two walls thinner than its depth and width).
// A refused set raises std::invalid_argument naming the first field that breaks a rule:
//   "Web Thickness (tw): must be less than Top Flange Width (t2)".
namespace SectionDimensions {

// The section kinds of the section dialog's dimension pages; each takes its dimensions in the
// order of its record's constructor.
enum class Kind {
    IShape,
    Box,
    Pipe,
    Angle,
    Rect,
    Channel,
    Circle,
    Tee,
    RCRect,
    RCTee,
    RCSingleWing,
    RCCircle,
    RCShearWall
};

// values and captions in the same order, as many as the kind has.
void Check(Kind kind, std::span<const double> values, std::span<const std::string> captions);

}  // namespace SectionDimensions
