#pragma once

#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The chunks of one run's node or element response files and the one rule by which every window
// sets up its readers. S, the output steps per chunk, is the number of whole steps of the model's
// records in a chunk of budgetKB kilobytes (Format::ChunkRule, the engine's own rule); for
// k = 1, 2, ... while "<model><suffix>k" exists one reader is made with FirstStep (k - 1) S; when
// there is no numbered chunk, one reader for "<model><suffix>" serves every step. Output step s
// (from 1) is served by the chunk of index (s - 1) / S, or by the one unnumbered file.
//
// A model without nodes or elements, a step too large for a chunk, no file at all, a step before
// 1 or a step whose chunk is missing (the search stopped before it) give a message and no reader.
namespace ResultChunks {

// The chunk files found, in order, with their first steps; empty when Find failed.
struct ChunkFiles {
    std::vector<std::string> paths;
    std::int64_t stepsPerChunk = 0;
    bool numbered = false;
};

// Finds the chunks of "<basePath><suffix>" for objects records of recordBytes each; what is
// "node" or "element" for the messages.
bool Find(const std::string& basePath, std::string_view suffix, std::int64_t objects, std::size_t recordBytes,
          std::int32_t budgetKB, std::string_view what, ChunkFiles& chunks);

// Index of the chunk that serves step s, or -1 with a message when there is none.
std::int64_t ChunkOf(const ChunkFiles& chunks, std::int64_t step);
// The same index without a message: -1 when there is none.
std::int64_t IndexOf(const ChunkFiles& chunks, std::int64_t step);

}  // namespace ResultChunks

// The readers of all chunks of one kind of response file, owned.
//
//   NodeResponseChunks chunks;
//   if (chunks.Setup(modelBase, NodeDB::Instance()->GetNodeCount(), 700000))
//       if (ReadNodeDis3D* r = chunks.ForStep(s)) { r->CurrentStep = s; r->UpdateDeformedShape(); }
template <class Reader>
class ResponseChunks {
public:
    // Makes one reader per chunk (dropping the readers held before); false, with a message, when
    // there is none.
    bool Setup(const std::string& basePath, std::int64_t objects, std::int32_t budgetKB);
    // The reader of the chunk that holds step s, or null with a message.
    Reader* ForStep(std::int64_t step)
    {
        const std::int64_t k = ResultChunks::ChunkOf(files, step);
        return k < 0 ? nullptr : readers[static_cast<std::size_t>(k)].get();
    }
    // The reader of the chunk that holds step s, or null (without a message).
    Reader* Holding(std::int64_t step) const
    {
        const std::int64_t k = ResultChunks::IndexOf(files, step);
        return k < 0 ? nullptr : readers[static_cast<std::size_t>(k)].get();
    }
    // The index of that chunk, or -1.
    std::int64_t IndexOf(std::int64_t step) const { return ResultChunks::IndexOf(files, step); }
    const std::vector<std::unique_ptr<Reader>>& Readers() const { return readers; }
    std::int64_t StepsPerChunk() const { return files.stepsPerChunk; }
    // Whether the chunks are numbered ones; false also when there are none.
    bool Numbered() const { return files.numbered; }
    // The one reader of an unnumbered file, or null.
    Reader* Single() const { return !files.numbered && !readers.empty() ? readers.front().get() : nullptr; }
    void Clear()
    {
        readers.clear();
        files = {};
    }

private:
    ResultChunks::ChunkFiles files;
    std::vector<std::unique_ptr<Reader>> readers;
};

using NodeResponseChunks = ResponseChunks<ReadNodeDis3D>;
using ElementResponseChunks = ResponseChunks<ReadPlasticHinge3D>;

extern template class ResponseChunks<ReadNodeDis3D>;
extern template class ResponseChunks<ReadPlasticHinge3D>;
