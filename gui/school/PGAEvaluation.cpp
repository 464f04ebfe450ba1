/*
 * Reads a push-over curve, turns it into a capacity spectrum and finds the ground acceleration Ap
 * that each of three criteria allows, then words the outcome for plot, table and report. A curve
 * comes in through ReadCurve, which converts it to cm and kgf and hands it over only when it is
 * complete. CheckInput must return an empty text before Evaluate runs, since Evaluate divides by
 * heights, weights and spectral values without testing them again. The Evaluation it returns
 * carries a copy of its input, and DescribeCriteria, ResultRows and WriteReport work from that.
 * BuildPicture and LayOutLabels are a separate path from point pairs to a scaled drawing.
 */
#include "school/PGAEvaluation.h"

#include "base/FieldNumber.h"
#include "base/ModelPaths.h"
#include "base/NumberDisplay.h"
#include "base/RoundOff.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/cmUnit.h"
#include "base/units/kgfUnit.h"
#include "model/GridDB.h"
#include "model/RecorderDB.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
#include <numbers>
#include <optional>
#include <ostream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PGAEvaluation {

namespace {

constexpr const char* kSuffix = ".PDCurve";
constexpr const char* kHeader = " Displacement      Base Shear ";

// Built on the first call and shared by all later ones, so every number shown through FormatNumber
// follows the same thresholds and formats.
const NumberDisplay& Display()
{
    static const NumberDisplay display = [] {
        NumberDisplay d;
        d.NumberSmallThreshold = 0.00000999f;
        d.NumberLargeThreshold = 1e10f;
        d.NumberFormats = {"0.00E+00", "0.00E+00", "0.0000"};
        d.ZeroText = "0.";
        return d;
    }();
    return display;
}

// The points alternate x and y; j is the index of an x, and the caller makes sure that j + 1
// exists.
bool FinitePair(const std::vector<float>& points, std::size_t j)
{
    return std::isfinite(points[j]) && std::isfinite(points[j + 1]);
}

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

}  // namespace

std::string FormatNumber(float value) { return Display().FormatNumber(value); }

// Uses the classic locale so that the decimal mark is a point whatever locale the program runs in,
// which curve files need to be read back. The stream's default precision keeps six significant
// digits: 1234567 becomes 1.23457e+06. Non-finite values are spelled out here instead of leaving
// their form to the stream.
std::string PlainNumber(double value)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// ---- The push-over curve file ----

std::string FindCurveFile(const std::string& basePath) { return ModelPaths::FindWithSuffix(basePath, kSuffix); }

std::string CurveFileName(const std::string& basePath) { return basePath + kSuffix; }

// The factor ReadCurve applies to displacements when the header names the model's own plot
// functions; KgfPerModelForce is its counterpart for the base shears.
double CmPerModelLength() { return cmUnit().FactorFrom(UnitControlCenter::Instance()->CurrentLengthUnit()); }

double KgfPerModelForce() { return kgfUnit().FactorFrom(UnitControlCenter::Instance()->CurrentForceUnit()); }

// Both of the first two words must name fitting functions: a translation of a node (directions 0
// to 2, since a rotation has no length unit) and a force group. If one of them does not fit, the
// default units come back and fromModel is not set, so a half-matching header scales neither
// column.
CurveUnits UnitsOfHeader(const std::string& header)
{
    std::istringstream words(header);
    std::string horizontal, vertical;
    words >> horizontal >> vertical;
    const RecorderDB& functions = *RecorderDB::Instance();
    const Recorder* x = functions.FindByName(horizontal);
    const Recorder* y = functions.FindByName(vertical);
    // A node function's items: the node, the direction (0 UX ... 5 RZ), the response (0 displacement).
    const bool displacement = x != nullptr && x->kind == "NODE_RESPONSE" && x->items.size() >= 3 &&
                              (x->items[1] == "0" || x->items[1] == "1" || x->items[1] == "2") && x->items[2] == "0";
    const bool force = y != nullptr && y->kind == "FORCE_GROUP_RESPONSE";
    CurveUnits units;
    if (!displacement || !force) return units;
    units.length = CmPerModelLength();
    units.force = KgfPerModelForce();
    units.fromModel = true;
    return units;
}

namespace {

// The words of a line, blank separated.
std::vector<std::string> CurveWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// How a word of a row reads.
enum class WordKind {
    Number,       // a number a curve holds (FieldNumber::TryReal)
    NotFinite,    // "nan", "inf", "-Infinity"
    BeyondRange,  // a number too large (or too small) for single precision: "1e39", "-1e400"
    NotNumber,
};

// Sets value only for Number; in the other cases the caller's value stays as it was. The strict
// reader goes first, and what it refuses is then sorted by the reason for the refusal, so that the
// message can name it.
WordKind KindOf(const std::string& word, double& value)
{
    if (const std::optional<double> number = FieldNumber::TryReal(word)) {
        value = *number;
        return WordKind::Number;
    }
    std::string_view text(word);
    // from_chars accepts no leading plus, so it is taken off here. It stays in "+-5", which must
    // not pass as a number.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    std::string lower;
    for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view magnitude = !lower.empty() && lower[0] == '-' ? std::string_view(lower).substr(1) : lower;
    if (magnitude == "nan" || magnitude == "inf" || magnitude == "infinity") return WordKind::NotFinite;
    double parsed = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed, std::chars_format::general);
    // The whole word must be consumed. An out-of-range result is a number too extreme even for
    // double precision, such as 1e400; a clean result is one that double precision holds but
    // TryReal refused, such as 1e39.
    if (!text.empty() && stop == end && (error == std::errc::result_out_of_range || error == std::errc()))
        return WordKind::BeyondRange;
    return WordKind::NotNumber;
}

// Whether a word opens a comment: "#", "%" or "//" before it.
bool CommentWord(const std::string& word) { return word[0] == '#' || word[0] == '%' || word.rfind("//", 0) == 0; }

// Whether every word is written as a number (also one the window refuses: "nan", "1e39"): such a
// first line is a row, never a header.
bool AllNumbers(const std::vector<std::string>& words)
{
    double ignored = 0.0;
    return std::none_of(words.begin(), words.end(),
                        [&](const std::string& word) { return KindOf(word, ignored) == WordKind::NotNumber; });
}

// Whether the bytes are no text: a NUL or another control character than tab, line feed,
// carriage return, form feed or vertical tab.
bool BinaryBytes(const std::string& bytes)
{
    // The cast to unsigned keeps bytes from 0x80 up out of the test, so text in UTF-8 or another
    // extended encoding is not taken for binary.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
    });
}

// A line as a message shows it: its ends trimmed, a long one cut.
std::string ShownLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r\f\v");
    const std::size_t last = line.find_last_not_of(" \t\r\f\v");
    std::string text = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    // 57 bytes and three dots make 60, so a cut line is no longer than the longest uncut one.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

