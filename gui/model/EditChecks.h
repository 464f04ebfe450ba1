#pragma once

#include "model/AbsElement.h"

#include <stdexcept>
#include <string>
#include <vector>

class LineElement;
class Node;

// Checks the model's edits share before they keep a change. Each answers the text that names the
// record and the number no model file can hold, or the part the analysis program stops on, or
// empty text when the element saves and runs as it stands:
//
//   "Damper D1: its spring's modulus (length 50 x stiffness 1e+37 of VD1): <why>"
//   "Element B1: its rigid end zone RZ1 is not shorter than the element along X (zone 2 + 3, element 4)"
//
// An edit that meets one puts back what it changed and refuses (EditRefused, or its own kind).
namespace EditChecks {

// A damper whose velocity-dependent set gives the spring by a stiffness is written with a material
// of modulus length x stiffness (area 1): that modulus must be a number a model file holds. Any
// other element, or a damper of another set, passes.
std::string DamperSpring(const LineElement& line);

// A beam-column's section gives it bending stiffness: one whose Iz, Iy and J are all 0 (the
// section a truss line's material and area make) gives none, and the text names the element and
// the section. An element of another kind, or without a section, passes.
std::string BendingSection(const LineElement& line);

// A beam-column's rigid end zone as the analysis program takes it: along each of X, Y and Z the
// zone's two lengths together (their magnitudes) must be shorter than the span between the end
// nodes, and the ends must keep a clear length between them (nodes and lengths as the model file
// writes them). The program stops on any other zone. An element of another kind, or without a
// zone record, passes.
std::string RigidEndZone(const LineElement& line);

// A line element's end nodes at one place (as the model file writes them): the analysis program
// stops on such a beam-column or damper, and a truss without a direction carries nothing.
//   "Element B1: its end nodes N1 and N2 are at the same position"
std::string EndNodesApart(const LineElement& line);

// A node's coordinate moved by `delta`, as Move Nodes forms it: the coordinate as the model file
// writes it (six digits) plus delta at full precision, kept in single precision (ModelText::Held:
// raises ModelText::UnholdableNumber for a sum no model file holds). A delta of 0 leaves the
// coordinate as it is.
float MovedCoordinate(float coordinate, double delta);

// A move the model can take back: the coordinate `axis` (0 X, 1 Y, 2 Z) of the node, moved from
// `before` by `delta` to `now`, moved back by the same amount (MovedCoordinate) must stand where it
// stood, as the model file writes it. A move whose sum the six digits cannot carry
// loses the node's place for good (the undo history is emptied by the move):
//   "Node 3: its X coordinate 6 moved by 3e+38 would be 3e+38, which the model file's six digits
//    cannot take back (moved back by the same amount it would be 0, not 6)"
std::string MoveTakenBack(const Node& node, std::size_t axis, float before, float now, double delta);

// The load cases of the element loads the user gave the element (the floor areas' shares, which
// every spread of the area loads gives anew, and zero loads, which a save writes nothing of,
// aside), in the order the element holds them: loads of its own span, which no other element can
// take over (Merge and Divide refuse an element that carries them).
std::vector<std::string> OwnElementLoadCases(const LineElement& line);

// The checks for the element as it would stand converted to the kind (its own kind: empty).
// The element is as it was afterwards.
std::string AsKind(LineElement& line, ElementType kind);

// What a node holds for the model besides its elements, which would go with it were it to leave
// the model: its nodal loads, lumped mass, DOF line, springs, the areas with a corner on it, the
// node output requests that name it, the DOFs of other nodes tied to it and an analysis case that
// monitors it. The text lists them ("nodal loads of load case DL, a lumped mass"); empty when
// the node holds none of them. Scans the node store once for ties and the analysis cases once.
std::string NodeHolds(const Node& node);

// What still holds a load case in the model, so that it cannot leave the load-case store without
// the save writing its loads again and an analysis applying them: the nodes of the model with a
// nodal load of that name, the line elements of the model with an element load of it, the areas of
// the model with an area load of it, the analysis cases whose combination names it, and the
// analysis lines kept as text with a token after their method word that names it (the save writes
// a load pattern for such a name; names compared without ASCII case, as the analysis program
// compares them). The same for a case of the
// shares spread from area loads ("GUI_AREA_LOAD_DL"): the nodes and beams that carry them. Nodes,
// elements and areas taken out of the model and kept for undo do not count. The text names a few
// of each and counts the rest; empty when nothing holds the case:
//   "nodal loads on nodes N1, N2, N3, N4, N5 and 2 more; analysis case G1"
//   "analysis case G1; kept analysis line "Analysis GenDispControl DL 1 N3 2 -0.001 10""
// One pass over the node and element stores, the analysis cases and the kept analysis lines.
std::string LoadCaseHolds(const std::string& caseName);

}  // namespace EditChecks

// An edit refused by one of the checks: the text names the record and the number, and the model
// is as it was before the edit.
class EditRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
