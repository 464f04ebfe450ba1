/*
 * Keeps the point's coordinates, so that Execute and a later redo add the node at the same place
 * through EditSteps::Run.
 */
#include "AddNodeCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

AddNodeCommand::AddNodeCommand(float x, float y, float z)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()), x_(x),
      y_(y), z_(z)
{
}

AddNodeCommand::~AddNodeCommand() = default;

void AddNodeCommand::Execute()
{
    // The null stands where other commands pass an element snapshot holder; Unexecute passes null
    // there too.
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, nullptr, nodeSnapshot_,
                   [this] { nodeStore_->AddNodeAt(x_, y_, z_); });
}

void AddNodeCommand::Unexecute() { EditSteps::GiveBack(*elementStore_, *nodeStore_, nullptr, nodeSnapshot_.get()); }

void AddNodeCommand::Release()
{
    if (nodeSnapshot_) nodeSnapshot_->Release();
}
