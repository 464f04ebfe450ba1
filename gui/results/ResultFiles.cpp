#include "results/ResultFiles.h"

#include "Format/ResultFileReader.h"
#include "model/PlatformUi.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace ResultFiles {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

}  // namespace

std::string Find(const std::string& basePath, const std::string& suffix)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string exact = basePath + suffix;
    if (fs::is_regular_file(exact, error)) return exact;
    const fs::path base(basePath);
    const std::string stem = base.filename().string();
    fs::path folder = base.parent_path();
    if (folder.empty()) folder = ".";
    fs::directory_iterator it(folder, error);
    if (error) return {};
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() != stem.size() + suffix.size()) continue;
        if (name.compare(0, stem.size(), stem) != 0) continue;
        if (!EqualIgnoringCase(name.substr(stem.size()), suffix)) continue;
        if (!entry.is_regular_file(error)) continue;
        return (base.parent_path() / name).string();
    }
    return {};
}

std::string MissingText(const std::string& path) { return path + "  does not exist!"; }

bool ReadStepTotals(const std::string& basePath, Format::StepTotals& totals)
{
    const std::string wanted = basePath + std::string(Format::kStepTotalsSuffix);
    const std::string found = Find(basePath, std::string(Format::kStepTotalsSuffix));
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
