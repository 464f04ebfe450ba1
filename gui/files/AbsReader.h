#pragma once

#include "files/ModelFileRefusals.h"
#include "files/TokenText.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class AnalysisFactory;
class NodeDB;
class ElementDB;
class GridDB;
class LoadCaseFactory;
class REZFactory;
class InteractionSurfaceDB;
class SectionFlyweightFactory;
class MaterialFlyweightFactory;
class ForceGpDB;
class EnergyGpDB;
class ConstraintDB;
class UnitControlCenter;
class RecorderDB;
class VelocityDepPropertiesFactory;
class JointElementPropertiesFactory;
class PanelElementPropertiesFactory;
class Node;

// A form of a model file the open refuses: a row of the refusal table with its blanks filled
// (ModelFileRefusals), the only way a reader refuses a file. A read step that meets one stops the
// read (the driver reports the part of the file and the line and brings the model held before
// back).
class ReaderError : public std::runtime_error {
public:
    ReaderError(ModelFileRefusals::Refusal refusal, std::initializer_list<std::string_view> blanks)
        : std::runtime_error(ModelFileRefusals::Fill(refusal, blanks)), refusal_(refusal)
    {
    }
    ModelFileRefusals::Refusal Which() const { return refusal_; }

private:
    ModelFileRefusals::Refusal refusal_;
};
// A number beyond the range of the model's numbers (1e39).
class NumberOutOfRange : public ReaderError {
public:
    explicit NumberOutOfRange(std::string_view text)
        : ReaderError(ModelFileRefusals::Refusal::NumberBeyondRange, {text})
    {
    }
};

// What a read gives back to the caller besides the stores it filled.
struct ReadResult {
    // The file was opened and read into memory; false leaves every store as it was.
    bool opened = false;
    // Every step ran; false after a failing step (the model held before is back when the caller
    // installed the snapshot hooks, unless bringing it back failed too, see message).
    bool completed = false;
    // The step that failed and the message shown for it (empty when none failed); when the model
    // held before could not be brought back, the message ends with the text that says so.
    std::string failedStep;
    std::string message;
    // The file line (counted from 1) the failing step was reading, 0 when none; whether it failed
    // on a number no model file can hold, and why.
    unsigned failedLine = 0;
    bool numberRefused = false;
    std::string reason;
    // The read did not start: the model held now could not be kept (ReadGuard::prepare failed,
    // message names why). Nothing was read and nothing changed.
    bool declined = false;
    // Records passed over, filed under the operation that read them ("ReadMaterial()"), each text
    // "INDEX = [<line>]:<message>"; also written at the end of the echo log.
    std::map<std::string, std::vector<std::string>> errorLog;
    // What the read took into the model otherwise than the file gave it, or cannot compute, one
    // sentence each naming its line ("NUL bytes dropped from line 7"): no record is lost, and a
    // save keeps what the model holds; also written at the end of the echo log.
    std::vector<std::string> notes;
    // The elements the file gives the analysis program without the records their lines name, or
    // without a property set, as a save of the model read names them (PropertyGaps::SaveNote):
    // the placeholders of a save ("Undefined!", "!MATERIAL", "!PEP", "GUI_UNDEFINED!") are taken
    // as none, and the next save writes them again. Empty when there are none; also written at
    // the end of the echo log.
    std::string propertyGaps;
    // Engine lines the program has no record kind for, kept as text (KeptLineStore and the kept
    // materials) and written back by every save: "INDEX = [<line>]:<the line>", in file order
    // per kind; also listed in the echo log.
    std::vector<std::string> keptLines;
};

// Hooks around the read steps, filled by whoever opens models. prepare runs once the file is in
// memory and before the first step touches a store: it keeps the model held now (and may empty
// the stores for the new one). restore runs when a step fails: it brings the kept model back.
// release runs when every step succeeded: the kept model is no longer needed. Each may be empty.
// A restore that cannot bring the model back throws; the read then reports that the model in
// memory may be incomplete (a message, the echo log and the result's message).
struct ReadGuard {
    std::function<void()> prepare;
    std::function<void()> restore;
    std::function<void()> release;
};

