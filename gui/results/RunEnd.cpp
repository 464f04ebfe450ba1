#include "results/RunEnd.h"

#include "Format/ResultFileReader.h"
#include "Format/ResultLayout.h"
#include "base/ModelPaths.h"
#include "results/ReadGroup3D.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The last bytes of a file (all of a short one); empty when it cannot be read.
std::string Tail(const std::string& path, std::streamoff bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    const std::streamoff from = size > bytes ? size - bytes : 0;
    in.seekg(from);
    std::string text(static_cast<std::size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The first word of data row `row` (from 1) after the column heads of a group-force table.
std::string RowStep(const std::string& path, int row)
{
    std::ifstream in(path);
    std::string line;
    bool heads = false;
    int rows = 0;
    while (std::getline(in, line)) {
        if (!heads) {
            heads = line.find("Time/Step") != std::string::npos;
            continue;
        }
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (++rows == row) return first;
    }
    return {};
}

// Whether the last analysis the echo file says it starts (" Starting ... Analysis...") is a
// push-over.
bool LastStartedIsPushOver(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line))
        if (line.find(" Starting ") != std::string::npos && line.find(" Analysis...") != std::string::npos) last = line;
    return last.find(" Starting Pushover Analysis...") != std::string::npos ||
           last.find(" Starting AbsDisp Control Analysis...") != std::string::npos;
}

}  // namespace

RunEnd RunEnd::Read(const std::string& basePath)
{
    RunEnd end;
    const std::string totalsFile = ModelPaths::FindWithSuffix(basePath, std::string(Format::kStepTotalsSuffix));
    Format::StepTotals totals;
    if (totalsFile.empty() || !Format::ReadStepTotals(totalsFile, totals)) return end;
    if (totals.node < 1 && totals.element < 1) return end;
    const std::string echo = ModelPaths::FindWithSuffix(basePath, ".Echo");
    if (echo.empty()) return end;
    // A complete run echoes its elapsed time after its last analysis; nothing follows but the
    // result files.
    if (Tail(echo, 4096).find(" Analysis Time Elapsed:") != std::string::npos) return end;
    end.stopped = true;
    end.pushOver = LastStartedIsPushOver(echo);
    const std::string table = ModelPaths::FindWithSuffix(basePath, ".SectionX");
    if (!table.empty() && totals.forceGroup > 0) {
        end.lastStep = RowStep(table, totals.forceGroup);
        end.dynamic = end.lastStep.find('.') != std::string::npos;
    }
    return end;
}

std::vector<std::vector<float>> RunEnd::GroupForces(const std::string& basePath)
{
    std::vector<std::vector<float>> columns;
    const std::string totalsFile = ModelPaths::FindWithSuffix(basePath, std::string(Format::kStepTotalsSuffix));
    Format::StepTotals totals;
    if (totalsFile.empty() || !Format::ReadStepTotals(totalsFile, totals) || totals.forceGroup < 1) return columns;
    const auto steps = static_cast<std::size_t>(totals.forceGroup);
    for (const char* suffix : {".SectionX", ".SectionY", ".SectionZ"}) {
        const std::string table = ModelPaths::FindWithSuffix(basePath, suffix);
        if (table.empty()) continue;
        const ReadGroup3D reader(table, static_cast<std::uint32_t>(steps));
        for (const auto& [name, values] : reader.ColumnsByName)
            if (name.rfind("Group-", 0) == 0 && values.size() == steps) columns.push_back(values);
    }
    return columns;
}

bool RunEnd::StopsCurve(const std::string& basePath, const std::vector<float>& displacements,
                        const std::vector<float>& baseShears, double kgfPerForce) const
{
    if (!stopped || !pushOver || dynamic || lastStep.empty()) return false;
    return RowsAreKeptSteps(displacements, baseShears, GroupForces(basePath), kgfPerForce);
}

bool RunEnd::RowsAreKeptSteps(const std::vector<float>& displacements, const std::vector<float>& baseShears,
                              const std::vector<std::vector<float>>& groupForces, double kgfPerForce)
{
    const std::size_t rows = std::min(displacements.size(), baseShears.size());
    if (rows < 2 || displacements[0] != 0.0f || baseShears[0] != 0.0f) return false;
    for (const std::vector<float>& column : groupForces) {
        if (column.size() + 1 != rows) continue;
        double largest = 0.0;
        for (const float value : column) largest = std::max(largest, std::fabs(value * kgfPerForce));
        if (!(largest > 0.0) || !std::isfinite(largest)) continue;
        for (const double sign : {1.0, -1.0}) {
            bool same = true;
            for (std::size_t j = 0; j < column.size() && same; ++j)
                same = std::fabs(baseShears[j + 1] - sign * column[j] * kgfPerForce) <= 1e-4 * largest;
            if (same) return true;
        }
    }
    return false;
}

int RunEnd::FailedStepIn(const std::string& text)
{
    static const std::string mark = "(step ";
    const std::size_t at = text.rfind(mark);
    if (at == std::string::npos) return 0;
    int step = 0;
    std::size_t k = at + mark.size();
    bool digits = false;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])) != 0 && step < 100000000) {
        step = step * 10 + (text[k++] - '0');
        digits = true;
    }
    return digits && k < text.size() && text[k] == ')' ? step : 0;
}

std::string RunEnd::KeptUpTo() const
{
    if (lastStep.empty()) return "the last step";
    return (dynamic ? "time " : "step ") + lastStep;
}

std::string RunEnd::StoppedNote() const { return "Results of a stopped run: up to " + KeptUpTo() + "."; }

std::string RunEnd::Titled(const std::string& caption) const
{
    return stopped ? caption + " - " + StoppedNote() : caption;
}
