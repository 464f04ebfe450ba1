#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/ElementLoadCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "ElementLoad" lines: the type word (token 1) chooses the commander.
class ElementLoadCmdBroker : public CommandBroker {
public:
    std::unique_ptr<ElementLoadCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<ElementLoadCommander>>& Types();
};