// The tokens of a reader's stored lines, line after line in blocks of many lines: a line's tokens
// stand together (one span of views), a line is stored without an allocation of its own, and
// reading the lines in their order reads memory in its order. The tokens' texts are copied into
// blocks of text of their own, each followed by a NUL byte (so no two tokens, not even empty
// ones, share an address); a token is a view into them.
class TokenLines {
public:
    TokenLines() = default;
    TokenLines(const TokenLines&) = delete;
    TokenLines& operator=(const TokenLines&) = delete;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::span<const std::string_view> operator[](std::size_t line) const
    {
        return {lines_[line].first, lines_[line].count};
    }
    // Adds a line of copies of the tokens given.
    void push_back(std::span<const std::string_view> tokens);
    void push_back(const std::vector<std::string>& tokens);
    // Drops every line, and the memory they took.
    void clear();

private:
    struct Line {
        const std::string_view* first;
        std::size_t count;
    };
    // A block of either kind is filled up to its size and never grows, so what it holds stays
    // where it is. Both are small enough (32 and 64 KiB) to come from the heap rather than a
    // mapping of their own, so that the lines of the next file read take the memory the last one
    // let go.
    static constexpr std::size_t kBlockTokens = 2048;
    static constexpr std::size_t kBlockChars = 65536;
    template <typename Block>
    struct Blocks {
        std::vector<std::unique_ptr<Block[]>> blocks;
        std::size_t used = 0;  // of the last block
        std::size_t room = 0;  // left in the last block
        // Room for n in a block, the last one or a new one of at least the size given.
        Block* Take(std::size_t n, std::size_t size);
    };
    Blocks<std::string_view> views_;
    Blocks<char> chars_;
    std::vector<Line> lines_;
};

// The base of the model-file readers. A reader object reads one file once: ReadFile opens it,
// reads every line into memory as tokens, indexes the lines by keyword and runs the read steps,
// which fill the model stores directly (the stores own what the steps make).
//
// Lines are kept whole, whatever their length and number of tokens; a carriage return before a
// line feed is dropped. Keywords are indexed upper-cased (ASCII), so "Node" and "NODE" meet under
// "NODE"; names stay as written. Token positions count from 0, the keyword being token 0.
//
// The read operations never read past the tokens of a line: Token gives an empty text for a
// position the line does not have, TokenCount tells how many there are.
class AbsReader {
public:
    AbsReader();
    virtual ~AbsReader();
    AbsReader(const AbsReader&) = delete;
    AbsReader& operator=(const AbsReader&) = delete;

    // ---- read operations, implemented by the concrete readers ----
    virtual void ReadUnit() = 0;
    virtual void ReadRigidEndZone() = 0;
    virtual void ReadInteractionSurface() = 0;
    virtual void ReadMaterial() = 0;
    virtual void ReadSection() = 0;
    virtual void ReadGUISection() = 0;
    virtual void ReadNodalLoad() = 0;
    virtual void ReadGridDB() = 0;
    virtual void ReadNodeDB() = 0;
    virtual void ReadJointElement() = 0;
    virtual void ReadNodalMass() = 0;
    virtual void ReadFEF() = 0;
    virtual void ReadElementDB() = 0;
    virtual void ReadAnalysis() = 0;
    virtual void ReadConstraintDB() = 0;
    virtual void ReadForceGpDB() = 0;
    virtual void ReadEnergyGpDB() = 0;
    virtual void ReadNodeLoadDB() = 0;
    virtual void ReadNodalLinearSpring() = 0;
    virtual void ReadBeamColumnElement() = 0;
    virtual void ReadTrussElementWithSection() = 0;
    virtual void ReadTrussElement() = 0;
    virtual void ReadDamperElement() = 0;
    virtual void ReadVDElement() = 0;
    virtual void ReadPanelElement() = 0;
    virtual void SetCommandIndex() = 0;
    virtual void DumpCommandIndex() = 0;
    virtual void SetElementCommandIndex() = 0;
    virtual void DumpElementCommandIndex() = 0;
    virtual void ReadElementLoadCase() = 0;
    virtual void ReadOutputSettingCommand() = 0;
    virtual void ReadNodalAbsRespCommand() = 0;
    virtual void ReadNodalRelRespCommand() = 0;
    virtual bool ReadNodeDOF(Node* node) = 0;
    virtual void ReadRestraint() = 0;
    virtual void ReadInclinedPlane() = 0;

