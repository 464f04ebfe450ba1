#pragma once

#include "Format/InputText.h"

#include "Node.h"
#include "NodeDBMemento.h"
#include "ViewPlaneType.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GridDB;

// The process-wide store of the model's nodes. It owns every node it made or was given and
// keeps them in two lists: the primary nodes and their twins (second nodes at the place of a
// primary node for joint elements, all DOFs but one rotation "Identical to" the primary's).
//
// View plane: SetViewPlane files the nodes of the current plane in two maps keyed by their
// in-plane coordinates (exact float keys):
//   type 0 (Y-Z): first key y, second z     type 1 (Z-X): first x, second z
//   type 2 (X-Y): first y, second x         type 4 (inclined): first v, second u
// A node that leaves its list leaves the maps too, and one given back by RestoreMemento is
// filed again when it lies on the current plane, so AddNodeAt never answers with a node that is
// not in the store.
//
// Undo: every change of the lists made by AddNodeAt, AddTwinNodes and the Remove operations is
// recorded; CreateMemento hands the record over as a snapshot (the caller's) and empties
// it; RestoreMemento undoes exactly those changes. Changes made outside a command (reading,
// generating) must end with DiscardChanges so that no later command's snapshot claims them.
// Nodes taken out of the lists stay alive (snapshots name them) until Clear, which destroys all
// nodes of the model and makes every earlier snapshot inert.
//
// Lookup by name goes through an index of each list kept beside it (name to the nodes of that
// name in list order), updated wherever a node enters or leaves a list; the lists themselves are
// changed only by the store's operations.
class NodeDB {
public:
    static NodeDB* Instance();

    // A new model: no nodes, count 0, no recorded changes, no maps, no output requests.
    // The view plane, the tolerances and the engine-output flags stay.
    void Clear();

    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took, its snapshots valid again, and leaves in `aside` what the store held; Drop
    // disposes of a state taken aside as Clear disposes of the store's (its nodes destroyed, each
    // leaving its constraint first).
    std::unique_ptr<NodeDB> TakeAside();
    void PutBack(NodeDB& aside);
    void Drop(std::unique_ptr<NodeDB> aside);
    bool IsEmpty() const { return primaryNodes.empty() && twinNodes.empty(); }
    int GetNodeCount() const { return static_cast<int>(primaryNodes.size() + twinNodes.size()); }

    // The node at (x, y, z): for a point on the current axis plane a node filed under the exact
    // first key whose second coordinate lies within the duplicate tolerance; for a point off it,
    // or on an inclined plane, the nearest primary node within the duplicate tolerance. Else a
    // new node, numbered, filed when it lies on the current plane, and recorded as added. Null
    // only for an unknown plane type.
    Node* AddNodeAt(float x, float y, float z);
    // Finds or makes the twin of each node; the twin of the last one, or null.
    Node* AddTwinNodes(std::vector<Node*> nodes);
    // A free node leaves its list (recorded as removed); a node in use stays.
    void RemoveNode(Node* node);
    void RemoveNodes(const std::vector<Node*>& nodes);
    void RemoveSecondaryNode(Node* node);
    void RemoveSecondaryNodes(const std::vector<Node*>& nodes);
    // Takes a node made elsewhere (a reader) into the store: the primary or the twin list by
    // its primary flag. Not recorded as a change. The node is found under the name it has now;
    // give it its name before, or rename it afterwards through RenameNode.
    Node* AdoptNode(std::unique_ptr<Node> node);
    // Forgets the recorded changes: the lists as they are now are the base of the next snapshot.
    void DiscardChanges();

    // By name, without regard to ASCII case as the analysis program compares names, through the
    // name index: the first node of the primary list (FindNode also
    // remembers it as lastFound), of the primary list, or of the twin list with that name.
    Node* FindNode(const std::string& name);
    Node* FindNodeInFirstList(const std::string& name) const;
    Node* FindNodeInSecondList(const std::string& name) const;
    // Renames a node and keeps the name index in step. Names of nodes in the store change only
    // through here (or ReindexNames after changing several directly).
    void RenameNode(Node* node, const std::string& name);
    void ReindexNames();
    std::vector<Node*> CollectNodes(const std::map<int, std::string>& names);
    // "Invalid Tag!" for an empty or reserved name; false for a taken one (no message).
    bool IsNewNodeName(const std::string& name) const;
    Node* FindNodeNear(float x, float y, float z);
    std::vector<Node*> CollectNodesAtLevel(float level) const;
    std::vector<Node*> GetPrimaryNodes();
    std::vector<Node*> GetTwinNodes();
    std::vector<Node*> GetPlanePrimaryNodes();
    std::vector<Node*> GetPlaneTwinNodes();

