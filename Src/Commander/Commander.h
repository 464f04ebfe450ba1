#pragma once

#include "Inputer/TokenArray.h"

#include <string>

// One command line of the input file, waiting to be executed. A commander keeps the tokens of its
// line (token 0 is the keyword) and, when executed, checks them, looks up what they name and
// creates one model object, setting or analysis.
class Commander {
public:
    virtual ~Commander() = default;

    // Input numbers: the standard conversions of the whole token; text that is no number reads
    // as 0 and reading never fails ("1e3" is 1000.0, "2.9" read as an integer is 2).
    static double Real(const std::string& token);
    static int Integer(const std::string& token);
};

// The base of the commanders of one keyword: the line's token array and token count.
class KeywordCommander : public Commander {
public:
    KeywordCommander(TokenArray& command, int count) : Command(command), n(count) {}

protected:
    TokenArray& Command;
    int n;
};
