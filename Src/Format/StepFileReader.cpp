/*
 * Finds fixed-size records in numbered chunk files by arithmetic alone. The factories turn a chunk
 * size into a number of steps per chunk; each read then maps its step to a chunk, opens that file
 * at most once through a descriptor table, and reads at a computed byte position. Because reads
 * carry their own position, no file offset is shared between calls. The table fills lazily, so
 * even reading and counting change the object, and the destructor closes what was opened.
 */
#include "Format/StepFileReader.h"

#include "Format/ChunkRule.h"
#include "Format/ResultLayout.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Format {

// The object count and chunk size must be those the files were written with, since both the chunk
// number and the byte position follow from them.
StepFileReader StepFileReader::Nodes(const std::string& modelPath, std::int64_t objectCount, std::int64_t chunkBytes)
{
    return StepFileReader(modelPath, std::string(kNodeStepSuffix), objectCount, NodeRecord::kDoubles,
                          ChunkRule::StepsPerChunk(chunkBytes, objectCount, NodeRecord::kBytes),
                          ChunkRule::kMaxNodeChunkFiles);
}

StepFileReader StepFileReader::Elements(const std::string& modelPath, std::int64_t objectCount, std::int64_t chunkBytes)
{
    return StepFileReader(modelPath, std::string(kElementStepSuffix), objectCount, ElementRecord::kDoubles,
                          ChunkRule::StepsPerChunk(chunkBytes, objectCount, ElementRecord::kBytes),
                          ChunkRule::kMaxElementChunkFiles);
}

StepFileReader::StepFileReader(std::string b, std::string s, std::int64_t objects, int doubles, std::int64_t perChunk,
                               int maxFiles)
    : base(std::move(b)), suffix(std::move(s)), objectCount(objects), recordDoubles(doubles), stepsPerChunk(perChunk),
      maxChunkFiles(maxFiles)
{
}

StepFileReader::~StepFileReader()
{
    for (int fd : descriptors)
        if (fd >= 0) ::close(fd);
}

StepFileReader::StepFileReader(StepFileReader&& other) noexcept
    : base(std::move(other.base)), suffix(std::move(other.suffix)), objectCount(other.objectCount),
      recordDoubles(other.recordDoubles), stepsPerChunk(other.stepsPerChunk), maxChunkFiles(other.maxChunkFiles),
      descriptors(std::move(other.descriptors))
{
    // The moved-from reader must hold no descriptors, or its destructor would close files the new
    // one still reads.
    other.descriptors.clear();
}

std::string StepFileReader::ChunkFileName(std::int64_t chunk) const
{
    return ChunkRule::FileName(base, suffix, chunk + 1);
}

int StepFileReader::Descriptor(std::int64_t chunk)
{
    // Refused before the table grows, so the table never exceeds maxChunkFiles entries.
    if (chunk < 0 || chunk >= maxChunkFiles) return -2;
    if (descriptors.size() <= static_cast<std::size_t>(chunk))
        descriptors.resize(static_cast<std::size_t>(chunk) + 1, -1);
    // Taken only after the resize, which may move the elements.
    int& fd = descriptors[static_cast<std::size_t>(chunk)];
    if (fd == -1) {
        fd = ::open(ChunkFileName(chunk).c_str(), O_RDONLY | O_CLOEXEC);
        // A failed open is remembered as -2 and not tried again by this reader.
        if (fd < 0) fd = -2;
    }
    return fd;
}

ReadStatus StepFileReader::Read(std::int64_t step, std::int64_t index, double* record)
{
    return ReadRun(step, index, 1, record);
}

ReadStatus StepFileReader::ReadRun(std::int64_t step, std::int64_t first, std::int64_t count, double* records)
{
    // Checked first, because ChunkOf and Offset below depend on a positive stepsPerChunk.
    if (stepsPerChunk < 1)
        return ReadStatus::Failure(Msg::Make(Msg::kNoStepFitsInAFile, objectCount, ChunkFileName(0)));
    if (step < 0 || first < 0 || count < 1 || first + count > objectCount)
        return ReadStatus::Failure(Msg::Make(Msg::kNoSuchRecord, first + count - 1, step, objectCount));
    const std::int64_t chunk = ChunkRule::ChunkOf(step, stepsPerChunk);
    const std::string name = ChunkFileName(chunk);
    const int fd = Descriptor(chunk);
    if (fd < 0) return ReadStatus::Failure(Msg::Make(Msg::kResultFileMissing, name));
    const std::size_t recordBytes = static_cast<std::size_t>(recordDoubles) * sizeof(double);
    const std::size_t bytes = recordBytes * static_cast<std::size_t>(count);
    const std::int64_t position = ChunkRule::Offset(step, stepsPerChunk, objectCount, first, recordBytes);
    std::size_t got = 0;
    // pread may return fewer bytes than asked, so the loop continues from what has arrived. An
    // interrupted call is repeated; end of file or another error ends the loop.
    while (got < bytes) {
        const ssize_t n = ::pread(fd, reinterpret_cast<char*>(records) + got, bytes - got,
                                  static_cast<off_t>(position + static_cast<std::int64_t>(got)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Names the first record not read whole. With 152-byte node records, first = 10 and got = 400,
    // two records are complete, so object 12 is reported at position + 304.
    if (got < bytes) {
        const std::int64_t short_ = first + static_cast<std::int64_t>(got / recordBytes);
        return ReadStatus::Failure(Msg::Make(Msg::kResultFileEndsBeforeRecord, name, short_, step, recordBytes,
                                             position + static_cast<std::int64_t>(got / recordBytes * recordBytes)));
    }
    return ReadStatus::Good();
}

ReadStatus StepFileReader::Read(std::int64_t step, std::int64_t index, std::vector<double>& record)
{
    record.assign(static_cast<std::size_t>(recordDoubles), 0.0);
    return Read(step, index, record.data());
}

std::int64_t StepFileReader::Steps()
{
    // Also keeps stepBytes from being zero in the division below.
    if (stepsPerChunk < 1 || objectCount < 1) return 0;
    const std::int64_t stepBytes = objectCount * recordDoubles * static_cast<std::int64_t>(sizeof(double));
    std::int64_t steps = 0;
    for (std::int64_t chunk = 0; chunk < maxChunkFiles; ++chunk) {
        const int fd = Descriptor(chunk);
        if (fd < 0) break;
        struct stat info {};
        if (::fstat(fd, &info) != 0) break;
        // The division drops a step still being written: 10 nodes make 1520 bytes a step, so 56300
        // bytes count as 37 steps. After two full chunks of 100 the total is 237.
        const std::int64_t here = std::min<std::int64_t>(info.st_size / stepBytes, stepsPerChunk);
        steps += here;
        if (here < stepsPerChunk) break;
    }
    return steps;
}

}  // namespace Format
