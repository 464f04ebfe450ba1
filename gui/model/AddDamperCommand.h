#pragma once

#include "DrawnLineCommand.h"

// Adds one damper (kind 5) drawn in the plane view as a beam, a column or a brace by the way
// the points line up (see DrawnLineCommand).
class AddDamperCommand : public DrawnLineCommand {
public:
    AddDamperCommand(int planeType, float u1, float w1, float u2, float w2, float c);
};
