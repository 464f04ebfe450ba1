#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/SpringCommander.h"

#include <memory>

class Recorder;

// Broker of the "Spring" lines: at least 8 tokens make a LinearSpringCommander.
class SpringCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("Spring").minTokens;

    std::unique_ptr<SpringCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
