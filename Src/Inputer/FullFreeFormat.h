#pragma once

#include "Inputer/Inputer.h"

#include <cstdio>
#include <string>

class Recorder;

// Reader of "<MODEL>.ipt": a header line beginning with the product word, the title, the force
// and length unit names, then one command a line up to the first line whose first token begins
// with "STOP". A command line is read whole, whatever its length and number of tokens (a large
// floor's diaphragm line names thousands of nodes).
class FullFreeFormat : public Inputer {
public:
    static constexpr int kTitleLength = 360;
    static constexpr int kUnitLength = 90;
    static constexpr int kHeaderLength = 40;

    // Opens the input file and checks its header line; both failures are fatal.
    FullFreeFormat(std::string& modelPath, Recorder& recorder);
    ~FullFreeFormat() override;

    FullFreeFormat(const FullFreeFormat&) = delete;
    FullFreeFormat& operator=(const FullFreeFormat&) = delete;

    void ReadCommands(TokenArrayList& commands) override;
    const std::string& GetTitle() const override { return title; }
    const std::string& GetForceUnit() const override { return forceUnit; }
    const std::string& GetLengthUnit() const override { return lengthUnit; }
    const std::vector<int>& LineNumbers() const override { return lineNumbers; }

    // Reads one line of at most length - 1 characters. A line feed or the end of the file ends
    // it; a carriage return right before the line feed is dropped. The rest of a longer line is
    // dropped, except that an over-long line beginning with "STOP" is cut to those four letters.
    static std::string ReadLine(std::FILE* file, int length);

    // Reads one whole line: a line feed or the end of the file ends it; a carriage return right
    // before the line feed is dropped.
    static std::string ReadWholeLine(std::FILE* file);

    // Splits a line into tokens: blanks, tabs and commas separate; "<...>" is one token that
    // may hold blanks and ends at ">", a tab or a comma; an unclosed "<..." token is dropped.
    static TokenArray Split(const std::string& line);

private:
    TokenArray Tokenize();

    std::string header;
    std::string& modelPath;
    std::FILE* inputFile = nullptr;
    std::string title;
    std::string forceUnit;
    std::string lengthUnit;
    std::vector<int> lineNumbers;
    Recorder& recorder;
};
