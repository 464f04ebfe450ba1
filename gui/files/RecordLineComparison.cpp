/*
 * Decides whether an engine line from the file says the same as the line written for a record, and
 * what follows when it does not. The Same overloads turn tokens into engine lines and compare
 * them, Settle acts on that answer through the kind's Take, and PairByName finds which line
 * belongs to which record beforehand. No state is kept between calls.
 */
#include "files/RecordLineComparison.h"

#include "Format/EngineLine.h"
#include "Format/InputText.h"
#include "files/ReaderNotes.h"

#include <algorithm>

namespace {

// Every position alike but the skipped ones; a record that writes no line is never alike.
bool SameLines(bool writes, const Format::EngineLine& a, const Format::EngineLine& b,
               RecordLineComparison::Skipped skipped)
{
    if (!writes) return false;
    if (skipped == 0) return a.Same(b);
    // Running to the longer extent compares positions that only one of the lines has as well.
    const std::size_t end = std::max(a.Extent(), b.Extent());
    for (std::size_t k = 0; k < end; ++k) {
        // Bit k leaves out position k, so a mask of 4 skips position 2 alone. The mask has 32 bits
        // and a shift by 32 or more would be undefined, so later positions are always compared.
        if (k < 32 && (skipped & (RecordLineComparison::Skipped{1} << k)) != 0) continue;
        if (!a.SameAt(b, k)) return false;
    }
    return true;
}

}  // namespace

bool RecordLineComparison::Same(std::span<const std::string> written, std::span<const std::string> file,
                                Skipped skipped)
{
    return SameLines(!written.empty(), Format::EngineLine(written), Format::EngineLine(file), skipped);
}

bool RecordLineComparison::Same(std::span<const std::string> written, std::span<const std::string_view> file,
                                Skipped skipped)
{
    return SameLines(!written.empty(), Format::EngineLine(written), Format::EngineLine(file), skipped);
}

bool RecordLineComparison::Same(const std::vector<std::vector<std::string>>& written,
                                const std::vector<std::vector<std::string>>& file)
{
    // Checked first because the loop indexes both lists by the same k.
    if (written.size() != file.size()) return false;
    for (std::size_t k = 0; k < written.size(); ++k)
        if (!Same(written[k], file[k])) return false;
    return true;
}

std::string RecordLineComparison::Key(std::span<const std::string> tokens) { return Format::EngineLineKey(tokens); }

std::string RecordLineComparison::Key(std::span<const std::string_view> tokens)
{
    return Format::EngineLineKey(tokens);
}

RecordLineComparison::Verdict RecordLineComparison::Settle(bool same, const Subject& subject, const Take& take,
                                                           std::string& note)
{
    if (same) return Verdict::Same;
    // Take runs only for a differing pair, and what it throws passes through to the caller. The
    // note is written only for Takes; otherwise it keeps what it held.
    if (!take()) return Verdict::Stands;
    note = Note(subject);
    return Verdict::Takes;
}

std::string RecordLineComparison::Note(const Subject& subject)
{
    return ReaderNotes::TakesItsEngineLine(subject.what, subject.recordLine, subject.engineLine, subject.text,
                                           subject.noun);
}

std::vector<std::size_t> RecordLineComparison::PairByName(const std::vector<std::string>& recordNames,
                                                          const std::vector<unsigned>& recordLines,
                                                          const std::vector<std::string>& lineNames,
                                                          const std::vector<unsigned>& lines)
{
    // Names and line numbers are parallel lists: recordLines must be at least as long as
    // recordNames, and lines as long as lineNames, since they are indexed unchecked.
    std::vector<LineMatching::Record> records(recordNames.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        records[r].line = recordLines[r];
        records[r].keys.push_back(Format::NameKey(recordNames[r]));
    }
    std::vector<LineMatching::Line> matched(lineNames.size());
    for (std::size_t l = 0; l < matched.size(); ++l) {
        matched[l].line = lines[l];
        matched[l].key = Format::NameKey(lineNames[l]);
    }
    // The result is indexed like recordNames, and its values are indexes into lineNames, not file
    // line numbers.
    const LineMatching::Result paired = LineMatching::Match(records, matched);
    return paired.lineOfRecord;
}
