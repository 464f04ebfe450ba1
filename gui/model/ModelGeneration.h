#pragma once

#include <vector>

// Builds a whole frame of beam-columns in one step, into the element and node stores:
//  - QuickInitializeModel: on the grid (X and Z plan lines, Y story levels): a column on every
//    plan intersection in every story, beams along X and along Z on every level above the base,
//    the first section of the section store (if any) on every line element, and the base nodes
//    restrained in all six DOFs. nX * nZ * (nY - 1) columns and
//    (nY - 1) * ((nX - 1) * nZ + nX * (nZ - 1)) beams.
//  - BuildModelFromSegments: the columns and beams the school-building generator worked out, as
//    segments of six numbers (x1, y1, z1, x2, y2, z2); ends closer than 0.01 share a node.
// Generation is not an edit: nothing of it enters the undo history, and the node store forgets
// the nodes it made as changes, so no later command's snapshot claims them. The view plane of the
// stores is left at the base level (Z-X plane at Y grid line 1).
class ModelGeneration {
public:
    using Segment = std::vector<float>;

    // Quick generation is offered only for a grid and an empty node store.
    static bool CanQuickInitializeModel();
    // "Quickly Initialize Model?" with the caption "Please note"; true on OK.
    static bool ConfirmQuickInitializeModel();
    // The frame on the grid; a grid with fewer than two levels or no plan line builds nothing. A
    // grid value given twice on an axis counts once.
    static void QuickInitializeModel();
    // Columns from the first list, beams from the second; segments that do not hold six values
    // are passed over, and so is a segment whose two ends fall on one node. The third list is
    // not used. New nodes are numbered after the node store's count, which then counts them.
    static void BuildModelFromSegments(const std::vector<Segment>& columns, const std::vector<Segment>& beams,
                                       const std::vector<Segment>& others);
};
