#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "NodeDBMemento.h"

#include <memory>

class ElementDB;
class NodeDB;

// Adds a node at a model point: the node of the current view plane already there, or a new one.
// Only the node store's snapshot is kept; undo takes a node that the command made out again.
class AddNodeCommand : public AbsCommand {
public:
    AddNodeCommand(float x, float y, float z);
    ~AddNodeCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    float x_, y_, z_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
