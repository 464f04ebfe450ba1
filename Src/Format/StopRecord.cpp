/*
 * Turns a stop record into a small fixed text and back. Writing and parsing share one title, one
 * key table and one key width, so both directions change together when the layout does. Writing
 * builds the whole text in memory before opening the file; reading loads the whole file and then
 * checks title, line count, keys and values in turn. The first mismatch gives a failure with its
 * line number, and the caller's record is assigned only after everything has been accepted.
 */
#include "Format/StopRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

namespace Format {

namespace {

// Indexed by the enumerator's value, so the words must keep the order of StopKind: kMechanism is 2
// and gives "Mechanism". A new kind needs its word at the same place.
constexpr std::array<std::string_view, 13> kKindWords = {
    "Input",     "OutOfBalance", "Mechanism",   "Unstable",   "Section", "Material",  "Element",
    "ModeShape", "ResultFile",   "OutOfMemory", "Laboratory", "Engine",  "Unexpected"};
constexpr std::array<std::string_view, 4> kStageWords = {"BeforeAnalyses", "PreStep", "Analysis", "AfterAnalyses"};
constexpr std::string_view kTitle = "                     KORVAL  Stop Record";
// The order is the file's line order; the value array in StopRecordText and the indices in
// ParseStopRecord both rely on it.
constexpr std::array<std::string_view, 10> kKeys = {"Kind",  "Stage", "Analysis", "Method", "Step",
                                                    "Steps", "Time",  "Equation", "Node",   "DOF"};
// Must exceed the longest key (8 characters), since resize would cut a longer one.
constexpr std::size_t kKeyWidth = 12;

std::string Number(long long value)
{
    char digits[32];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, r.ptr);
}

std::string Real(double value)
{
    char digits[64];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, r.ptr);
}

// Accepts the text only if the number uses all of it: "43" passes, while "43 ", an empty text or a
// value too large for int is refused.
bool ReadNumber(std::string_view text, int& value)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ReadReal(std::string_view text, double& value)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Reverses the word lookup: the position of an exact, case-sensitive match becomes the enumerator.
// The value is untouched when no word matches.
template <class E, std::size_t N>
bool ReadWord(std::string_view text, const std::array<std::string_view, N>& words, E& value)
{
    for (std::size_t k = 0; k < N; ++k)
        if (words[k] == text) {
            value = static_cast<E>(k);
            return true;
        }
    return false;
}

}  // namespace

std::string_view StopKindWord(StopKind kind) { return kKindWords[static_cast<std::size_t>(kind)]; }
std::string_view StopStageWord(StopStage stage) { return kStageWords[static_cast<std::size_t>(stage)]; }

// Every line, the last included, gets a line end, because the parser drops an unfinished last
// line. Method, node and DOF go in as they are, so a line end inside one would shift the lines
// after it.
std::string StopRecordText(const StopRecord& record)
{
    const StopPlace& p = record.place;
    const std::string values[kKeys.size()] = {std::string(StopKindWord(record.kind)),
                                              std::string(StopStageWord(record.stage)),
                                              Number(record.analysis),
                                              record.method,
                                              Number(p.step),
                                              Number(p.steps),
                                              p.hasTime ? Real(p.time) : std::string("-"),
                                              Number(p.equation),
                                              p.node,
                                              p.dof};
    std::string text(kTitle);
    text += '\n';
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        std::string line(kKeys[k]);
        line.resize(kKeyWidth, ' ');
        text += line + values[k] + '\n';
    }
    return text;
}

ReadStatus ParseStopRecord(std::string_view text, const std::filesystem::path& file, StopRecord& record)
{
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) break;  // a last line without its line end is not whole
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    const auto refused = [&](int line) {
        return ReadStatus::Failure(Msg::Make(Msg::kStopRecordRefused, file.string(), line));
    };
    if (lines.empty() || lines[0] != kTitle) return refused(1);
    // The first line missing, or the first one too many.
    if (lines.size() != kKeys.size() + 1)
        return refused(static_cast<int>(std::min(lines.size() + 1, kKeys.size() + 2)));
    std::string_view values[kKeys.size()];
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        const std::string_view line = lines[k + 1];
        const std::string_view key = line.substr(0, std::min(line.size(), kKeyWidth));
        // The key must be followed by blanks up to column 12. Without the blank check a "Steps"
        // line would pass where "Step" is expected. A line with an empty value still needs its 12
        // columns.
        if (line.size() < kKeyWidth || key.substr(0, kKeys[k].size()) != kKeys[k] ||
            key.find_first_not_of(' ', kKeys[k].size()) != std::string_view::npos)
            return refused(static_cast<int>(k + 2));
        values[k] = line.substr(kKeyWidth);
    }
    // Filled apart from the caller's record, so a refusal halfway leaves that one unchanged.
    StopRecord read;
    StopPlace& p = read.place;
    // values[k] stands on line k + 2, hence the line numbers passed to refused.
    if (!ReadWord(values[0], kKindWords, read.kind)) return refused(2);
    if (!ReadWord(values[1], kStageWords, read.stage)) return refused(3);
    if (!ReadNumber(values[2], read.analysis)) return refused(4);
    if (!ReadNumber(values[4], p.step)) return refused(6);
    if (!ReadNumber(values[5], p.steps)) return refused(7);
    p.hasTime = values[6] != "-";
    if (p.hasTime && !ReadReal(values[6], p.time)) return refused(8);
    if (!ReadNumber(values[7], p.equation)) return refused(9);
    // These become owned strings here; the views point into the caller's text and would not
    // outlive it.
    read.method = values[3];
    p.node = values[8];
    p.dof = values[9];
    record = std::move(read);
    return ReadStatus::Good();
}

bool WriteStopRecord(const std::filesystem::path& file, const StopRecord& record)
{
    const std::string text = StopRecordText(record);
    std::FILE* f = std::fopen(file.string().c_str(), "w");
    if (f == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, as buffered text may reach the file only then.
    return std::fclose(f) == 0 && written;
}

ReadStatus ReadStopRecord(const std::filesystem::path& file, StopRecord& record)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return ReadStatus::Failure(Msg::Make(Msg::kResultFileMissing, file.string()));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here; only bad() marks a read that failed on the way.
    if (in.bad()) return ReadStatus::Failure(Msg::Make(Msg::kResultFileUnreadable, file.string()));
    return ParseStopRecord(text, file, record);
}

}  // namespace Format
