#include "CommandBroker/LoadPatternCmdBroker.h"

#include "Commander/GroundAccelCommander.h"
#include "Commander/NodalLoadCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<LoadPatternCommander>>& LoadPatternCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<LoadPatternCommander>> makers = {
        {"NodalLoad", Make<LoadPatternCommander, NodalLoadCommander>, "<pattern> <node> <FX>"},
        {"GroundAccel", Make<LoadPatternCommander, GroundAccelCommander>, "<pattern> <record file>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<LoadPatternCommander>>& LoadPatternCmdBroker::Types()
{
    static const std::vector<Type<LoadPatternCommander>> types = Bind<LoadPatternCommander>("LoadPattern", Makers());
    return types;
}

std::unique_ptr<LoadPatternCommander> LoadPatternCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<LoadPatternCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "LoadPattern", kLoadPatternType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "LoadPattern", Command, n, detail); });
}
