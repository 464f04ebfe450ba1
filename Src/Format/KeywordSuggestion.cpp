/*
 * Finds the known word nearest to a misspelt one, and recognises and lists unit names.
 * NearestKeyword hands the keyword table to NearestWord, which measures candidates with
 * EditDistance, accepts those within SuggestionReach and falls back on a prefix match when none
 * is. The result is a view of the candidate's own text, or an empty view, which DidYouMean turns
 * into an empty text.
 */
#include "Format/KeywordSuggestion.h"

#include "Format/InputGrammar.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace Format {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool BeginsWith(std::string_view text, std::string_view start)
{
    if (text.size() < start.size()) return false;
    for (std::size_t k = 0; k < start.size(); ++k)
        if (Upper(text[k]) != Upper(start[k])) return false;
    return true;
}

std::string_view Trimmed(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    // A line of nothing but blanks and tabs ends here; substr would throw on a start of npos.
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

bool IsOneOf(std::string_view line, std::span<const std::string_view> words)
{
    const std::string_view word = Trimmed(line);
    return std::any_of(words.begin(), words.end(), [word](std::string_view w) { return SameName(word, w); });
}

constexpr std::array<std::string_view, kKeywords.size()> KeywordWords()
{
    std::array<std::string_view, kKeywords.size()> words{};
    for (std::size_t k = 0; k < kKeywords.size(); ++k) words[k] = kKeywords[k].word;
    return words;
}

}  // namespace

int EditDistance(std::string_view a, std::string_view b)
{
    // Three rows of the distance table: two back for the swap, one back, the current one.
    const std::size_t m = b.size();
    std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
    // The row for no letters of a: the first j letters of b take j insertions. When a is empty the
    // loop is skipped and this row gives the answer, the length of b.
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = Upper(a[i - 1]) == Upper(b[j - 1]) ? 0 : 1;
            int d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two neighbouring letters swapped cost one edit on top of the table entry two rows
            // and two columns back. For "Materail" and "Material" this applies at i = 7, j = 7:
            // before[5] is 0, so d becomes 1 where two substitutions would give 2.
            if (i > 1 && j > 1 && Upper(a[i - 1]) == Upper(b[j - 2]) && Upper(a[i - 2]) == Upper(b[j - 1]))
                d = std::min(d, before[j - 2] + 1);
            current[j] = d;
        }
        // Rotates the rows without copying: the finished row ends up in previous, the one before
        // it in before, and the oldest becomes scratch space for the next pass. This is why the
        // result is read from previous.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m];
}

int SuggestionReach(std::string_view candidate) { return candidate.size() <= 4 ? 1 : candidate.size() <= 8 ? 2 : 3; }

std::string_view NearestWord(std::string_view word, std::span<const std::string_view> candidates)
{
    std::string_view nearest;
    int best = 0;
    for (const std::string_view candidate : candidates) {
        const int d = EditDistance(word, candidate);
        if (d > SuggestionReach(candidate)) continue;
        // The strict comparison keeps the earlier candidate of two at equal distance.
        if (nearest.empty() || d < best) {
            nearest = candidate;
            best = d;
        }
    }
    // Reached when no candidate was near enough: "Load" is 7 insertions from "LoadPattern", beyond
    // its reach of 3, yet begins it.
    if (!nearest.empty() || word.size() < 3) return nearest;
    for (const std::string_view candidate : candidates)
        if (BeginsWith(candidate, word)) return candidate;
    return {};
}

std::string_view NearestKeyword(std::string_view word)
{
    static constexpr auto words = KeywordWords();
    return NearestWord(word, words);
}

Msg::Text DidYouMean(std::string_view meant)
{
    return meant.empty() ? Msg::Text() : Msg::Make(Msg::kDidYouMean, meant);
}

bool IsForceUnit(std::string_view line) { return IsOneOf(line, kForceUnits); }

bool IsLengthUnit(std::string_view line) { return IsOneOf(line, kLengthUnits); }

std::string ListedWords(std::span<const std::string_view> words)
{
    std::string list;
    for (const std::string_view word : words) {
        if (!list.empty()) list += ", ";
        list += word;
    }
    return list;
}

}  // namespace Format
