#include "CommandBroker/SpringCmdBroker.h"

#include "Commander/LinearSpringCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<SpringCommander> SpringCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    if (n < kMinTokens)
        recorder.Fatal(Recorder::Detail{Commander::CountDetail("Spring " + std::string(kNeeds),
                                                               Commander::Bound::AtLeast, kMinTokens, n)},
                       "Command error! Command: Spring\n", "Exit execute!");
    return std::make_unique<LinearSpringCommander>(Command, n);
}
