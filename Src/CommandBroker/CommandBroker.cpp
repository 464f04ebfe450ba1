#include "CommandBroker/CommandBroker.h"

#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

const std::string& CommandBroker::TokenOrEmpty(const TokenArray& command, int n, int k)
{
    static const std::string none;
    return k < n && k < static_cast<int>(command.size()) ? command[k] : none;
}

bool CommandBroker::Matches(const std::string& token, std::string_view word) { return NameText::Same(token, word); }

void CommandBroker::CountFailure(Recorder& recorder, std::string_view keyword, const TokenArray& command, int n,
                                 std::string_view detail)
{
    const std::string first = "Command error! Command: " + std::string(keyword) + " ";
    recorder.Fatal(Recorder::Detail{detail}, first, TokenOrEmpty(command, n, 2), "\nThe number of parameters is wrong!",
                   "\nExit execute!");
}
