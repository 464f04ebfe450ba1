/*
 * Runs the panel edit through EditSteps::Run with holders for both snapshots, which Unexecute
 * passes on to EditSteps::GiveBack.
 */
#include "AddPanelElementCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

AddPanelElementCommand::AddPanelElementCommand(int planeType, std::vector<Node*> nodes)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      planeType_(planeType), nodes_(std::move(nodes))
{
}

AddPanelElementCommand::~AddPanelElementCommand() = default;

void AddPanelElementCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        EditSteps::CurrentNodes(*nodeStore_, nodes_);
        // Missing nodes are dropped from a copy, so nodes_ stays whole for a redo.
        std::vector<Node*> nodes = nodes_;
        EditSteps::DropMissing(nodes);
        // Counted after the drop: four picked nodes with one missing leave three, and nothing is
        // added.
        if (nodes.size() > 3) elementStore_->AddPanelElement(planeType_, nodes);
    });
}

void AddPanelElementCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}

void AddPanelElementCommand::Release()
{
    if (elementSnapshot_) elementSnapshot_->Release();
    if (nodeSnapshot_) nodeSnapshot_->Release();
}
