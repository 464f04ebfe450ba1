/*
 * Assigns equation numbers from the nodes' restraint codes and hands them to the elements.
 * NumberNode fills one node's table row and, for a tie, may also write the target's row; a zero
 * entry means that no number has been given yet. The table must therefore be zeroed before
 * numbering, and SetLocationArrays must come after it.
 */
#include "DOFNumberer/DOFNumberer.h"

#include "Element/Element.h"
#include "Node/DOF.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>

DOFNumberer::DOFNumberer(Recorder& rec) : recorder(rec) {}

DOFNumberer::~DOFNumberer() = default;

void DOFNumberer::SetLocationArrays(const std::vector<Element*>& elements, int numElements,
                                    const NamedList<Node>& nodes)
{
    const int count = std::min(numElements, static_cast<int>(elements.size()));
    for (int k = 0; k < count; ++k) {
        Element* element = elements[k];
        if (!element->NodePositionsMatch(nodes)) {
            std::vector<int> positions;
            for (const Node* node : element->GetNodes()) positions.push_back(nodes.Find(node->GetName()));
            element->SetNodePositions(std::move(positions));
        }
        element->SetLocationArray(DOFIDTable, nodes);
    }
}

int DOFNumberer::NodePosition(const Element& element, std::size_t i, const NamedList<Node>& nodes)
{
    if (element.NodePositionsMatch(nodes)) return element.GetNodePositions()[i];
    return nodes.Find(element.GetNodes()[i]->GetName());
}

void DOFNumberer::NumberNode(int m, int& n, const NamedList<Node>& nodes)
{
    const Node* node = nodes[m];
    const DOF* restraint = node->GetDOF();
    const int numDOF = std::min(node->GetNumDOF(), DOFIDTable.ColSize());
    for (int v = 0; v < numDOF; ++v) {
        const std::string& c = restraint->GetCode(v);
        if (c == "0") {
            // A nonzero entry was written earlier by a node tied to this one; keeping it makes
            // both share one equation.
            if (DOFIDTable(m, v) == 0.0) DOFIDTable(m, v) = ++n;
            continue;
        }
        if (c == "-1") {
            DOFIDTable(m, v) = 0.0;
            continue;
        }
        const int w = nodes.Find(c);
        if (w >= static_cast<int>(nodes.size())) recorder.Fatal(Msg::kTiedToUnknownNode, node->GetName(), c);
        const std::string& target = nodes[w]->GetDOF()->GetCode(v);
        // The target may be free, fixed, tied back to this node or tied to itself. A tie to a
        // third node is fatal, so chains are not followed.
        const bool accepted =
            target == "0" || NameText::Same(target, node->GetName()) || NameText::Same(target, c) || target == "-1";
        if (!accepted) recorder.Fatal(Msg::kTiedToATiedDOF, node->GetName(), c);
        if (target == "-1") continue;  // tied to a fixed DOF: fixed
        // Whichever node comes first takes the number for both. With n = 7 and an unnumbered
        // target, both rows get 8, and the target's own turn leaves its entry alone.
        if (DOFIDTable(w, v) == 0.0) {
            ++n;
            DOFIDTable(m, v) = n;
            DOFIDTable(w, v) = n;
        } else {
            DOFIDTable(m, v) = DOFIDTable(w, v);
        }
    }
}
