/*
 * Turns text tables into lists of tokens and numbers. TakeLines drives the reading: it pulls lines
 * with ReadLine, splits them with Tokenize and keeps those that IsTaken accepts; callers apply
 * LeadingNumber later to the tokens they want as values.
 */
#include "results/ResultText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace ResultText {

bool ReadLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        // Characters past the limit are still consumed, so the rest of an overlong line is not
        // read as the next one.
        if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
    }
    // Tells the end of the file from an empty line, which returns true with no text.
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void Tokenize(const std::string& line, std::vector<std::string>& tokens)
{
    tokens.clear();
    std::size_t k = 0;
    const std::size_t n = line.size();
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    while (k < n) {
        while (k < n && separator(line[k])) ++k;
        if (k >= n) break;
        const std::size_t start = k;
        while (k < n && !separator(line[k])) ++k;
        // Runs of separators give no empty token: "a,,b" becomes two tokens, so an empty field
        // moves the later ones to the left.
        tokens.emplace_back(line, start, k - start);
    }
}

bool IsTaken(const std::vector<std::string>& tokens)
{
    if (tokens.empty() || tokens.front().empty()) return false;
    return std::isalnum(static_cast<unsigned char>(tokens.front()[0])) != 0;
}

double LeadingNumber(const std::string& token)
{
    const char* first = token.data();
    const char* last = token.data() + token.size();
    while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    // from_chars accepts a minus sign but no plus.
    if (first < last && *first == '+') ++first;
    // Only a number that begins with a digit, a point or a sign counts ("nan" and "inf" do not).
    if (first >= last) return 0.0;
    const char c = *first;
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    const bool point = c == '.' || c == '-';
    if (!digit && !point) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // A lone point or minus gets this far and fails to parse, and 1e999 is out of range; both give
    // 0.
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

void TakeLines(std::FILE* file, std::size_t target, std::vector<std::vector<std::string>>& taken)
{
    taken.clear();
    std::string line;
    std::vector<std::string> tokens;
    // The size is tested first, so no line beyond the target is consumed.
    while (taken.size() < target && ReadLine(file, line)) {
        Tokenize(line, tokens);
        if (IsTaken(tokens)) taken.push_back(tokens);
    }
}

}  // namespace ResultText
