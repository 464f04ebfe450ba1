#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/InteractionSurfaceCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "InteractionSurface" lines: the type word (token 1) chooses the commander.
class InteractionSurfaceCmdBroker : public CommandBroker {
public:
    std::unique_ptr<InteractionSurfaceCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<InteractionSurfaceCommander>>& Types();
};
