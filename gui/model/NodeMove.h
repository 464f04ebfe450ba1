#pragma once

#include <array>
#include <stdexcept>
#include <vector>

class Node;

// "Move Nodes": nodes shift by the same increments along X, Y and Z; the elements, floor areas
// and loads on them follow. A coordinate moves from its value as the model file writes it (six
// digits) by the increment, the sum kept in single precision (EditChecks::MovedCoordinate), so
// that a move by d and a move back by -d give the node its place again in the file's digits. The
// edit keeps every model it leaves savable: each number the move makes that a model file carries
// is checked before the move is kept -
//   - each moved node's coordinates (the sum, as the store keeps it in single precision);
//   - the line elements at a moved node keep their end nodes apart (EditChecks::EndNodesApart;
//     ends at one place before the move are not asked again);
//   - no moved node comes to the place of another node it was not at before, as the model
//     file writes the places ("Node N2 would be at the place of node N5"): the store keeps one
//     node at a place, and a node the elements meet is one node, not two;
//   - the plan area of every floor area on a moved node;
//   - the modulus a damper on a moved node is written with when its spring is given by a
//     stiffness (the damper's length times that stiffness);
//   - the rigid end zone of a beam-column at a moved node, which the analysis program takes only
//     while it is shorter than the element along each axis (EditChecks::RigidEndZone; a zone it
//     did not take before the move is not asked again);
//   - the fixed-end forces of the loads on the line elements at a moved node, which are worked
//     out again for the new geometry (a load whose forces no file could hold before the move is
//     left as it was read);
//   - the loads spread from the areas on a moved node (AreaLoadDistribution), as a distribution
//     by the model's mode makes them for the new shapes (an area load passed over before the
//     move is not asked again);
//   - each moved coordinate, moved back by the same increment, stands where it stood in the
//     file's digits (EditChecks::MoveTakenBack): a sum the six digits cannot carry (6 moved by
//     3e+38) would lose the node's place for good, since a kept move empties the undo history.
// A number no model file can hold, a coordinate the move cannot give back, or a zone the
// analysis program stops on, refuses the whole move: every node stays where it was, every area, length and load keeps
// its value, and NodeMoveRefused names the record and the number:
//   "Damper D1: its spring's modulus (length 12 x stiffness 3e+37 of VD1): a number of the model
//    (3.6e+38) is beyond the range of the model's numbers: no model file can hold it"
// followed by a line "No node was moved.".
//
// Nodes are moved in the order given, one increment per entry. After a kept move the areas'
// centres, plan areas and marker points and the elements' lengths and mid points are those of
// the new places, a line element whose member type the move changed (a column leant into a
// brace) is filed under its new type as an open of the model files it
// (ElementDB::RefileByMemberType), and when an area moved the area loads are distributed again
// (AreaLoadDistribution::DistributeAreaLoads, with its messages), so that the model saves the
// loads of the new shapes.
//
//   NodeMove::Move({a, b}, {0.0, 3.0, 0.0});   // NodeMoveRefused, nothing changed, or moved
class NodeMoveRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace NodeMove {

void Move(const std::vector<Node*>& nodes, const std::array<double, 3>& delta);

}  // namespace NodeMove
