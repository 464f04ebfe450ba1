#include "DeleteNodeCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

DeleteNodeCommand::DeleteNodeCommand(std::vector<Node*> primaryNodes, std::vector<Node*> secondaryNodes)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      primaryNodes_(std::move(primaryNodes)), secondaryNodes_(std::move(secondaryNodes))
{
}

DeleteNodeCommand::~DeleteNodeCommand() = default;

void DeleteNodeCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, nullptr, nodeSnapshot_, [this] {
        // The node store records a removal without asking whether the node was in that list; a
        // node it would give back to the wrong list on undo is passed over here.
        EditSteps::CurrentNodesIn(nodeStore_->primaryNodes, primaryNodes_);
        EditSteps::CurrentNodesIn(nodeStore_->twinNodes, secondaryNodes_);
        std::vector<Node*> primary = primaryNodes_;
        std::vector<Node*> secondary = secondaryNodes_;
        EditSteps::DropMissing(primary);
        EditSteps::DropMissing(secondary);
        nodeStore_->RemoveNodes(primary);
        nodeStore_->RemoveSecondaryNodes(secondary);
    });
}

void DeleteNodeCommand::Unexecute() { EditSteps::GiveBack(*elementStore_, *nodeStore_, nullptr, nodeSnapshot_.get()); }
