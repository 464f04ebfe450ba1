#include "NodeDB.h"

#include "base/ModelText.h"
#include "records/CaseNumber.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace {

void WriteInteger(std::ostream& out, std::int32_t value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out << std::string_view(text, static_cast<std::size_t>(result.ptr - text));
}

void WriteNodeLine(std::ostream& out, const Node& node)
{
    out << "Node  " << ModelText::Name(node.name) << ' ' << node.PlaceText() << ModelText::EndOfLine;
}

// A tied DOF names the node it follows (two blanks after UX, one after the others); any other
// DOF writes its flag. The line is followed by an empty line.
void WriteDofLine(std::ostream& out, const Node& node)
{
    out << "DOF  " << ModelText::Name(node.name) << ' ';
    for (std::size_t dof = 0; dof < 6; ++dof) {
        const std::int32_t flag = dof < node.dofFlags.size() ? node.dofFlags[dof] : Node::kFree;
        if (flag == Node::kIdenticalTo) {
            out << ModelText::Name(node.linkedNodeNames[dof]) << (dof == 0 ? "  " : " ");
        } else {
            WriteInteger(out, flag);
            out << ' ';
        }
    }
    out << ModelText::EndOfLine << ModelText::EndOfLine;
}

void WriteMassLine(std::ostream& out, const Node& node)
{
    out << "Mass  " << ModelText::Name(node.name) << ' ';
    // The masses the user gave, typed or read, as the numbers they are.
    for (double mass : node.lumpedMass) out << ExactNumber(mass) << ' ';
    out << ModelText::EndOfLine;
}

template <typename Visit>
void ForEachNode(const std::vector<Node*>& primary, const std::vector<Node*>& twins, Visit visit)
{
    for (Node* node : primary) visit(*node);
    for (Node* node : twins) visit(*node);
}

}  // namespace

std::string NodeDB::GetFirstNodeName() const
{
    return primaryNodes.empty() ? std::string("GUI_EMPTY_NODE") : primaryNodes.front()->name;
}

std::vector<std::int32_t> NodeDB::KeepNumbers() const
{
    std::vector<std::int32_t> numbers;
    numbers.reserve(primaryNodes.size() + twinNodes.size());
    ForEachNode(primaryNodes, twinNodes, [&](const Node& node) { numbers.push_back(node.number); });
    return numbers;
}

void NodeDB::RestoreNumbers(const std::vector<std::int32_t>& numbers)
{
    std::size_t k = 0;
    ForEachNode(primaryNodes, twinNodes, [&](Node& node) { node.number = k < numbers.size() ? numbers[k++] : 0; });
}

void NodeDB::Write(std::ostream& out)
{
    // The engine keeps the nodes in the order of their lines and the result files follow it; the
    // node-response reader finds a node's values by the number given here.
    std::int32_t number = 0;
    ForEachNode(primaryNodes, twinNodes, [&](Node& node) {
        node.number = ++number;
        WriteNodeLine(out, node);
    });
    // Twin nodes carry the ties to their primary nodes; without their lines the engine would
    // treat them as free nodes and a reopened model would lose the ties.
    ForEachNode(primaryNodes, twinNodes, [&](Node& node) {
        if (node.HasRestraint()) WriteDofLine(out, node);
    });
    ForEachNode(primaryNodes, twinNodes, [&](Node& node) {
        if (node.HasMass()) WriteMassLine(out, node);
    });
    ForEachNode(primaryNodes, twinNodes, [&](Node& node) {
        if (node.HasNodalLoads()) node.WriteNodalLoads(out);
    });
    ForEachNode(primaryNodes, twinNodes, [&](Node& node) {
        if (node.HasSprings()) node.WriteSprings(out);
    });
}

void NodeDB::PurgeAbsOutputNodes()
{
    for (auto it = absoluteOutputNodes.begin(); it != absoluteOutputNodes.end();)
        it = FindNode(*it) ? std::next(it) : absoluteOutputNodes.erase(it);
}

void NodeDB::PurgeRelOutputNodes()
{
    for (auto request = relativeOutputRequests.begin(); request != relativeOutputRequests.end();) {
        auto& pairs = request->second;
        std::erase_if(pairs, [this](const auto& pair) { return !FindNode(pair.first) || !FindNode(pair.second); });
        request = pairs.empty() ? relativeOutputRequests.erase(request) : std::next(request);
    }
}

void NodeDB::WriteNodeAbsOutput(std::ostream& out)
{
    if (absoluteOutputNodes.empty()) return;
    PurgeAbsOutputNodes();
    const auto writeLine = [&](std::string_view keyword) {
        out << keyword;
        for (const std::string& nodeName : absoluteOutputNodes) out << "  " << ModelText::Name(nodeName);
        out << ModelText::EndOfLine;
    };
    writeLine("GUI_Output  NodeAbs");
    // The engine refuses an output request without a node.
    if (absoluteOutputToEngine && !absoluteOutputNodes.empty()) writeLine("Output  NodeAbs");
}

void NodeDB::WriteNodeRelOutput(std::ostream& out)
{
    if (relativeOutputRequests.empty()) return;
    PurgeRelOutputNodes();
    const auto writeLines = [&](std::string_view keyword) {
        for (const auto& [requestName, pairs] : relativeOutputRequests) {
            out << keyword << ModelText::Name(requestName);
            for (const auto& [first, second] : pairs)
                out << "  " << ModelText::Name(first) << "  " << ModelText::Name(second);
            out << ModelText::EndOfLine;
        }
    };
    writeLines("GUI_Output  NodeRel  ");
    if (relativeOutputToEngine) writeLines("Output  NodeRel  ");
}
