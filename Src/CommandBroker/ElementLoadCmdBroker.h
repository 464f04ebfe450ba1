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

    // The makers of the keyword's type words.
    static const std::vector<Binding<ElementLoadCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<ElementLoadCommander>>& Types();
};
