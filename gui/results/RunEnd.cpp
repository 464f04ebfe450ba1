/*
 * Works out from a run's result files whether it stopped early and at which step its results end.
 * Read combines the step totals, the stop record and one row of a group-force table, and returns
 * early with the defaults when a file it needs is missing. StopsCurve builds on a RunEnd filled by
 * Read: it loads the group forces and asks RowsAreKeptSteps whether a curve's base shears are one
 * of those columns. The text methods only phrase the fields that Read set.
 */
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

// The first word of data row `row` (from 1) after the column heads of a group-force table.
std::string RowStep(const std::string& path, int row)
{
    std::ifstream in(path);
    std::string line;
    bool heads = false;
    int rows = 0;
    while (std::getline(in, line)) {
        if (!heads) {
            // The head line itself is no data row. Counting starts on the line after it and passes
            // over blank lines; a table without this line or with too few rows gives an empty
            // string.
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

}  // namespace

RunEnd RunEnd::Read(const std::string& basePath)
{
    RunEnd end;
    const std::string totalsFile = ModelPaths::FindWithSuffix(basePath, std::string(Format::kStepTotalsSuffix));
    Format::StepTotals totals;
    if (totalsFile.empty() || !Format::ReadStepTotals(totalsFile, totals)) return end;
    // Without a node or element step there are no results that could end early, so the stop record
    // is not even looked for.
    if (totals.node < 1 && totals.element < 1) return end;
    // A complete run writes no stop record; a run that stopped before or after its analyses kept
    // no output step of a stopped analysis.
    const std::string stopFile = ModelPaths::FindWithSuffix(basePath, std::string(Format::kStopSuffix));
    Format::StopRecord stop;
    if (stopFile.empty() || !Format::ReadStopRecord(stopFile, stop)) return end;
    // Set before the analysis test, so a record can be present while stopped is false.
    end.stop = stop;
    if (!stop.InAnalysis()) return end;
    end.stopped = true;
    end.failedStep = stop.AnalysisStep();
    end.pushOver = stop.stage == Format::StopStage::kAnalysis &&
                   (stop.method == Format::kPushoverMethod || stop.method == Format::kAbsDispControlMethod);
    const std::string table = ModelPaths::FindWithSuffix(basePath, ".SectionX");
    if (!table.empty() && totals.forceGroup > 0) {
        // The row is chosen by the counted steps, not by the end of the file: with 70 counted
        // steps, the first word of row 70 is taken and later rows are ignored.
        end.lastStep = RowStep(table, totals.forceGroup);
        // A decimal point marks a time: "0.120" is dynamic, "70" is not.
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
        // Skipped before a reader is made, since ReadGroup3D shows a message for a file it cannot
        // open. The other axes still count.
        if (table.empty()) continue;
        const ReadGroup3D reader(table, static_cast<std::uint32_t>(steps));
        // The size test drops columns that a table cut short has left incomplete.
        for (const auto& [name, values] : reader.ColumnsByName)
            if (name.rfind("Group-", 0) == 0 && values.size() == steps) columns.push_back(values);
    }
    return columns;
}

bool RunEnd::StopsCurve(const std::string& basePath, const std::vector<float>& displacements,
                        const std::vector<float>& baseShears, double kgfPerForce) const
{
    // The fields already known are tested first, so the force tables are opened only for a
    // push-over that stopped at a known step.
    if (!stopped || !pushOver || dynamic || lastStep.empty()) return false;
    return RowsAreKeptSteps(displacements, baseShears, GroupForces(basePath), kgfPerForce);
}

bool RunEnd::RowsAreKeptSteps(const std::vector<float>& displacements, const std::vector<float>& baseShears,
                              const std::vector<std::vector<float>>& groupForces, double kgfPerForce)
{
    const std::size_t rows = std::min(displacements.size(), baseShears.size());
    if (rows < 2 || displacements[0] != 0.0f || baseShears[0] != 0.0f) return false;
    for (const std::vector<float>& column : groupForces) {
        // The origin row belongs to no kept step, so a column of 70 forces needs a curve of 71
        // rows.
        if (column.size() + 1 != rows) continue;
        double largest = 0.0;
        for (const float value : column) largest = std::max(largest, std::fabs(value * kgfPerForce));
        // A column of zeros has no scale for the tolerance, and an infinite value would make the
        // tolerance infinite and let finite rows match.
        if (!(largest > 0.0) || !std::isfinite(largest)) continue;
        for (const double sign : {1.0, -1.0}) {
            bool same = true;
            // Force j belongs to row j + 1 because of the origin row. With a largest magnitude of
            // 50000 kgf, each row may be off by up to 5 kgf.
            for (std::size_t j = 0; j < column.size() && same; ++j)
                same = std::fabs(baseShears[j + 1] - sign * column[j] * kgfPerForce) <= 1e-4 * largest;
            if (same) return true;
        }
    }
    return false;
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
