#include "CommandBroker/ConstraintCmdBroker.h"

#include "Commander/DiaphragmCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<ConstraintCommander>>& ConstraintCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<ConstraintCommander>> makers = {
        {"Diaphragm", Make<ConstraintCommander, DiaphragmCommander>, "<name> <master node> <slave>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<ConstraintCommander>>& ConstraintCmdBroker::Types()
{
    static const std::vector<Type<ConstraintCommander>> types = Bind<ConstraintCommander>("Constraint", Makers());
    return types;
}

std::unique_ptr<ConstraintCommander> ConstraintCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<ConstraintCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "Constraint", kConstraintType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "Constraint", Command, n, detail); });
}