    // Reads the model file at path into the stores. A file that cannot be opened shows
    // "Cannot open file sample " with the path and changes nothing.
    virtual ReadResult ReadFile(const std::string& path);
    // Reads the two header lines and every command line of the open file into memory.
    virtual void ReadLines(TokenLines& tokenLines, std::vector<unsigned>& tokenCounts, unsigned& lineCount) = 0;
    virtual void ReadMaterialAndSectionData(const std::string& path);
    virtual void ReadMaterialData(const std::string& path);

    // ---- the caller's side ----
    void SetReadGuard(ReadGuard guard) { readGuard = std::move(guard); }

    // Reads one physical line of the file into buffer, without its line feed and without a
    // carriage return before it. With limit > 0 at most limit - 1 characters are kept and the rest
    // of the line is read and dropped. False at the end of the file when nothing was read.
    static bool ReadLine(std::FILE* file, std::size_t limit, std::string& buffer);
    // Reads the next line and splits it into tokens; false at the end of the file.
    static bool Tokenize(std::FILE* file, std::vector<std::string>& tokens);
    // Splits one line: blanks, tabs and commas separate tokens; "<" opens a token that ends at
    // ">", a tab or a comma and may hold blanks; a "<" token still open at the end is dropped.
    static std::vector<std::string> SplitTokens(std::string_view line);

    // Conversions of tokens, whatever the process locale. ToInt reads an integer as the analysis
    // program does (Format::ReadInteger: "1e1" is 10, "100.0" is 100, "2.9" is 2, "abc" is 0).
    // ToDouble takes the leading number of the text as the analysis program does (Format::ReadReal:
    // leading blanks skipped, 0 when there is none), and raises ReaderError for a number the
    // model's single-precision stores cannot hold ("nan", "inf", 1e39): the read stops at that
    // line instead of saving an infinity later. Every reader takes its reals through ToDouble, so
    // one rule decides what a model holds; a reader that needs the whole token to be the number
    // tells so by Format::ReadReal's fault.
    //
    // ToReal reads a number a store keeps in double precision (a node's springs and masses, a
    // member's angle and end-stiffness coefficients, a dashpot's constants) as ToDouble does, but
    // refuses only what no double holds ("nan", "inf", a number whose digits overflow): such a
    // store keeps what the analysis program runs, 1e40 among it, and a save writes it back.
    static int ToInt(std::string_view text);
    static double ToDouble(std::string_view text);
    static double ToReal(std::string_view text);
    // A control byte as a message names it ("0x01").
    static std::string ControlByteText(unsigned char byte);
    // A name the read takes as the name of a record: one no model file's line can carry (holding
    // a comma or a control byte, Format::NameFitsLine) would give a save that does not open, and
    // stops the read (the row of such names). An empty name passes: the reader gives the record a
    // free name of its own.
    static void TakeName(const std::string& name);
    // The whole number of a name's digits (the text after the name's letter: "12" of "N12"): an
    // optional sign and decimal digits, blanks around them allowed, read by Format::ReadInteger;
    // false for any other text ("1e2", "1.0") and for a number beyond the int range.
    static bool NameNumber(std::string_view text, int& number);

    // While alive, ToInt and ToDouble log each token of the lines in memory that does not read
    // as the number it stands for ("0x", "2.9" for an integer), as the analysis program warns of
    // them ("number error in command ..."); Notes gives a note for each such token of a line,
    // once, in the order of the lines, but for the tokens kept as written (KeepAsWritten). One log
    // per thread; the innermost is used.
    class NumberFaultLog {
    public:
        NumberFaultLog();
        ~NumberFaultLog();
        NumberFaultLog(const NumberFaultLog&) = delete;
        NumberFaultLog& operator=(const NumberFaultLog&) = delete;

        std::vector<std::string> Notes(const AbsReader& reader) const;

