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

    // The makers of the keyword's type words.
    static const std::vector<Binding<InteractionSurfaceCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<InteractionSurfaceCommander>>& Types();
};
