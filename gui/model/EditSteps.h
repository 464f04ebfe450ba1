#pragma once

#include "ElementDBMemento.h"
#include "NodeDBMemento.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ElementDB;
class InclinedPlane;
class JointElement;
class LineElement;
class Node;
class NodeDB;
class PanelElement;

// Steps that every undoable edit command shares.
//
// Snapshots: the stores record what they add and remove between two snapshots. A command first
// forgets whatever the stores recorded outside any command (a model read, the frame generated
// from the grid, elements made by a dialog), so that its own snapshots hold its edit alone and
// undoing it never takes out nodes or elements that other parts of the model still use.
//
// Inputs: a redo performs the edit anew, so the nodes and elements that an earlier command makes
// are new objects after its redo; a later command still holds the ones of the first run, which
// are no longer in the stores. Before each run a command looks its inputs up again: an input
// still listed is itself, otherwise the listed object of the same kind at exactly its place takes
// its part (the one the earlier command's redo made), and an input with no such counterpart is
// passed over, so that no element is ever made on, and no node ever given back to, a list it
// was not in.
namespace EditSteps {

// The view plane the stores show: type, grid-line number and, on an inclined plane, the grid
// store's current inclined plane.
struct ViewPlane {
    int type = 0;
    int gridLine = 1;
    InclinedPlane* inclined = nullptr;
};
ViewPlane ShownPlane();

// Runs one edit in the view plane the command was made in (the stores find nodes and duplicates
// through the maps of the plane they show; a redo may come while another plane is shown, and
// would then make a second node where the drawn one meets a node of the model): when the stores
// show another plane, they are set to the command's plane for the edit and back afterwards.
// Then it forgets the stores' outside changes, performs the edit and takes the snapshots
// (the element store's only when elementSnapshot is given; the element store's first). Earlier
// snapshots of the command are dropped first. When the edit throws, what it changed so far is
// undone before the exception goes on: the stores are as they were and the command holds no
// snapshot, so its undo changes nothing.
void Run(ElementDB& elements, NodeDB& nodes, const ViewPlane& plane, std::unique_ptr<ElementDBMemento>* elementSnapshot,
         std::unique_ptr<NodeDBMemento>& nodeSnapshot, const std::function<void()>& edit);

// Gives the snapshots back: the element store's (when there is one) first, then the node store's.
void GiveBack(ElementDB& elements, NodeDB& nodes, const ElementDBMemento* elementSnapshot,
              const NodeDBMemento* nodeSnapshot);

// Inputs looked up again. The node forms look in the list the node belongs to by its primary
// flag, or in the given list; a null input stays null.
void CurrentNodes(const NodeDB& store, std::vector<Node*>& nodes);
void CurrentNodesIn(const std::vector<Node*>& list, std::vector<Node*>& nodes);
void CurrentPairs(const NodeDB& store, std::vector<std::pair<Node*, Node*>>& pairs);
void CurrentLineElements(const ElementDB& store, std::vector<LineElement*>& elements);
void CurrentJointElements(const ElementDB& store, std::vector<JointElement*>& elements);
void CurrentPanelElements(const ElementDB& store, std::vector<PanelElement*>& elements);

// A line drawn on an axis view plane from (u1, w1) to (u2, w2), in the view's horizontal and
// vertical coordinates, at plane coordinate c. On a plan (type 1) it is a beam as drawn. On an
// elevation (types 0 and 2) it is a beam when |w2 - w1| is within the level tolerance (w2 becomes
// w1), else a column when |u2 - u1| is within the plumb tolerance (u2 becomes u1), else a brace.
// Any other plane type gives None and leaves the points alone.
enum class DrawnMember { None, Beam, Column, Brace };
DrawnMember PlaceDrawnLine(int planeType, float u1, float w1, float& u2, float& w2, float levelTolerance,
                           float plumbTolerance);
// The model points (x1, y1, z1, x2, y2, z2) of such a line (Y is up): type 0 (c, w, u),
// type 1 (u, c, w), type 2 (u, w, c).
std::array<float, 6> DrawnLineEnds(int planeType, float u1, float w1, float u2, float w2, float c);

// Drops the null entries.
template <typename T>
void DropMissing(std::vector<T*>& items)
{
    std::erase(items, nullptr);
}

}  // namespace EditSteps
