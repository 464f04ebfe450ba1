#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/ConstraintCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Constraint" lines: the type word (token 1) chooses the commander.
class ConstraintCmdBroker : public CommandBroker {
public:
    std::unique_ptr<ConstraintCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The makers of the keyword's type words.
    static const std::vector<Binding<ConstraintCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<ConstraintCommander>>& Types();
};
