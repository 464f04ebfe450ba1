/*
 * Adds a drawn line as a beam, column or brace and can take it back. Execute classifies the line,
 * picks the matching store operation and calls it inside the closure given to EditSteps::Run; the
 * snapshots filled there serve Unexecute, and Release passes on to them.
 */
#include "DrawnLineCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"

DrawnLineCommand::DrawnLineCommand(const AddOperations& add, int planeType, float u1, float w1, float u2, float w2,
                                   float c)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()), plane_(EditSteps::ShownPlane()), add_(add),
      planeType_(planeType), u1_(u1), w1_(w1), u2_(u2), w2_(w2), c_(c)
{
}

DrawnLineCommand::~DrawnLineCommand() = default;

void DrawnLineCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        const EditSteps::DrawnMember member = EditSteps::PlaceDrawnLine(
            planeType_, u1_, w1_, u2_, w2_, elementStore_->levelTolerance, elementStore_->plumbTolerance);
        AddOperation add = nullptr;
        switch (member) {
        case EditSteps::DrawnMember::Beam: add = add_.beam; break;
        case EditSteps::DrawnMember::Column: add = add_.column; break;
        case EditSteps::DrawnMember::Brace: add = add_.brace; break;
        case EditSteps::DrawnMember::None: break;
        }
        // Leaves the closure only, so Run still goes on to its end for a line that adds nothing.
        if (add == nullptr) return;
        // Must follow PlaceDrawnLine, since the ends are formed from the snapped point kept in the
        // members.
        const auto p = EditSteps::DrawnLineEnds(planeType_, u1_, w1_, u2_, w2_, c_);
        // Through a reference: GCC's vptr sanitizer takes "elementStore_->*add" in this closure
        // for a member access on the closure itself.
        ElementDB& store = *elementStore_;
        (store.*add)(planeType_, p[0], p[1], p[2], p[3], p[4], p[5]);
    });
}

void DrawnLineCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}

void DrawnLineCommand::Release()
{
    // Both pointers are still null when the command was never executed.
    if (elementSnapshot_) elementSnapshot_->Release();
    if (nodeSnapshot_) nodeSnapshot_->Release();
}