std::string CurveFileBase(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr const char* kCurveNotLoaded = " The curve is not loaded.";
constexpr const char* kCurveRowsAre =
    "a curve file holds one row per line, a displacement and its base shear, after a header line or none.";
// The largest magnitude a curve's value may have (single precision).
constexpr double kLargestValue = std::numeric_limits<float>::max();

// The shorter column counts, which keeps every index below Rows valid in both. CheckCurve is where
// unequal lengths are refused.
std::size_t Rows(const CapacityCurve& curve) { return std::min(curve.displacements.size(), curve.baseShears.size()); }

// The state before the push: the leading rows without base shear; row is g (0-based: the first
// row that carries shear), D the roof displacement of the last row before it (0: the origin).
struct PushStart {
    std::size_t row = 0;
    double D = 0.0;
};
// Shears are judged against the scale of the whole column, so a gravity row with round-off still
// counts as unloaded. For shears -1.5e-10, 0, 5000, 9000 the push starts at index 2 and D is the
// displacement at index 1. If no row carries shear, row equals the number of rows.
PushStart FindPushStart(const CapacityCurve& curve)
{
    const std::size_t rows = Rows(curve);
    const float largestV = RoundOff::ScaleOf({curve.baseShears.data(), rows});
    PushStart start;
    while (start.row < rows && RoundOff::Is(curve.baseShears[start.row], largestV)) ++start.row;
    if (start.row > 0) start.D = curve.displacements[start.row - 1];
    return start;
}

// The first pushed row whose displacement turns back: from the push's start on every row moves the
// way the first move went, or stays. Its index (0-based; never the first pushed row) and the
// displacement of the row before it.
struct TurnBack {
    std::size_t row = 0;
    double from = 0.0;
};
// The first nonzero move sets the direction, so pushes to the negative side pass too. From D = 0,
// the displacements 1, 2, 2, 1.5 give direction +1, a rest that is ignored, and a turn at index 3
// from 2. The first pushed row can set the direction but not oppose it, so the returned row is at
// least 1 and callers may index the row before it.
std::optional<TurnBack> FindTurnBack(const CapacityCurve& curve)
{
    const PushStart start = FindPushStart(curve);
    double previous = start.D;
    int direction = 0;
    for (std::size_t j = start.row; j < Rows(curve); ++j) {
        const double d = curve.displacements[j];
        const int sign = d > previous ? 1 : d < previous ? -1 : 0;
        if (direction == 0) direction = sign;
        if (sign != 0 && sign != direction) return TurnBack{j, previous};
        previous = d;
    }
    return std::nullopt;
}

// Whether a number written beyond range is one too close to 0 (a negative exponent).
bool TinyWord(const std::string& word)
{
    const std::size_t e = word.find_first_of("eE");
    return e != std::string::npos && e + 1 < word.size() && word[e + 1] == '-';
}

}  // namespace

// Returns an empty text on success, otherwise the message to show. The caller's curve is emptied
// at the start and filled at the very end, so after a refusal it holds no rows rather than part of
// the file.
std::string ReadCurve(const std::string& path, CapacityCurve& curve)
{
    curve = CapacityCurve{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return "Incorrect File!";
    // The file is read whole, so the test for binary content covers all of it before a line is
    // interpreted.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string file = CurveFileBase(path);
    if (BinaryBytes(bytes)) return file + " is not a text file: " + kCurveRowsAre + kCurveNotLoaded;
    std::istringstream lines(bytes);
    CurveUnits units;
    CapacityCurve read;
    // Where each row stands: its line, the line's text and its displacement as written.
    struct RowPlace {
        int line;
        std::string text;
        std::string displacement;
    };
    std::vector<RowPlace> places;
    bool first = true;
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines are counted as well, so the line number in a message matches what an editor
        // shows; the row number counts data rows alone.
        ++lineNumber;
        const std::vector<std::string> words = CurveWords(line);
        if (words.empty()) continue;
        // The first line that holds a word is the header unless it is written as numbers; a header
        // naming the model's two plot functions is one even then.
        if (first) {
            first = false;
            const CurveUnits named = UnitsOfHeader(line);
            // The model's names are tested first because a plot function may itself be named like
            // a number. The comment test comes further down, so a first line such as "# disp
            // shear" is taken as a header, while the same line below it is refused.
            if (named.fromModel || !AllNumbers(words)) {
                units = named;
                continue;
            }
        }
        const std::string row = file + ", row " + std::to_string(read.displacements.size() + 1) + " (line " +
                                std::to_string(lineNumber) + ", \"" + ShownLine(line) + "\"): ";
        // A comment runs from its mark to the end of the line.
        std::size_t at = 0;
        // The position moves past each word found, so a mark is located where it stands in the
        // line and not at an earlier look-alike. The comment test also precedes the word count,
        // which would otherwise report a trailing comment as surplus words.
        for (const std::string& word : words) {
            at = line.find(word, at);
            if (CommentWord(word))
                return row + "\"" + ShownLine(line.substr(at)) +
                       "\" is a comment: a curve file takes no comments, only rows of a displacement and its base "
                       "shear." +
                       kCurveNotLoaded;
            at += word.size();
        }
        if (words.size() == 1)
            return row + "the displacement " + words[0] + " has no base shear beside it." + kCurveNotLoaded;
        if (words.size() > 2)
            return row + "a row holds a displacement and its base shear; this line has " +
                   std::to_string(words.size()) + " words." + kCurveNotLoaded;
        double pair[2] = {0.0, 0.0};
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string& word = words[k];
            const char* unit = k == 0 ? "cm" : "kgf";
            const double factor = k == 0 ? units.length : units.force;
            double number = 0.0;
            const WordKind kind = KindOf(word, number);
            // For a word that is not a Number, number is still 0 and so is the product; kind then
            // picks the message.
            const double scaled = number * factor;
            // The range is tested after the conversion, because a number that fits as written may
            // not fit in the curve's units: 1e38 with a factor of 100 is 1e40, above the single
            // precision limit of about 3.4e38. Without this the cast to float below would be out
            // of range.
            const bool inRange = kind == WordKind::Number && std::fabs(scaled) <= kLargestValue;
            if (kind == WordKind::NotNumber) return row + "\"" + word + "\" is not a number." + kCurveNotLoaded;
            if (kind == WordKind::NotFinite) return row + "\"" + word + "\" is not a finite number." + kCurveNotLoaded;
            if (!inRange)
                return row + "\"" + word + "\" is a number beyond range" +
                       (kind == WordKind::Number ? " in " + std::string(unit) + " (" + PlainNumber(scaled) + ")"
                                                 : std::string()) +
                       (TinyWord(word) ? ": too close to 0 for a curve's values (write 0)."
                                       : ": a curve's values lie within -" + PlainNumber(kLargestValue) + " .. " +
                                             PlainNumber(kLargestValue) + ".") +
                       kCurveNotLoaded;
            pair[k] = scaled;
        }
        read.displacements.push_back(static_cast<float>(pair[0]));
        read.baseShears.push_back(static_cast<float>(pair[1]));
        // The same pair is kept twice, in the two columns and interleaved in points for the plot.
        // CheckCurve insists on two points entries per row, so the three vectors must grow
        // together.
        read.points.insert(read.points.end(), {static_cast<float>(pair[0]), static_cast<float>(pair[1])});
        // One entry per data row, in step with the columns, so a row index found later leads back
        // to its line and its number as written.
        places.push_back({lineNumber, ShownLine(line), words[0]});
    }
    if (read.displacements.empty()) return file + " holds no rows: " + kCurveRowsAre + kCurveNotLoaded;
    read.modelResults = units.fromModel;
    // CheckCurve would find the turn as well, but it knows no lines; testing here first lets the
    // message quote the file's line and the displacements in the file's own units.
    if (const std::optional<TurnBack> back = FindTurnBack(read)) {
        const RowPlace& at = places[back->row];
        return file + ", row " + std::to_string(back->row + 1) + " (line " + std::to_string(at.line) + ", \"" +
               at.text + "\"): the displacement turns back, from " + places[back->row - 1].displacement + " (row " +
               std::to_string(back->row) + ") to " + at.displacement + ": a push-over curve goes one way only." +
               kCurveNotLoaded;
    }
    // What can still fail here is mainly the number of rows with base shear, which is known once
    // the whole curve is read.
    if (std::string refused = CheckCurve(read); !refused.empty()) return file + ": " + refused + kCurveNotLoaded;
    curve = std::move(read);
    return {};
}

