#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/MassCommander.h"

#include <memory>
#include <string_view>

class Recorder;

// Broker of the "Mass" lines: at least 2 tokens make a LumpMassCommander.
// The line must name its node (token 1); the masses are optional.
class MassCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("Mass").minTokens;
    // The tokens a line needs after the keyword (the count failure names the missing ones).
    static constexpr std::string_view kNeeds = "<node>";

    std::unique_ptr<MassCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
