#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "NodeDBMemento.h"

#include <memory>
#include <utility>
#include <vector>

class ElementDB;
class JointElement;
class LineElement;
class Node;
class NodeDB;
class PanelElement;

// Deletes free nodes: primary nodes from the node list, secondary (twin) nodes from the twin list.
// A node that an element or a constraint uses stays, and so does a node given in the list it does
// not belong to. Only the node store's snapshot is kept.
class DeleteNodeCommand : public AbsCommand {
public:
    DeleteNodeCommand(std::vector<Node*> primaryNodes, std::vector<Node*> secondaryNodes);
    ~DeleteNodeCommand() override;

    void Execute() override;
    void Unexecute() override;

    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::vector<Node*> primaryNodes_;
    std::vector<Node*> secondaryNodes_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
