#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/ElemLoadCaseCommander.h"

#include <memory>

class Recorder;

// Broker of the "ElemLoadCase" lines: at least 4 tokens make a SpaceELCaseCommander.
class ElemLoadCaseCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("ElemLoadCase").minTokens;

    std::unique_ptr<ElemLoadCaseCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
