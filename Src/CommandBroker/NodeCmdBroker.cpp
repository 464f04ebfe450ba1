/*
 * Checks a Node line's token count before any token is used; Fatal does not return, so the
 * commander is made only from a long enough line.
 */
#include "CommandBroker/NodeCmdBroker.h"

#include "Commander/SpaceNodeCommander.h"
#include "Recorder/Recorder.h"

std::unique_ptr<NodeCommander> NodeCmdBroker::Create(TokenArray& Command, int n, Recorder& recorder) const
{
    if (n < kMinTokens)
        recorder.Fatal(Commander::CountDetail("Node " + std::string(kNeeds), Commander::Bound::AtLeast, kMinTokens, n),
                       Msg::kLineTooShort, Format::KeywordNamed("Node").word);
    return std::make_unique<SpaceNodeCommander>(Command, n);
}
