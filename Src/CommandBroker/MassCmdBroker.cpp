#include "CommandBroker/MassCmdBroker.h"

#include "Commander/LumpMassCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<MassCommander> MassCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    if (n < kMinTokens)
        recorder.Fatal(Recorder::Detail{Commander::CountDetail("Mass " + std::string(kNeeds), Commander::Bound::AtLeast,
                                                               kMinTokens, n)},
                       "Command error! Command: Mass\n", "Exit execute!");
    return std::make_unique<LumpMassCommander>(Command, n);
}
