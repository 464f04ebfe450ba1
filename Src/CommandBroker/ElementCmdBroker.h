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

    // The makers of the keyword's type words.
    static const std::vector<Binding<ElementCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<ElementCommander>>& Types();
};
