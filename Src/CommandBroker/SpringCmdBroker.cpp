/*
 * Makes the commander of a Spring line that has its node and six stiffness tokens; a line of 7
 * tokens, for example, is refused as too short.
 */
#include "CommandBroker/SpringCmdBroker.h"

#include "Commander/LinearSpringCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<SpringCommander> SpringCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    if (n < kMinTokens)
        recorder.Fatal(
            Commander::CountDetail("Spring " + std::string(kNeeds), Commander::Bound::AtLeast, kMinTokens, n),
            Msg::kLineTooShort, Format::KeywordNamed("Spring").word);
    return std::make_unique<LinearSpringCommander>(Command, n);
}
