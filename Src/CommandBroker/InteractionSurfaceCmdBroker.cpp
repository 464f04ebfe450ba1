#include "CommandBroker/InteractionSurfaceCmdBroker.h"

#include "Commander/ConcreteYieldSurfaceCommander.h"
#include "Commander/SteelYieldSurfaceCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<InteractionSurfaceCommander>>& InteractionSurfaceCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<InteractionSurfaceCommander>> makers = {
        {"Steel", Make<InteractionSurfaceCommander, SteelYieldSurfaceCommander>, "<name> <MA> <PA> <MB> <PB>"},
        {"RC", Make<InteractionSurfaceCommander, ConcreteYieldSurfaceCommander>, "<name> <MA> <PA> <MB> <PB>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<InteractionSurfaceCommander>>& InteractionSurfaceCmdBroker::Types()
{
    static const std::vector<Type<InteractionSurfaceCommander>> types =
        Bind<InteractionSurfaceCommander>("InteractionSurface", Makers());
    return types;
}

std::unique_ptr<InteractionSurfaceCommander> InteractionSurfaceCmdBroker::Create(TokenArray& Command, int n,
                                                                                 Recorder& recorder) const
{
    return CreateTyped<InteractionSurfaceCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "InteractionSurface", kSurfaceType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "InteractionSurface", Command, n, detail); });
}
