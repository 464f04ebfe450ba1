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

// Deletes line, joint and panel elements; the element store takes out the nodes that become free.
// Undo gives the elements back with what their removal released (groups, element loads,
// property sets) and the nodes back.
class DeleteElementCommand : public AbsCommand {
public:
    DeleteElementCommand(std::vector<LineElement*> lineElements, std::vector<JointElement*> jointElements,
                         std::vector<PanelElement*> panelElements);
    ~DeleteElementCommand() override;

    void Execute() override;
    void Unexecute() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::vector<LineElement*> lineElements_;
    std::vector<JointElement*> jointElements_;
    std::vector<PanelElement*> panelElements_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
