/*
 * Runs a merge of line elements as one step that can be taken back: Execute edits the stores
 * inside EditSteps::Run, which is handed both snapshot holders, and Unexecute passes those
 * snapshots to EditSteps::GiveBack.
 */
#include "MergeLineElementCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

MergeLineElementCommand::MergeLineElementCommand(std::vector<LineElement*> elements)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      elements_(std::move(elements))
{
}

MergeLineElementCommand::~MergeLineElementCommand() = default;

void MergeLineElementCommand::Execute()
{
    // Emptied before the run, so a refused merge leaves no lines of an earlier Execute.
    leftUnmerged_.clear();
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        if (elements_.empty()) return;
        EditSteps::CurrentLineElements(*elementStore_, elements_);
        elementStore_->MergeLineElements(elements_);
        leftUnmerged_ = elementStore_->leftUnmerged;
    });
}

void MergeLineElementCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}
