/*
 * Reads whole binary result files into memory and cuts them into typed values. Each reader loads
 * the bytes through ReadAll, checks sizes against the layout constants before copying, and returns
 * a ReadStatus whose failure names the file. Values are copied with memcpy in the machine's own
 * byte order, since a byte buffer can't simply be read as integers or doubles.
 */
#include "Format/ResultFileReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace Format {

namespace {

ReadStatus ReadAll(const std::filesystem::path& file, std::vector<unsigned char>& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return ReadStatus::Failure(Msg::Make(Msg::kResultFileMissing, file.string()));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return ReadStatus::Failure(Msg::Make(Msg::kResultFileUnreadable, file.string()));
    return ReadStatus::Good();
}

}  // namespace

ReadStatus ReadStepTotals(const std::filesystem::path& file, StepTotals& totals)
{
    std::vector<unsigned char> bytes;
    if (ReadStatus status = ReadAll(file, bytes); !status) return status;
    // The exact size is required before the copy below, which takes kBytes from the buffer without
    // looking at its length. On failure totals keeps what the caller had in it.
    if (bytes.size() != StepTotals::kBytes)
        return ReadStatus::Failure(Msg::Make(Msg::kResultFileSize, file.string(), bytes.size(), StepTotals::kBytes));
    std::int32_t values[StepTotals::kFields];
    std::memcpy(values, bytes.data(), StepTotals::kBytes);
    totals = StepTotals{values[0], values[1], values[2], values[3]};
    return ReadStatus::Good();
}

ReadStatus ReadEnergyRecords(const std::filesystem::path& file, int groups, std::vector<std::vector<double>>& steps)
{
    // Emptied before anything can fail, so a failed read leaves no steps from an earlier call.
    steps.clear();
    std::vector<unsigned char> bytes;
    if (ReadStatus status = ReadAll(file, bytes); !status) return status;
    const std::size_t record = static_cast<std::size_t>(EnergyRecord::Doubles(groups)) * kDoubleBytes;
    // An empty file passes this test and gives no steps with a good status. A partial last record
    // rejects the whole file before a step is stored.
    if (bytes.size() % record != 0)
        return ReadStatus::Failure(Msg::Make(Msg::kResultFileEndsInsideARecord, file.string(), bytes.size(), record));
    for (std::size_t at = 0; at < bytes.size(); at += record) {
        std::vector<double> values(static_cast<std::size_t>(EnergyRecord::Doubles(groups)));
        std::memcpy(values.data(), bytes.data() + at, record);
        steps.push_back(std::move(values));
    }
    return ReadStatus::Good();
}

// Walks the file block by block, each a mode count followed by its values. The node count comes
// from the caller and fixes the size of each block, so a wrong one misplaces every block after the
// first. Blocks read before a failure stay in the output.
ReadStatus ReadModeShapes(const std::filesystem::path& file, int numNodes, std::vector<ModeShapeSet>& blocks)
{
    blocks.clear();
    std::vector<unsigned char> bytes;
    if (ReadStatus status = ReadAll(file, bytes); !status) return status;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < ModeShapeBlock::kCountBytes)
            return ReadStatus::Failure(Msg::Make(Msg::kResultFileEndsInsideTheModeCount, file.string(), at));
        ModeShapeSet block;
        std::memcpy(&block.numModes, bytes.data() + at, ModeShapeBlock::kCountBytes);
        at += ModeShapeBlock::kCountBytes;
        // A negative count would put the split between periods and shapes before the start of the
        // array.
        if (block.numModes < 0) return ReadStatus::Failure(Msg::Make(Msg::kResultFileNegativeModeCount, file.string()));
        const std::int64_t values = ModeShapeBlock::Values(block.numModes, numNodes);
        const std::uint64_t need = static_cast<std::uint64_t>(values) * kDoubleBytes;
        // Compared with the bytes left after the count, before the array is allocated and filled.
        // The message gives the block's start, hence the count's bytes taken off again.
        if (need > bytes.size() - at)
            return ReadStatus::Failure(Msg::Make(Msg::kResultFileEndsInsideAModeBlock, file.string(), block.numModes,
                                                 at - ModeShapeBlock::kCountBytes));
        std::vector<double> all(static_cast<std::size_t>(values));
        std::memcpy(all.data(), bytes.data() + at, static_cast<std::size_t>(need));
        at += static_cast<std::size_t>(need);
        // The periods come first, one per mode, then the shapes: with 3 modes, entries 0 to 2 are
        // periods and the shapes start at entry 3.
        block.periods.assign(all.begin(), all.begin() + block.numModes);
        block.shapes.assign(all.begin() + block.numModes, all.end());
        blocks.push_back(std::move(block));
    }
    return ReadStatus::Good();
}

}  // namespace Format
