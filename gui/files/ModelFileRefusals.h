#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The forms of a model file the open refuses, one row each. The reader refuses a file only by
// naming a row and filling the blanks of its message form (ReaderError takes a Refusal and the
// blanks, nothing else), so every refusal the open can give stands here, once.
//
// A file is refused only where the analysis program stops on it, or runs something the model
// cannot hold: a file that runs and that the model can hold opens, named where the model takes a
// line otherwise than it stands (the open's notes). A refused open reads nothing into the model
// held before.
//
// The whole message of a refusal is three lines: the part of the file the read was taking (in
// words, "Nodes", "Elements"), the line it was reading ("line N: <the line as read>") and the
// row's form with its blanks filled; a refusal of the whole file (no model file, an s2k file the
// import does not read) is its row's form alone. The maintainers' reference of the model file
// (docs/model-file-refusals.md) lists every row with an example file that breaks its rule; the
// examples are the tests' (tests/gui/files/support/RefusalExamples.h), which open each and run the
// analysis program on it.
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

struct Row {
    Refusal id;
    // The message form: the reason of the refusal, blanks "%1" to "%9" filled in order.
    const char* form;
};

const std::vector<Row>& Rows();
const Row& RowOf(Refusal id);

// The row's form with its blanks filled: "%k" takes blanks[k - 1]; a blank the call does not give
// stays empty.
std::string Fill(Refusal id, std::initializer_list<std::string_view> blanks);

}  // namespace ModelFileRefusals
