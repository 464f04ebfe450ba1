#include "CommandBroker/ElementCmdBroker.h"

#include "Commander/BDHCommander.h"
#include "Commander/BeamColumn02Commander.h"
#include "Commander/BeamColumnCommander.h"
#include "Commander/DamperCommander.h"
#include "Commander/FiberBeamColumn02Commander.h"
#include "Commander/FiberBeamColumnCommander.h"
#include "Commander/GapCommander.h"
#include "Commander/HybridBCCommander.h"
#include "Commander/JointCommander.h"
#include "Commander/PanelCommander.h"
#include "Commander/PseudoExpertCommander.h"
#include "Commander/SixDJointCommander.h"
#include "Commander/ThreeDRotationalJointCommander.h"
#include "Commander/TrussCommander.h"
#include "Recorder/Recorder.h"

const std::vector<CommandBroker::Binding<ElementCommander>>& ElementCmdBroker::Makers()
{
    // One binding per type word of the keyword. A type whose commander does not exist yet has no
    // maker (its lines are refused as an unsupported type); giving it one is all a new type needs
    // here.
    static const std::vector<Binding<ElementCommander>> makers = {
        {"Truss", Make<ElementCommander, TrussCommander>},
        {"BeamColumn", Make<ElementCommander, BeamColumnCommander>},
        {"Panel", Make<ElementCommander, PanelCommander>},
        {"Damper", Make<ElementCommander, DamperCommander>},
        {"Joint", Make<ElementCommander, JointCommander>},
        {"SpecimenBC", Make<ElementCommander, HybridBCCommander>},
        {"ThreeDRotationalJoint", Make<ElementCommander, ThreeDRotationalJointCommander>},
        {"SixDJoint", Make<ElementCommander, SixDJointCommander>},
        {"Gap", Make<ElementCommander, GapCommander>},
        {"FiberBeamColumn", Make<ElementCommander, FiberBeamColumnCommander>},
        {"BeamColumn02", Make<ElementCommander, BeamColumn02Commander>},
        {"FiberBeamColumn02", Make<ElementCommander, FiberBeamColumn02Commander>},
        {"PseudoExpert", Make<ElementCommander, PseudoExpertCommander>},
        {"BilinearDamper", Make<ElementCommander, BDHCommander>},
    };
    return makers;
}

const std::vector<CommandBroker::Type<ElementCommander>>& ElementCmdBroker::Types()
{
    static const std::vector<Type<ElementCommander>> types = Bind<ElementCommander>("Element", Makers());
    return types;
}

std::unique_ptr<ElementCommander> ElementCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    return CreateTyped<ElementCommander>(Types(), Command, n, [&] {
        recorder.Fatal("Command error! Command: Element\n", "Unsupported element type: ", TokenOrEmpty(Command, n, 1),
                       "\nExit execute!");
    });
}