namespace {

// The header line and the pairs of `points`; false when the stream fails.
bool WriteCurveText(std::ofstream& out, const std::vector<float>& points)
{
    // Values go out as PlainNumber writes them, with six significant digits, and a last value
    // without a partner is dropped. The stream is closed before it is tested, because buffered
    // text may fail to reach the disk only at that point.
    out << kHeader << '\n';
    for (std::size_t j = 0; j + 1 < points.size(); j += 2)
        out << PlainNumber(points[j]) << "     " << PlainNumber(points[j + 1]) << '\n';
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

// Writes straight into the named file, which is emptied on opening. ReplaceCurveFile is the
// variant that keeps the old content until the new text is complete.
bool WriteCurve(const std::string& path, const std::vector<float>& points)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && WriteCurveText(out, points);
}

// A file whose status cannot be read, a missing one included, counts as not read-only. The
// permission bits are tested beside access because access grants a superuser writing even where no
// write bit is set.
bool CurveFileReadOnly(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Returns an empty text when a file can be created in the folder, otherwise the reason, worded to
// continue a sentence. ReplaceCurveFile writes a second file beside the target, so it needs the
// folder to be writable and not just the file.
std::string CurveFolderUnwritable(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A link is followed: the new text goes beside the file it names.
    fs::path target(path);
    if (fs::is_symlink(target, error)) {
        // Follows one link and does not need its target to exist. A relative target counts from
        // the folder of the link, not from the working directory: /a/x linking to ../b/y leads to
        // /a/../b/y.
        const fs::path linked = fs::read_symlink(target, error);
        if (!error) target = linked.is_absolute() ? linked : target.parent_path() / linked;
    }
    fs::path folder = target.parent_path();
    // A bare file name has no parent path; it lies in the working directory.
    if (folder.empty()) folder = ".";
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return "its folder " + folder.string() + " does not exist";
    if (!S_ISDIR(status.st_mode)) return "its folder " + folder.string() + " is not a folder";
    // No write permission bit, as for the file: a folder made read-only stays so for a superuser too.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0)
        return "its folder " + folder.string() + " is read-only";
    return {};
}

// Writes the new text to a temporary file in the target's folder, forces it to disk and renames it
// over the target. Until the rename the old file is untouched, so a full disk or a failed write
// costs only the temporary file. Returns false on failure; the curve text then has not replaced
// the old one.
bool ReplaceCurveFile(const std::string& path, const std::vector<float>& points)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A link is followed: the file it names takes the new text, the link stays.
    fs::path target(path);
    if (fs::is_symlink(target, error)) {
        // Resolves a whole chain of links, but needs the file at its end to exist; a link that
        // leads nowhere ends in false. Renaming over the unresolved path would replace the link
        // itself by a plain file.
        target = fs::canonical(target, error);
        if (error) return false;
    }
    // Looking up a path that does not exist yet may leave a code in error. It must not reach the
    // test before WriteCurveText, where an error means that the mode could not be set.
    error.clear();
    struct stat previous {};
    const bool existed = ::stat(target.c_str(), &previous) == 0;
    fs::path writing = target;
    // The process number keeps two running programs from writing into the same temporary file. The
    // name lies in the target's folder because a rename cannot cross file systems.
    writing += ".writing" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream out(writing, std::ios::binary | std::ios::trunc);
        // The new file has the old one's mode before it holds a line (and its owner, where the
        // process may give it).
        if (out && existed) {
            // The mask keeps the permission bits and drops the file type bits that stat puts in
            // the same field. If the mode cannot be set, nothing is written and the replacement
            // fails; a refused change of owner is tolerated.
            fs::permissions(writing, static_cast<fs::perms>(previous.st_mode & 07777), error);
            const bool otherOwner = previous.st_uid != ::geteuid() || previous.st_gid != ::getegid();
            if (!error && otherOwner && ::chown(writing.c_str(), previous.st_uid, previous.st_gid) != 0) {
                // Not allowed to this process: the file is the process's own, with the old mode.
            }
        }
        written = out && !error && WriteCurveText(out, points);
    }
    if (written) {
        // The data is flushed before the rename; in the other order a power loss could leave the
        // target's name on a file whose content never reached the disk. The block above has
        // already closed the stream, so all text has left its buffer.
        const int descriptor = ::open(writing.c_str(), O_RDONLY);
        written = descriptor >= 0 && ::fsync(descriptor) == 0;
        if (descriptor >= 0) ::close(descriptor);
    }
    if (written) {
        // The rename swaps the file in one step, so a reader sees either the old curve or the new
        // one.
        fs::rename(writing, target, error);
        written = !error;
    }
    // After a successful rename the temporary name no longer exists, so cleaning up is needed for
    // failures only.
    if (!written) fs::remove(writing, error);
    return written;
}

// ---- The story table ----

std::vector<StoryRow> StoryRows(const GridDB& grid)
{
    std::vector<StoryRow> rows;
    int floor = 2;
    for (const auto& [height, weight] : grid.storyWeights) {
        const auto tag = grid.storyNodes.find(height);
        rows.push_back({std::to_string(floor++) + "F", tag != grid.storyNodes.end() ? tag->second : std::string(),
                        FormatNumber(height), FormatNumber(weight)});
    }
    if (!rows.empty()) rows.back().story = "RF";
    return rows;
}

// ---- The plot ----

PlotExtents ComputeExtents(const std::vector<float>& points)
{
    PlotExtents e;
    bool any = false;
    for (std::size_t j = 0; j + 1 < points.size(); j += 2) {
        if (!FinitePair(points, j)) continue;
        const float x = points[j];
        const float y = points[j + 1];
        // The strict comparison keeps the first of several equal peaks, so the marker sits where
        // the strength is first reached.
        if (!any || std::fabs(y) > std::fabs(e.markY)) {
            e.markX = x;
            e.markY = y;
        }
        any = true;
        if (x > e.xmax) e.xmax = x;
        if (x < e.xmin) e.xmin = x;
        if (y > e.ymax) {
            e.ymax = y;
            e.xOfYmax = x;
        }
        if (y < e.ymin) e.ymin = y;
    }
    if (!any) return e;

    // A gravity row's round-off (a base shear of -1.5e-10 beside a push of 163700) is no extent.
    RoundOff::DropFromEnds(e.ymin, e.ymax);
    RoundOff::DropFromEnds(e.xmin, e.xmax);
    // A range of zero cannot be scaled, so a flat curve gets an artificial one. With both ends at
    // 5 the range becomes -5 to 5; with both at -5 it becomes -10 to -5, which the next step
    // extends to 0; at 0 it is -10 to 10.
    if (e.ymin == e.ymax) {
        const float level = e.ymax;
        if (level > 0.0f)
            e.ymin = -level;
        else if (level < 0.0f)
            e.ymin = 2.0f * level;
        else {
            e.ymax = 10.0f;
            e.ymin = -10.0f;
        }
        e.degenerateY = true;
    }
    // Pulls 0 into both ranges when a curve lies wholly on one side, since the axes are drawn
    // through the origin and have to stay inside the frame.
    if (e.ymin < 0.0f && e.ymax < 0.0f) e.ymax = 0.0f;
    if (e.ymin > 0.0f && e.ymax > 0.0f) e.ymin = 0.0f;
    if (e.xmin < 0.0f && e.xmax < 0.0f) e.xmax = 0.0f;
    if (e.xmin > 0.0f && e.xmax > 0.0f) e.xmin = 0.0f;
    e.xRange = e.xmax - e.xmin;
    e.yRange = e.ymax - e.ymin;
    // The ranges are tested for being finite too, because the difference of two finite floats can
    // overflow: 3e38 minus -3e38 is infinite in single precision.
    e.usable = e.xRange > 0.0f && e.yRange > 0.0f && std::isfinite(e.xRange) && std::isfinite(e.yRange);
    return e;
}

