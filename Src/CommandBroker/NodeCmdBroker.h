#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/NodeCommander.h"

#include <memory>
#include <string_view>

class Recorder;

// Broker of the "Node" lines: at least 3 tokens make a SpaceNodeCommander.
class NodeCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("Node").minTokens;
    // The tokens a line needs after the keyword (the count failure names the missing ones).
    static constexpr std::string_view kNeeds = "<name> <X>";

    std::unique_ptr<NodeCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
