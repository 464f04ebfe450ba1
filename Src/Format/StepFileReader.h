#pragma once

#include "Format/ChunkRule.h"
#include "Format/ReadStatus.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Format {

// Reads the records of the chunked step files ".showNode<k>" or ".showElem<k>": the record of
// one node or element at one output step, found by the chunk rule. A step beyond the chunk
// files, a chunk file that is missing or too short, is an error value naming the file; nothing
// is read past what the files hold. Files are opened on first use and read with positioned
// reads, so a writer may keep appending to them.
class StepFileReader {
public:
    static constexpr std::int64_t kDefaultChunkBytes = ChunkRule::kChunkBytes;

    // The node or element step files of a model whose path (without suffix) is modelPath, for a
    // model of objectCount nodes or elements, with the chunk size that chunkBytes gives.
    static StepFileReader Nodes(const std::string& modelPath, std::int64_t objectCount,
                                std::int64_t chunkBytes = kDefaultChunkBytes);
    static StepFileReader Elements(const std::string& modelPath, std::int64_t objectCount,
                                   std::int64_t chunkBytes = kDefaultChunkBytes);

    // Chunk files base + suffix + k (k from 1), steps of objectCount records of recordDoubles.
    StepFileReader(std::string base, std::string suffix, std::int64_t objectCount, int recordDoubles,
                   std::int64_t stepsPerChunk, int maxChunkFiles);
    ~StepFileReader();
    StepFileReader(StepFileReader&& other) noexcept;
    StepFileReader& operator=(StepFileReader&&) = delete;
    StepFileReader(const StepFileReader&) = delete;
    StepFileReader& operator=(const StepFileReader&) = delete;

    // Reads the record of object `index` at output step `step` (both 0-based) into record
    // (RecordDoubles() values).
    ReadStatus Read(std::int64_t step, std::int64_t index, double* record);
    // The records of `count` consecutive objects from `first` at output step `step`, one after
    // the other into records (count x RecordDoubles() values), with one read.
    ReadStatus ReadRun(std::int64_t step, std::int64_t first, std::int64_t count, double* records);
    // The same into a vector sized to the record.
    ReadStatus Read(std::int64_t step, std::int64_t index, std::vector<double>& record);
    // Whole steps the chunk files hold, counted from the first file up to the first missing or
    // partly filled one.
    std::int64_t Steps();

    int RecordDoubles() const { return recordDoubles; }
    std::int64_t StepsPerChunk() const { return stepsPerChunk; }
    std::string ChunkFileName(std::int64_t chunk) const;  // 0-based chunk

private:
    int Descriptor(std::int64_t chunk);

    std::string base;
    std::string suffix;
    std::int64_t objectCount;
    int recordDoubles;
    std::int64_t stepsPerChunk;
    int maxChunkFiles;
    std::vector<int> descriptors;  // -1: not opened yet, -2: missing
};

}  // namespace Format
