#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Format {

// How the node and element step files are divided into chunk files "<base><suffix><k>", k from
// 1 in decimal: each chunk file holds whole output steps (every object's record of a step) and
// at most kChunkBytes bytes; the old-file deletion of a run covers kMaxNodeChunkFiles node and
// kMaxElementChunkFiles element chunk files. The output step s (0-based over the whole run)
// lies in chunk file s / StepsPerChunk + 1.
struct ChunkRule {
    static constexpr std::int64_t kChunkBytes = 716800000;  // 700 x 1024 x 1000
    static constexpr int kMaxNodeChunkFiles = 50;
    static constexpr int kMaxElementChunkFiles = 49;

    // Whole steps of `objects` records of recordBytes each in chunkBytes; 0 when not even one
    // step fits (or there is no object).
    static std::int64_t StepsPerChunk(std::int64_t chunkBytes, std::int64_t objects, std::size_t recordBytes);
    // Chunk files created for totalSteps output steps: totalSteps / stepsPerChunk + 1 (at least
    // one even for no step). stepsPerChunk must be at least 1.
    static std::int64_t FileCount(std::int64_t totalSteps, std::int64_t stepsPerChunk);
    // The 0-based chunk file of step s.
    static std::int64_t ChunkOf(std::int64_t step, std::int64_t stepsPerChunk) { return step / stepsPerChunk; }
    // Byte position of the record of object `index` at step s within its chunk file.
    static std::int64_t Offset(std::int64_t step, std::int64_t stepsPerChunk, std::int64_t objects, std::int64_t index,
                               std::size_t recordBytes);
    // "<base><suffix><k>" with k from 1.
    static std::string FileName(std::string_view base, std::string_view suffix, std::int64_t k);
};

}  // namespace Format
