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

const std::vector<CommandBroker::Binding<MaterialCommander>>& MaterialCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<MaterialCommander>> makers = {
        {"Elastic", Make<MaterialCommander, ElasticCommander>},
        {"Bilinear", Make<MaterialCommander, BilinearCommander>},
        {"Hardening", Make<MaterialCommander, HardeningCommander>},
        {"Degrading", Make<MaterialCommander, DegradingCommander>},
        {"BilinearElastic", Make<MaterialCommander, BilinearElasticCommander>},
        {"Bilinear02", Make<MaterialCommander, Bilinear02Commander>},
        {"Fracture", Make<MaterialCommander, FractureCommander>},
        {"Concrete", Make<MaterialCommander, ConcreteCommander>},
        {"OpenSeesMaterial", Make<MaterialCommander, OpenSeesMaterialCommander>},
        {"TensionOnlyBilinear", Make<MaterialCommander, TensionOnlyBilinearCommander>},
        {"Parallel", Make<MaterialCommander, ParallelMaterialCommander>},
        {"Buckle", Make<MaterialCommander, BuckleCommander>},
        {"Bilinear03", Make<MaterialCommander, Bilinear03Commander>},
        {"Fracture02", Make<MaterialCommander, Fracture02Commander>},
    };
    return makers;
}

const std::vector<CommandBroker::Type<MaterialCommander>>& MaterialCmdBroker::Types()
{
    static const std::vector<Type<MaterialCommander>> types = Bind<MaterialCommander>("Material", Makers());
    return types;
}

std::unique_ptr<MaterialCommander> MaterialCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    // An adapted law's line has no fixed count: it needs its law word, its name and the law's
    // parameters (the name is token 3).
    if (Matches(TokenOrEmpty(Command, n, 1), "OpenSeesMaterial") && !OpenSeesMaterialCommander::CountFits(Command, n))
        recorder.Fatal("Command error! Command: Material ", TokenOrEmpty(Command, n, 3),
                       "\nThe number of parameters is wrong!", "\nExit execute!");
    return CreateTyped<MaterialCommander>(
        Types(), Command, n,
        [&] {
            recorder.Fatal("Command error! Command: Material\n",
                           "Unsupported material type: ", TokenOrEmpty(Command, n, 1), "\nExit execute!");
        },
        [&] {
            recorder.Fatal("Command error! Command: Material ", TokenOrEmpty(Command, n, 2),
                           "\nThe number of parameters is wrong!", "\nExit execute!");
        });
}
