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

// Divides each line element into n pieces whose lengths grow linearly from the first to the last
// by the last-to-first ratio r. The element store refuses fewer than two pieces or a ratio that is
// not a positive number and changes nothing then.
class DivideLineElementCommand : public AbsCommand {
public:
    DivideLineElementCommand(std::vector<LineElement*> elements, int pieces, float ratio);
    ~DivideLineElementCommand() override;

    void Execute() override;
    void Unexecute() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::vector<LineElement*> elements_;
    int pieces_;
    float ratio_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
};
