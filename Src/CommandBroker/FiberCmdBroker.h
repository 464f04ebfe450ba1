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

    // The types in test order.
    static const std::vector<Type<FiberCommander>>& Types();
};
