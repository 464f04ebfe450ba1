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

    // The types in test order.
    static const std::vector<Type<SectionCommander>>& Types();
};
