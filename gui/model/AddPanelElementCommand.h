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

// Adds a panel element on four picked nodes of an axis view plane. Fewer than four nodes make
// nothing (the command is still undoable); the element store refuses four nodes that do not fill
// the four quadrants about their centre with its message.
class AddPanelElementCommand : public AbsCommand {
public:
    AddPanelElementCommand(int planeType, std::vector<Node*> nodes);
    ~AddPanelElementCommand() override;

    void Execute() override;
    void Unexecute() override;
    void Release() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    int planeType_;
    std::vector<Node*> nodes_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