    private:
        friend class AbsReader;
        struct Fault {
            const char* token;  // the text read: a token of the reader's lines, or another text
            bool integer;
            int fault;  // Format::NumberFault
            double value;
        };
        std::vector<Fault> faults;
        std::unordered_set<const char*> asWritten;
        NumberFaultLog* outer;
    };
    // A token of the lines in memory that a save writes as the file holds it: the engine warns of
    // it on the save as on the file, so the log names it in no note.
    static void KeepAsWritten(std::string_view token);

    // ---- what stays in the reader after ReadFile ----
    const std::string& FirstLine() const { return firstLine; }
    const std::string& Title() const { return title; }
    const std::string& ForceUnitWord() const { return forceUnitWord; }
    const std::string& LengthUnitWord() const { return lengthUnitWord; }
    int GeometricNL() const { return geometricNL; }
    const std::map<std::string, std::vector<std::string>>& ErrorLog() const { return errorLog; }

    // Lets the stored lines and their indexes go, once nothing asks for them (an open that has
    // taken the model): what stays is listed above. Afterwards the reader holds no line.
    void ReleaseLines();

    unsigned LineCount() const { return lineCount; }
    unsigned TokenCount(unsigned line) const { return line < tokenCounts.size() ? tokenCounts[line] : 0; }
    // Token k of stored line `line`, a view that lives until the lines are let go; an empty text
    // when the line has no such token.
    TokenText Token(unsigned line, unsigned k) const
    {
        return line < tokenLines.size() && k < tokenLines[line].size() ? TokenText(tokenLines[line][k]) : TokenText("");
    }
    // The line as read: its tokens one blank apart, each as the file can carry it again (a token
    // holding a blank or beginning with "<" in "<" and ">", an empty one as "<>").
    std::string LineText(unsigned line) const;
    // The 1-based physical line of the file a stored line came from.
    unsigned FileLineNumber(unsigned line) const { return line < fileLines.size() ? fileLines[line] : 0; }

    // The stored lines of a keyword (upper-cased), of an Element type and of a GUI_Element type,
    // in file order; empty when there are none.
    const std::vector<unsigned>& LinesOf(std::string_view keyword) const;
    const std::vector<unsigned>& ElementLinesOf(std::string_view type) const;
    const std::vector<unsigned>& GuiElementLinesOf(std::string_view type) const;
    // The element number of an element line (0 for a line without one).
    unsigned ElementOrdinal(unsigned line) const { return elementOrdinal.At(line); }

    // Keyword (or element type) to its stored lines in file order, keys in byte order.
    using LineIndex = std::map<std::string, std::vector<unsigned>, std::less<>>;
    const LineIndex& CommandIndex() const { return commandIndex; }
    const LineIndex& ElementIndex() const { return elementIndex; }
    const LineIndex& GuiElementIndex() const { return guiElementIndex; }

    unsigned StepTotal() const { return stepTotal; }
    unsigned StepCounter() const { return stepCounter; }

    // Output-setting values in the order the main window writes them back, and whether an engine
    // OutFlag line was read.
    int outputValue[7] = {1, 1, 0, 2, 2, 1, 1};
    bool outputToEngine = false;

    // The grid coordinates gathered while reading and the coordinate tolerance.
    bool HasXCoordinate(double value);
    bool HasYCoordinate(double value);
    bool HasZCoordinate(double value);
    // Replaces the grid store's lines by the three coordinate sets (X, Y, Z ascending).
    void FillGridFromCoordinates();

protected:
    // One step of a driver: its name (ReadResult::failedStep and the echo log when it fails), the
    // part of the file it reads in a user's words (the heading of the message when it fails) and
    // the operations it runs.
    struct Step {
        const char* name;
        const char* heading;
        std::function<void()> run;
    };
    // Runs the steps in order inside one guard; a step that throws stops the sequence, shows its
    // heading with the line and the reason, and brings the model held before back.
    bool RunSteps(const std::vector<Step>& steps, ReadResult& result);
    // Opens the file and reads it whole; false (after the message) when it cannot.
    bool OpenAndReadLines(const std::string& path, ReadResult& result);
    // The node store refills its view-plane lists.
    virtual void ResetWorkingDB();

