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

    // The makers of the keyword's type words.
    static const std::vector<Binding<MaterialCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<MaterialCommander>>& Types();
};
