#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The lines of text the engine can print, read from its own sources (the .cpp and .h files under
// Src/). A line is one line of a message as the engine writes it: its fixed text, with kHole for
// each part the engine fills in while it runs (a name, a number, a text the sources do not fix),
// every run of blanks as one blank and no blank at either end. The rules that find them, and what
// they leave out, are stated at the top of SourceMessages.cpp.
namespace SourceMessages {

inline constexpr char kHole = '\x01';

struct Line {
    std::string text;
    std::string origin;  // where the message was found: "Solver/GaussSolver.cpp:497"
    // The fixed text holds two words or more (a sentence, not a name, a number or a mark alone).
    bool sentence = false;
};

// Every line, each text once (with the first place it was found), in text order.
std::vector<Line> Lines(const std::filesystem::path& sourceFolder);

}  // namespace SourceMessages
