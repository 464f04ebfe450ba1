/*
 * Turns an ElemLoadCase line straight into its one commander, with no type word to test.
 */
#include "CommandBroker/ElemLoadCaseCmdBroker.h"

#include "Commander/SpaceELCaseCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<ElemLoadCaseCommander> ElemLoadCaseCmdBroker::Create(TokenArray& Command, int n,
                                                                     Recorder& recorder) const
{
    // The keyword counts as a token: a line with a case and a load but no factor has n = 3 and is
    // refused.
    if (n < kMinTokens)
        recorder.Fatal(
            Commander::CountDetail("ElemLoadCase " + std::string(kNeeds), Commander::Bound::AtLeast, kMinTokens, n),
            Msg::kLineTooShort, Format::KeywordNamed("ElemLoadCase").word);
    return std::make_unique<SpaceELCaseCommander>(Command, n);
}
