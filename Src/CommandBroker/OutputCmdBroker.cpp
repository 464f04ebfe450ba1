#include "CommandBroker/OutputCmdBroker.h"

#include "Commander/OutElemFileCommander.h"
#include "Commander/OutFlagCommander.h"
#include "Commander/OutNodeAbsCommander.h"
#include "Commander/OutNodeFileCommander.h"
#include "Commander/OutNodeFileCommander02.h"
#include "Commander/OutNodeRelCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<OutputCommander>>& OutputCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<OutputCommander>> makers = {
        {"OutFlag", Make<OutputCommander, OutFlagCommander>, "<node interval>"},
        {"NodeAbs", Make<OutputCommander, OutNodeAbsCommander>, "<node>"},
        {"NodeRel", Make<OutputCommander, OutNodeRelCommander>, "<DOF> <node1> <node2>"},
        {"ElementFile", Make<OutputCommander, OutElemFileCommander>, "<file> <element>"},
        {"NodeFile", Make<OutputCommander, OutNodeFileCommander>, "<file> <node>"},
        {"NodeDofFile", Make<OutputCommander, OutNodeFileCommander02>, "<file> <node> <DOF>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<OutputCommander>>& OutputCmdBroker::Types()
{
    static const std::vector<Type<OutputCommander>> types = Bind<OutputCommander>("Output", Makers());
    return types;
}

std::unique_ptr<OutputCommander> OutputCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<OutputCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { recorder.Fatal(Msg::kOutputTypeUnknown, TokenOrEmpty(Command, n, 1), hint); },
        [&](const Msg::Text& detail) {
            recorder.Fatal(detail, Msg::kOutputCountRefused, TokenOrEmpty(Command, n, 1));
        });
}
