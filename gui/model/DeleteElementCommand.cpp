/*
 * Carries out an element deletion that can be undone from snapshots. Execute hands the deletion to
 * EditSteps::Run together with both snapshot holders and the plane recorded at construction, and
 * Unexecute passes the snapshots to EditSteps::GiveBack. Execute has to come first, since the
 * snapshots are empty until then.
 */
#include "DeleteElementCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

DeleteElementCommand::DeleteElementCommand(std::vector<LineElement*> lineElements,
                                           std::vector<JointElement*> jointElements,
                                           std::vector<PanelElement*> panelElements)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()),
      lineElements_(std::move(lineElements)), jointElements_(std::move(jointElements)),
      panelElements_(std::move(panelElements))
{
}

DeleteElementCommand::~DeleteElementCommand() = default;

void DeleteElementCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        // The lists pass through these steps before the empty tests, so the tests and deletions
        // see them as the steps leave them.
        EditSteps::CurrentLineElements(*elementStore_, lineElements_);
        EditSteps::CurrentJointElements(*elementStore_, jointElements_);
        EditSteps::CurrentPanelElements(*elementStore_, panelElements_);
        if (!lineElements_.empty()) elementStore_->DeleteLineElements(lineElements_);
        if (!jointElements_.empty()) elementStore_->DeleteJointElements(jointElements_);
        if (!panelElements_.empty()) elementStore_->DeletePanelElements(panelElements_);
    });
}

void DeleteElementCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}
