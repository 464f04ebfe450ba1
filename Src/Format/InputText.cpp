#include "Format/InputText.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace Format {

namespace {

// Calls take(begin, length) for each token of a line, in order (the rules of SplitTokens).
template <class Take>
void ForEachToken(std::string_view line, Take take)
{
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        if (c == '<') {
            // Blanks stay in a bracketed token; one still open at the end of the line is dropped.
            const std::size_t start = i + 1;
            std::size_t end = start;
            while (end < n && line[end] != '>' && line[end] != '\t' && line[end] != ',') ++end;
            if (end >= n) break;
            take(start, end - start);
            i = end + 1;
            continue;
        }
        const std::size_t start = i;
        std::size_t end = start;
        while (end < n && line[end] != ' ' && line[end] != '\t' && line[end] != ',') ++end;
        take(start, end - start);
        i = end;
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
