#include "CommandBroker/MaterialCmdBroker.h"

#include "Commander/Bilinear02Commander.h"
#include "Commander/Bilinear03Commander.h"
#include "Commander/BilinearCommander.h"
#include "Commander/BilinearElasticCommander.h"
#include "Commander/ElasticCommander.h"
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
        {"Hardening", nullptr},  // HardeningCommander
        {"Degrading", nullptr},  // DegradingCommander
        {"BilinearElastic", Make<MaterialCommander, BilinearElasticCommander>},
        {"Bilinear02", Make<MaterialCommander, Bilinear02Commander>},
        {"Fracture", nullptr},  // FractureCommander
        {"Concrete", nullptr},  // ConcreteCommander
        {"OpenSeesMaterial", nullptr},  // OpenSeesMaterialCommander
        {"TensionOnlyBilinear", Make<MaterialCommander, TensionOnlyBilinearCommander>},
        {"Parallel", Make<MaterialCommander, ParallelMaterialCommander>},
        {"Buckle", nullptr},  // BuckleCommander
        {"Bilinear03", Make<MaterialCommander, Bilinear03Commander>},
        {"Fracture02", nullptr},  // Fracture02Commander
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
    return CreateTyped<MaterialCommander>(Types(), Command, n,
                       [&] { recorder.Fatal("Command error! Command: Material\n", "Unsupported material type: ", TokenOrEmpty(Command, n, 1), "\nExit execute!"); },
                       [&] { recorder.Fatal("Command error! Command: Material ", TokenOrEmpty(Command, n, 2), "\nThe number of parameters is wrong!", "\nExit execute!"); });
}
