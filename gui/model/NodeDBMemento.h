#pragma once

#include <cstdint>
#include <vector>

class Node;

// An undo snapshot of the node store: the nodes added to and removed from the primary and the
// twin lists between two snapshots. It owns none of the nodes (the store does). `model` is the
// store's model count when it was taken; a snapshot of an earlier model is never given back.
class NodeDBMemento {
public:
    NodeDBMemento() = default;
    virtual ~NodeDBMemento() = default;
    NodeDBMemento(const NodeDBMemento&) = delete;
    NodeDBMemento& operator=(const NodeDBMemento&) = delete;

    // Nothing to give back when a command is released.
    void Release() {}

    std::vector<Node*> addedPrimary;
    std::vector<Node*> removedPrimary;
    std::vector<Node*> addedTwins;
    std::vector<Node*> removedTwins;
    std::uint64_t model = 0;
};