    void SetViewPlane(ViewPlaneType type, int gridLine);
    bool SnapToNode(float& u, float& v) const;
    std::vector<Node*> FindSurroundingNodes(float u, float v) const;
    // "0." for zero; "0.000E+00" below 0.00999 and above 1e10; else "0.000" cut back.
    std::string FormatNumber(float value) const;
    static std::string CutTrailingZeros(const std::string& text);
    bool ComputeMaxNodalLoads(const std::string& caseName);
    void SetAllDisplacements(int value);
    void ClearResultValues();
    void RemoveLoadCaseFromNodes(const std::string& caseName);

    std::unique_ptr<NodeDBMemento> CreateMemento();
    // An added node that an element or a floor area still uses is not taken out.
    void RestoreMemento(const NodeDBMemento* memento);

    // The node block of the model file: node lines (numbering the nodes 1, 2, ... in line order,
    // primary nodes first, then twins), DOF lines (primary nodes, then twins), mass, nodal-load
    // and spring lines. GetFirstNodeName gives "GUI_EMPTY_NODE" without a primary node.
    std::string GetFirstNodeName() const;
    void Write(std::ostream& out);
    // The nodes' numbers a write gave them (their places in the engine's node result files), in
    // store order, and putting them back after a write made only to look at the text.
    std::vector<std::int32_t> KeepNumbers() const;
    void RestoreNumbers(const std::vector<std::int32_t>& numbers);
    // The nodal output requests, after dropping those that name no primary node; an engine line
    // is written only when the engine flag is set and a request is left.
    void WriteNodeAbsOutput(std::ostream& out);
    void WriteNodeRelOutput(std::ostream& out);
    void PurgeAbsOutputNodes();
    void PurgeRelOutputNodes();

    GridDB* gridStore = nullptr;
    // The main window's display switches of nodes, copied in when they change.
    struct DisplaySwitches {
        bool loadTag = false;
        bool boundaryCondition = true;
        bool nodalMass = true;
        bool nodalLoad = true;
        bool nodeTag = false;
        bool doubleNodeTag = false;
    } display;
    bool found = false;
    ViewPlaneType viewPlaneType = ViewPlaneXY;
    int gridLine = 1;
    float planeCoordinate = 0.0F;
    Node* resultNode = nullptr;
    NodeDBMemento* currentSnapshot = nullptr;  // not owned; never read through
    std::vector<Node*> addedPrimary, removedPrimary, addedTwins, removedTwins;
    float largeThreshold = 1e10F;
    float smallThreshold = 0.00999F;
    std::string smallFormat = "0.000E+00";
    std::string largeFormat = "0.000E+00";
    std::string plainFormat = "0.000";
    float inclinedTolerance = 1e-5F;
    float planeTolerance = 0.001F;
    float duplicateTolerance = 0.001F;
    float pointTolerance = 0.001F;
    int nodeCount = 0;
    Node* lastFound = nullptr;
    double bestDistance = 0.01;
    std::vector<Node*> primaryNodes;
    std::vector<Node*> twinNodes;
    std::map<float, std::vector<Node*>> primaryMap1, primaryMap2, twinMap1, twinMap2;
    double largestForce = 0.0, largestMoment = 0.0;
    float forceScale = 1.0F, momentScale = 1.0F;
    bool absoluteOutputToEngine = true;
    bool relativeOutputToEngine = true;
    std::set<std::string> absoluteOutputNodes;
    // Node pairs by request name. The engine reads the name as the DOF word of its pairs ("UX",
    // "UY", "UZ", "RX", "RY", "RZ" or "All", any case) and passes over a line with another word,
    // so whatever fills the map keys it by such a word. The writer writes every request as held:
    // the reader takes the engine lines alone when the file has any, and a request left out of
    // them would be lost on reopening.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> relativeOutputRequests;

private:
    NodeDB();
    void FillAxisPlane();
    void FillInclinedPlane();
    bool OnInclinedPlane(const Node& node) const;
    Node* NearestPrimaryNode(float x, float y, float z) const;
    std::pair<float, float> Keys(const Node& node) const;
    Node* MakeNode(float x, float y, float z);
    void Unfile(const Node* node);
    void FileIfOnPlane(Node* node);

    using NameIndex = std::unordered_map<std::string, std::vector<Node*>, Format::NameHash, Format::NameEqual>;
    // The list a node enters or leaves and the index of that list.
    void Enter(std::vector<Node*>& list, Node* node);
    void Leave(std::vector<Node*>& list, Node* node);
    NameIndex& IndexOf(const std::vector<Node*>& list);
    static void Rebuild(NameIndex& index, const std::vector<Node*>& list);
    Node* Look(const std::string& name, bool primaryList) const;

    // Mutable: a lookup that meets an entry whose node has been renamed behind the store's back
    // rebuilds the index.
    mutable NameIndex primaryByName_;
    mutable NameIndex twinByName_;

    std::vector<std::unique_ptr<Node>> owned_;
    std::vector<Node*> scratch_;
    // The model the nodes belong to, new with every Clear and every store made (no two models
    // of the process share one): a snapshot of another model changes nothing.
    std::uint64_t model_;
};
