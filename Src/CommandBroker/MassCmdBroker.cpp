/*
 * Turns a Mass line straight into its one commander, with no type word to test.
 */
#include "CommandBroker/MassCmdBroker.h"

#include "Commander/LumpMassCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<MassCommander> MassCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    // "Mass" alone has n = 1 and is refused; "Mass 5" passes without any masses.
    if (n < kMinTokens)
        recorder.Fatal(Commander::CountDetail("Mass " + std::string(kNeeds), Commander::Bound::AtLeast, kMinTokens, n),
                       Msg::kLineTooShort, Format::KeywordNamed("Mass").word);
    return std::make_unique<LumpMassCommander>(Command, n);
}
