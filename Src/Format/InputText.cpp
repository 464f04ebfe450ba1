#include "Format/InputText.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace Format {

namespace {

// The bytes that part tokens outside "<" and ">": a blank, a tab, a comma.
struct Separators {
    bool at[256] = {};
    constexpr Separators() { at[static_cast<unsigned char>(' ')] = at['\t'] = at[','] = true; }
};
constexpr Separators kSeparators;

constexpr bool Separates(char c) { return kSeparators.at[static_cast<unsigned char>(c)]; }

// Calls take(begin, length) for each token of a line, in order (the rules of SplitTokens).
template <class Take>
void ForEachToken(std::string_view line, Take take)
{
    const char* const first = line.data();
    const char* const last = first + line.size();
    const char* p = first;
    while (p < last) {
        if (Separates(*p)) {
            ++p;
            continue;
        }
        if (*p == '<') {
            // Blanks stay in a bracketed token; one still open at the end of the line is dropped.
            const char* const start = p + 1;
            const char* end = start;
            while (end < last && *end != '>' && *end != '\t' && *end != ',') ++end;
            if (end >= last) break;
            take(static_cast<std::size_t>(start - first), static_cast<std::size_t>(end - start));
            p = end + 1;
            continue;
        }
        const char* const start = p;
        const char* end = start + 1;
        while (end < last && !Separates(*end)) ++end;
        take(static_cast<std::size_t>(start - first), static_cast<std::size_t>(end - start));
        p = end;
    }
}

}  // namespace

std::vector<std::string> SplitTokens(std::string_view line)
{
    // Counted first, so that the tokens take one allocation of their exact number.
    std::size_t count = 0;
    ForEachToken(line, [&count](std::size_t, std::size_t) { ++count; });
    std::vector<std::string> tokens;
    tokens.reserve(count);
    ForEachToken(line, [&](std::size_t start, std::size_t length) { tokens.emplace_back(line.substr(start, length)); });
    return tokens;
}

void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    ForEachToken(line, [&](std::size_t start, std::size_t length) { tokens.push_back(line.substr(start, length)); });
}

std::string NameKey(std::string_view name)
{
    std::string key(name);
    for (char& c : key) c = FoldCase(c);
    return key;
}

std::size_t NameHash::operator()(std::string_view name) const
{
    std::size_t h = 14695981039346656037ULL;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(FoldCase(c));
        h *= 1099511628211ULL;
    }
    return h;
}

bool NameLess::operator()(std::string_view a, std::string_view b) const
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto x = static_cast<unsigned char>(FoldCase(a[k]));
        const auto y = static_cast<unsigned char>(FoldCase(b[k]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool NameFitsLine(std::string_view name)
{
    if (name.empty()) return false;
    for (const char c : name)
        if (PartsEveryName(static_cast<unsigned char>(c))) return false;
    const bool bracketed = name.find(' ') != std::string_view::npos || name.front() == '<';
    return !(bracketed && name.find('>') != std::string_view::npos);
}

std::string NameToken(std::string_view name)
{
    if (name.empty() || (name.find(' ') == std::string_view::npos && name.front() != '<')) return std::string(name);
    std::string token;
    token.reserve(name.size() + 2);
    token.push_back('<');
    token.append(name);
    token.push_back('>');
    return token;
}

double ParseReal(const char* text, const char** end)
{
    // strtod in the C locale, whichever locale the process runs in: "0.01" is a hundredth under a
    // comma-decimal locale too, and every value has the bits the engine gives it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, cLocale);
    if (end != nullptr) *end = stop;
    return value;
}

}  // namespace Format
