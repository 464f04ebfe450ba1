#include "CommandBroker/OutputCmdBroker.h"

#include "Commander/OutElemFileCommander.h"
#include "Commander/OutFlagCommander.h"
#include "Commander/OutNodeAbsCommander.h"
#include "Commander/OutNodeFileCommander.h"
#include "Commander/OutNodeFileCommander02.h"
#include "Commander/OutNodeRelCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Type<OutputCommander>>& OutputCmdBroker::Types()
{
    // A type whose commander does not exist yet has no maker (its lines are refused as an
    // unsupported type); giving it one is all a new type needs here.
    static const std::vector<Type<OutputCommander>> types = {
        {"OutFlag", 3, Count::AtLeast, Make<OutputCommander, OutFlagCommander>},
        {"NodeAbs", 3, Count::AtLeast, Make<OutputCommander, OutNodeAbsCommander>},
        {"NodeRel", 5, Count::AtLeast, Make<OutputCommander, OutNodeRelCommander>},
        {"ElementFile", 4, Count::AtLeast, Make<OutputCommander, OutElemFileCommander>},
        {"NodeFile", 4, Count::AtLeast, Make<OutputCommander, OutNodeFileCommander>},
        {"NodeDofFile", 5, Count::AtLeast, Make<OutputCommander, OutNodeFileCommander02>},
    };
    return types;
}

std::unique_ptr<OutputCommander> OutputCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<OutputCommander>(Types(), Command, n,
                       [&] { recorder.Fatal("Command error! Command: Output ", TokenOrEmpty(Command, n, 1), "\n", "Exit execute!"); });
}
