#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/FiberCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Fiber" lines: the type word (token 1) chooses the commander.
class FiberCmdBroker : public CommandBroker {
public:
    std::unique_ptr<FiberCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The makers of the keyword's type words.
    static const std::vector<Binding<FiberCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<FiberCommander>>& Types();
};
