#include "CommandBroker/MaterialCmdBroker.h"

#include "Commander/Bilinear02Commander.h"
#include "Commander/Bilinear03Commander.h"
#include "Commander/BilinearCommander.h"
#include "Commander/BilinearElasticCommander.h"
#include "Commander/ElasticCommander.h"
#include "Commander/ParallelMaterialCommander.h"
#include "Commander/TensionOnlyBilinearCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Type<MaterialCommander>>& MaterialCmdBroker::Types()
{
    // A type whose commander does not exist yet has no maker (its lines are refused as an
    // unsupported type); giving it one is all a new type needs here.
    static const std::vector<Type<MaterialCommander>> types = {
        {"Elastic", 4, Count::AtLeast, Make<MaterialCommander, ElasticCommander>},
        {"Bilinear", 6, Count::AtLeast, Make<MaterialCommander, BilinearCommander>},
        {"Hardening", 8, Count::AtLeast, nullptr},  // HardeningCommander
        {"Degrading", 11, Count::AtLeast, nullptr},  // DegradingCommander
        {"BilinearElastic", 6, Count::AtLeast, Make<MaterialCommander, BilinearElasticCommander>},
        {"Bilinear02", 6, Count::AtLeast, Make<MaterialCommander, Bilinear02Commander>},
        {"Fracture", 15, Count::AtLeastOrFail, nullptr},  // FractureCommander
        {"Concrete", 7, Count::AtLeast, nullptr},  // ConcreteCommander
        {"OpenSeesMaterial", 0, Count::AtLeast, nullptr},  // OpenSeesMaterialCommander
        {"TensionOnlyBilinear", 6, Count::AtLeast, Make<MaterialCommander, TensionOnlyBilinearCommander>},
        {"Parallel", 4, Count::AtLeast, Make<MaterialCommander, ParallelMaterialCommander>},
        {"Buckle", 20, Count::AtLeast, nullptr},  // BuckleCommander
        {"Bilinear03", 6, Count::AtLeast, Make<MaterialCommander, Bilinear03Commander>},
        {"Fracture02", 15, Count::AtLeastOrFail, nullptr},  // Fracture02Commander
    };
    return types;
}

std::unique_ptr<MaterialCommander> MaterialCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<MaterialCommander>(Types(), Command, n,
                       [&] { recorder.Fatal("Command error! Command: Material\n", "Unsupported material type: ", TokenOrEmpty(Command, n, 1), "\nExit execute!"); },
                       [&] { recorder.Fatal("Command error! Command: Material ", TokenOrEmpty(Command, n, 2), "\nThe number of parameters is wrong!", "\nExit execute!"); });
}
