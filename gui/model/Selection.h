#pragma once

#include "AbsElement.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AREA;
class JointElement;
class LineElement;
class Node;
class PanelElement;

// The program's one selection, held by the main window. The selected lists name what the user
// has chosen; the picked lists the part of it that lies in the current view plane (what the
// plane view marks, and the working lists of the in-plane filters and the mouse gestures).
// The lists only point at objects of the node and element stores: whoever removes objects from
// the stores (delete, undo, redo, a new model) drops them here first (DropMissingObjects)
// before anything reads the lists again.
//
// Picks are merged through the five sets (ordered by object address):
//   SelectionToSets(); <overwrite the selected lists with the hit objects>;
//   AddSelectionToSets() (rubber band) or ToggleSelectionInSets() (point pick);
//   SetsToSelection();
// Secondary nodes take no part in merging.
//
// The selection dialog narrows the selection by conditions: a start operation fills the working
// lists with every candidate (All: the selected lists with every object of the model; In-Plane:
// the picked lists with the objects of the current view plane), each filter then keeps what
// matches, in order. Conditions therefore combine by AND.
class Selection {
public:
    // Which working lists a filter narrows.
    enum class Scope { All, InPlane };
    // X min, X max, Y min, Y max, Z min, Z max.
    using Bounds = std::array<float, 6>;
    using KindFlags = std::map<ElementType, bool>;
    using TypeFlags = std::map<std::string, bool>;
    using NameSet = std::set<std::string>;

    // Empties the node pairs, the six picked and the six selected lists (not the sets).
    void ClearSelection();
    // Each selected list becomes a copy of the picked list of its kind.
    void CopyPickedToSelection();
    // The status text of what is selected ("2 BeamColumns, 1 Truss, 4 Nodes selected"), empty
    // for an empty selection; also kept in statusText and the three line-element counters.
    const std::string& ShowSelectionCount();

    void SelectionToSets();
    void AddSelectionToSets();
    void ToggleSelectionInSets();
    void SetsToSelection();
    void RefreshPickedFromSelection();
    void PickInPlaneElements();
    void PickInPlaneNodes();

    // Drops from every list, pair and set the objects that the node and element stores no
    // longer hold (removed by a delete, an undo or a redo, or a cleared model).
    void DropMissingObjects();

    // Start sets of the selection dialog.
    void StartElementsAll();
    void StartElementsInPlane();
    void StartNodesAll();
    void StartNodesInPlane();

    // Element conditions.
    void FilterElementsByKind(Scope scope, KindFlags flags);
    void FilterLineElementsByMemberType(Scope scope, TypeFlags flags);
    void FilterElementsByCoordinates(Scope scope, Bounds bounds);
    void FilterElementsByTag(Scope scope, NameSet names);
    void FilterElementsByForceGroup(Scope scope, NameSet names);
    void FilterElementsByEnergyGroup(Scope scope, NameSet names);
    void FilterLineElementsByLoadCase(Scope scope, NameSet names);

    // Node conditions.
    void FilterNodesByType(Scope scope, TypeFlags flags);
    void FilterNodesByCoordinates(Scope scope, Bounds bounds);
    void FilterNodesByName(Scope scope, NameSet names);
    void FilterNodesByLoadCase(Scope scope, NameSet names);
    void FilterNodesWithLumpedMass(Scope scope);

    // True when none of the node's DOF codes names another node.
    static bool IsPrimeNode(const Node& node);

    std::vector<LineElement*> PickedLineElements;
    std::vector<Node*> PickedNodes;
    std::vector<JointElement*> PickedJointElements;
    std::vector<PanelElement*> PickedPanelElements;
    std::vector<Node*> PickedSecondaryNodes;
    std::vector<AREA*> PickedAREAs;
    std::vector<LineElement*> SelectedLineElements;
    std::vector<Node*> SelectedNodes;
    std::vector<JointElement*> SelectedJointElements;
    std::vector<PanelElement*> SelectedPanelElements;
    std::vector<Node*> SelectedSecondaryNodes;
    std::vector<AREA*> SelectedAREAs;
    std::vector<std::pair<Node*, Node*>> NodePairs;

    std::set<LineElement*> LineElementSet;
    std::set<Node*> NodeSet;
    std::set<JointElement*> JointElementSet;
    std::set<PanelElement*> PanelElementSet;
    std::set<AREA*> AREASet;

    // Option groups of the selection dialog: 0 "All", 1 "In-Plane", 2 "None".
    std::int32_t ElementSelectOption = 2;
    std::int32_t NodeSelectOption = 2;

    // Counted by ShowSelectionCount.
    std::int32_t beamColumnCount = 0;
    std::int32_t trussCount = 0;
    std::int32_t damperCount = 0;
    std::string statusText;

private:
    // The working lists of a scope.
    struct ElementLists {
        std::vector<LineElement*>& lines;
        std::vector<JointElement*>& joints;
        std::vector<PanelElement*>& panels;
        std::vector<AREA*>& areas;
    };
    struct NodeLists {
        std::vector<Node*>& nodes;
        std::vector<Node*>& secondary;
    };
    ElementLists Elements(Scope scope);
    NodeLists Nodes(Scope scope);
    // Which coordinates a coordinate condition tests: All X, Y and Z; In-Plane the two of the
    // current view plane (none on an inclined plane, so nothing is inside there).
    struct Tested {
        bool x = false, y = false, z = false, any = false;
    };
    static Tested TestedCoordinates(Scope scope);
    static bool Inside(const Tested& tested, const Node* node, const Bounds& bounds);
};
