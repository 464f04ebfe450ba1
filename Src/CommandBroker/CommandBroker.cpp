/*
 * Reads tokens without running past the line and reports the two input errors the typed keywords
 * share, both through Recorder::Fatal.
 */
#include "CommandBroker/CommandBroker.h"

#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

const std::string& CommandBroker::TokenOrEmpty(const TokenArray& command, int n, int k)
{
    // Static, so the returned reference outlives the call.
    static const std::string none;
    // A token counts when it lies below both limits: with n = 2, k = 2 gives the empty text even
    // if the array holds more.
    return k < n && k < static_cast<int>(command.size()) ? command[k] : none;
}

bool CommandBroker::Matches(const std::string& token, std::string_view word) { return NameText::Same(token, word); }

void CommandBroker::CountFailure(Recorder& recorder, std::string_view keyword, const TokenArray& command, int n,
                                 const Msg::Text& detail)
{
    recorder.Fatal(detail, Msg::kParameterCount, keyword, TokenOrEmpty(command, n, 2));
}

void CommandBroker::Unsupported(Recorder& recorder, std::string_view keyword, TypeKind kind, const TokenArray& command,
                                int n, const Msg::Text& hint)
{
    recorder.Fatal(Msg::kUnsupportedType, keyword, static_cast<int>(kind), TokenOrEmpty(command, n, 1), hint);
}
