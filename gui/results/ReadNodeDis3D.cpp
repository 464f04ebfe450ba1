#include "results/ReadNodeDis3D.h"

#include "Format/ResultLayout.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "model/PlatformUi.h"
#include "results/DeflectedCurve.h"

namespace {

using Format::NodeRecord;

constexpr std::int64_t kDouble = static_cast<std::int64_t>(Format::kDoubleBytes);

// Opens the file for one operation when the caller has not opened it, and closes it again.
class Opened {
public:
    explicit Opened(BinaryResultFile& f, const std::string& path) : file(f)
    {
        if (!file.IsOpen()) here = file.Open(path);
    }
    ~Opened()
    {
        if (here) file.Close();
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

private:
    BinaryResultFile& file;
    bool here = false;
};

}  // namespace

ReadNodeDis3D::ReadNodeDis3D(const std::string& partPath)
    : path(partPath), nodeStore(NodeDB::Instance()), elementStore(ElementDB::Instance())
{
    IsReady = file.Open(path);
    file.Close();
}

ReadNodeDis3D::~ReadNodeDis3D() = default;

bool ReadNodeDis3D::Open() { return file.IsOpen() || file.Open(path); }

void ReadNodeDis3D::Close() { file.Close(); }

std::int64_t ReadNodeDis3D::Offset(int step, int value, std::int64_t node, std::int64_t nodes) const
{
    const std::int64_t block = static_cast<std::int64_t>(step) - FirstStep - 1;
    return kDouble * (NodeRecord::kDoubles * (nodes * block + (node - 1)) + value);
}

bool ReadNodeDis3D::CheckStep(int step, std::int64_t nodes)
{
    if (!file.IsOpen()) {
        lastError = ResultFiles::MissingText(path);
        return false;
    }
    if (nodes < 1) {
        lastError = "The model has no node to read responses for.";
        return false;
    }
    const std::int64_t block = static_cast<std::int64_t>(step) - FirstStep - 1;
    if (block < 0 || (StepsPerPart > 0 && block >= StepsPerPart)) {
        const std::string last = StepsPerPart > 0 ? std::to_string(FirstStep + StepsPerPart) : std::string("on");
        lastError = "Output step " + std::to_string(step) + " is not in " + path + ", which holds steps " +
                    std::to_string(static_cast<std::int64_t>(FirstStep) + 1) + " to " + last + ".";
        return false;
    }
    // A part holds whole steps of the model's records; any other size means other counts.
    const std::int64_t stepBytes = kDouble * NodeRecord::kDoubles * nodes;
    if (file.Size() % stepBytes != 0) {
        lastError = path + " does not hold whole output steps of the model's " + std::to_string(nodes) +
                    " nodes: the model has changed since the analysis was run.";
        return false;
    }
    if (!file.Holds(0, Offset(step, 0, nodes + 1, nodes))) {
        lastError = path + " is too short for output step " + std::to_string(step) + " of the model's " +
                    std::to_string(nodes) + " nodes: the model has changed since the analysis was run, or the run " +
                    "did not reach this step.";
        return false;
    }
    return true;
}

bool ReadNodeDis3D::CheckNodeNumbers(std::int64_t nodes)
{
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
    if (value < 0 || value >= NodeRecord::kDoubles || node < 1 || node > nodes) {
        lastError = "No value " + std::to_string(value) + " of node number " + std::to_string(node) + " among the " +
                    std::to_string(nodes) + " nodes of " + path + ".";
        return false;
    }
    Opened opened(file, path);
    if (!CheckStep(step, nodes)) return false;
    if (!file.ReadDouble(Offset(step, value, node, nodes), result)) {
        lastError = "Reading " + path + " failed.";
        return false;
    }
    return true;
}

double ReadNodeDis3D::GetTime(int step)
{
    double v = 0.0;
    return ReadValue(step, NodeRecord::kTime, 1, v) ? v : 0.0;
}

double ReadNodeDis3D::GetDisplacement(int step, int dof, int node)
{
    double v = 0.0;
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
                if (!file.ReadDouble(Offset(step, v, n->number, nodes), value)) {
                    lastError = "Reading " + path + " failed.";
                    return false;
                }
                buffer.push_back(value);
            }
    return true;
}

bool ReadNodeDis3D::Fail()
{
    PlatformUi::Current().ShowMessage(lastError);
    return false;
}

bool ReadNodeDis3D::FillResponseValues()
{
    // Value 0 of every node is the time of the step's block (the first node's record).
    double stepTime = 0.0;
    {
        Opened opened(file, path);
        if (!ReadStep(CurrentStep, 0, NodeRecord::kDoubles)) return Fail();
        if (!file.ReadDouble(Offset(CurrentStep, NodeRecord::kTime, 1, nodeStore->GetNodeCount()), stepTime)) {
            lastError = "Reading " + path + " failed.";
            return Fail();
        }
    }
    std::size_t k = 0;
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (Node* n : *list) {
            n->resultValues.assign(buffer.begin() + static_cast<std::ptrdiff_t>(k),
                                   buffer.begin() + static_cast<std::ptrdiff_t>(k + NodeRecord::kDoubles));
            n->resultValues[NodeRecord::kTime] = stepTime;
            k += NodeRecord::kDoubles;
        }
    return true;
}

bool ReadNodeDis3D::UpdateNodePositions()
{
    {
        Opened opened(file, path);
        if (!ReadStep(CurrentStep, NodeRecord::kDisplacement, 6)) return Fail();
    }
    std::size_t k = 0;
    for (const std::vector<Node*>* list : {&nodeStore->primaryNodes, &nodeStore->twinNodes})
        for (Node* n : *list) {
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
    if (!UpdateNodePositions()) return false;
    DeflectedCurve::BuildAll();
    return true;
}
