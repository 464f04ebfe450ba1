/*
 * Ties the nodes of a diaphragm together through a plain list of pointers whose first entry is the
 * master. The list may hold null entries, so the methods that follow its pointers test them first.
 * SetMasterDOFs rewrites support flags in the nodes themselves and therefore has to run after the
 * list is filled, with the master in front.
 */
#include "model/Constraint.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "model/Node.h"

#include <algorithm>
#include <ostream>

Constraint::~Constraint() { ClearNodes(); }

// Changes the list only: the node's constraint field is not set, and a null or repeated pointer is
// stored as given.
void Constraint::AddNode(Node* node) { nodes.push_back(node); }

void Constraint::RemoveNode(Node* node)
{
    if (node == nullptr) return;
    // Cleared without checking where it points, so the node passed in must belong to this
    // constraint.
    node->constraint = nullptr;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

void Constraint::ClearNodes()
{
    for (Node* node : nodes)
        if (node != nullptr && node->constraint == this) node->constraint = nullptr;
    nodes.clear();
}

float Constraint::GetLevel() const
{
    if (nodes.empty() || nodes.front() == nullptr) return 0.0F;
    return nodes.front()->y;
}

namespace {

// Frees UX, UZ and RY, the in-plane motions that the diaphragm ties together.
void FreeInPlaneDofs(std::vector<std::int32_t>& flags)
{
    // Guarantees the indices up to 5 used here and by SetMasterDOFs; added entries start free,
    // existing ones keep their value.
    if (flags.size() < 6) flags.resize(6, Node::kFree);
    flags[0] = Node::kFree;
    flags[2] = Node::kFree;
    flags[4] = Node::kFree;
}

}  // namespace

void Constraint::SetMasterDOFs()
{
    if (nodes.empty()) return;
    Node* master = nodes.front();
    if (master != nullptr) {
        const bool restrain = PlatformUi::Current().Confirm(
            "Do you want to restrain the DOFs(UY, RX, RZ) of the master node?", "Please note!");
        FreeInPlaneDofs(master->dofFlags);
        // Without consent UY, RX and RZ keep the flags they had.
        if (restrain) {
            master->dofFlags[1] = Node::kRestrained;
            master->dofFlags[3] = Node::kRestrained;
            master->dofFlags[5] = Node::kRestrained;
        }
        master->UpdateRestraintType();
    }
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        Node* slave = nodes[i];
        if (slave == nullptr) continue;
        FreeInPlaneDofs(slave->dofFlags);
        slave->UpdateRestraintType();
    }
}

void Constraint::Write(std::ostream& out) const
{
    // With a single node, that node's name is not written.
    if (nodes.size() < 2) {
        out << "GUI_Constraint  Diaphragm  " << ModelText::Name(name) << ModelText::EndOfLine;
        return;
    }
    out << "Constraint  Diaphragm  " << ModelText::Name(name) << "  ";
    for (const Node* node : nodes) out << (node != nullptr ? ModelText::Name(node->name) : std::string()) << "  ";
    out << ModelText::EndOfLine;
}
