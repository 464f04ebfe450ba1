#pragma once

#include <string>
#include <vector>

class Node;

// A rigid floor diaphragm: a named list of nodes, the first the master. A node is in at most one
// constraint and points back to it (Node::constraint).
class Constraint {
public:
    explicit Constraint(std::string name_) : name(std::move(name_)) {}

    // Appends the node to the list.
    void AddNode(Node* node);
    // Clears the node's constraint field and removes every occurrence of the node.
    void RemoveNode(Node* node);

    std::string name;
    std::vector<Node*> nodes;
};
