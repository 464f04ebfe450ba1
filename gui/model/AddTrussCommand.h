#pragma once

#include "DrawnLineCommand.h"

// Adds one truss (kind 0) drawn in the plane view as a beam, a column or a brace by the way
// the points line up (see DrawnLineCommand).
class AddTrussCommand : public DrawnLineCommand {
public:
    AddTrussCommand(int planeType, float u1, float w1, float u2, float w2, float c);
};
