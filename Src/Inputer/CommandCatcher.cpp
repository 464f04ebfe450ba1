/*
 * Cuts one line of a text file into tokens; the blank that Tokenize appends to the line closes the
 * last token.
 */
#include "Inputer/CommandCatcher.h"

std::string CommandCatcher::ReadLine(std::FILE* file, int length)
{
    std::string line;
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF || c == '\n') break;
        // Past the limit characters are still consumed but not stored, so the next call starts on
        // the next line.
        if (static_cast<int>(line.size()) < length - 1) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

TokenArray CommandCatcher::Tokenize(int maxTokens, std::FILE* file)
{
    const std::string line = ReadLine(file, maxTokens * 20) + ' ';
    TokenArray tokens;
    std::string current;
    bool inToken = false;
    for (char c : line) {
        const bool separator = (c == ' ' || c == '\t' || c == ',');
        if (separator) {
            // In a run of separators only the first finds inToken set, so no empty token is
            // stored.
            if (inToken && static_cast<int>(tokens.size()) < maxTokens) tokens.push_back(current);
            inToken = false;
            current.clear();
        } else {
            inToken = true;
            current.push_back(c);
        }
    }
    return tokens;
}
