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

    // The makers of the keyword's type words.
    static const std::vector<Binding<LoadPatternCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<LoadPatternCommander>>& Types();
};