namespace {

// The panel shows 1.38 times the data range (scale 1.38 xr / width world units a pixel), the range
// in its middle.
void FrameWorld(CurvePicture& p, float xmin, float xr, float ymin, float yr)
{
    p.worldWidth = 1.38f * xr;
    p.worldHeight = 1.38f * yr;
    p.offsetX = (p.worldWidth - xr) / 2.0f - xmin;
    p.offsetY = (p.worldHeight - yr) / 2.0f - ymin;
}

// The first three segments are the vertical axis with the two strokes of its arrowhead, the next
// three the horizontal one. The tips reach 5 percent of the range past the data, which is well
// inside the margin left by FrameWorld.
void Axes(CurvePicture& p, float xmin, float xmax, float ymin, float ymax, float xr, float yr)
{
    const float top = ymax + 0.05f * yr;
    p.axes.push_back({0.0f, ymin, 0.0f, top});
    p.axes.push_back({0.0f, top, 0.02f * xr, ymax + 0.03f * yr});
    p.axes.push_back({0.0f, top, -0.02f * xr, ymax + 0.03f * yr});
    const float right = xmax + 0.05f * xr;
    p.axes.push_back({xmin, 0.0f, right, 0.0f});
    p.axes.push_back({right, 0.0f, xmax + 0.03f * xr, 0.02f * yr});
    p.axes.push_back({right, 0.0f, xmax + 0.03f * xr, -0.02f * yr});
}

}  // namespace

// Three outcomes: blank when there is no curve at all, bare axes when the curve cannot be scaled,
// and otherwise the full drawing. Everything is in the curve's own units; LabelItems and DrawingOf
// convert to pixels, so a resized panel needs no new picture.
CurvePicture BuildPicture(const std::vector<float>& points, bool anyCurve)
{
    CurvePicture p;
    if (!anyCurve) return p;
    p.blank = false;
    const PlotExtents e = ComputeExtents(points);
    if (!e.usable) {
        // Nothing to scale by: the axes of a unit range (the y range kept when there is one).
        const bool haveY = e.yRange > 0.0f && std::isfinite(e.yRange);
        const float ymin = haveY ? e.ymin : 0.0f;
        const float ymax = haveY ? e.ymax : 1.0f;
        FrameWorld(p, 0.0f, 1.0f, ymin, ymax - ymin);
        Axes(p, 0.0f, 1.0f, ymin, ymax, 1.0f, ymax - ymin);
        return p;
    }
    FrameWorld(p, e.xmin, e.xRange, e.ymin, e.yRange);
    Axes(p, e.xmin, e.xmax, e.ymin, e.ymax, e.xRange, e.yRange);

    // Lines go at each end of the y range and halfway to it. An end that is 0 gets none, because
    // the horizontal axis already runs there.
    for (const float y : {e.ymin, e.ymin / 2.0f})
        if (e.ymin != 0.0f) p.grid.push_back({e.xmin, y, e.xmax, y});
    for (const float y : {e.ymax, e.ymax / 2.0f})
        if (e.ymax > 0.0f) p.grid.push_back({e.xmin, y, e.xmax, y});

    bool first = true;
    float px = 0.0f, py = 0.0f;
    for (std::size_t j = 0; j + 1 < points.size(); j += 2) {
        if (!FinitePair(points, j)) continue;
        p.points.push_back(points[j]);
        p.points.push_back(points[j + 1]);
        // Each segment starts at the last finite point, so a skipped pair is bridged by a straight
        // line instead of splitting the curve.
        if (!first) p.lines.push_back({px, py, points[j], points[j + 1]});
        px = points[j];
        py = points[j + 1];
        first = false;
    }

    p.labels.push_back({0.0f, 0.0f, " 0 ", -1, 3.0f, false, 0});
    // Ticks come in pairs, one at the end of the range and one at half of it, matching the grid.
    // The ends of a range that are 0 are left to the label of the origin.
    const auto xLabels = [&](float x) {
        p.labels.push_back({x, 0.0f, " " + FormatNumber(x), 1, 3.0f, false, 1});
        p.labels.push_back({x / 2.0f, 0.0f, " " + FormatNumber(x / 2.0f), 1, 3.0f, false, 2});
    };
    const auto yLabels = [&](float y) {
        p.labels.push_back({0.0f, y, FormatNumber(y), -1, 3.0f, false, 1});
        p.labels.push_back({0.0f, y / 2.0f, FormatNumber(y / 2.0f), -1, 3.0f, false, 2});
    };
    if (e.xmax > 0.0f) xLabels(e.xmax);
    if (e.xmin != 0.0f) xLabels(e.xmin);
    // The marker of the strength point: the largest |y|, whichever way the curve goes.
    if (!e.degenerateY && e.markY != 0.0f)
        p.labels.push_back(
            {e.markX, e.markY, " ( " + FormatNumber(e.markX) + ", " + FormatNumber(e.markY) + " ) ", 0, 5.0f, true, 1});
    if (e.ymax > 0.0f) yLabels(e.ymax);
    if (e.ymin != 0.0f) yLabels(e.ymin);
    return p;
}

// Returns one item per label in the same order, or none when the picture has no scale;
// LayOutLabels relies on this to match them by index. World y grows upward and pixel y downward,
// hence the subtraction from height: with a world height of 138, an offset of 19 and 276 pixels, y
// = 0 lands on pixel 238.
std::vector<LabelLayout::Item> LabelItems(const CurvePicture& p, float width, float height)
{
    std::vector<LabelLayout::Item> items;
    // Written as a negated comparison so that a NaN width or height is turned away along with zero
    // and negative ones.
    if (p.blank || !(p.worldWidth > 0.0f) || !(p.worldHeight > 0.0f)) return items;
    items.reserve(p.labels.size());
    for (const Label& label : p.labels) {
        items.push_back(LabelLayout::ItemAt(label, (label.x + p.offsetX) / p.worldWidth * width,
                                            height - (label.y + p.offsetY) / p.worldHeight * height));
        items.back().clear = label.redPoint;
        // The origin's, the x axis's and the y axis's ticks keep their order; the marker has none.
        if (!label.redPoint)
            items.back().axis =
                (label.y == 0.0f ? LabelLayout::AlongX : 0) | (label.x == 0.0f ? LabelLayout::AlongY : 0);
    }
    return items;
}

// Collects what is drawn in the panel, in pixels, as the obstacles handed to LabelLayout::Place:
// curve points, label marks, axes, grid and curve lines. The conversion must stay the same as in
// LabelItems, or labels would be kept clear of places where nothing is drawn.
LabelLayout::Drawing DrawingOf(const CurvePicture& p, float width, float height)
{
    LabelLayout::Drawing drawing;
    if (p.blank || !(p.worldWidth > 0.0f) || !(p.worldHeight > 0.0f)) return drawing;
    const auto px = [&](float x) { return (x + p.offsetX) / p.worldWidth * width; };
    const auto py = [&](float y) { return height - (y + p.offsetY) / p.worldHeight * height; };
    drawing.points.reserve(p.points.size() / 2 + p.labels.size());
    for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
        drawing.points.push_back({px(p.points[j]), py(p.points[j + 1]), 3.0f});
    for (const Label& label : p.labels)
        if (label.pointSize > 0.0f) drawing.points.push_back({px(label.x), py(label.y), label.pointSize});
    drawing.segments.reserve(p.axes.size() + p.grid.size() + p.lines.size());
    for (const std::vector<Segment>* segments : {&p.axes, &p.grid, &p.lines})
        for (const Segment& s : *segments) drawing.segments.push_back({px(s.x0), py(s.y0), px(s.x1), py(s.y1)});
    return drawing;
}

