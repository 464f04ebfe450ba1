#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "ElementDBMemento.h"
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

// Adds a joint element on each pair of coincident nodes (a primary node and its twin). An empty
// list shows "Error" and makes an empty edit, which is still undoable. A pair with a node that is
// no longer in the node store makes nothing.
class AddJointElementCommand : public AbsCommand {
public:
    explicit AddJointElementCommand(std::vector<std::pair<Node*, Node*>> pairs);
    ~AddJointElementCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::vector<std::pair<Node*, Node*>> pairs_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
