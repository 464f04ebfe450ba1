#include "CommandBroker/InteractionSurfaceCmdBroker.h"

#include "Commander/SteelYieldSurfaceCommander.h"
#include "Commander/ConcreteYieldSurfaceCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Type<InteractionSurfaceCommander>>& InteractionSurfaceCmdBroker::Types()
{
    // A type whose commander does not exist yet has no maker (its lines are refused as an
    // unsupported type); giving it one is all a new type needs here.
    static const std::vector<Type<InteractionSurfaceCommander>> types = {
        {"Steel", 7, Count::AtLeast, Make<InteractionSurfaceCommander, SteelYieldSurfaceCommander>},
        {"RC", 7, Count::AtLeast, Make<InteractionSurfaceCommander, ConcreteYieldSurfaceCommander>},
    };
    return types;
}

std::unique_ptr<InteractionSurfaceCommander> InteractionSurfaceCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<InteractionSurfaceCommander>(Types(), Command, n,
                       [&] { recorder.Fatal("Command error! Command: InteractionSurface\n", "Unsupported type: ", TokenOrEmpty(Command, n, 1), "\nExit execute!"); });
}
