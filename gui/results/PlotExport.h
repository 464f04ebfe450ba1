#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The plot window's text exports. Both files hold a first line of two names separated by five
// blanks, then one line per pair: abscissa, five blanks, ordinate, each as %g with six significant
// digits in any locale; lines end with LF. A file that cannot be written is reported.
namespace PlotExport {

// "Save Plots to file": the header "<horizontal>     <vertical>" and the pairs. False, with the
// message of WriteFailedText, when the file could not be written.
bool WritePlotText(const std::string& path, const std::string& horizontalText, const std::string& verticalText,
                   const std::vector<float>& series);

// A curve going to the negative side is turned over: every abscissa is negated when the last
// abscissa is below 0, every ordinate when the last ordinate is below 0.
void NormalizeSigns(std::vector<float>& series);
// The index of the first pair whose abscissa is below 0, or npos.
std::size_t FirstNegativeAbscissa(const std::vector<float>& series);
// Subtracts that pair's abscissa from its own and every later abscissa (the pair's becomes 0).
void RemoveGravityOffset(std::vector<float>& series, std::size_t pair);

// The push-over curve "<model>.PDCurve" of the series (at least two pairs, else nothing): asks
// before overwriting an existing file, normalises the signs and, when an abscissa is still
// negative, asks whether to eliminate the displacement due to gravity; the series is changed in
// place. "Done!" only when the file was written; a file that cannot be written is reported.
// True when written.
bool SavePushOverCurve(const std::string& basePath, const std::string& horizontalText, const std::string& verticalText,
                       std::vector<float>& series);

// The message of a file that could not be written.
std::string WriteFailedText(const std::string& path);

}  // namespace PlotExport
