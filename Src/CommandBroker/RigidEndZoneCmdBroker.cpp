/*
 * Turns a RigidEndZone line into its commander once the token count, keyword included, reaches the
 * grammar's minimum; the values stay unread here, so a short line is the one failure reported.
 */
#include "CommandBroker/RigidEndZoneCmdBroker.h"

#include "Commander/SpaceREZCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<RigidEndZoneCommander> RigidEndZoneCmdBroker::Create(TokenArray& Command, int n,
                                                                     Recorder& recorder) const
{
    if (n < kMinTokens)
        recorder.Fatal(
            Commander::CountDetail("RigidEndZone " + std::string(kNeeds), Commander::Bound::AtLeast, kMinTokens, n),
            Msg::kLineTooShort, Format::KeywordNamed("RigidEndZone").word);
    return std::make_unique<SpaceREZCommander>(Command, n);
}