    // Adds one to the step counter and moves the progress bar to counter * 100 / total.
    void AdvanceProgress();

    // Files a message about a skipped record: "INDEX = [<line>]:<message>" under operation.
    void AddError(const std::string& operation, unsigned line, const std::string& message);
    // Files a note about a record the read took (ReadResult::notes).
    void AddNote(std::string note) { notes.push_back(std::move(note)); }

    // Echo-log writing: one line and a flush each.
    void Echo(std::string_view text);
    // Three empty lines (when asked), a rule of 40 "=", the heading and a rule of 40 "-".
    void EchoOpenBlock(std::string_view heading, bool blankLinesBefore = true);
    // A rule of 40 "=".
    void EchoCloseBlock();
    // A rule of 22 "-".
    void EchoRecordRule();
    // A label followed by a number in the model file's number format (%g, six digits).
    void EchoValue(std::string_view label, double value);
    void EchoValue(std::string_view label, std::string_view text);
    // The skipped records at the end of the read.
    void EchoErrorLog();
    // The notes at the end of the read.
    void EchoNotes();

    // Store pointers, taken from the stores' Instance accessors by the constructor.
    AnalysisFactory* analysisFactory = nullptr;
    NodeDB* nodeDB = nullptr;
    ElementDB* elementDB = nullptr;
    GridDB* gridDB = nullptr;
    LoadCaseFactory* loadCaseFactory = nullptr;
    REZFactory* rezFactory = nullptr;
    InteractionSurfaceDB* interactionSurfaceDB = nullptr;
    SectionFlyweightFactory* sectionFactory = nullptr;
    MaterialFlyweightFactory* materialFactory = nullptr;
    ForceGpDB* forceGpDB = nullptr;
    EnergyGpDB* energyGpDB = nullptr;
    ConstraintDB* constraintDB = nullptr;
    UnitControlCenter* unitControlCenter = nullptr;
    RecorderDB* recorderDB = nullptr;
    // Scratch: the token a step is comparing.
    std::string currentToken;
    VelocityDepPropertiesFactory* velocityDepPropertiesFactory = nullptr;
    JointElementPropertiesFactory* jointElementPropertiesFactory = nullptr;
    PanelElementPropertiesFactory* panelElementPropertiesFactory = nullptr;

    std::FILE* modelFile = nullptr;
    int geometricNL = 0;
    std::set<double> xSet, ySet, zSet;
    bool hasX = false, hasY = false, hasZ = false;

    unsigned lineCount = 0;
    TokenLines tokenLines;
    std::vector<unsigned> tokenCounts;
    std::vector<unsigned> fileLines;
    LineIndex commandIndex;
    LineIndex elementIndex;
    LineIndex guiElementIndex;
    unsigned stepTotal = 22;
    unsigned stepCounter = 0;
    // The loop positions of the read operations; every step sets them before use. The driver
    // names the current line when a step fails.
    static constexpr unsigned NoLine = ~0u;
    unsigned currentLine = NoLine;
    unsigned currentTokenIndex = 0;
    // A number of each stored line, 0 for a line given none: indexed by line.
    class LineNumbers {
    public:
        unsigned& operator[](unsigned line)
        {
            if (line >= numbers_.size()) numbers_.resize(line + 1, 0);
            return numbers_[line];
        }
        unsigned At(unsigned line) const { return line < numbers_.size() ? numbers_[line] : 0; }
        void clear() { std::vector<unsigned>().swap(numbers_); }

    private:
        std::vector<unsigned> numbers_;
    };
    LineNumbers elementOrdinal;
    std::map<std::string, std::vector<std::string>> errorLog;
    std::vector<std::string> notes;
    std::string filePath;
    std::string firstLine;
    std::string title;
    std::string forceUnitWord;
    std::string lengthUnitWord;
    double coordinateTolerance = 0.01;
    std::ofstream echo;
    int recordCount = 0;
    std::string errorText;

    // Counters of the element step: line elements, panels and joints numbered so far.
    unsigned lineElementCount = 0;
    unsigned panelCount = 0;
    unsigned jointCount = 0;

    ReadGuard readGuard;
};
