/*
 * Turns a Material line into the commander of its type word. As with other typed keywords, Makers
 * supplies the constructors, Types joins them to the grammar's rows, and Create searches the
 * result. OpenSeesMaterial lines pass an extra test first, because their token count depends on
 * the law they name and the table holds one count per type.
 */
#include "CommandBroker/MaterialCmdBroker.h"

#include "Commander/Bilinear02Commander.h"
#include "Commander/Bilinear03Commander.h"
#include "Commander/BilinearCommander.h"
#include "Commander/BilinearElasticCommander.h"
#include "Commander/BuckleCommander.h"
#include "Commander/ConcreteCommander.h"
#include "Commander/DegradingCommander.h"
#include "Commander/ElasticCommander.h"
#include "Commander/Fracture02Commander.h"
#include "Commander/FractureCommander.h"
#include "Commander/HardeningCommander.h"
#include "Commander/OpenSeesMaterialCommander.h"
#include "Commander/ParallelMaterialCommander.h"
#include "Commander/TensionOnlyBilinearCommander.h"
#include "Recorder/Recorder.h"

// Bind copies these makers into the grammar's rows by exact word, so an entry whose word has no
// row is ignored, and of two entries with the same word the later one wins. Each "<...>" text
// starts after the type word. For OpenSeesMaterial it begins with the law, which puts the
// material's name at token 3 instead of token 2.
const std::vector<CommandBroker::Binding<MaterialCommander>>& MaterialCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<MaterialCommander>> makers = {
        {"Elastic", Make<MaterialCommander, ElasticCommander>, "<name> <E>"},
        {"Bilinear", Make<MaterialCommander, BilinearCommander>, "<name> <Ei> <SHR> <fyt>"},
        {"Hardening", Make<MaterialCommander, HardeningCommander>, "<name> <Ei> <fyt> <fyc> <Hi1+> <Hi2+>"},
        {"Degrading", Make<MaterialCommander, DegradingCommander>,
         "<name> <Ei> <fyt> <fyc> <SHR+> <SHR-> <Fstiff1> <Fstrength1> <Fpinch1>"},
        {"BilinearElastic", Make<MaterialCommander, BilinearElasticCommander>, "<name> <Ei+> <SHR+> <fyt>"},
        {"Bilinear02", Make<MaterialCommander, Bilinear02Commander>, "<name> <Ei> <SHR> <fyt>"},
        {"Fracture", Make<MaterialCommander, FractureCommander>,
         "<name> <Ei> <fy> <nu> <UFac> <B1> <B2> <C1> <C2> <D1> <D2> <E1> <E2>"},
        {"Concrete", Make<MaterialCommander, ConcreteCommander>, "<name> <Ec> <fc> <ec> <ecu>"},
        {"OpenSeesMaterial", Make<MaterialCommander, OpenSeesMaterialCommander>, "<law> <name>"},
        {"TensionOnlyBilinear", Make<MaterialCommander, TensionOnlyBilinearCommander>, "<name> <Ei> <SHR> <fy>"},
        {"Parallel", Make<MaterialCommander, ParallelMaterialCommander>, "<name> <member>"},
        {"Buckle", Make<MaterialCommander, BuckleCommander>,
         "<name> <Einit> <PCR> <fy> <SHR> <U34> <U45> <P45> <E5> <U6> <P6> <U7> <P7> <U8> <P8> <E8> <PCRF> <GF>"},
        {"Bilinear03", Make<MaterialCommander, Bilinear03Commander>, "<name> <Ei> <SHR> <fyt>"},
        {"Fracture02", Make<MaterialCommander, Fracture02Commander>,
         "<name> <Ei> <fy> <nu> <UFac> <B1> <B2> <C1> <C2> <D1> <D2> <E1> <E2>"},
    };
    return makers;
}

const std::vector<CommandBroker::Type<MaterialCommander>>& MaterialCmdBroker::Types()
{
    // Makers() runs inside this initialiser, so the bindings exist before the rows are joined to
    // them, whichever function is called first.
    static const std::vector<Type<MaterialCommander>> types = Bind<MaterialCommander>("Material", Makers());
    return types;
}

// The OpenSeesMaterial test has to come before CreateTyped, whose count failure reports token 2 as
// the name. On "Material OpenSeesMaterial <law> <name>" token 2 is the law, so the early failure
// passes token 3 instead. When the line ends before its name, TokenOrEmpty supplies an empty text
// there.
std::unique_ptr<MaterialCommander> MaterialCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    // An adapted law's line has no fixed count: it needs its law word, its name and the law's
    // parameters (the name is token 3).
    if (Matches(TokenOrEmpty(Command, n, 1), "OpenSeesMaterial") && !OpenSeesMaterialCommander::CountFits(Command, n))
        recorder.Fatal(OpenSeesMaterialCommander::CountRefusal(Command, n), Msg::kParameterCount,
                       Format::KeywordNamed("Material").word, TokenOrEmpty(Command, n, 3));
    // An OpenSeesMaterial line that passed the test above still goes through the table's own count
    // rule here, so the grammar's count for that row must not refuse what the law accepts.
    return CreateTyped<MaterialCommander>(
        Types(), Command, n,
        [&](const Msg::Text& hint) { Unsupported(recorder, "Material", kMaterialType, Command, n, hint); },
        [&](const Msg::Text& detail) { CountFailure(recorder, "Material", Command, n, detail); });
}
