/*
 * Adapts the step reader to the HingeStates interface of the scan and runs the scan in a fixed
 * order: match the run, collect the hinges, open the files, follow the rows. A step that fails
 * ends the work with the reader's message.
 */
#include "dialogs/MemberDamage.h"

#include "results/HingeStepReader.h"

#include <vector>

namespace {

// The hinge states of the run, row by row, for the failure rule.
class RunHingeStates final : public MemberDamageScan::HingeStates {
public:
    explicit RunHingeStates(HingeStepReader& reader) : reader_(reader) {}
    bool SeekRow(int row) override { return reader_.SeekRow(row); }
    bool Read(const MemberDamageScan::Hinge& hinge, int& state, double& force) override
    {
        return reader_.Read(hinge.element, hinge.codeField, hinge.forceField, state, force);
    }

private:
    HingeStepReader& reader_;
};

}  // namespace

MemberDamageScan::Result ScanMemberDamage(const std::string& basePath, std::int32_t chunkSizeKB, int rows,
                                          bool startsAtOrigin)
{
    MemberDamageScan::Result result;
    HingeStepReader reader;
    if (!reader.Match(basePath, rows, startsAtOrigin)) {
        result.message = reader.Message();
        return result;
    }
    const std::vector<MemberDamageScan::Hinge> hinges = MemberDamageScan::HingesThatCanFail();
    // With no hinge that can fail the files are not opened here, and the scan still counts as
    // matched.
    if (!hinges.empty() && !reader.Open(chunkSizeKB)) {
        result.message = reader.Message();
        return result;
    }
    result.matched = true;
    RunHingeStates states(reader);
    // Follow may have filled part of the result, so a failure resets it, matched included, before
    // the message is set.
    if (!MemberDamageScan::Follow(hinges, reader.FirstRow(), rows, states, result)) {
        result = {};
        result.message = reader.Message();
    }
    return result;
}
