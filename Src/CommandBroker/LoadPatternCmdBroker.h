#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/LoadPatternCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "LoadPattern" lines: the type word (token 1) chooses the commander.
class LoadPatternCmdBroker : public CommandBroker {
public:
    std::unique_ptr<LoadPatternCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<LoadPatternCommander>>& Types();
};
