#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class Node;

// A rigid floor diaphragm: a named group of nodes of one floor that move together in the floor's
// plane. The first node is the master, the others are its slaves. A node is in at most one
// constraint and points back to it (Node::constraint); Node::SetConstraint and
// Node::ClearConstraint keep both sides in step through AddNode and RemoveNode.
//
// The constraint does not own its nodes. Destroying it clears the constraint field of every node
// still in its list, so no node is left pointing at a destroyed constraint.
class Constraint {
public:
    explicit Constraint(std::string constraintName) : name(std::move(constraintName)) {}
    virtual ~Constraint();
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    // Appends the node to the list.
    virtual void AddNode(Node* node);
    // Clears the node's constraint field and removes every occurrence of the node.
    virtual void RemoveNode(Node* node);

    // Clears the constraint field of every node in the list (of those pointing here), then
    // empties the list.
    void ClearNodes();
    bool HasNodes() const { return !nodes.empty(); }
    // The height (Y) of the master node; 0 without nodes.
    float GetLevel() const;

    // After the nodes are attached: asks whether the master's UY, RX and RZ are to be
    // restrained (OK restrains them; either way its UX, UZ and RY become free), frees UX, UZ and
    // RY of every slave, and lets each node derive its support codes again. No nodes: nothing.
    void SetMasterDOFs();

    // Two or more nodes: "Constraint  Diaphragm  <name>  " and each node's name followed by two
    // blanks (master first). Fewer: "GUI_Constraint  Diaphragm  <name>". One LF-ended line.
    void Write(std::ostream& out) const;

    std::string name;
    std::vector<Node*> nodes;
};
