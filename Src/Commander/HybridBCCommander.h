#pragma once

#include "Commander/ElementCommander.h"

#include <cstdio>
#include <string>
#include <vector>

class Matrix;
class Recorder;

// "Element SpecimenBC name nodeI nodeJ stiffnessFile [OutCode E_Gp F_Gp]": builds one specimen
// boundary-condition element whose 12 x 12 local stiffness is read from the stiffness file (a path
// as written, relative to the working folder) and registers it in the model's element list
// (replacing an element of the same name). OutCode is 0 only for a token that reads as 0; the
// groups default to "0" (none).
//
// Stiffness file: lines of at most kLineLength characters (the rest of a longer line is skipped),
// split into tokens at blanks, tabs, commas and carriage returns. A line holding exactly one token
// equal to the element's name (any case) heads a block: the next 12 lines that have a token are
// rows 0 to 11 of K, token c giving entry (r, c) (text that is no number reads as 0; a row of
// fewer than 12 tokens keeps the rest of its row). Every other line is ignored, so one file may
// hold the blocks of many elements and comments. The whole file is read: a later block of the
// same element overwrites what it reaches. Failures that end the run: nodes missing, nodes at the
// same position, a file that cannot be opened, no block for the element, a row line of more than
// 12 tokens.
class HybridBCCommander : public ElementCommander {
public:
    using ElementCommander::ElementCommander;
    void Execute(SpaceModel& theModel) override;

    static constexpr int kLineLength = 500;
    static constexpr int kMaxTokens = 15;

    // Reads one line (up to a new-line character or the end of the file) and keeps its first
    // kLineLength characters in line. False at the end of the file with nothing read.
    static bool ReadLine(std::FILE* file, std::string& line);
    // Reads one line and splits it: the first kMaxTokens tokens in tokens, the number of tokens
    // the whole line holds in count. False at the end of the file with nothing read.
    static bool Tokenize(std::FILE* file, std::vector<std::string>& tokens, int& count);
    // Scans the whole open file for the blocks of the element named name and fills K (12 x 12)
    // from them; true when at least one block was met. A row line of more than 12 tokens ends
    // the run through recorder.
    static bool ReadStiffness(std::FILE* file, const std::string& name, Matrix& K, Recorder& recorder);
};
