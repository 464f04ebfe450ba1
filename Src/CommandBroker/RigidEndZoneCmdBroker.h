#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/RigidEndZoneCommander.h"

#include <memory>
#include <string_view>

class Recorder;

// Broker of the "RigidEndZone" lines: at least 3 tokens make a SpaceREZCommander.
class RigidEndZoneCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("RigidEndZone").minTokens;
    // The tokens a line needs after the keyword (the count failure names the missing ones).
    static constexpr std::string_view kNeeds = "<name> <XI>";

    std::unique_ptr<RigidEndZoneCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
