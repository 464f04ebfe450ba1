#include "Format/InputGrammar.h"

#include "Format/InputText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Format {

namespace {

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

const Keyword* FindKeyword(std::string_view token)
{
    for (const Keyword& keyword : kKeywords)
        if (SameName(token, keyword.word)) return &keyword;
    return nullptr;
}

std::span<const TypeRow> TypesOf(std::string_view keyword)
{
    const auto first =
        std::find_if(kTypes.begin(), kTypes.end(), [&](const TypeRow& row) { return row.keyword == keyword; });
    const auto last = std::find_if(first, kTypes.end(), [&](const TypeRow& row) { return row.keyword != keyword; });
    return {first, last};
}

const TypeRow* FindType(std::string_view keyword, std::string_view word)
{
    for (const TypeRow& row : TypesOf(keyword))
        if (SameName(row.word, word)) return &row;
    return nullptr;
}

const OpenSeesLaw* FindOpenSeesLaw(std::string_view word)
{
    for (const OpenSeesLaw& law : kOpenSeesLaws)
        if (SameName(word, law.word)) return &law;
    return nullptr;
}

bool TakesOpenSeesMaterialLine(std::string_view law, int n)
{
    constexpr int kNameToken = 3, kFirstParameter = 4;
    if (n <= kNameToken) return false;
    const OpenSeesLaw* shape = FindOpenSeesLaw(law);
    return shape == nullptr || n - kFirstParameter >= shape->count;
}

Msg::Id OpenSeesLawRefusalEntry(std::string_view law, const double* values, int count)
{
    const OpenSeesLaw* shape = FindOpenSeesLaw(law);
    if (shape == nullptr || count < shape->count) return Msg::kNoEntry;
    const double* p = values;
    if (shape->word == "Steel01") {
        // The shift of a yield line divides the strain excursion by a2 (a4).
        if (p[3] != 0.0 && p[4] == 0.0) return Msg::kSteel01NeedsA2;
        if (p[5] != 0.0 && p[6] == 0.0) return Msg::kSteel01NeedsA4;
    } else if (shape->word == "Concrete04") {
        if (p[0] > 0.0 || p[1] > 0.0 || p[2] > 0.0) return Msg::kConcrete04NeedsNegatives;
    } else if (shape->word == "BoucWenMaterial") {
        // Without a Newton pass z stays at its start guess and the stress at its previous value.
        if (!(p[9] < 0.99 && static_cast<int>(p[10]) >= 1)) return Msg::kBoucWenNeedsIterations;
    }
    return Msg::kNoEntry;
}

const char* OpenSeesLawRefusal(std::string_view law, const double* values, int count)
{
    const Msg::Id entry = OpenSeesLawRefusalEntry(law, values, count);
    // The entries' texts are string literals: each ends with its terminator.
    return entry == Msg::kNoEntry ? nullptr : Msg::EntryOf(entry).text.data();
}

ParameterRefusal BuckleRefusal(double E, double PCR, double fy, double U34, double U45, double P45)
{
    // The event fractions are distances to the next breakpoint taken without sign, so a
    // breakpoint on the wrong side would be "reached" behind the brace's present strain.
    const auto refused = [](int token, const char* parameter, Msg::Id rule) {
        return ParameterRefusal{token, parameter, rule, Msg::EntryOf(rule).text.data()};
    };
    if (PCR > 0.0) return refused(4, "PCR", Msg::kBuckleNotPositive);
    if (!(fy > 0.0)) return refused(5, "fy", Msg::kBucklePositive);
    if (U34 > 0.0) return refused(7, "U34", Msg::kBuckleNotPositive);
    if (U45 > 0.0) return refused(8, "U45", Msg::kBuckleNotPositive);
    if (P45 > 0.0) return refused(9, "P45", Msg::kBuckleNotPositive);
    const double ey = fy / E;
    if (!(U34 * ey < PCR / E)) return refused(7, "U34", Msg::kBuckleU34);
    if (!(U45 * ey < U34 * ey)) return refused(8, "U45", Msg::kBuckleU45);
    return {};
}

bool TakesTypedLine(std::string_view keyword, std::string_view word, int n)
{
    for (const TypeRow& row : TypesOf(keyword)) {
        if (!SameName(row.word, word)) continue;
        if (CountFits(row.rule, row.tokens, n)) return true;
        if (CountFailureEnds(row.rule)) return false;
    }
    return false;
}

RealToken ReadReal(std::string_view token)
{
    // The common token, a decimal number and nothing else: from_chars reads it to the bits strtod
    // gives, without a copy of the token.
    if (!token.empty()) {
        const char* const first = token.data();
        const char* const last = first + token.size();
        const char* const p = first + (*first == '-' ? 1 : 0);
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (p < last && (digit(*p) || (*p == '.' && p + 1 < last && digit(p[1])))) {
            double value = 0.0;
            const auto [end, error] = std::from_chars(first, last, value);
            if (error == std::errc() && end == last) return {value, NumberFault::None};
        }
    }
    // Only a decimal number counts: strtod alone would also take "inf", "nan" and hexadecimal
    // texts ("0x10"), which would put infinities, NaNs or unintended values into a model.
    const std::string text(token);
    const char* start = text.c_str();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (blank(*start)) ++start;
    const char* p = start;
    if (*p == '+' || *p == '-') ++p;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(p[0]) && !(p[0] == '.' && digit(p[1]))) return {0.0, NumberFault::NotANumber};
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return {0.0, NumberFault::NotANumber};
    const char* end = nullptr;
    const double value = ParseReal(start, &end);
    if (end != text.c_str() + text.size()) return {value, NumberFault::NotANumber};
    if (std::isinf(value)) return {value, NumberFault::OutOfRange};
    return {value, NumberFault::None};
}

IntegerToken ReadInteger(std::string_view token)
{
    const auto clamp = [](long long value) {
        return static_cast<int>(std::clamp<long long>(value, -INT_MAX, INT_MAX));
    };
    // A sign and up to eighteen digits, the token whole, read as strtoll reads them without its
    // call (the tokens of names and most integers are such).
    const std::size_t signs = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
    if (token.size() > signs && token.size() - signs <= 18) {
        long long value = 0;
        std::size_t k = signs;
        for (; k < token.size() && token[k] >= '0' && token[k] <= '9'; ++k) value = value * 10 + (token[k] - '0');
        if (k == token.size()) {
            if (token[0] == '-') value = -value;
            const bool beyond = value > INT_MAX || value < -INT_MAX;
            return {clamp(value), beyond ? NumberFault::OutOfRange : NumberFault::None};
        }
    }
    const std::string text(token);
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long leading = std::strtoll(start, &end, 10);
    const bool outOfRange = errno == ERANGE || leading > INT_MAX || leading < -INT_MAX;
    if (end != start && end == start + text.size())
        return {clamp(leading), outOfRange ? NumberFault::OutOfRange : NumberFault::None};

    // A whole number written as a real.
    const RealToken real = ReadReal(text);
    if (real.fault == NumberFault::OutOfRange) return {real.value > 0 ? INT_MAX : -INT_MAX, NumberFault::OutOfRange};
    if (real.fault == NumberFault::None && std::trunc(real.value) == real.value) {
        if (std::fabs(real.value) > INT_MAX) return {real.value > 0 ? INT_MAX : -INT_MAX, NumberFault::OutOfRange};
        return {static_cast<int>(real.value), NumberFault::None};
    }
    const NumberFault fault = real.fault == NumberFault::None ? NumberFault::NotInteger : NumberFault::NotANumber;
    return {clamp(leading), fault};
}

}  // namespace Format