// Has to run again when the panel size or the font changes, since the places are worked out in
// pixels. A blank picture yields no items and is left unchanged.
void LayOutLabels(CurvePicture& p, float width, float height, const LabelLayout::Font& font)
{
    std::vector<LabelLayout::Item> items = LabelItems(p, width, height);
    if (items.empty()) return;
    LabelLayout::Place(items, font, width, height, DrawingOf(p, width, height));
    for (std::size_t k = 0; k < items.size(); ++k) LabelLayout::TakePlace(p.labels[k], items[k]);
}

// ---- The evaluation ----

namespace {

constexpr const char* kNoStories = "The story table is empty: add the stories (height and weight) first!";
constexpr const char* kNoCurve = "There is no capacity curve: load one with \"User-Define\" first!";
constexpr const char* kIncorrectInput = "Incorrect Input!";
constexpr const char* kGreaterThanZero = "must be a number greater than 0";

struct DampingRow {
    double beta, B_s, B_1;
};
// The rows must stay in ascending order of beta, in percent, because DampingFactors searches them
// from the front and interpolates between neighbours.
constexpr DampingRow kDampingTable[] = {
    {2.0, 0.80, 0.80},  {5.0, 1.00, 1.00},  {10.0, 1.33, 1.25}, {20.0, 1.60, 1.50},
    {30.0, 1.79, 1.63}, {40.0, 1.87, 1.70}, {50.0, 1.93, 1.75},
};

// NaN and infinity fail here as well as zero and negative numbers, so a value that passes can be
// divided by.
bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

std::string RowText(const CapacityCurve& curve, std::size_t j)
{
    return "Row " + std::to_string(j + 1) + " of the capacity curve (D = " + PlainNumber(curve.displacements[j]) +
           " cm, V = " + PlainNumber(curve.baseShears[j]) + " kgf)";
}

// A push goes one way: "" when it does, else the message naming the first row that turns back.
std::string TurnedBack(const CapacityCurve& curve)
{
    const std::optional<TurnBack> back = FindTurnBack(curve);
    if (!back) return {};
    return RowText(curve, back->row) + " turns back from D = " + PlainNumber(back->from) + " cm (row " +
           std::to_string(back->row) + "): load a curve pushed one way only!";
}

// A point between two rows prints as "7-8", a point on a row as "7". The stop of the analysis is
// given as the reason only when the criterion was not met.
std::string Step(const Criterion& c, bool stopped)
{
    if (!c.found) return stopped ? std::string("N/A (") + NotReachedBeforeStop + ")" : "N/A";
    if (c.upperRow > 0) return std::to_string(c.row) + "-" + std::to_string(c.upperRow);
    return std::to_string(c.row);
}
std::string ApText(const Criterion& c)
{
    return "Ap = " + (c.found ? FormatNumber(static_cast<float>(c.Ap())) : "N/A");
}

}  // namespace

// Interpolates linearly between the table rows and holds the end values outside them. For 7.5,
// halfway between 5 and 10, B_s is 1.165 and B_1 is 1.125. The first comparison is negated so that
// NaN takes the first row and does not reach the search.
DampingFactor DampingFactors(double BETA_eq)
{
    const std::size_t n = std::size(kDampingTable);
    if (!(BETA_eq > kDampingTable[0].beta)) return {kDampingTable[0].B_s, kDampingTable[0].B_1};
    if (BETA_eq >= kDampingTable[n - 1].beta) return {kDampingTable[n - 1].B_s, kDampingTable[n - 1].B_1};
    // The two returns above leave a value strictly between the first and the last beta, so the
    // search can start at 1 and stops before the end of the table.
    std::size_t k = 1;
    while (BETA_eq > kDampingTable[k].beta) ++k;
    const DampingRow& a = kDampingTable[k - 1];
    const DampingRow& b = kDampingTable[k];
    const double t = (BETA_eq - a.beta) / (b.beta - a.beta);
    return {a.B_s + t * (b.B_s - a.B_s), a.B_1 + t * (b.B_1 - a.B_1)};
}

// Four branches that meet at their borders: a linear rise, a plateau, a fall with 1/T and a
// constant tail. With sDS 0.8, sD1 0.4 and both factors 1, T0 is 0.5: the value is 0.32 at T = 0,
// 0.56 at 0.05, 0.8 from 0.1 to 0.5, 0.4 at 1, and 0.32 from 1.25 on. Both spectral inputs must be
// above 0, since T0 divides by one and is itself a divisor.
double DampedSpectrum(double T, double sDS, double sD1, const DampingFactor& b)
{
    const double T0 = sD1 * b.B_s / (sDS * b.B_1);
    if (T <= 0.2 * T0) return sDS * (0.4 + (1.0 / b.B_s - 0.4) * T / (0.2 * T0));
    if (T <= T0) return sDS / b.B_s;
    if (T <= 2.5 * T0) return sD1 / (b.B_1 * T);
    return 0.4 * sDS / b.B_s;
}

// Returns an empty text for a usable curve, otherwise the first objection. The order matters:
// equal lengths before the rows are indexed, and finite values before the turn-back test, whose
// comparisons treat a NaN as standing still.
std::string CheckCurve(const CapacityCurve& curve)
{
    const std::size_t rows = Rows(curve);
    if (rows == 0) return "The capacity curve holds no rows.";
    if (curve.displacements.size() != curve.baseShears.size() || curve.points.size() != 2 * rows)
        return "Row " + std::to_string(rows + 1) +
               " of the capacity curve holds a displacement without its base shear.";
    for (std::size_t j = 0; j < rows; ++j)
        if (!std::isfinite(curve.displacements[j]) || !std::isfinite(curve.baseShears[j]))
            return RowText(curve, j) + " is not a pair of finite numbers: load a curve of finite numbers only!";
    if (std::string back = TurnedBack(curve); !back.empty()) return back;
    const PushStart start = FindPushStart(curve);
    // Counts all rows from the start of the push on, so a later row that falls back to zero shear
    // still counts.
    const std::size_t withShear = rows - start.row;
    if (withShear < static_cast<std::size_t>(MinimumShearRows))
        return "The capacity curve has " + std::to_string(rows) + (rows == 1 ? " row, " : " rows, ") +
               std::to_string(withShear) + " with base shear: the evaluation needs at least " +
               std::to_string(MinimumShearRows) +
               " rows with base shear (the first gives the initial stiffness, a later one the yield point of the "
               "bilinear fit).";
    return {};
}

// Stops at the first objection, in the order stories, curve present, stories' values, spectral
// values, then the curve in detail. An empty text is the precondition of Evaluate: it guarantees a
// top story with a height above 0, a positive total weight and spectral inputs that can be divided
// by.
std::string CheckInput(const EvaluationInput& input, const CapacityCurve& curve)
{
    if (input.storyWeights.empty()) return kNoStories;
    if (Rows(curve) == 0) return kNoCurve;
    const auto incorrect = [](const std::string& field, double value, const char* rule) {
        return std::string(kIncorrectInput) + "\n" + field + ": " + PlainNumber(value) + " " + rule;
    };
    double total = 0.0;
    for (const auto& [height, weight] : input.storyWeights) {
        if (!Positive(height)) return incorrect("Story table, Height(cm)", height, kGreaterThanZero);
        // A single story may weigh nothing; only the sum has to be above 0, which is tested after
        // the loop.
        if (!std::isfinite(weight) || weight < 0.0f)
            return incorrect("Story table, Weight(kgf) of the story at " + PlainNumber(height) + " cm", weight,
                             "must be a number not below 0");
        total += weight;
    }
    if (!Positive(total)) return incorrect("Story table, the sum of the weights (kgf)", total, kGreaterThanZero);
    if (!Positive(input.sDS)) return incorrect("S_DS", input.sDS, kGreaterThanZero);
    if (!Positive(input.sD1)) return incorrect("S_D1", input.sD1, kGreaterThanZero);
    if (!Positive(input.usageFactor)) return incorrect("I", input.usageFactor, kGreaterThanZero);
    if (!std::isfinite(input.kappa) || input.kappa < 0.0 || input.kappa > 1.0)
        return incorrect("KAPA", input.kappa, "must lie between 0 and 1");
    return CheckCurve(curve);
}

