/*
 * Gives the chosen nodes twins as an undoable edit. Execute runs the edit through EditSteps::Run,
 * which receives both snapshot holders, and Unexecute hands those snapshots back to the stores.
 */
#include "AddDoubleNodeCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

AddDoubleNodeCommand::AddDoubleNodeCommand(std::vector<Node*> nodes)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      nodes_(std::move(nodes))
{
}

AddDoubleNodeCommand::~AddDoubleNodeCommand() = default;

void AddDoubleNodeCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        EditSteps::CurrentNodes(*nodeStore_, nodes_);
        // Missing nodes are dropped from a copy, so nodes_ keeps its full list for a later redo.
        std::vector<Node*> nodes = nodes_;
        EditSteps::DropMissing(nodes);
        nodeStore_->AddTwinNodes(nodes);
    });
}

void AddDoubleNodeCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}

void AddDoubleNodeCommand::Release()
{
    // Either snapshot may be unset, as before the first Execute.
    if (elementSnapshot_) elementSnapshot_->Release();
    if (nodeSnapshot_) nodeSnapshot_->Release();
}
