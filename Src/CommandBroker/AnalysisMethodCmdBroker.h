#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/AnalysisMethodCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "Analysis" lines: token 1 names the method; for "Dynamic" token 2 names the
// integration scheme.
class AnalysisMethodCmdBroker : public CommandBroker {
public:
    // One method: token 1, the scheme in token 2 (empty for the methods that are not "Dynamic"),
    // the least token count (0: any), the maker of its commander (empty while the method's
    // commander does not exist, so that the line is refused as an unsupported method) and the
    // first piece of the error of a line too short for it.
    struct Method {
        const char* method;
        const char* scheme;
        int tokens;
        MakeFunction<AnalysisMethodCommander> make;
        const char* tooShort;
    };

    std::unique_ptr<AnalysisMethodCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The methods in test order.
    static const std::vector<Method>& Methods();
};
