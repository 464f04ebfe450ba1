/*
 * Divides line elements as an undoable step: the element store splits them inside the closure that
 * EditSteps::Run receives along with both snapshot members, and Unexecute gives those snapshots
 * back to the stores. The plane is fixed at construction, so a redo reuses it.
 */
#include "DivideLineElementCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

DivideLineElementCommand::DivideLineElementCommand(std::vector<LineElement*> elements, int pieces, float ratio)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      elements_(std::move(elements)), pieces_(pieces), ratio_(ratio)
{
}

DivideLineElementCommand::~DivideLineElementCommand() = default;

void DivideLineElementCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        EditSteps::CurrentLineElements(*elementStore_, elements_);
        elementStore_->DivideLineElements(elements_, pieces_, ratio_);
    });
}

void DivideLineElementCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}
