#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/DOFCommander.h"

#include <memory>

class Recorder;

// Broker of the "DOF" lines: at least 3 tokens make a SpaceRestraintCommander.
class DOFCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("DOF").minTokens;

    std::unique_ptr<DOFCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
