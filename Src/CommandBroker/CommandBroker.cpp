#include "CommandBroker/CommandBroker.h"

#include "Utility/NameText.h"

const std::string& CommandBroker::TokenOrEmpty(const TokenArray& command, int n, int k)
{
    static const std::string none;
    return k < n && k < static_cast<int>(command.size()) ? command[k] : none;
}

bool CommandBroker::Matches(const std::string& token, std::string_view word) { return NameText::Same(token, word); }
