/*
 * Turns a refusal's code and the words of one case into the finished message text. A Refusal value
 * serves as the index into one constant table; RowOf picks the row there, and Fill walks the row's
 * form once, copying plain characters and putting the caller's words where a blank stands. The
 * table is built on the first call and only read afterwards, so the functions can be called in any
 * order and share no state that changes. A row is tied to its code by its position alone, so the
 * table and the enum have to change together.
 */
#include "files/ModelFileRefusals.h"

namespace ModelFileRefusals {

// The table is a function-local static: the first call builds it, later calls give the same
// vector, and references to its rows stay valid until the program's statics are destroyed. Each
// form is pasted together from adjacent string literals with nothing put between them, so a piece
// that breaks off between two words has to carry the space itself. A form may use a blank more
// than once: TooManyTokens and ElementLoadMissing both name %2 twice, and each place is filled.
const std::vector<Row>& Rows()
{
    // clang-format off
    static const std::vector<Row> rows = {
        // ---- Lines as lines: bytes, names, types, token counts ----
        {Refusal::ControlByteInNames,
         "the line holds the control byte %1, and a save writes its names into the lines of what refers to them, "
         "beside GUI_ records: the analysis program would read the one, the program the other; remove the byte in a "
         "text editor"},
        {Refusal::ControlByteBesideRecords,
         "the line holds the control byte %1, and %2 lines stand beside it%3: the analysis program reads the %4, the "
         "program the %5, so that a save would not run as the file runs; remove the byte in a text editor"},
        {Refusal::TypeMissing,
         "the line names no type of %1; the analysis program stops on it, and the model holds no such line; complete "
         "or remove the line"},
        {Refusal::ControlDataTypeUnknown,
         "the analysis program has no ControlData type %1 and stops on the line; the model holds no such line"},
        {Refusal::TooFewTokens,
         "the line holds %1 tokens where the analysis program reads at least %2; it stops on the line, and the model "
         "holds no such line; complete the line"},
        {Refusal::TooManyTokens,
         "the line holds %1 tokens where the analysis program reads at most %2; it stops on the line (\"The number of "
         "parameters is wrong!\"), and the model holds no such line; remove the tokens after the %2th"},
        {Refusal::EmptyName,
         "an empty name (\"<>\") names nothing: a name needs at least one character"},
        // ---- Numbers ----
        {Refusal::NotANumberWord,
         "\"%1\" is not a number (the analysis program reads such a token as 0); write the number meant"},
        {Refusal::NumberBeyondRange,
         "\"%1\" is beyond the range of the model's numbers"},
        {Refusal::ComputedNumberBeyondRange,
         "a number of the model (%1) is beyond the range of the model's numbers"},
        {Refusal::NotANumber,
         "\"%1\" is not a number"},
        {Refusal::CodeBeyondWholeRange,
         "\"%1\" is out of the range of whole numbers"},
        // ---- Names a line gives that the file does not define ----
        {Refusal::MissingNode,
         "%1 names the node %2, which the file does not define; the analysis program stops on it, and the model holds "
         "no %3 on a missing node"},
        {Refusal::ElementLoadCaseMissing,
         "element %1 names the element-load case %2, which no ElemLoadCase line defines; the analysis program stops on "
         "the line (\"ElemLoadCase assigned error\"); write 0 for no element loads, or the name of a case"},
        {Refusal::ElementLoadMissing,
         "element-load case %1 names the element load %2, which no ElementLoad FEF line defines; the analysis program "
         "stops on the line (\"Element Load: %2 is undefined!\")"},
        {Refusal::ElementLoadFactorMissing,
         "element-load case %1 names the element load %2 without its factor; the analysis program stops on the line "
         "(\"unknown load factor\"); write the factor after the name"},
        {Refusal::DiaphragmMasterMissing,
         "diaphragm %1: its master node %2 is not defined; the analysis program stops on the line (\"Error Master Node "
         "specified in Diaphragm %1!\"), and the model holds no diaphragm without its master"},
        {Refusal::DiaphragmMasterFixed,
         "diaphragm %1: its master node %2 has a fixed UX, UZ or RY and the line ties no slave node; the analysis "
         "program stops on the line (\"Master Node specified in Diaphragm %1 has fixed DOF\"), and the model holds no "
         "diaphragm without a slave"},
        {Refusal::MaterialOfEngineSetMissing,
         "%1 names the material %2, which the file does not define; the analysis program stops on it, and the %3 "
         "property set holds no missing material"},
        {Refusal::MaterialOfRecordSetMissing,
         "%1 names the material %2, which the file does not define; the %3 property set holds no missing material"},
        {Refusal::SectionOfVelocitySetMissing,
         "%1 names the section %2, which the file does not define; the velocity-dependent property set holds no "
         "missing section"},
        // ---- Lines the model holds once where the analysis program takes them more often ----
        {Refusal::StopsBeforeGivenAgain,
         "%1 of line %2: %3, and the analysis program stops on it before line %4 gives the %5 again; the model holds "
         "the later line alone: mend or remove the earlier line"},
        {Refusal::DiaphragmSlaveTwice,
         "diaphragm %1 names node %2 twice; the analysis program ties it twice, and the model ties a node once"},
        {Refusal::DiaphragmRangeShort,
         "diaphragm %1: S must be followed by the first and the last node number; the analysis program stops on the "
         "line (\"Sequential Slave Nodes specified error in Diaphragm %1!\")"},
        {Refusal::NodeOfTwoDiaphragms,
         "diaphragm %1 ties node %2, which diaphragm %3 ties too; the analysis program ties it to both, and the model "
         "ties a node to one diaphragm"},
        {Refusal::ParallelOfRedefinedMaterial,
         "material %1 of line %2 is made of material %3 of line %4, which line %5 defines again; the analysis program "
         "keeps both, and the model holds one material of a name: give the later material a name of its own"},
        {Refusal::SpringTermUnknown,
         "spring of node %1: its term %2 names no two degrees of freedom of UX, UY, UZ, RX, RY, RZ (for example KUXRZ); "
         "the analysis program stops on the line, and the model holds no such term"},
        {Refusal::JointPointKMissing,
         "joint %1: its local axis 0 takes the point K from tokens 10 to 12, and the line has %2 tokens; the analysis "
         "program stops on the line, and the model holds no joint without its point K"},
        // ---- Engine lines beside records that differ from them in what no record can hold ----
        {Refusal::AnalysisLineNoCaseHolds,
         "Analysis case %1 of line %2: the engine line of line %3 (%4) differs from what the case writes, and the "
         "analysis program ran that line, which no case can hold: %5; mend the line to what the case applies"},
        {Refusal::ElementLoadListedTwice,
         "%1: its element-load case (line %2) lists the record %3 twice; the model holds one load of a load case on an "
         "element"},
        {Refusal::ElementLoadOfNoGravityCase,
         "%1: its engine element load %2 (line %3) is of no load case of a gravity analysis of the model (its name is "
         "not %4_ followed by such a load case), so the model cannot hold it"},
        {Refusal::ElementLoadCaseFactorZero,
         "%1: its engine element load %2 (line %3): the gravity analysis takes load case %4 with factor 0, so the model "
         "cannot hold the load the engine applied"},
        {Refusal::ElementLoadForceBeyondRange,
         "%1: a force the engine applied of its element load %2 (line %3) is beyond the range of the model's numbers"},
        {Refusal::DamperSpringByDamperMaterial,
         "%1 gives the spring by the damper material %2 otherwise than the record writes it; the program holds such a "
         "spring only by the stiffness of a property set"},
        {Refusal::DamperMaterialNameTaken,
         "%1: the file holds no engine line of it, and its record writes its spring as the material %2, which other "
         "lines of the file name as a material of the model; a save would define that material twice; give the "
         "material in those lines another name"},
        {Refusal::DamperMaterialNotElastic,
         "%1 is of the kind %2 where the record writes an elastic one; the analysis program ran that line, and the "
         "program holds a damper's own spring only by its stiffness"},
        {Refusal::DamperModulusNoStiffness,
         "%1 gives the modulus %2, which no stiffness of the damper's spring gives on its length %3; the program holds "
         "such a spring only by a stiffness"},
        // ---- Loads the floor areas give beside the engine lines of them ----
        {Refusal::AreaNodalShareDiffers,
         "Nodal load %1 of node %2 of line %3 (%4): the floor areas give the node %5; the program derives these loads "
         "from the floor areas' loads, so the model cannot hold what the analysis program ran: mend the engine lines "
         "to the areas' share, or the areas' loads"},
        {Refusal::AreaNodalShareNotRun,
         "Node %1: the floor areas give it %2 as %3, which the analysis program did not run on the file (%4); the "
         "program derives these loads from the floor areas' loads, so the model cannot hold what the analysis program "
         "ran: mend the engine lines to the areas' share, or the areas' loads"},
        {Refusal::AreaBeamShareNotRun,
         "Element %1 of line %2: the floor areas give it the fixed-end forces %3 as %4, which the analysis program did "
         "not run on the file (%5); the program derives these loads from the floor areas' loads, so the model cannot "
         "hold what the analysis program ran: mend the engine lines to the areas' share, or the areas' loads"},
        {Refusal::AreaBeamShareDiffers,
         "Element %1 of line %2: its engine element load %3 of line %4 applies the fixed-end forces %5, where the floor "
         "areas give the element %6; the program derives these loads from the floor areas' loads, so the model cannot "
         "hold what the analysis program ran: mend the engine lines to the areas' share, or the areas' loads"},
        // ---- Whole files: no model file, or an s2k file the import does not read ----
        {Refusal::FileHoldsNul,
         "%1 is not a model file: line %2 holds a NUL byte (a model file holds text only)"},
        {Refusal::FileWithoutProductWord,
         "%1 is not a model file: its first line does not begin with \"%2\" (the analysis program refuses such a "
         "file)"},
        {Refusal::UnitLinesMissing,
         "Cannot read file sample %1: the force and length unit lines are missing"},
        {Refusal::S2kTableForm,
         "%1 is an s2k file in the table form (line %2: %3), which this import does not read; it was not imported. "
         "The import reads s2k files in the keyword form: tables such as SYSTEM, JOINT, MATERIAL, FRAME SECTION, "
         "FRAME and SHELL, whose lines read like \"1  X=0  Y=0  Z=0\". The model held before is kept."},
        {Refusal::S2kWithoutJoints,
         "%1 was not imported: it has no joints (no JOINT table with a line of a joint name and X=, Y=, Z=). The "
         "import reads s2k files in the keyword form: tables such as SYSTEM, JOINT, MATERIAL, FRAME SECTION, FRAME "
         "and SHELL, whose lines read like \"1  X=0  Y=0  Z=0\". The model held before is kept."},
        {Refusal::NameNotHeld,
         "the name %1 holds %2, which no model file's line holds in a name: a save would part the name there and "
         "would not open; rename it in the file"},
    };
    // clang-format on
    return rows;
}

// The enumerators have no explicit values, so they count from 0 and the cast gives the position of
// the row: TypeMissing is the third enumerator, value 2, and its row is Rows()[2]. The id in the
// row is not compared here, so a row added or moved on one side alone would give other refusals
// the wrong message without any error. The index is not checked against the size either: a new
// enumerator needs its row before it is used.
const Row& RowOf(Refusal id) { return Rows()[static_cast<std::size_t>(id)]; }

// Builds the message in one pass from left to right. The digit after the % picks the blank, not
// its place in the sentence, so a form can name its blanks in any order. For example,
// Fill(Refusal::TooFewTokens, {"3", "5"}) begins "the line holds 3 tokens where the analysis
// program reads at least 5". Blanks beyond those the form names are passed over without an error.
// The result owns its characters, so the views in blanks have to last only for the call.
std::string Fill(Refusal id, std::initializer_list<std::string_view> blanks)
{
    // The view measures the literal once and copies nothing; the literal lives as long as the
    // program, so the view cannot outlive it. Measuring needs a terminated string, so no row may
    // leave its form null.
    const std::string_view form = RowOf(id).form;
    std::string text;
    // This touches memory allocation alone: the room is set aside before the loop, and a message
    // that needs more still fits, because the string grows by itself.
    text.reserve(form.size() + 64);
    // The loop runs over the form, not over the text built so far, so a % that comes in with a
    // blank is not read as a blank again: the name "A%2" given for %1 stands in the message as
    // "A%2".
    for (std::size_t k = 0; k < form.size(); ++k) {
        // The length is tested before form[k + 1] is read, so a % at the very end is plain text
        // and nothing past the form is touched. Exactly one digit is taken: "%2th" is blank 2
        // followed by "th", and "%12" would be blank 1 followed by "2", so a form cannot have more
        // than nine blanks. "%0", or a % before any other character, stays in the message as it
        // stands.
        if (form[k] == '%' && k + 1 < form.size() && form[k + 1] >= '1' && form[k + 1] <= '9') {
            // The digits follow one another in the character set, so the difference runs from 0 to
            // 8: '1' gives 0 and '4' gives 3. The test above keeps out '0', whose -1 would become
            // a huge index in the cast.
            const std::size_t blank = static_cast<std::size_t>(form[k + 1] - '1');
            // An initializer_list has no operator[], hence the offset from begin(). With two
            // blanks given, %3 has index 2, the test 2 < 2 fails and nothing is read past the
            // list.
            if (blank < blanks.size()) text += *(blanks.begin() + blank);
            // Moves onto the digit, also when the blank was not given; the loop's own step then
            // moves past it. In the form of NotANumber the % is at k = 1, this makes k 2, and the
            // next pass starts at the closing quote at 3.
            ++k;
            // k stands on the digit now, so going on to the copy below would put that digit into
            // the message after the blank's words.
            continue;
        }
        // The copy goes byte by byte; a UTF-8 character of several bytes still comes through
        // whole, because none of its bytes equals '%'.
        text += form[k];
    }
    return text;
}

}  // namespace ModelFileRefusals
