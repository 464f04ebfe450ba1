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

// Makes the secondary (twin) node of each given node that has none at its place yet, for joint
// elements. Undo takes the twins it made out again.
class AddDoubleNodeCommand : public AbsCommand {
public:
    explicit AddDoubleNodeCommand(std::vector<Node*> nodes);
    ~AddDoubleNodeCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::vector<Node*> nodes_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
