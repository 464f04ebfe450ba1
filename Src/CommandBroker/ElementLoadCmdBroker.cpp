#include "CommandBroker/ElementLoadCmdBroker.h"

#include "Commander/FEFCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<ElementLoadCommander>>& ElementLoadCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<ElementLoadCommander>> makers = {
        {"FEF", Make<ElementLoadCommander, FEFCommander>, "<name> <direction> <FxI>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<ElementLoadCommander>>& ElementLoadCmdBroker::Types()
{
    static const std::vector<Type<ElementLoadCommander>> types = Bind<ElementLoadCommander>("ElementLoad", Makers());
    return types;
}

std::unique_ptr<ElementLoadCommander> ElementLoadCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<ElementLoadCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "ElementLoad", kLoadType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "ElementLoad", Command, n, detail); });
}
