/*
 * Integer arithmetic that maps an output step and an object index to a chunk file and a byte
 * position in it. StepsPerChunk supplies the divisor of the other methods, so its 0 must be caught
 * before they are called.
 */
#include "Format/ChunkRule.h"

namespace Format {

std::int64_t ChunkRule::StepsPerChunk(std::int64_t chunkBytes, std::int64_t objects, std::size_t recordBytes)
{
    if (objects < 1 || recordBytes == 0 || chunkBytes < 1) return 0;
    const std::int64_t stepBytes = objects * static_cast<std::int64_t>(recordBytes);
    return chunkBytes / stepBytes;
}

std::int64_t ChunkRule::FileCount(std::int64_t totalSteps, std::int64_t stepsPerChunk)
{
    return (totalSteps > 0 ? totalSteps : 0) / stepsPerChunk + 1;
}

std::int64_t ChunkRule::Offset(std::int64_t step, std::int64_t stepsPerChunk, std::int64_t objects, std::int64_t index,
                               std::size_t recordBytes)
{
    // Step 7 at 5 steps per chunk, 10 objects, index 3 and 8-byte records gives (2 * 10 + 3) * 8 =
    // 184.
    return ((step % stepsPerChunk) * objects + index) * static_cast<std::int64_t>(recordBytes);
}

std::string ChunkRule::FileName(std::string_view base, std::string_view suffix, std::int64_t k)
{
    std::string name(base);
    name += suffix;
    name += std::to_string(k);
    return name;
}

}  // namespace Format
