#pragma once

#include "files/ModelFileRefusals.h"

#include <string>
#include <string_view>
#include <vector>

// The examples of the forms of a model file the open refuses (ModelFileRefusals): for each row of
// the table, what the analysis program does with such a file and an example file that breaks the
// row's rule, and further examples of some rows. ModelFileRefusalsTest opens every example and
// runs the analysis program on it; the maintainers' reference (docs/model-file-refusals.md) lists
// every example. The base models are the files the examples are made of; other tests open them
// too.
namespace RefusalExamples {

using ModelFileRefusals::Refusal;

// What the example shows of the analysis program: it stops on the file (exit status 1, its stop
// naming the line or the form), or it runs the file (exit status 0) and the message says what the
// model cannot hold of it. A file of another program (the s2k import) is never run: it refuses
// what the model cannot hold.
enum class Premise {
    EngineStops,
    ModelCannotHold,
};

enum class Base {
    // A portal frame of engine lines alone: three beam-columns C1, B1, C2 on fixed feet N1, N4,
    // a lateral load H at N2 and a gravity analysis of it.
    Portal,
    // A cantilever E1 and a truss T1 carrying element loads of the program's own records
    // (GUI_LoadCase, GUI_ElementLoad, GUI_Analysis) beside their engine lines.
    LoadedCantilever,
    // A floor of 4 m by 4 m on four bars, its area load spread to the corner nodes (GUI_AREA,
    // GUI_AREA_LOAD and the corner loads' engine lines beside their records).
    FloorOnBars,
    // The floor on four columns, its area load spread to the edge beams (their element loads'
    // records beside their engine lines).
    FloorOnBeams,
    // Two dampers D1 and D2 on springs given by a stiffness (each damper's engine line beside its
    // record and its own material line), and a truss T1.
    Dampers,
    // A column of an s2k text model, opened by the import.
    S2kColumn,
};

struct Example {
    const char* rule;  // the rule the example breaks, in the words of the reference
    Base base;
    // The example's lines. With replaces empty they go into the base before its first Analysis
    // line (before END in an s2k base); otherwise they stand in place of the base's line that
    // begins with replaces.
    std::string_view lines;
    const char* replaces;
    // EngineStops: a text of the analysis program's stop (its error stream) that names the line
    // or the form. ModelCannotHold: the words of the message that say what the model cannot hold.
    const char* evidence;
    // The open's message for the example file, whole; "<path>" stands for the file's path.
    const char* message;
};

// A row's own example: the row's premise and the file.
struct RowExample {
    Refusal id;
    Premise premise;
    Example example;
};
// One per row of the table, in its order (RowExamples()[k].id is Refusal(k)).
const std::vector<RowExample>& RowExamples();
// Further examples of some rows (another kind of line of one form).
struct MoreExample {
    Refusal id;
    Example example;
};
const std::vector<MoreExample>& MoreExamples();

// The text of a base model.
std::string BaseText(Base base);
// The example file: its base with its lines put in.
std::string ExampleFile(const Example& example);

}  // namespace RefusalExamples
