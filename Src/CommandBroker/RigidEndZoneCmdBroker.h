#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/RigidEndZoneCommander.h"

#include <memory>

class Recorder;

// Broker of the "RigidEndZone" lines: at least 3 tokens make a SpaceREZCommander.
class RigidEndZoneCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("RigidEndZone").minTokens;

    std::unique_ptr<RigidEndZoneCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
