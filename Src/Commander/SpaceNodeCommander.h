#pragma once

#include "Commander/NodeCommander.h"

// "Node <name> [X [Y [Z]]]": creates the node, or replaces the node of the same name after the
// warning of a redefined object, without a key wait (on standard output and in the echo):
// "\n Warning: Node TIP is redefined!\n          The previous node TIP would be replaced!\n".
class SpaceNodeCommander : public NodeCommander {
public:
    using NodeCommander::NodeCommander;
    void Execute(SpaceModel& theModel) override;
};
