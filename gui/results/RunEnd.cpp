#include "results/RunEnd.h"

#include "Format/ResultFileReader.h"
#include "Format/ResultLayout.h"
#include "base/ModelPaths.h"
#include "results/ReadGroup3D.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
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
    // The number at from, and where it ends; 0 when none stands there.
    const auto number = [&text](std::size_t from, std::size_t& end) {
        int value = 0;
        end = from;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0 && value < 100000000)
            value = value * 10 + (text[end++] - '0');
        return end > from ? value : 0;
    };
    const auto follows = [&text](std::size_t at, const char* words) {
        return text.compare(at, std::strlen(words), words) == 0;
    };
    int found = 0;
    std::size_t foundAt = 0;
    const auto take = [&](std::size_t at, int step) {
        if (step > 0 && (found == 0 || at >= foundAt)) {
            found = step;
            foundAt = at;
        }
    };
    // "... failed to converge! (step 71)"
    if (const std::size_t at = text.rfind("(step "); at != std::string::npos) {
        std::size_t end = 0;
        const int step = number(at + 6, end);
        if (follows(end, ")")) take(at, step);
    }
    // "The loads of step 71 of 90 of analysis 2 (...) pass what the structure can carry!" or "...
    // are still out of balance ...".
    static const std::string mark = "The loads of step ";
    for (std::size_t at = text.rfind(mark); at != std::string::npos;
         at = at == 0 ? std::string::npos : text.rfind(mark, at - 1)) {
        std::size_t end = 0;
        const int step = number(at + mark.size(), end);
        if (step == 0 || !follows(end, " of ")) continue;
        std::size_t end2 = 0;
        if (number(end + 4, end2) == 0 || !follows(end2, " of analysis ")) continue;
        take(at, step);
        break;
    }
    return found;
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
