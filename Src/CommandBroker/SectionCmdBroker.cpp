#include "CommandBroker/SectionCmdBroker.h"

#include "Commander/BCSection02Commander.h"
#include "Commander/BCSection03Commander.h"
#include "Commander/BCSectionCommander.h"
#include "Commander/FiberSectionCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<SectionCommander>>& SectionCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<SectionCommander>> makers = {
        {"BCSection", Make<SectionCommander, BCSectionCommander>,
         "<name> <material> <surface> <A> <Iz> <Iy> <J> <Sz> <Sy> <Avy> <Avz>"},
        {"BCSection02", Make<SectionCommander, BCSection02Commander>,
         "<name> <mat1> <mat2> <mat3> <mat4> <mat5> <surface> <A> <Iz> <Iy> <J> <Sz> <Sy> <Avy> <Avz>"},
        {"FiberSection", Make<SectionCommander, FiberSectionCommander>, "<name> <count> <first fibre> <last fibre>"},
        {"BCSection03", Make<SectionCommander, BCSection03Commander>,
         "<name> <mat1> <mat2> <mat3> <mat4> <mat5> <mat6> <mat7> <mat8> <mat9> <surface> <A> <Iz> <Iy> <J> <Sz> <Sy> <Avy> <Avz>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<SectionCommander>>& SectionCmdBroker::Types()
{
    static const std::vector<Type<SectionCommander>> types = Bind<SectionCommander>("Section", Makers());
    return types;
}

std::unique_ptr<SectionCommander> SectionCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<SectionCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "Section", kSectionType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "Section", Command, n, detail); });
}
