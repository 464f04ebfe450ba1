#include "Constraint.h"

#include "Node.h"

#include <algorithm>

void Constraint::AddNode(Node* node) { nodes.push_back(node); }

void Constraint::RemoveNode(Node* node)
{
    node->constraint = nullptr;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}
