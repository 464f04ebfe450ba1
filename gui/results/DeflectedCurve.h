#pragma once

class LineElement;

// The deflected line of a line element drawn over a mode shape or a deformed shape: 11 points
// from the display position of the start node to that of the end node, bent by the cubic Hermite
// functions from the two ends' display displacements and rotations in the element's local axes
// (v along y', whose slope is the rotation about z'; w along z', whose slope is minus the
// rotation about y'). The chord is the deformed length L' = L + (u_j - u_i) along x'.
//
// An element whose ends coincide (L = 0) or whose deformed length is 0 gets the straight chord
// between the two display positions, so no curve point is ever a NaN.
namespace DeflectedCurve {

// Rebuilds the element's curve (LineElement::deformedStations) from the display displacements
// of its end nodes.
void Build(LineElement& element);

// ElementDB::CountLineElementKinds, then the curve of every line element of the beam, column and
// brace lists, in that order.
void BuildAll();

}  // namespace DeflectedCurve
