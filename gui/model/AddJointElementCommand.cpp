/*
 * Runs the joint edit through EditSteps::Run, giving it the edit as a lambda together with holders
 * for both stores' snapshots. Unexecute hands those same snapshots to EditSteps::GiveBack.
 */
#include "AddJointElementCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"
#include "base/PlatformUi.h"

AddJointElementCommand::AddJointElementCommand(std::vector<std::pair<Node*, Node*>> pairs)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      pairs_(std::move(pairs))
{
}

AddJointElementCommand::~AddJointElementCommand() = default;

void AddJointElementCommand::Execute()
{
    // No return follows the message, so the run below still happens.
    if (pairs_.empty()) PlatformUi::Current().ShowMessage("Error");
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        EditSteps::CurrentPairs(*nodeStore_, pairs_);
        // Filtering goes into a local list, so pairs_ keeps its entries for a redo. Of three
        // pairs, one with a null node, two reach the store.
        std::vector<std::pair<Node*, Node*>> pairs;
        for (const auto& pair : pairs_)
            if (pair.first != nullptr && pair.second != nullptr) pairs.push_back(pair);
        elementStore_->AddJointElements(pairs);
    });
}

void AddJointElementCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}

void AddJointElementCommand::Release()
{
    if (elementSnapshot_) elementSnapshot_->Release();
    if (nodeSnapshot_) nodeSnapshot_->Release();
}
