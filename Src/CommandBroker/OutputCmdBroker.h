#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/OutputCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Output" lines: the type word (token 1) chooses the commander.
class OutputCmdBroker : public CommandBroker {
public:
    std::unique_ptr<OutputCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<OutputCommander>>& Types();
};