namespace {

// The spectral values of a point (a, d) whose area under the spectrum from the push's start is
// `area`, for the initial slope k0 (none: no hysteretic damping).
PointValues SpectralPoint(double a, double d, double area, double k0, bool haveSlope, const EvaluationInput& input)
{
    PointValues p;
    p.S_a = a;
    p.S_d = d;
    // Damping needs a yield point, and one exists only where the curve has dropped below its
    // initial line. On that line the divisor k0 * d - a would be zero. Points that fail the test
    // keep the BETA_0 the structure starts with.
    if (haveSlope && a > 0.0 && d > 0.0 && k0 * d > a) {
        // Yield displacement of the bilinear curve that starts with slope k0, ends in (a, d) and
        // encloses the same area: area = (k0 * dy * d + a * d - a * dy) / 2, solved for dy. With
        // k0 = 1, a = 1, d = 2 and area 1.5 this gives dy = 1, and BETA_0 is then half of
        // HystereticFactor. A dy outside 0 to d is no yield point and adds no damping.
        const double dy = (2.0 * area - a * d) / (k0 * d - a);
        if (dy > 0.0 && dy < d) p.BETA_0 = std::max(0.0, HystereticFactor * (k0 * dy * d - dy * a) / (a * d));
    }
    // 5 percent is the damping without hysteresis; DampingFactors returns 1 for both factors
    // there. kappa scales what the loops add.
    p.BETA_eq = input.kappa * p.BETA_0 + 5.0;
    const DampingFactor b = DampingFactors(p.BETA_eq);
    p.B_s = b.B_s;
    p.B_1 = b.B_1;
    // a is a fraction of gravity, so Gravity turns it into an acceleration that matches the length
    // unit of d. A point without load or displacement has no period and gets 0.
    p.T_e = a > 0.0 && d > 0.0 ? 2.0 * std::numbers::pi * std::sqrt(d / (a * Gravity)) : 0.0;
    p.T_0 = input.sD1 * b.B_s / (input.sDS * b.B_1);
    // Scales the ground acceleration 0.4 * sDS by the ratio of the capacity a to the demand at the
    // point's period, reduced by the usage factor. With sDS 0.8, a 0.4, a demand of 0.4 and a
    // factor of 1.25 the result is 0.256.
    p.A_p = a > 0.0 ? 0.4 * input.sDS * a / (input.usageFactor * DampedSpectrum(p.T_e, input.sDS, input.sD1, b)) : 0.0;
    return p;
}

}  // namespace

