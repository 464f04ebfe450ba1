#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/ElemLoadCaseCommander.h"

#include <memory>
#include <string_view>

class Recorder;

// Broker of the "ElemLoadCase" lines: at least 4 tokens make a SpaceELCaseCommander.
class ElemLoadCaseCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("ElemLoadCase").minTokens;
    // The tokens a line needs after the keyword (the count failure names the missing ones).
    static constexpr std::string_view kNeeds = "<case> <element load> <factor>";

    std::unique_ptr<ElemLoadCaseCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
