#pragma once

#include <array>

// The eight section properties of the shape sections, computed from their dimensions. Every
// function returns them in the fixed order A, Iz, Iy, J, Sz, Sy, Avy, Avz: area, second moments
// about local z (depth along local y) and local y, torsion constant, section moduli about z and
// y, shear areas along y and z. Local y runs along the depth t3, local z along the width t2.
//
// The formulas are the thin-walled or solid-section engineering formulas the section records
// have always written, with their own constants: pi is 3.141592654, pi/2 is 1.570796327 and
// 0.9 pi is 2.8274333886, so that a saved model carries the same numbers whatever machine made
// it. Nothing is checked: a zero thickness or a part larger than the shape gives whatever the
// formulas give (infinities and NaN included), as the dimensions were entered.
namespace ShapeSectionProperties {

using Properties = std::array<double, 8>;

// Positions in Properties.
enum Position { A = 0, Iz, Iy, J, Sz, Sy, Avy, Avz };

// A rectangular part of length a and thickness b adds k(a, b) a b^3 to J, with k the single-
// precision SectionFlyweight::TorsionFactor.

// Solid rectangle: depth t3, width t2.
Properties Rectangle(double t3, double t2);
// Closed box: outside depth t3, outside width t2, flange thickness tf, web thickness tw.
Properties Box(double t3, double t2, double tf, double tw);
// Pipe: outside diameter d, wall thickness tw.
Properties Pipe(double d, double tw);
// Solid circle: diameter d.
Properties Circle(double d);
// Angle: vertical leg t3 (thickness tw), horizontal leg t2 (thickness tf), outside dimensions.
Properties Angle(double t3, double t2, double tf, double tw);
// Channel: outside depth t3, outside width t2, flange thickness tf, web thickness tw.
Properties Channel(double t3, double t2, double tf, double tw);
// Tee: outside stem t3 (thickness tw), flange width t2 (thickness tf).
Properties Tee(double t3, double t2, double tf, double tw);
// I shape with unequal flanges: height t3, top flange t2 by tf, web thickness tw, bottom
// flange t2b by tfb.
Properties IShape(double t3, double t2, double tf, double tw, double t2b, double tfb);
// Two channels back to back: depth t3, total width t2, flange thickness tf, web thickness tw,
// clear distance s between the webs. Area and Iy count the flanges over the full width t2;
// Iz, J and Avz leave out the gap s.
Properties DoubleChannel(double t3, double t2, double tf, double tw, double s);

}  // namespace ShapeSectionProperties
