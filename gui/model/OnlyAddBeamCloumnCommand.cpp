/*
 * Turns two points into one AddBeam, AddColumn or AddBrace call on the element store, in a form
 * that can be undone. The constructors only record the points and the plane. Execute does the work
 * inside EditSteps::Run, which is handed both snapshot holders, and Unexecute passes those
 * snapshots back to the stores, so it relies on an Execute before it.
 */
#include "OnlyAddBeamCloumnCommand.h"

#include "EditSteps.h"
#include "ElementDB.h"
#include "NodeDB.h"
#include "ViewPlaneType.h"

#include <cmath>

OnlyAddBeamCloumnCommand::OnlyAddBeamCloumnCommand(int planeType, float uA, float vA, float uB, float vB, float w)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()),
      plane_(EditSteps::ShownPlane()), first_{uA, vA, 0.0F}, second_{uB, vB, 0.0F}, planeCoordinate_(w),
      planeType_(planeType)
{
}

// planeCoordinate_ stays 0 here, as the inclined branch of Execute never reads it. Execute chooses
// its branch by planeType, not by the constructor used.
OnlyAddBeamCloumnCommand::OnlyAddBeamCloumnCommand(int planeType, float x1, float y1, float z1, float x2, float y2,
                                                   float z2)
    : elementStore_(ElementDB::Instance()), nodeStore_(NodeDB::Instance()),
      plane_(EditSteps::ShownPlane()), first_{x1, y1, z1}, second_{x2, y2, z2}, planeType_(planeType)
{
}

OnlyAddBeamCloumnCommand::~OnlyAddBeamCloumnCommand() = default;

void OnlyAddBeamCloumnCommand::Execute()
{
    EditSteps::Run(*elementStore_, *nodeStore_, plane_, &elementSnapshot_, nodeSnapshot_, [this] {
        ElementDB& store = *elementStore_;
        const int t = planeType_;
        if (t == ViewPlaneInclined) {
            const auto& [x1, y1, z1] = first_;
            const auto& [x2, y2, z2] = second_;
            const float tolerance = store.levelTolerance;
            // With a tolerance of 0.01, ends (0,0,0) and (0,3,0) differ by 3 in y and by 0 in x
            // and z, so they make a column.
            if (std::fabs(y1 - y2) < tolerance)
                store.AddBeam(t, x1, y1, z1, x2, y2, z2);
            else if (std::fabs(x1 - x2) < tolerance && std::fabs(z1 - z2) < tolerance)
                store.AddColumn(t, x1, y1, z1, x2, y2, z2);
            else
                store.AddBrace(t, x1, y1, z1, x2, y2, z2);
            return;
        }
        const EditSteps::DrawnMember member = EditSteps::PlaceDrawnLine(t, first_[0], first_[1], second_[0], second_[1],
                                                                        store.levelTolerance, store.plumbTolerance);
        // Must follow PlaceDrawnLine, which may snap second_; ends taken earlier would miss the
        // snapped coordinate.
        const auto p = EditSteps::DrawnLineEnds(t, first_[0], first_[1], second_[0], second_[1], planeCoordinate_);
        switch (member) {
        case EditSteps::DrawnMember::Beam: store.AddBeam(t, p[0], p[1], p[2], p[3], p[4], p[5]); break;
        case EditSteps::DrawnMember::Column: store.AddColumn(t, p[0], p[1], p[2], p[3], p[4], p[5]); break;
        case EditSteps::DrawnMember::Brace: store.AddBrace(t, p[0], p[1], p[2], p[3], p[4], p[5]); break;
        case EditSteps::DrawnMember::None: break;
        }
    });
}

void OnlyAddBeamCloumnCommand::Unexecute()
{
    EditSteps::GiveBack(*elementStore_, *nodeStore_, elementSnapshot_.get(), nodeSnapshot_.get());
}

void OnlyAddBeamCloumnCommand::Release() {}
