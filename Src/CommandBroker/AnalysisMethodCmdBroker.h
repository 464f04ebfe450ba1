#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/AnalysisMethodCommander.h"

#include <memory>
#include <string>
#include <vector>

class Recorder;

// Broker of the "Analysis" lines: token 1 names the method; for "Dynamic" token 2 names the
// integration scheme.
class AnalysisMethodCmdBroker : public CommandBroker {
public:
    // The command a line too short for its method names (Msg::kLackOfParameter), in its order.
    enum ShortLine : int {
        kAnalysisLine,
        kModeShapeLine,
        kNewmarkLine,
        kPseudoDynamic01Line,
        kPseudoPseudoDynamicLine,
        kOSLine,
        kPseudoDynamic02Line
    };
    // The maker a broker gives one method (token 1 and, for "Dynamic", the scheme in token 2), the
    // command the failure of a line too short for the method names, and the tokens such a line
    // needs after the method words (one "<...>" each; the failure names the missing ones); the
    // maker is empty while the method's commander does not exist, so that the line is refused as
    // an unsupported method.
    struct MethodBinding {
        std::string_view method;
        std::string_view scheme;
        MakeFunction<AnalysisMethodCommander> make;
        ShortLine tooShort;
        std::string_view needs;
    };

    // One method of the grammar in test order with its binding: the least token count (0: any).
    struct Method {
        std::string_view method;
        std::string_view scheme;
        int tokens;
        MakeFunction<AnalysisMethodCommander> make;
        ShortLine tooShort;
        std::string_view needs;
    };

    std::unique_ptr<AnalysisMethodCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The makers and failure texts of the methods.
    static const std::vector<MethodBinding>& Makers();

    // The grammar's methods in test order, bound to their makers.
    static const std::vector<Method>& Methods();

    // The hint after the unsupported-method message, by the nearness of a misspelt keyword
    // (Format::NearestWord): "\nDid you mean LoadControl?" for a method word that is none of the
    // engine's, "\nDid you mean Dynamic Newmark?" for a "Dynamic" line whose scheme is none of its;
    // nothing when nothing is near or the words name a method the engine does not build yet.
    static Msg::Text MethodHint(const TokenArray& Command, int n);
};
