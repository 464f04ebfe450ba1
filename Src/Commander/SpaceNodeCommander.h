#pragma once

#include "Commander/NodeCommander.h"

// "Node <name> [X [Y [Z]]]": creates the node, or replaces the node of the same name.
class SpaceNodeCommander : public NodeCommander {
public:
    using NodeCommander::NodeCommander;
    void Execute(SpaceModel& theModel) override;
};
