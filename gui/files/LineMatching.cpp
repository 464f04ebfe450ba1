#include "files/LineMatching.h"

#include <algorithm>
#include <unordered_map>

namespace LineMatching {

namespace {

// The line a record pairs with by content: of the lines left over that hold one of its keys, the
// first after the record (the program writes a record's line right after it), else the last
// before it; kNone when there is none. candidates are in file order.
std::size_t NearestLeftOver(const std::vector<std::size_t>& candidates, const std::vector<Line>& lines,
                            const std::vector<std::size_t>& recordOfLine, unsigned record)
{
    std::size_t before = kNone;
    for (const std::size_t l : candidates) {
        if (recordOfLine[l] != kNone) continue;
        if (lines[l].line > record) return l;
        before = l;
    }
    return before;
}

}  // namespace

Result Match(const std::vector<Record>& records, const std::vector<Line>& lines)
{
    Result result;
    result.recordOfLine.assign(lines.size(), kNone);
    result.pairing.assign(lines.size(), Pairing::None);
    result.lineOfRecord.assign(records.size(), kNone);
    result.keyOfRecord.assign(records.size(), kNone);

    // 1. By content. First a record and the line right after it (no other record or line between
    // them), as the program writes them: a record written alone before another of the same
    // content then takes no line of the other's.
    std::size_t after = 0;  // the first line after the record
    for (std::size_t r = 0; r < records.size(); ++r) {
        while (after < lines.size() && lines[after].line < records[r].line) ++after;
        if (after == lines.size() || (r + 1 < records.size() && records[r + 1].line < lines[after].line)) continue;
        const std::vector<std::string>& keys = records[r].keys;
        const auto key = std::find(keys.begin(), keys.end(), lines[after].key);
        if (key == keys.end()) continue;
        result.recordOfLine[after] = r;
        result.pairing[after] = Pairing::Content;
        result.lineOfRecord[r] = after;
        result.keyOfRecord[r] = static_cast<std::size_t>(key - keys.begin());
    }
    // Then the others, record by record in file order. The lines are listed under their keys.
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;
    for (std::size_t l = 0; l < lines.size(); ++l) byKey[lines[l].key].push_back(l);
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (result.lineOfRecord[r] != kNone) continue;
        const std::vector<std::string>& keys = records[r].keys;
        // The nearest line of any of its keys: after the record first, then before it.
        std::size_t best = kNone, bestKey = kNone;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto found = byKey.find(keys[k]);
            if (found == byKey.end()) continue;
            const std::size_t l = NearestLeftOver(found->second, lines, result.recordOfLine, records[r].line);
            if (l == kNone) continue;
            const bool after = lines[l].line > records[r].line;
            const bool bestAfter = best != kNone && lines[best].line > records[r].line;
            const bool nearer =
                best == kNone || (after && !bestAfter) ||
                (after == bestAfter && (after ? lines[l].line < lines[best].line : lines[l].line > lines[best].line));
            if (nearer) {
                best = l;
                bestKey = k;
            }
        }
        if (best == kNone) continue;
        result.recordOfLine[best] = r;
        result.pairing[best] = Pairing::Content;
        result.lineOfRecord[r] = best;
        result.keyOfRecord[r] = bestKey;
    }

    // 2. By place: the record right before a line left over, no other line between them.
    std::size_t next = 0;  // the first record after the line
    for (std::size_t l = 0; l < lines.size(); ++l) {
        while (next < records.size() && records[next].line < lines[l].line) ++next;
        if (result.recordOfLine[l] != kNone || next == 0) continue;
        const std::size_t r = next - 1;
        const Record& record = records[r];
        if (l > 0 && lines[l - 1].line > record.line) continue;
        if (!record.byPlace || result.lineOfRecord[r] != kNone || record.kind != lines[l].kind) continue;
        result.recordOfLine[l] = r;
        result.pairing[l] = Pairing::Place;
        result.lineOfRecord[r] = l;
    }
    return result;
}

}  // namespace LineMatching
