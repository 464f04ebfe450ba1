/*
 * Turns a DOF line straight into its one commander, with no type word to test.
 */
#include "CommandBroker/DOFCmdBroker.h"

#include "Commander/SpaceRestraintCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<DOFCommander> DOFCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    // The keyword counts as a token: "DOF 5" has n = 2 and is refused.
    if (n < kMinTokens)
        recorder.Fatal(Commander::CountDetail("DOF " + std::string(kNeeds), Commander::Bound::AtLeast, kMinTokens, n),
                       Msg::kLineTooShort, Format::KeywordNamed("DOF").word);
    return std::make_unique<SpaceRestraintCommander>(Command, n);
}
