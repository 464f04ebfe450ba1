#pragma once

#include "Inputer/TokenArray.h"
#include "Utility/Utility.h"

#include <cstdio>
#include <string>

// Line reader and tokenizer for the engine's other text files (measured forces of a
// pseudo-dynamic test): blanks, tabs and commas separate tokens; no bracketed tokens.
class CommandCatcher : public Utility {
public:
    // One line of at most length - 1 characters; the rest of a longer line is dropped.
    static std::string ReadLine(std::FILE* file, int length);

    // Reads one line of at most maxTokens x 20 - 1 characters and splits it; at most maxTokens
    // tokens are kept.
    static TokenArray Tokenize(int maxTokens, std::FILE* file);
};
