#include "CommandBroker/ElementCmdBroker.h"

#include "Commander/TrussCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Type<ElementCommander>>& ElementCmdBroker::Types()
{
    // A type whose commander does not exist yet has no maker (its lines are refused as an
    // unsupported type); giving it one is all a new type needs here.
    static const std::vector<Type<ElementCommander>> types = {
        {"Truss", 7, Count::AtLeast, Make<ElementCommander, TrussCommander>},
        {"BeamColumn", 6, Count::AtLeast, nullptr},  // BeamColumnCommander
        {"Panel", 9, Count::AtLeast, nullptr},  // PanelCommander
        {"Damper", 8, Count::AtLeast, nullptr},  // DamperCommander
        {"Joint", 8, Count::AtLeast, nullptr},  // JointCommander
        {"SpecimenBC", 6, Count::AtLeast, nullptr},  // SpecimenBCCommander
        {"ThreeDRotationalJoint", 12, Count::AtLeast, nullptr},  // ThreeDRotationalJointCommander
        {"SixDJoint", 17, Count::AtLeast, nullptr},  // SixDJointCommander
        {"Gap", 8, Count::AtLeast, nullptr},  // GapCommander
        {"FiberBeamColumn", 10, Count::AtLeast, nullptr},  // FiberBeamColumnCommander
        {"BeamColumn02", 6, Count::AtLeast, nullptr},  // BeamColumn02Commander
        {"FiberBeamColumn02", 10, Count::AtLeast, nullptr},  // FiberBeamColumn02Commander
        {"PseudoExpert", 8, Count::AtLeast, nullptr},  // PseudoExpertCommander
        {"BilinearDamper", 10, Count::AtLeast, nullptr},  // BDHCommander
    };
    return types;
}

std::unique_ptr<ElementCommander> ElementCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<ElementCommander>(Types(), Command, n,
                       [&] { recorder.Fatal("Command error! Command: Element\n", "Unsupported element type: ", TokenOrEmpty(Command, n, 1), "\nExit execute!"); });
}
