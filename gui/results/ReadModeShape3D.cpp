/*
 * Turns one mode of a binary mode-shape file into scaled node displacements and display positions,
 * and answers single periods and components. The constructor opens the file and takes the mode
 * count, on which the component offsets depend, so reads are refused while IsReady is false.
 * CheckMode vets the mode, node count and file length before ValueOffset addresses a component. An
 * update first collects its values in a buffer and only then writes the nodes, walking both node
 * lists in the same order; the curves come last.
 */
#include "results/ReadModeShape3D.h"

#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/DeflectedCurve.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Format::ModeShapeBlock;

// Signed 64-bit, so that the offset products are worked out in 64 bits even for large models.
constexpr std::int64_t kDouble = static_cast<std::int64_t>(Format::kDoubleBytes);

}  // namespace

ReadModeShape3D::ReadModeShape3D(const std::string& modelPath)
    : path(modelPath), nodeStore(NodeDB::Instance()), elementStore(ElementDB::Instance())
{
    if (modelPath.size() > 3) {
        const std::string base = modelPath.substr(0, modelPath.size() - 3);
        // The base keeps the dot before the extension, so the suffix gives up its own:
        // "a/frame.ipt" becomes "a/frame." plus "showMode".
        const std::string suffix = std::string(Format::kModeShapeSuffix).substr(1);  // "showMode"
        filePath = ResultFiles::Find(base, suffix);
        if (filePath.empty()) filePath = base + suffix;
    }
    std::int32_t count = 0;
    // A count of 0 still makes the reader ready; every mode is then refused as outside 1 .. 0. On
    // failure modeCount stays 0.
    if (!filePath.empty() && file.Open(filePath) && file.ReadInt32(0, count) && count >= 0) {
        modeCount = count;
        IsReady = true;
        return;
    }
    file.Close();
    PlatformUi::Current().ShowMessage(" v3dEigenFile fail ");
    IsReady = false;
}

ReadModeShape3D::~ReadModeShape3D() = default;

std::int64_t ReadModeShape3D::ValueOffset(std::int64_t mode, int dof, std::int64_t node, std::int64_t nodes) const
{
    // With 3 modes and 10 nodes, dof 1 of node 4 in mode 2 is component (1 * 10 + 3) * 6 + 0 = 78,
    // behind the 4-byte count and the 3 periods: 4 + 8 * (3 + 78) = 652.
    return static_cast<std::int64_t>(ModeShapeBlock::kCountBytes) +
           kDouble * (modeCount + ModeShapeBlock::ShapeIndex(mode - 1, node - 1, dof - 1, nodes));
}

bool ReadModeShape3D::CheckMode(int mode, std::int64_t nodes)
{
    if (!IsReady) {
        lastError = "The mode-shape file " + filePath + " is not open.";
        return false;
    }
    if (mode < 1 || mode > modeCount) {
        lastError = "Mode " + std::to_string(mode) + " is not in " + filePath + ", which holds " +
                    std::to_string(modeCount) + " modes.";
        return false;
    }
    if (nodes < 1) {
        lastError = "The model has no node to show a mode shape on.";
        return false;
    }
    // The shapes of modes 1 .. mode of N nodes must lie inside the file.
    const std::int64_t end = ValueOffset(mode, 6, nodes, nodes) + kDouble;
    // The end is the byte after the last component of the mode's last node, so one test covers
    // every component of this mode.
    if (!file.Holds(0, end)) {
        lastError = filePath + " is too short for mode " + std::to_string(mode) + " of the model's " +
                    std::to_string(nodes) + " nodes: the model has changed since the analysis was run.";
        return false;
    }
    return true;
}

double ReadModeShape3D::GetPeriod(int mode)
{
    double value = 0.0;
    // The periods follow the count directly: that of mode 3 starts at byte 4 + 8 * 2 = 20.
    if (!IsReady || mode < 1 || mode > modeCount ||
        !file.ReadDouble(static_cast<std::int64_t>(ModeShapeBlock::kCountBytes) + kDouble * (mode - 1), value)) {
        lastError = "The period of mode " + std::to_string(mode) + " is not in " + filePath + ".";
        return 0.0;
    }
    return value;
}

double ReadModeShape3D::GetModeValue(int mode, int dof, int node)
{
    const std::int64_t nodes = nodeStore->GetNodeCount();
    double value = 0.0;
    if (dof < 1 || dof > 6 || node < 1 || node > nodes || !CheckMode(mode, nodes) ||
        !file.ReadDouble(ValueOffset(mode, dof, node, nodes), value)) {
        // A bad dof or node is refused before CheckMode runs, so its reason is written here; a
        // reason set by CheckMode is kept.
        if (lastError.empty() || dof < 1 || dof > 6 || node < 1 || node > nodes)
            lastError = "No component " + std::to_string(dof) + " of node " + std::to_string(node) + " in mode " +
                        std::to_string(mode) + " of " + filePath + ".";
        return 0.0;
    }
    return value;
}

bool ReadModeShape3D::UpdateNodePositions()
{
    lastError.clear();
    const std::int64_t nodes = nodeStore->GetNodeCount();
    bool good = CheckMode(ModeNumber, nodes);
    if (good) {
        // Node numbers serve as positions in the file, so one outside 1 .. N would address another
        // mode's values or none. The search does not stop at the first hit: the message names the
        // last such node.
        for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
            for (const Node* n : *list)
                if (n->number < 1 || n->number > nodes) {
                    lastError = "Node " + n->name + " has the number " + std::to_string(n->number) +
                                ", which is not among the " + std::to_string(nodes) + " nodes of " + filePath +
                                ": save and run the model again.";
                    good = false;
                }
    }
    // All values are read before any node changes, so a failed read leaves the display as it was.
    std::vector<std::array<double, 6>>& values = buffer;
    values.clear();
    if (good) {
        values.reserve(static_cast<std::size_t>(nodes));
        for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
            for (const Node* n : *list) {
                std::array<double, 6> v{};
                // Once a read fails, good also ends this loop for the remaining nodes; the zeros
                // still pushed for them are never used.
                for (int d = 1; d <= 6 && good; ++d)
                    if (!file.ReadDouble(ValueOffset(ModeNumber, d, n->number, nodes), v[d - 1])) {
                        lastError = "Reading " + filePath + " failed.";
                        good = false;
                    }
                values.push_back(v);
            }
    }
    if (!good) {
        PlatformUi::Current().ShowMessage(lastError);
        return false;
    }
    // Entry k belongs to the k-th node only because this pass walks the lists in the order of the
    // reading pass.
    std::size_t k = 0;
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (Node* n : *list) {
            const std::array<double, 6>& v = values[k++];
            for (int d = 0; d < 6; ++d) n->displacement[d] = static_cast<float>(v[d] * ScaleFactor);
            // The offset is added to the model coordinates, not to the previous display position,
            // so repeated updates do not pile up: a component of 0.012 at scale 20 always shows as
            // 0.24.
            n->displayX = n->x + n->displacement[0];
            n->displayY = n->y + n->displacement[1];
            n->displayZ = n->z + n->displacement[2];
        }
    return true;
}

bool ReadModeShape3D::UpdateDeformedShape()
{
    if (!UpdateNodePositions()) return false;
    DeflectedCurve::BuildAll();
    return true;
}
