#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How the input file's text is read, for the engine's reader and for every program that reads or
// writes input files, so that both take a line, a name and the file's end alike:
//
//   line 1      the header: begins with the product word, in any ASCII case
//   line 2      the title; lines 3 and 4 the force and the length unit
//   then        one line per command: a line whose first token begins with an ASCII letter or
//               digit is a command, any other line (blank, "#", "*", "<" ...) is no command
//   "STOP"      the first line whose first token begins with "STOP" in any ASCII case ends the
//               commands (it may itself be a command line); what follows is never read
//
// Tokens: blanks, tabs and commas separate them; "<" opens a token that may hold blanks and ends
// at ">", a tab or a comma; a "<" token still open at the end of the line is dropped; "<>" is an
// empty token. Names compare without regard to ASCII case ("S1" and "s1" are one name); the
// folding touches ASCII letters only, whatever the process locale.
namespace Format {

inline constexpr std::string_view kProductWord = "KORVAL";
inline constexpr std::string_view kStopWord = "STOP";

// An ASCII letter upper-cased; every other byte as it is.
constexpr char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether text begins with word, ASCII letters compared without regard to case.
constexpr bool BeginsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (FoldCase(text[k]) != FoldCase(word[k])) return false;
    return true;
}

// Whether the first line of a file is an input file's header.
constexpr bool IsHeaderLine(std::string_view line) { return BeginsWithWord(line, kProductWord); }

// Whether a line whose first token is this ends the commands.
constexpr bool IsStopToken(std::string_view token) { return BeginsWithWord(token, kStopWord); }

// Whether a line whose first token is this is a command line.
constexpr bool IsCommandToken(std::string_view token)
{
    if (token.empty()) return false;
    const char c = token.front();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Splits one line into its tokens (see above).
std::vector<std::string> SplitTokens(std::string_view line);
// The same as views into the line, in `tokens` (emptied first; a caller that keeps it from line
// to line splits without an allocation once it has grown to the longest line).
void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens);

// ---- names ----

// Equal as names: without regard to ASCII case.
constexpr bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (FoldCase(a[k]) != FoldCase(b[k])) return false;
    return true;
}

// A name with its ASCII letters upper-cased: the key under which it is indexed.
std::string NameKey(std::string_view name);

// Hash, equality and order of names without regard to ASCII case, for indexes keyed by name; each
// takes any string-like key, so a lookup needs no copy of the name.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
};
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// How a name stands in a line so that SplitTokens gives it back whole: as it is, or in "<" and ">"
// when it holds a blank or begins with "<". A name that no line can carry (empty, or holding a
// comma or a control byte such as a tab or a line feed, or bracketed and holding ">") is written
// as it is; NameFitsLine tells which names those are.
std::string NameToken(std::string_view name);
bool NameFitsLine(std::string_view name);
// A character a name holds in no line, even bracketed: a comma, which parts tokens, or a control
// byte (below 32, or 127), a tab and a line feed among them.
constexpr bool PartsEveryName(unsigned code) { return code == ',' || code < 32 || code == 127; }

// ---- numbers ----

// strtod of the C locale in every process locale (the number a C-locale strtod reads from text,
// end set past it, to text when there is none): the one conversion of a real the input file's
// readers use. ReadReal in InputGrammar.h gives the engine's rules on top of it.
double ParseReal(const char* text, const char** end);

}  // namespace Format
