#include "CommandBroker/FiberCmdBroker.h"

#include "Commander/UniaxialFiberCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<FiberCommander>>& FiberCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<FiberCommander>> makers = {
        {"UniaxialFiber", Make<FiberCommander, UniaxialFiberCommander>, "<name> <y> <z> <area> <material>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<FiberCommander>>& FiberCmdBroker::Types()
{
    static const std::vector<Type<FiberCommander>> types = Bind<FiberCommander>("Fiber", Makers());
    return types;
}

std::unique_ptr<FiberCommander> FiberCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<FiberCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "Fiber", kFiberType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "Fiber", Command, n, detail); });
}
