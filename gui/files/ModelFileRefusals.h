#pragma once

#include <string>
#include <vector>

// The forms of a model file the open refuses, one row each: the rule the file breaks, the lines
// of an example file that breaks it (put into one of two small example models) and the message
// the open gives for that file, whole: the read step, the line it was reading and why. A refused
// open reads nothing into the model held before.
//
// A file is refused only where the analysis program stops on it, or runs something the model
// cannot hold: a file that runs and that the model can hold opens, named where the model takes a
// line otherwise than it stands (the open's notes). The maintainers' reference of the model file
// (docs/model-file-refusals.md) lists these rows; the test of this table opens every example.
namespace ModelFileRefusals {

enum class Base {
    // A portal frame of engine lines alone: three beam-columns C1, B1, C2 on fixed feet N1, N4,
    // a lateral load H at N2 and a gravity analysis of it.
    Portal,
    // A cantilever E1 and a truss T1 carrying element loads of the program's own records
    // (GUI_LoadCase, GUI_ElementLoad, GUI_Analysis) beside their engine lines.
    LoadedCantilever,
};

struct Row {
    const char* rule;
    Base base;
    // The example's lines. With replaces empty they go into the base before its first Analysis
    // line; otherwise they stand in place of the base's line that begins with replaces.
    const char* lines;
    const char* replaces;
    const char* message;  // the open's message for the example file, whole
};

const std::vector<Row>& Rows();

// The text of a base model.
std::string BaseText(Base base);
// The example file of a row: its base with its lines put in.
std::string ExampleFile(const Row& row);

}  // namespace ModelFileRefusals
