#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/MaterialCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Material" lines: the type word (token 1) chooses the commander.
class MaterialCmdBroker : public CommandBroker {
public:
    std::unique_ptr<MaterialCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<MaterialCommander>>& Types();
};
