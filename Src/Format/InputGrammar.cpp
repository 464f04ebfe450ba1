#include "Format/InputGrammar.h"

#include <algorithm>

namespace Format {

namespace {

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Each keyword's type rows stand together, so that a keyword's rows are one span.
constexpr bool RowsOfEachKeywordTogether()
{
    for (std::size_t i = 1; i < kTypes.size(); ++i) {
        if (kTypes[i].keyword == kTypes[i - 1].keyword) continue;
        for (std::size_t j = 0; j + 1 < i; ++j)
            if (kTypes[j].keyword == kTypes[i].keyword) return false;
    }
    return true;
}
static_assert(RowsOfEachKeywordTogether(), "a keyword's type rows must stand together");

}  // namespace

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (Upper(a[k]) != Upper(b[k])) return false;
    return true;
}

const Keyword* FindKeyword(std::string_view token)
{
    for (const Keyword& keyword : kKeywords)
        if (SameWord(token, keyword.word)) return &keyword;
    return nullptr;
}

std::span<const TypeRow> TypesOf(std::string_view keyword)
{
    const auto first = std::find_if(kTypes.begin(), kTypes.end(), [&](const TypeRow& row) { return row.keyword == keyword; });
    const auto last = std::find_if(first, kTypes.end(), [&](const TypeRow& row) { return row.keyword != keyword; });
    return {first, last};
}

}  // namespace Format
