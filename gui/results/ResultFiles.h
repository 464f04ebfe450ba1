#pragma once

#include "Format/ResultLayout.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Finding and opening the engine's result files beside the model. The model path keeps its
// letters as given; the suffix is matched whatever the case of its letters, since the engine
// writes ".Energy" and ".Eigen" where the program asks for ".ENERGY" and ".EIGEN".
namespace ResultFiles {

// The existing regular file named basePath followed by suffix: basePath + suffix itself when it
// exists, else a file of the same folder whose name is the base name followed by the suffix in
// any letter case; empty when there is none.
std::string Find(const std::string& basePath, const std::string& suffix);

// The text "<path>  does not exist!" that reports a missing result file.
std::string MissingText(const std::string& path);

// The step totals of ".BRINEL" beside basePath. A file that is missing, or holds fewer or more
// bytes than its four counts (a cancelled run leaves it empty), is reported as missing with
// MissingText of basePath + ".BRINEL" and gives false; the counts are then not touched.
bool ReadStepTotals(const std::string& basePath, Format::StepTotals& totals);

}  // namespace ResultFiles

// One binary result file held open for positioned reads of doubles: every read seeks from the
// start of the file and reads one 8-byte little-endian double. A read that would reach past the
// end of the file or before its start reads nothing and answers false.
class BinaryResultFile {
public:
    BinaryResultFile() = default;
    ~BinaryResultFile() { Close(); }
    BinaryResultFile(const BinaryResultFile&) = delete;
    BinaryResultFile& operator=(const BinaryResultFile&) = delete;

    // Opens for binary reading (closing any file held before); false when it cannot be opened.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    // The size of the open file in bytes, taken at Open (0 when closed).
    std::int64_t Size() const { return size; }
    // Whether the bytes [offset, offset + bytes) lie inside the file.
    bool Holds(std::int64_t offset, std::int64_t bytes) const
    {
        return file != nullptr && offset >= 0 && bytes >= 0 && offset <= size && bytes <= size - offset;
    }
    bool ReadDouble(std::int64_t offset, double& value);
    bool ReadInt32(std::int64_t offset, std::int32_t& value);

private:
    bool ReadBytes(std::int64_t offset, void* data, std::size_t bytes);

    std::FILE* file = nullptr;
    std::int64_t size = 0;
};
