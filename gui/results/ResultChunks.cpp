/*
 * Finds the chunk files of a run, works out which one serves an output step, and makes a reader
 * for each. Find fills a ChunkFiles, Setup turns its paths into readers in the same order, and
 * ChunkOf and IndexOf give an index that is valid for both lists. Setup has to succeed before a
 * step can be looked up; after a failure both lists are empty and lookups find nothing.
 */
#include "results/ResultChunks.h"

#include "Format/ChunkRule.h"
#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "results/ResultFiles.h"

#include <type_traits>

namespace ResultChunks {

bool Find(const std::string& basePath, std::string_view suffix, std::int64_t objects, std::size_t recordBytes,
          std::int32_t budgetKB, std::string_view what, ChunkFiles& chunks)
{
    chunks = {};
    PlatformUi& ui = PlatformUi::Current();
    if (objects < 1) {
        ui.ShowMessage("The model has no " + std::string(what) + ": there are no " + std::string(what) +
                       " responses to show.");
        return false;
    }
    const std::int64_t chunkBytes = static_cast<std::int64_t>(budgetKB) * 1024;
    const std::int64_t steps = Format::ChunkRule::StepsPerChunk(chunkBytes, objects, recordBytes);
    // Also keeps stepsPerChunk at 1 or more in whatever Find returns, which ChunkOf relies on when
    // it divides.
    if (steps < 1) {
        ui.ShowMessage("One output step of the model's " + std::to_string(objects) + " " + std::string(what) +
                       "s does not fit in a result chunk of " + std::to_string(budgetKB) + " KB.");
        return false;
    }
    const std::string name(suffix);
    // Stops at the first number without a file: with chunks 1, 2 and 4 present, only 1 and 2 are
    // used.
    for (std::int64_t k = 1;; ++k) {
        const std::string found = ResultFiles::Find(basePath, name + std::to_string(k));
        if (found.empty()) break;
        chunks.paths.push_back(found);
    }
    // Set for an unnumbered file too, but the lookups ignore it there because numbered stays
    // false.
    chunks.stepsPerChunk = steps;
    if (!chunks.paths.empty()) {
        chunks.numbered = true;
        return true;
    }
    const std::string single = ResultFiles::Find(basePath, name);
    if (single.empty()) {
        ui.ShowMessage(ResultFiles::MissingText(basePath + name));
        // Drops the stepsPerChunk set above, so that a failed search leaves no partial result.
        chunks = {};
        return false;
    }
    chunks.paths.push_back(single);
    return true;
}

std::int64_t ChunkOf(const ChunkFiles& chunks, std::int64_t step)
{
    if (chunks.paths.empty()) {
        PlatformUi::Current().ShowMessage("There are no result files to read output step " + std::to_string(step) +
                                          " from.");
        return -1;
    }
    if (step < 1) {
        PlatformUi::Current().ShowMessage("There is no output step " + std::to_string(step) + ".");
        return -1;
    }
    if (!chunks.numbered) return 0;
    // Steps count from 1, hence the - 1: with 50 steps per chunk, step 50 gives index 0 and step
    // 51 gives index 1.
    const std::int64_t k = (step - 1) / chunks.stepsPerChunk;
    if (k >= static_cast<std::int64_t>(chunks.paths.size())) {
        // The numbered chunk's name as the first one is spelt.
        const std::string& first = chunks.paths.front();
        // The first path ends in the single digit 1, so cutting one character leaves the stem for
        // the wanted number.
        const std::string name = first.substr(0, first.size() - 1) + std::to_string(k + 1);
        PlatformUi::Current().ShowMessage("Output step " + std::to_string(step) + " lies in " + name +
                                          ", which does not exist.");
        return -1;
    }
    return k;
}

std::int64_t IndexOf(const ChunkFiles& chunks, std::int64_t step)
{
    if (chunks.paths.empty() || step < 1) return -1;
    if (!chunks.numbered) return 0;
    // Guards the division for a ChunkFiles that was not filled by Find.
    if (chunks.stepsPerChunk < 1) return -1;
    const std::int64_t k = (step - 1) / chunks.stepsPerChunk;
    return k < static_cast<std::int64_t>(chunks.paths.size()) ? k : -1;
}

}  // namespace ResultChunks

template <class Reader>
bool ResponseChunks<Reader>::Setup(const std::string& basePath, std::int64_t objects, std::int32_t budgetKB)
{
    // Readers and files are dropped together, since an index into one is used on the other.
    Clear();
    constexpr bool nodes = std::is_same_v<Reader, ReadNodeDis3D>;
    const std::string_view suffix = nodes ? Format::kNodeStepSuffix : Format::kElementStepSuffix;
    const std::size_t bytes = nodes ? Format::NodeRecord::kBytes : Format::ElementRecord::kBytes;
    if (!ResultChunks::Find(basePath, suffix, objects, bytes, budgetKB, nodes ? "node" : "element", files))
        return false;
    for (std::size_t k = 0; k < files.paths.size(); ++k) {
        auto reader = std::make_unique<Reader>(files.paths[k]);
        if (files.numbered) {
            // With 50 steps per chunk, the third reader (k = 2) gets FirstStep 100 and serves
            // steps 101 to 150. The reader of an unnumbered file keeps 0 for both fields, so it
            // has no upper step limit.
            reader->FirstStep = static_cast<std::int32_t>(static_cast<std::int64_t>(k) * files.stepsPerChunk);
            reader->StepsPerChunk = files.stepsPerChunk;
        }
        readers.push_back(std::move(reader));
    }
    return true;
}

// Setup is defined in this source file, so a further reader type needs its own instantiation here,
// and its own suffix and record size in Setup.
template class ResponseChunks<ReadNodeDis3D>;
template class ResponseChunks<ReadPlasticHinge3D>;
