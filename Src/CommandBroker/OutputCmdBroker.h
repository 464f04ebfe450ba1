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

    // The makers of the keyword's type words.
    static const std::vector<Binding<OutputCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<OutputCommander>>& Types();
};