// Call it only after CheckInput has returned an empty text. It works in double precision
// throughout and narrows to float when the result columns are stored, so rounding does not build
// up in the areas.
Evaluation Evaluate(const EvaluationInput& input, const CapacityCurve& curve)
{
    Evaluation ev;
    ev.input = input;
    // The first mode, linear in height.
    ev.H = input.storyWeights.rbegin()->first;
    double sumWPhi = 0.0, sumWPhi2 = 0.0;
    for (const auto& [height, weight] : input.storyWeights) {
        const double phi = height / ev.H;
        ev.W += weight;
        sumWPhi += weight * phi;
        sumWPhi2 += weight * phi * phi;
    }
    // Two stories of 1000 at heights 300 and 600 have phi 0.5 and 1, sums 1500 and 1250, and so
    // PF1 = 1.2 and alpha1 = 0.9. Because phi is 1 at the roof, the roof displacement divided by
    // PF1 is the spectral one without a further factor.
    ev.PF1 = sumWPhi / sumWPhi2;
    ev.alpha1 = sumWPhi * sumWPhi / (ev.W * sumWPhi2);

    // D: the magnitude of the roof displacement (the drift); pushed: the push's own displacement
    // |D - D_g| from the state before the push; V: the magnitude of the base shear.
    const std::size_t rows = Rows(curve);
    const PushStart start = FindPushStart(curve);
    const std::size_t g = start.row;
    ev.pushStartRow = static_cast<int>(g);
    std::vector<double> D(rows), pushed(rows, 0.0), V(rows);
    for (std::size_t j = 0; j < rows; ++j) {
        D[j] = std::fabs(static_cast<double>(curve.displacements[j]));
        if (j >= g) pushed[j] = std::fabs(static_cast<double>(curve.displacements[j]) - start.D);
        V[j] = std::fabs(static_cast<double>(curve.baseShears[j]));
    }

    // The spectrum of every row; the areas under it from the push's start.
    std::vector<double> a(rows, 0.0), d(rows, 0.0), area(rows, 0.0);
    bool haveSlope = false;
    // Starts at the push, so rows before it keep a = d = area = 0. The first pushed row thus forms
    // its trapezoid with the origin: a = 0.2, d = 1 gives 0.1, and a following a = 0.3, d = 2 adds
    // 0.25 to make 0.35.
    for (std::size_t j = g; j < rows; ++j) {
        a[j] = V[j] / (ev.alpha1 * ev.W);
        d[j] = pushed[j] / ev.PF1;
        const double previousA = j > 0 ? a[j - 1] : 0.0;
        const double previousD = j > 0 ? d[j - 1] : 0.0;
        area[j] = (j > 0 ? area[j - 1] : 0.0) + 0.5 * (a[j] + previousA) * (d[j] - previousD);
        // The initial slope comes from the first row with both load and displacement and is not
        // revised; the bilinear fit of every later point builds on it.
        if (!haveSlope && a[j] > 0.0 && d[j] > 0.0) {
            ev.k0 = a[j] / d[j];
            haveSlope = true;
        }
    }

    Results& r = ev.results;
    r.rowCount = static_cast<int>(rows);
    // Naming the column creates it among the extra ones, which ResultHeader and ResultRows append
    // after the fixed columns. The reference is filled row by row below.
    std::vector<float>& drift = r.extraColumns[DriftColumn];
    for (std::vector<float>* column :
         {&r.S_a, &r.S_d, &r.BETA_0, &r.BETA_eq, &r.T_e, &r.T_0, &r.B_s, &r.B_1, &r.A_p, &drift})
        column->reserve(rows);
    ev.pgaCurve.reserve(2 * rows);
    ev.spectrum.reserve(2 * rows);
    std::vector<PointValues> points(rows);
    for (std::size_t j = 0; j < rows; ++j) {
        // Rows before the push keep zeros (a = d = 0 there).
        PointValues& p = points[j];
        p = SpectralPoint(a[j], d[j], area[j], ev.k0, haveSlope && j >= g, input);
        p.D = D[j];
        p.V = V[j];
        r.S_a.push_back(static_cast<float>(p.S_a));
        r.S_d.push_back(static_cast<float>(p.S_d));
        r.BETA_0.push_back(static_cast<float>(p.BETA_0));
        r.BETA_eq.push_back(static_cast<float>(p.BETA_eq));
        r.T_e.push_back(static_cast<float>(p.T_e));
        r.T_0.push_back(static_cast<float>(p.T_0));
        r.B_s.push_back(static_cast<float>(p.B_s));
        r.B_1.push_back(static_cast<float>(p.B_1));
        r.A_p.push_back(static_cast<float>(p.A_p));
        drift.push_back(static_cast<float>(D[j] / ev.H));
        // The horizontal value is the total roof displacement, while the spectrum beside it uses
        // the displacement of the push alone.
        ev.pgaCurve.insert(ev.pgaCurve.end(), {static_cast<float>(D[j]), static_cast<float>(p.A_p)});
        ev.spectrum.insert(ev.spectrum.end(), {static_cast<float>(p.S_d), static_cast<float>(p.S_a)});
    }

    // Makes a criterion that is met exactly on a row: the row number is counted from 1, and an
    // upper row of 0 says that no interpolation took place.
    const auto at = [&](std::size_t j, double value) {
        return Criterion{true, static_cast<int>(j) + 1, 0, value, points[j]};
    };
    std::size_t maxV = 0, maxAp = 0;
    for (std::size_t j = 1; j < rows; ++j) {
        // Strict comparisons keep the first of equal maxima, so a plateau reports the step at
        // which it begins.
        if (V[j] > V[maxV]) maxV = j;
        if (points[j].A_p > points[maxAp].A_p) maxAp = j;
    }
    if (rows > 0) {
        ev.maxShearRow = static_cast<int>(maxV) + 1;
        ev.maxApRow = static_cast<int>(maxAp) + 1;
        // A curve without shear leaves the strength criterion not found, though maxShearRow still
        // names a row.
        if (V[maxV] > 0.0) ev.strength = at(maxV, V[maxV]);
    }

    // [2]: the first row at or beyond the drift limit and the one before it.
    const double limitD = DriftLimit * ev.H;
    std::size_t beyond = 0;
    while (beyond < rows && !(D[beyond] >= limitD)) ++beyond;
    // The limit was not reached. The largest drift is stored even so, because DescribeCriteria
    // shows it beside the remark that the criterion was not met.
    if (beyond == rows) {
        double largest = 0.0;
        for (std::size_t j = 0; j < rows; ++j) largest = std::max(largest, D[j] / ev.H);
        ev.displacement.value = largest;
    } else if (D[beyond] == limitD || (beyond == 0 && g > 0)) {
        ev.displacement = at(beyond, D[beyond] / ev.H);
    } else {
        // On the straight line from the row before (the origin before a first row with shear).
        const bool fromOrigin = beyond == 0;
        const PointValues low = fromOrigin ? PointValues{} : points[beyond - 1];
        const double lowArea = fromOrigin ? 0.0 : area[beyond - 1];
        const PointValues& high = points[beyond];
        // With the limit at 24 between D = 20 and D = 30, t is 0.4. The lower D is below the limit
        // and the upper one is not, so the divisor is above 0.
        const double t = (limitD - low.D) / (high.D - low.D);
        const double sa = low.S_a + t * (high.S_a - low.S_a);
        const double sd = low.S_d + t * (high.S_d - low.S_d);
        const double pointArea = lowArea + 0.5 * (low.S_a + sa) * (sd - low.S_d);
        // a, d and V vary linearly between the rows, but damping, period and Ap do not. They are
        // therefore computed afresh from the point's own area instead of being interpolated.
        PointValues p = SpectralPoint(sa, sd, pointArea, ev.k0, haveSlope && beyond >= g, input);
        p.D = limitD;
        p.V = low.V + t * (high.V - low.V);
        // The row before is named first: between rows 7 and 8 the pair is 7 and 8. Coming from the
        // origin, the lower number is 0 and the step reads "0-1".
        ev.displacement = Criterion{true, static_cast<int>(beyond), static_cast<int>(beyond) + 1, DriftLimit, p};
    }
    // A failure row of 0, or one past the end of the curve, leaves the criterion not found. The
    // stored value 0 is not shown for this criterion.
    if (input.failureRow >= 1 && static_cast<std::size_t>(input.failureRow) <= rows)
        ev.failure = at(static_cast<std::size_t>(input.failureRow) - 1, 0.0);

    bool any = false;
    double governing = 0.0;
    // The smallest Ap among the criteria that were met governs; the others take no part. If none
    // was met, Ap is 0 and noCriterionFound has to be read before it.
    for (const Criterion* c : {&ev.strength, &ev.displacement, &ev.failure}) {
        if (!c->found) continue;
        governing = any ? std::min(governing, c->Ap()) : c->Ap();
        any = true;
    }
    r.Ap = static_cast<float>(governing);
    r.noCriterionFound = !any;
    return ev;
}

std::string StoppedText(int row, const std::string& engineStep)
{
    return "The push-over stopped at step " + std::to_string(row) + " of the curve (the engine's step " + engineStep +
           "): the curve ends there.";
}

// The single source of the criteria's wording, for display and for the report through ReportOf.
// Results without rows give question marks in place of values.
CriteriaTexts DescribeCriteria(const Evaluation& ev)
{
    CriteriaTexts t;
    if (ev.results.rowCount <= 0) {
        t.strength = {"V = Vmax = ?", "step = ?", "Ap = ?"};
        t.displacement = {"Dr. = ? ", "step = ?", "Ap = ?"};
        t.verticalMembers = {"step = ?", "Ap = ?"};
        t.governing = "Ap = ";
        return t;
    }
    const bool stopped = ev.input.stoppedRow > 0;
    if (stopped) t.stopped = StoppedText(ev.input.stoppedRow, ev.input.stoppedStep);
    t.strength = {"V = Vmax = " + FormatNumber(static_cast<float>(ev.strength.value)) + " (kgf)",
                  "step = " + Step(ev.strength, stopped), ApText(ev.strength)};
    const Criterion& drift = ev.displacement;
    const std::string notReached = stopped ? std::string(" (") + NotReachedBeforeStop + ")" : " (not reached)";
    // Step is told false here because the line before already says why the limit was not reached;
    // the step then reads a plain "N/A".
    t.displacement = {"Dr. = " + FormatNumber(static_cast<float>(drift.value)) +
                          (drift.found ? " (limit 0.02)" : notReached),
                      "step = " + Step(drift, false), ApText(drift)};
    t.verticalMembers = {"step = " + Step(ev.failure, stopped), ApText(ev.failure)};
    t.governing =
        ev.results.noCriterionFound ? std::string(NoGoverningText) : "Ap = " + FormatNumber(ev.results.Ap) + " (g)";
    const Results& r = ev.results;
    if (ev.maxApRow > 0) {
        const auto j = static_cast<std::size_t>(ev.maxApRow - 1);
        t.maxAp = "Max. Ap = " + FormatNumber(r.A_p[j]) + " (g) at step " + std::to_string(ev.maxApRow);
    }
    if (ev.maxShearRow > 0)
        t.maxShear = "Max. base shear = " + FormatNumber(static_cast<float>(ev.strength.value)) + " (kgf) at step " +
                     std::to_string(ev.maxShearRow);
    return t;
}

// ---- The results ----

namespace {

// The order must match the names in ResultHeader after "Step", since both are joined by position
// alone. Indices 0 to 10 are the fixed columns, 11 is the first extra one, and an index past the
// last gives null. Force and displacement come from the curve with their signs.
const std::vector<float>* Column(const Results& r, const CapacityCurve& curve, std::size_t index)
{
    const std::vector<float>* fixed[] = {&r.S_a, &r.S_d, &r.BETA_0,         &r.BETA_eq,           &r.T_e, &r.T_0,
                                         &r.B_s, &r.B_1, &curve.baseShears, &curve.displacements, &r.A_p};
    if (index < std::size(fixed)) return fixed[index];
    index -= std::size(fixed);
    for (const auto& [name, values] : r.extraColumns)
        if (index-- == 0) return &values;
    return nullptr;
}

}  // namespace

