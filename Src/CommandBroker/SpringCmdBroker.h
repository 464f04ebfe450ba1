#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/SpringCommander.h"

#include <memory>
#include <string_view>

class Recorder;

// Broker of the "Spring" lines: at least 8 tokens make a LinearSpringCommander.
class SpringCmdBroker : public CommandBroker {
public:
    static constexpr int kMinTokens = Format::KeywordNamed("Spring").minTokens;
    // The tokens a line needs after the keyword (the count failure names the missing ones).
    static constexpr std::string_view kNeeds = "<node> <KUX> <KUY> <KUZ> <KRX> <KRY> <KRZ>";

    std::unique_ptr<SpringCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;
};
