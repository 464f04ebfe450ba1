#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The forms of a model file the open refuses, one row each. The reader refuses a file only by
// naming a row and filling the blanks of its message form (ReaderError takes a Refusal and the
// blanks, nothing else), so every refusal the open can give stands here, once, with the rule the
// file breaks and an example file that breaks it.
//
// A file is refused only where the analysis program stops on it, or runs something the model
// cannot hold: a file that runs and that the model can hold opens, named where the model takes a
// line otherwise than it stands (the open's notes). Each row says which of the two it is. A
// refused open reads nothing into the model held before.
//
// The whole message of a refusal is three lines: the part of the file the read was taking (in
// words, "Nodes", "Elements"), the line it was reading ("line N: <the line as read>") and the
// row's form with its blanks filled; a refusal of the whole file (no model file, an s2k file the
// import does not read) is its row's form alone. The maintainers' reference of the model file
// (docs/model-file-refusals.md) lists every row; the test of this table opens every example.
namespace ModelFileRefusals {

// One row per form of refusal, in the order of the table (Rows()[k].id is Refusal(k)).
enum class Refusal {
    // ---- lines as lines: bytes, names, types, token counts ----
    ControlByteInNames,
    ControlByteBesideRecords,
    TypeMissing,
    ControlDataTypeUnknown,
    TooFewTokens,
    TooManyTokens,
    EmptyName,
    // ---- numbers ----
    NotANumberWord,
    NumberBeyondRange,
    ComputedNumberBeyondRange,
    NotANumber,
    CodeBeyondWholeRange,
    // ---- names a line gives that the file does not define ----
    MissingNode,
    ElementLoadCaseMissing,
    ElementLoadMissing,
    ElementLoadFactorMissing,
    DiaphragmMasterMissing,
    DiaphragmMasterFixed,
    MaterialOfEngineSetMissing,
    MaterialOfRecordSetMissing,
    SectionOfVelocitySetMissing,
    // ---- lines the model holds once where the analysis program takes them more often ----
    StopsBeforeGivenAgain,
    DiaphragmSlaveTwice,
    DiaphragmRangeShort,
    NodeOfTwoDiaphragms,
    ParallelOfRedefinedMaterial,
    SpringTermUnknown,
    JointPointKMissing,
    // ---- engine lines beside records that differ from them in what no record can hold ----
    AnalysisLineNoCaseHolds,
    ElementLoadListedTwice,
    ElementLoadOfNoGravityCase,
    ElementLoadCaseFactorZero,
    ElementLoadForceBeyondRange,
    DamperSpringByDamperMaterial,
    DamperMaterialNameTaken,
    DamperMaterialNotElastic,
    DamperModulusNoStiffness,
    // ---- loads the floor areas give beside the engine lines of them ----
    AreaNodalShareDiffers,
    AreaNodalShareNotRun,
    AreaBeamShareNotRun,
    AreaBeamShareDiffers,
    // ---- whole files: no model file, or an s2k file the import does not read ----
    FileHoldsNul,
    FileWithoutProductWord,
    UnitLinesMissing,
    S2kTableForm,
    S2kWithoutJoints,
    NameNotHeld,
};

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

struct Row {
    Refusal id;
    Premise premise;
    // The message form: the reason of the refusal, blanks "%1" to "%9" filled in order.
    const char* form;
    Example example;
};

const std::vector<Row>& Rows();
const Row& RowOf(Refusal id);
// Further examples of some rows (another kind of line of one form).
struct MoreExample {
    Refusal id;
    Example example;
};
const std::vector<MoreExample>& MoreExamples();

// The row's form with its blanks filled: "%k" takes blanks[k - 1]; a blank the call does not give
// stays empty.
std::string Fill(Refusal id, std::initializer_list<std::string_view> blanks);

// The text of a base model.
std::string BaseText(Base base);
// The example file: its base with its lines put in.
std::string ExampleFile(const Example& example);

}  // namespace ModelFileRefusals
