#include "Commander/DiaphragmCommander.h"

#include "Constraint/Diaphragm.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Node/DOF.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// A diaphragm acts in the X-Z plane: it ties UX, UZ and RY.
bool FixedInPlane(const Node& node)
{
    const DOF* dof = node.GetDOF();
    if (dof == nullptr) return false;
    return dof->GetCode(0) == "-1" || dof->GetCode(2) == "-1" || dof->GetCode(4) == "-1";
}

// A range bound is a node number: decimal digits only ("1a" is no number).
bool IsNodeNumber(const std::string& token)
{
    if (token.empty() || token.size() > 9) return false;
    for (const char c : token)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

// The numbers from first to last that name nodes of the model (decimal names without leading
// zeros, as a range writes them), in increasing order: one pass over the nodes, however many
// numbers the range spans.
std::vector<long long> NumberedNodesIn(const SpaceModel& model, long long first, long long last)
{
    std::vector<long long> numbers;
    for (const Node* node : model.nodes) {
        const std::string& name = node->GetName();
        if (name.empty() || name.size() > 18 || (name.size() > 1 && name[0] == '0')) continue;
        long long number = 0;
        bool digits = true;
        for (const char c : name) {
            if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
                digits = false;
                break;
            }
            number = number * 10 + (c - '0');
        }
        if (digits && number >= first && number <= last) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Missing numbers of one range reported one by one; the rest are counted in one line.
constexpr long long kMissingNodesReported = 10;

}  // namespace

void DiaphragmCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const Seeker seeker;
    const std::string& name = Command[2];

    const int master = seeker.Search(Command[3], theModel.nodes);
    if (master > theModel.numNodes - 1) recorder.Fatal(Msg::kMasterUnknown, name, Command[3]);
    if (FixedInPlane(*theModel.nodes[master])) recorder.Fatal(Msg::kMasterFixed, name);

    std::vector<int> slaves;
    std::vector<std::string> slaveNames;
    auto addSlave = [&](const std::string& slave) {
        const int node = seeker.Search(slave, theModel.nodes);
        if (node > theModel.numNodes - 1) {
            recorder.Say(Msg::kSlaveUnknown, name, slave);
        } else if (FixedInPlane(*theModel.nodes[node])) {
            recorder.Say(Msg::kSlaveFixed, name, slave);
        } else if (node == master) {
            recorder.Say(Msg::kSlaveIsMaster, name, slave);
        } else {
            slaves.push_back(node);
            slaveNames.push_back(theModel.nodes[node]->GetName());
        }
    };

    for (int k = 4; k < n;) {
        if (!SameName(Command[k], "S")) {
            addSlave(Command[k]);
            ++k;
            continue;
        }
        // "S first last": the nodes named first, first + 1, ..., last.
        if (!Has(k + 2)) recorder.Fatal(Msg::kSlaveRangeShort, name);
        if (!IsNodeNumber(Command[k + 1]) || !IsNodeNumber(Command[k + 2])) {
            recorder.Say(Msg::kSlaveRangeNotNumbers, name);
        } else {
            const long long first = Integer(Command[k + 1]);
            const long long last = Integer(Command[k + 2]);
            // Walk the numbers in order, but visit only the ones that name nodes and the first
            // missing ones, which are reported one by one; the rest of the missing numbers are
            // counted.
            long long tag = first;
            long long missing = 0;
            const auto skipMissingBefore = [&](long long end) {
                for (; tag < end && missing < kMissingNodesReported; ++tag, ++missing) addSlave(std::to_string(tag));
                if (tag < end) missing += end - tag, tag = end;
            };
            for (const long long number : NumberedNodesIn(theModel, first, last)) {
                skipMissingBefore(number);
                addSlave(std::to_string(number));
                tag = number + 1;
            }
            skipMissingBefore(last + 1);
            if (missing > kMissingNodesReported)
                recorder.Say(Msg::kSlaveRangeMissing, name, Command[k + 1], Command[k + 2],
                             missing - kMissingNodesReported);
        }
        k += 3;
    }
    if (slaves.empty()) return;

    const int position = seeker.Search(name, theModel.constraints);
    auto* diaphragm = new Diaphragm(UpperToken(2), static_cast<int>(slaves.size()), master, slaves,
                                    theModel.nodes[master]->GetName(), slaveNames);
    Place<Constraint>(theModel.constraints, theModel.numConstraints, diaphragm, position);
}
