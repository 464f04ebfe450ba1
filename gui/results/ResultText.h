#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Reading the engine's text result tables: lines, tokens and their leading numbers, the same for
// every text reader. Lines end with LF or CR LF; a line is kept to its first kMaxLine characters.
namespace ResultText {

inline constexpr std::size_t kMaxLine = 1999;

// The next line without its end; false at the end of the file (a last line without LF counts).
bool ReadLine(std::FILE* file, std::string& line);

// Tokens separated by runs of blanks, tabs and commas.
void Tokenize(const std::string& line, std::vector<std::string>& tokens);

// Whether the line is one the tables take: it has a token and its first token begins with a
// letter or a digit (titles, headers, data; not blank lines or rules of dashes).
bool IsTaken(const std::vector<std::string>& tokens);

// The decimal number at the start of the token, in any locale ("12.50%" gives 12.5); 0 when the
// token does not begin with a number or the number is not finite.
double LeadingNumber(const std::string& token);

// Reads lines until `target` lines are taken or the file ends; the tokens of each taken line.
void TakeLines(std::FILE* file, std::size_t target, std::vector<std::vector<std::string>>& taken);

}  // namespace ResultText
