#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/NodeCommander.h"

#include <memory>

class Recorder;

// Broker of the "Node" lines: at least 3 tokens make a SpaceNodeCommander.
class NodeCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("Node").minTokens;

    std::unique_ptr<NodeCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
