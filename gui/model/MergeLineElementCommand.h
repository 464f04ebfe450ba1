#pragma once

#include "AbsCommand.h"
#include "EditSteps.h"
#include "ElementDBMemento.h"
#include "NodeDBMemento.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ElementDB;
class JointElement;
class LineElement;
class Node;
class NodeDB;
class PanelElement;

// Merges the given line elements: the element store joins every two of them that continue each
// other in a straight line through a shared node into one element. An empty list changes nothing
// (the snapshots are still taken). LeftUnmerged names each given element that merged with none and
// why (ElementDB::MergeLineElements). A list of which no element merges, or a merge that would
// take a node and what it holds out of the model, throws EditRefused, changing nothing and
// holding no snapshot.
class MergeLineElementCommand : public AbsCommand {
public:
    explicit MergeLineElementCommand(std::vector<LineElement*> elements);
    ~MergeLineElementCommand() override;

    void Execute() override;
    void Unexecute() override;

    const ElementDBMemento* ElementSnapshot() const { return elementSnapshot_.get(); }
    const NodeDBMemento* NodeSnapshot() const { return nodeSnapshot_.get(); }
    // After Execute: a line for each given element that merged with none, in the order given.
    const std::vector<std::string>& LeftUnmerged() const { return leftUnmerged_; }

private:
    ElementDB* elementStore_;
    NodeDB* nodeStore_;
    EditSteps::ViewPlane plane_;  // the plane it was made in
    std::vector<LineElement*> elements_;
    std::unique_ptr<ElementDBMemento> elementSnapshot_;
    std::unique_ptr<NodeDBMemento> nodeSnapshot_;
    std::vector<std::string> leftUnmerged_;
};
