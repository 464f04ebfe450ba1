/*
 * Fetches node responses of one output step from a chunk file, either as single values or for all
 * nodes at once. The single getters go through ReadValue, which checks its arguments, opens the
 * chunk and reads one double. The whole-model updates go through ReadStep, which fills the shared
 * buffer in node-list order while the chunk is open; the nodes are written only after that has
 * succeeded, in the same order. CurrentStep and ScaleFactor must be set before an update is
 * called.
 */
#include "results/ReadNodeDis3D.h"

#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/DeflectedCurve.h"

namespace {

using Format::NodeRecord;

}  // namespace

ReadNodeDis3D::ReadNodeDis3D(const std::string& chunkPath)
    : ResponseChunkReader(chunkPath, NodeRecord::kDoubles, "node"), nodeStore(NodeDB::Instance()),
      elementStore(ElementDB::Instance())
{
}

ReadNodeDis3D::~ReadNodeDis3D() = default;

// A chunk that is already open is kept, so a repeated call does not open it again.
bool ReadNodeDis3D::Open() { return file.IsOpen() || file.Open(path); }

void ReadNodeDis3D::Close() { file.Close(); }

bool ReadNodeDis3D::CheckNodeNumbers(std::int64_t nodes)
{
    // A node's number selects its record within the step's block, so number N + 1 would land in
    // the block of the next step.
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (const Node* n : *list)
            if (n->number < 1 || n->number > nodes) {
                lastError = "Node " + n->name + " has the number " + std::to_string(n->number) +
                            ", which is not among the " + std::to_string(nodes) + " nodes of " + path +
                            ": save and run the model again.";
                return false;
            }
    return true;
}

bool ReadNodeDis3D::ReadValue(int step, int value, int node, double& result)
{
    const std::int64_t nodes = nodeStore->GetNodeCount();
    // These tests need no file, so a bad value or node number is refused before the chunk is
    // opened.
    if (value < 0 || value >= NodeRecord::kDoubles || node < 1 || node > nodes) {
        lastError = "No value " + std::to_string(value) + " of node number " + std::to_string(node) + " among the " +
                    std::to_string(nodes) + " nodes of " + path + ".";
        return false;
    }
    Opened opened(*this);
    if (!CheckStep(step, nodes)) return false;
    return Read(step, node, value, nodes, result);
}

double ReadNodeDis3D::GetTime(int step)
{
    double v = 0.0;
    // The time is taken from the record of node 1, which is why no node is asked for.
    return ReadValue(step, NodeRecord::kTime, 1, v) ? v : 0.0;
}

double ReadNodeDis3D::GetDisplacement(int step, int dof, int node)
{
    double v = 0.0;
    // Tested before the index is formed: a dof of 7 would otherwise run on from the displacements
    // into the velocities of the record.
    if (dof < 1 || dof > 6) return 0.0;
    return ReadValue(step, NodeRecord::Response(0, dof - 1), node, v) ? v : 0.0;
}

double ReadNodeDis3D::GetVelocity(int step, int dof, int node)
{
    double v = 0.0;
    if (dof < 1 || dof > 6) return 0.0;
    return ReadValue(step, NodeRecord::Response(1, dof - 1), node, v) ? v : 0.0;
}

double ReadNodeDis3D::GetAcceleration(int step, int dof, int node)
{
    double v = 0.0;
    if (dof < 1 || dof > 6) return 0.0;
    return ReadValue(step, NodeRecord::Response(2, dof - 1), node, v) ? v : 0.0;
}

// The caller must have the chunk open. Afterwards value v of the k-th listed node stands at k *
// values + (v - firstValue); with 6 values per node, the third node starts at entry 12. After a
// failure the buffer may be partly filled and must not be used.
bool ReadNodeDis3D::ReadStep(int step, int firstValue, int values)
{
    lastError.clear();
    const std::int64_t nodes = nodeStore->GetNodeCount();
    if (!CheckStep(step, nodes) || !CheckNodeNumbers(nodes)) return false;
    buffer.clear();
    buffer.reserve(static_cast<std::size_t>(nodes * values));
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (const Node* n : *list)
            for (int v = firstValue; v < firstValue + values; ++v) {
                double value = 0.0;
                if (!Read(step, n->number, v, nodes, value)) return false;
                buffer.push_back(value);
            }
    return true;
}

bool ReadNodeDis3D::FillResponseValues()
{
    // Value 0 of every node is the time of the step's block (the first node's record).
    double stepTime = 0.0;
    {
        // Both reads share one opening, whose scope ends before any node is changed.
        Opened opened(*this);
        if (!ReadStep(CurrentStep, 0, NodeRecord::kDoubles)) return Fail();
        if (!Read(CurrentStep, 1, NodeRecord::kTime, nodeStore->GetNodeCount(), stepTime)) return Fail();
    }
    std::size_t k = 0;
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (Node* n : *list) {
            // assign replaces the node's whole list, so it ends up with exactly one record's
            // values whatever it held before.
            n->resultValues.assign(buffer.begin() + static_cast<std::ptrdiff_t>(k),
                                   buffer.begin() + static_cast<std::ptrdiff_t>(k + NodeRecord::kDoubles));
            // Every node gets the time of node 1's record in place of the one in its own, so all
            // nodes agree on the step's time.
            n->resultValues[NodeRecord::kTime] = stepTime;
            k += NodeRecord::kDoubles;
        }
    return true;
}

bool ReadNodeDis3D::UpdateNodePositions()
{
    {
        Opened opened(*this);
        // Only the six displacements are read, so the buffer advances by 6 per node here, not by a
        // full record.
        if (!ReadStep(CurrentStep, NodeRecord::kDisplacement, 6)) return Fail();
    }
    std::size_t k = 0;
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (Node* n : *list) {
            // All six components are scaled, but only the first three move the display position:
            // 0.002 at scale 500 shifts a node by 1.
            for (int d = 0; d < 6; ++d) n->displacement[d] = static_cast<float>(buffer[k + d] * ScaleFactor);
            k += 6;
            n->displayX = n->x + n->displacement[0];
            n->displayY = n->y + n->displacement[1];
            n->displayZ = n->z + n->displacement[2];
        }
    return true;
}

bool ReadNodeDis3D::UpdateDeformedShape()
{
    // After a failed update the curves are left alone too, so they still match the unchanged
    // nodes.
    if (!UpdateNodePositions()) return false;
    DeflectedCurve::BuildAll();
    return true;
}
