#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/SectionCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Section" lines: the type word (token 1) chooses the commander.
class SectionCmdBroker : public CommandBroker {
public:
    std::unique_ptr<SectionCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The makers of the keyword's type words.
    static const std::vector<Binding<SectionCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<SectionCommander>>& Types();
};
