/*
 * Locates result files beside the model and reads values at given byte positions from an open one.
 * BinaryResultFile takes the size once, at Open, and each read is checked against it before
 * seeking, so a file that grows while open is still judged by its old size.
 */
#include "results/ResultFiles.h"

#include "Format/ResultFileReader.h"
#include "base/ModelPaths.h"
#include "base/PlatformUi.h"

namespace ResultFiles {

// One search for a file by a suffix in any letter case serves the model files and the results.
std::string Find(const std::string& basePath, const std::string& suffix)
{
    return ModelPaths::FindWithSuffix(basePath, suffix);
}

std::string MissingText(const std::string& path) { return path + "  does not exist!"; }

bool ReadStepTotals(const std::string& basePath, Format::StepTotals& totals)
{
    // The message names the path asked for, because found is empty when nothing matched.
    const std::string wanted = basePath + std::string(Format::kStepTotalsSuffix);
    const std::string found = Find(basePath, std::string(Format::kStepTotalsSuffix));
    // Read into a local, so the caller's totals change only on success.
    Format::StepTotals read;
    if (found.empty() || !Format::ReadStepTotals(found, read)) {
        PlatformUi::Current().ShowMessage(MissingText(wanted));
        return false;
    }
    totals = read;
    return true;
}

}  // namespace ResultFiles

bool BinaryResultFile::Open(const std::string& path)
{
    Close();
    if (path.empty()) return false;
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    // Going to the end is how the size is found; ReadBytes seeks from the start each time, so the
    // position left here does not matter.
    if (fseeko(file, 0, SEEK_END) != 0) {
        Close();
        return false;
    }
    size = static_cast<std::int64_t>(ftello(file));
    if (size < 0) {
        Close();
        return false;
    }
    return true;
}

void BinaryResultFile::Close()
{
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    size = 0;
}

bool BinaryResultFile::ReadBytes(std::int64_t offset, void* data, std::size_t bytes)
{
    if (!Holds(offset, static_cast<std::int64_t>(bytes))) return false;
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    // A short read counts as failure, though data may then be partly filled; the callers therefore
    // read into a local first.
    return std::fread(data, 1, bytes, file) == bytes;
}

bool BinaryResultFile::ReadDouble(std::int64_t offset, double& value)
{
    double v = 0.0;
    if (!ReadBytes(offset, &v, sizeof v)) return false;
    value = v;
    return true;
}

bool BinaryResultFile::ReadInt32(std::int64_t offset, std::int32_t& value)
{
    std::int32_t v = 0;
    if (!ReadBytes(offset, &v, sizeof v)) return false;
    value = v;
    return true;
}
