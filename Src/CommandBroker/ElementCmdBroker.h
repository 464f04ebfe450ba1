#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/ElementCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Element" lines: the type word (token 1) chooses the commander.
class ElementCmdBroker : public CommandBroker {
public:
    std::unique_ptr<ElementCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<ElementCommander>>& Types();
};
