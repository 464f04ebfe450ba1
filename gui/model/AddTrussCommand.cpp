#include "AddTrussCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

AddTrussCommand::AddTrussCommand(int planeType, float u1, float w1, float u2, float w2, float c)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()), planeType_(planeType), u1_(u1), w1_(w1),
      u2_(u2), w2_(w2), c_(c)
{
}

AddTrussCommand::~AddTrussCommand() = default;

void AddTrussCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        const EditSteps::DrawnMember member = EditSteps::PlaceDrawnLine(
            planeType_, u1_, w1_, u2_, w2_, elementStore_->levelTolerance, elementStore_->plumbTolerance);
        const auto p = EditSteps::DrawnLineEnds(planeType_, u1_, w1_, u2_, w2_, c_);
        switch (member) {
        case EditSteps::DrawnMember::Beam:
            elementStore_->AddTrussBeam(planeType_, p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case EditSteps::DrawnMember::Column:
            elementStore_->AddTrussColumn(planeType_, p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case EditSteps::DrawnMember::Brace:
            elementStore_->AddTrussBrace(planeType_, p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case EditSteps::DrawnMember::None: break;
        }
    });
}

void AddTrussCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}

void AddTrussCommand::Release()
{
    if (elementSnapshot_) elementSnapshot_->Release();
    if (nodeSnapshot_) nodeSnapshot_->Release();
}