std::vector<std::string> ResultHeader(const Results& results)
{
    std::vector<std::string> header{"Step", "S_a", "S_d", "BETA_0", "BETA_eq", "T_e",
                                    "T_0",  "B_s", "B_1", "Force",  "Disp.",   "A_p"};
    for (const auto& [name, values] : results.extraColumns) header.push_back(name);
    return header;
}

// Builds the table row by row with the step number first, then appends one column at a time. A
// column shorter than the row count leaves empty cells, so every row has as many cells as the
// header.
std::vector<std::vector<std::string>> ResultRows(const Results& results, const CapacityCurve& curve)
{
    const std::size_t rows = results.rowCount > 0 ? static_cast<std::size_t>(results.rowCount) : 0;
    std::vector<std::vector<std::string>> table(rows);
    for (std::size_t row = 0; row < rows; ++row) table[row].push_back(std::to_string(row + 1));
    // 11 is the number of fixed columns in Column and has to change together with that list.
    const std::size_t columns = 11 + results.extraColumns.size();
    for (std::size_t c = 0; c < columns; ++c) {
        const std::vector<float>* values = Column(results, curve, c);
        const std::size_t shown = values != nullptr ? std::min(rows, values->size()) : 0;
        // A value that is round-off against the column's scale prints as 0, as the plots' axes
        // take it.
        const float scale = values != nullptr ? RoundOff::ScaleOf({values->data(), shown}) : 0.0f;
        for (std::size_t row = 0; row < rows; ++row)
            table[row].push_back(row < shown ? FormatNumber(RoundOff::Dropped((*values)[row], scale)) : std::string());
    }
    return table;
}

// ---- The report ----

namespace {

void Fields(std::ostream& out, const std::vector<std::string>& texts)
{
    // The width applies to the next output only, so it is set for each text. It is a minimum: a
    // longer text is not cut but shifts the rest of its line.
    for (const std::string& text : texts) out << std::setw(10) << text << ' ';
    out << '\n';
}

// Layout of one damage list: the map to print and the star lines and blank lines around it. It
// only points at a map of the results, which must outlive it.
struct DamageBlock {
    const std::map<int, std::vector<std::string>>* map;
    int titleStars;
    const char* title;
    int titleEndStars;
    int closingStars;
    int closingEmptyLines;
};

}  // namespace

// Writes the inputs, the criteria, the governing Ap, the table of all steps and, if there is
// damage, the damage lists. Ap is printed here with PlainNumber, while the criteria lines arrive
// already formatted, so the same value may show different digits in the two places.
void WriteReport(std::ostream& out, const ReportInput& input, const Results& results, const CapacityCurve& curve)
{
    const std::string rule49 = Repeat('=', 49);
    const std::string dashes = "-------------";
    out << rule49 << '\n' << "===========性能目標地表加速度Ap計算==============" << '\n' << rule49 << '\n';
    out << (input.emergencyUsage ? "用途分類: 緊急避難用校舍(I = 1.5)" : "用途分類: 一般校舍(I = 1.25)") << '\n';
    out << dashes << '\n' << "S_s = " << PlainNumber(input.sDS) << '\n';
    out << dashes << '\n' << "S_1 = " << PlainNumber(input.sD1) << '\n';
    out << dashes << '\n' << "KAPA = " << PlainNumber(input.kapa) << '\n';
    if (!input.storyWeights.empty()) {
        out << dashes << '\n' << "Height   Weight" << '\n';
        // Summed in double precision and narrowed once for printing, so many stories add no
        // rounding of their own.
        double total = 0.0;
        for (const auto& [height, weight] : input.storyWeights) {
            out << PlainNumber(height) << "   " << PlainNumber(weight) << '\n';
            total += weight;
        }
        out << dashes << '\n' << "靜載重總計 = " << PlainNumber(static_cast<float>(total)) << " (kgf)" << '\n';
    }
    if (!input.stopped.empty()) out << dashes << '\n' << input.stopped << '\n';
    out << dashes << '\n' << "[1]強度準則" << '\n';
    for (const std::string& text : input.strength) out << text << '\n';
    out << dashes << '\n' << "[2]位移準則" << '\n';
    for (const std::string& text : input.displacement) out << text << '\n';
    out << dashes << '\n' << "[3]垂直承載構件破壞準則" << '\n';
    for (const std::string& text : input.verticalMembers) out << text << '\n';
    out << dashes << '\n' << "根據上述三項準則可得" << '\n' << "性能目標地表加速度(Ap)如下" << '\n';
    if (results.noCriterionFound)
        out << NoGoverningText << '\n';
    else
        out << "Ap = " << PlainNumber(results.Ap) << " (g)" << '\n';
    out << rule49 << '\n' << '\n' << '\n';
    out << rule49 << '\n' << "=================細部運算資料列表================" << '\n' << rule49 << '\n';

    Fields(out, ResultHeader(results));
    for (const std::vector<std::string>& row : ResultRows(results, curve)) Fields(out, row);
    out << rule49 << '\n';

    const DamageBlock blocks[] = {
        {&results.columnFlexure, 52, "*********************柱構件彎矩破壞*****************", 52, 52, 3},
        {&results.columnShear, 52, "*********************柱構件剪力破壞*****************", 52, 52, 3},
        {&results.brickWall, 57, "*********************四面圍束磚牆破壞*******************", 56, 56, 2},
    };
    bool anyDamage = false;
    for (const DamageBlock& block : blocks) anyDamage = anyDamage || !block.map->empty();
    // Without damage the report ends after the table, with no heading for an empty section.
    if (!anyDamage) return;
    out << '\n' << '\n' << "根據構件破壞準則分析構件損傷情形如下:" << '\n' << '\n';
    const std::string rule34 = Repeat('=', 34);
    for (const DamageBlock& block : blocks) {
        if (block.map->empty()) continue;
        out << Repeat('*', block.titleStars) << '\n' << block.title << '\n' << Repeat('*', block.titleEndStars) << '\n';
        // The maps are ordered by step, so damage is listed in the order in which it occurred.
        for (const auto& [step, members] : *block.map) {
            out << rule34 << '\n' << "Step: " << step << '\n' << dashes << '\n';
            for (const std::string& member : members) out << member << '\n';
            out << rule34 << '\n' << '\n';
        }
        out << Repeat('*', block.closingStars) << '\n';
        for (int k = 0; k < block.closingEmptyLines; ++k) out << '\n';
    }
}

// Takes the values the evaluation was run with from its own copy, so the report agrees with the
// results even if the input has been changed since.
ReportInput ReportOf(const Evaluation& ev)
{
    ReportInput input;
    const EvaluationInput& used = ev.input;
    // The report knows two usages: a factor of 1.5 is the emergency one, and 1.25 or less the
    // ordinary one.
    input.emergencyUsage = used.usageFactor > 1.25;
    input.sDS = static_cast<float>(used.sDS);
    input.sD1 = static_cast<float>(used.sD1);
    input.kapa = static_cast<float>(used.kappa);
    input.storyWeights = used.storyWeights;
    const CriteriaTexts texts = DescribeCriteria(ev);
    input.strength = texts.strength;
    input.displacement = texts.displacement;
    input.verticalMembers = texts.verticalMembers;
    input.stopped = texts.stopped;
    return input;
}

// The curve must be the one that was evaluated, because the table sets its forces and
// displacements beside the results by row number.
void WriteReport(std::ostream& out, const Evaluation& ev, const CapacityCurve& curve)
{
    WriteReport(out, ReportOf(ev), ev.results, curve);
}

}  // namespace PGAEvaluation
