#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/DOFCommander.h"

#include <memory>
#include <string_view>

class Recorder;

// Broker of the "DOF" lines: at least 3 tokens make a SpaceRestraintCommander.
class DOFCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("DOF").minTokens;
    // The tokens a line needs after the keyword (the count failure names the missing ones).
    static constexpr std::string_view kNeeds = "<node> <UX>";

    std::unique_ptr<DOFCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
