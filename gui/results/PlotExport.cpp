/*
 * Writes plot series as text files and prepares a push-over curve for saving. Both exports share
 * the header layout and WritePairs, and both test the stream again after closing it before they
 * report success. SavePushOverCurve first settles the path and the overwrite question, then
 * corrects the signs and the gravity offset in the caller's series and writes the result.
 */
#include "results/PlotExport.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "results/ResultFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace PlotExport {

namespace {

// A result as the export shows it: the model file's %g text; a value the engine left without a
// finite result (a run that diverged) as "nan", "inf" or "-inf", as the engine's tables show it.
std::string ResultNumber(float value)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return ModelText::Number(value);
}

void WritePairs(std::ostream& out, const std::vector<float>& series)
{
    for (std::size_t j = 0; j + 1 < series.size(); j += 2)
        out << ResultNumber(series[j]) << "     " << ResultNumber(series[j + 1]) << ModelText::EndOfLine;
}

}  // namespace

std::string WriteFailedText(const std::string& path) { return "Cannot write the file " + path + " !"; }

bool WritePlotText(const std::string& path, const std::string& horizontalText, const std::string& verticalText,
                   const std::vector<float>& series)
{
    // Binary mode keeps the line ends as written on platforms that would otherwise translate them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out << horizontalText << "     " << verticalText << ModelText::EndOfLine;
        WritePairs(out, series);
        // Closing flushes the buffer, so a write error such as a full disk may show only now; the
        // stream is therefore tested again.
        out.close();
        if (out) return true;
    }
    PlatformUi::Current().ShowMessage(WriteFailedText(path));
    return false;
}

// Each axis is decided by its own last value: (0,0), (-1,-5), (-2,-8) becomes (0,0), (1,5), (2,8),
// while a curve ending at (-2, 8) has only its abscissas negated. The series must have an even
// length for the last two floats to be a pair.
void NormalizeSigns(std::vector<float>& series)
{
    if (series.size() < 2) return;
    const bool flipX = series[series.size() - 2] < 0.0F;
    const bool flipY = series[series.size() - 1] < 0.0F;
    for (std::size_t j = 0; j + 1 < series.size(); j += 2) {
        // 0 - v, so that a zero stays 0 rather than turning into -0.
        if (flipX) series[j] = 0.0F - series[j];
        if (flipY) series[j + 1] = 0.0F - series[j + 1];
    }
}

std::size_t FirstNegativeAbscissa(const std::vector<float>& series)
{
    for (std::size_t j = 0; j + 1 < series.size(); j += 2)
        if (series[j] < 0.0F) return j / 2;
    return static_cast<std::size_t>(-1);
}

// Abscissas 0, -0.5, 1, 3 with pair 1 become 0, 0, 1.5, 3.5; earlier pairs stay as they are.
void RemoveGravityOffset(std::vector<float>& series, std::size_t pair)
{
    // Also turns away npos: 2 * npos + 1 wraps round to the largest size_t, which no series size
    // exceeds.
    if (2 * pair + 1 >= series.size()) return;
    // Copied before the loop, because the first pass sets this very element to 0.
    const float offset = series[2 * pair];
    for (std::size_t j = 2 * pair; j + 1 < series.size(); j += 2) series[j] -= offset;
}

bool SavePushOverCurve(const std::string& basePath, const std::string& horizontalText, const std::string& verticalText,
                       std::vector<float>& series)
{
    if (series.size() < 4) return false;
    PlatformUi& ui = PlatformUi::Current();
    std::string path = ResultFiles::Find(basePath, ".PDCurve");
    if (!path.empty()) {
        if (!ui.Confirm("Do you want to overwrite the existing PD file?", "Please note!")) return false;
    } else {
        path = basePath + ".PDCurve";
    }
    // Opening empties an existing file, so the overwrite question has to come before it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        ui.ShowMessage(WriteFailedText(path));
        return false;
    }
    out << horizontalText << "     " << verticalText << ModelText::EndOfLine;
    // The series is changed only once the file is open, so a refusal or a failed opening leaves it
    // untouched. The signs come first, otherwise a curve running wholly to the negative side would
    // be taken for one with a gravity offset.
    NormalizeSigns(series);
    const std::size_t negative = FirstNegativeAbscissa(series);
    if (negative != static_cast<std::size_t>(-1) &&
        ui.Confirm("Eliminate the displacement due to gravity loads?", "Please note!"))
        RemoveGravityOffset(series, negative);
    WritePairs(out, series);
    out.close();
    if (!out) {
        ui.ShowMessage(WriteFailedText(path));
        return false;
    }
    ui.ShowMessage("Done!");
    return true;
}

}  // namespace PlotExport
