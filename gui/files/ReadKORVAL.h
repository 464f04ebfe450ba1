#pragma once

#include "Format/ElementReferences.h"
#include "Format/InputText.h"
#include "Format/NameTable.h"

#include "files/AbsReader.h"
#include "model/KeptLineStore.h"

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace Format {
struct Keyword;
}

class AnalysisCommand;
class CompositeElementLoad;
class InteractionSurface;
class MaterialFlyweight;
class SectionFlyweight;
class JointElement;
class JointElementProperties;
class LineElement;
class NLDynamicAnalysisCommand;
class PanelElement;
class VelocityDepProperties;

// The reader of the model file <model>.ipt as the program writes it. ReadFile runs the read steps
// in one fixed order, because later records refer to objects made by earlier ones (materials
// before sections, sections before elements, nodes before loads), and writes a trace of the read
// to the echo log <path>_echo. Each reading operation lives in the source file of its records
// (ReadKORVAL<Area>.cpp).
class ReadKORVAL : public AbsReader {
public:
    ReadKORVAL();
    ~ReadKORVAL() override;

    // ---- the read operations of the base ----
    void ReadUnit() override;
    void ReadRigidEndZone() override;
    void ReadInteractionSurface() override;
    void ReadMaterial() override;
    void ReadSection() override;
    void ReadGUISection() override;
    void ReadNodalLoad() override;
    void ReadGridDB() override;
    void ReadNodeDB() override;
    void ReadJointElement() override;
    void ReadNodalMass() override;
    void ReadFEF() override;
    void ReadElementDB() override;
    void ReadAnalysis() override;
    void ReadConstraintDB() override;
    void ReadForceGpDB() override;
    void ReadEnergyGpDB() override;
    void ReadNodeLoadDB() override;
    void ReadNodalLinearSpring() override;
    void ReadBeamColumnElement() override;
    void ReadTrussElementWithSection() override;
    void ReadTrussElement() override;
    void ReadDamperElement() override;
    void ReadVDElement() override;
    void ReadPanelElement() override;
    void SetCommandIndex() override;
    void DumpCommandIndex() override;
    void SetElementCommandIndex() override;
    void DumpElementCommandIndex() override;
    void ReadElementLoadCase() override;
    void ReadOutputSettingCommand() override;
    void ReadNodalAbsRespCommand() override;
    void ReadNodalRelRespCommand() override;
    bool ReadNodeDOF(Node* node) override;
    void ReadRestraint() override;
    void ReadInclinedPlane() override;
    ReadResult ReadFile(const std::string& path) override;
    void ReadLines(TokenLines& tokenLines, std::vector<unsigned>& tokenCounts, unsigned& lineCount) override;

    // ---- what is a model file ----
    // A file that can be read but is no model file: binary content (a NUL byte in its first
    // block), or a first line that does not begin with "KORVAL" in any case (the analysis program
    // refuses such a file). A file that cannot be opened is not judged here (the read says it
    // cannot open it).
    static bool IsNotModelFile(const std::string& path);
    // The message that refuses it: "<path> is not a model file", followed for binary content by
    // ": line <n> holds a NUL byte (a model file holds text only)", n the file line (counted from 1)
    // of the first NUL byte, else by ": its first line does not begin with "KORVAL" (the analysis
    // program refuses such a file)".
    static std::string NotModelFileMessage(const std::string& path);
    // Whether a pattern is one of the loads the program derives from the floor areas of a load
    // case: "GUI_AREA_LOAD_" followed by the case, as the engine compares names (in any capitals).
    // Every comparison of the reader with that prefix goes through it.
    static bool IsAreaSharePattern(std::string_view name);
    // Whether a record of an element's element-load case is an area's share on the element (its
    // name "<element>_" and an area-share pattern, as the engine compares names).
    static bool IsAreaShareRecord(const std::string& record, const std::string& element);
    // Whether a first token is the keyword of a record a model file holds, in any case.
    static bool IsModelKeyword(std::string_view token);

    // ---- the operations of this reader ----
    virtual void ReadBilinearDamperElement();
    virtual void ReadGeometricNL();
    virtual void ReadRebar();
    virtual void ReadSectionPropertyFactor();
    virtual void ReadSectionDisplayColor();
    virtual void Read_RESPONSE_HISTORY();
    virtual void ReadBuildingProperties();
    // After the elements: an element whose name a later line of another kind (or of no record
    // beside records) gives again leaves the store, as the engine keeps the last element of a
    // name; the engine's redefinition warning is filed at the later line (ReadKORVALRedefined.cpp).
    // Within one kind's lines the earlier line makes no element (ReadElementLines).
    virtual void DropRedefinedElements();
    // The name of the first Element BeamColumn line (10 tokens or more) whose element-load-case
    // tag is tag; "GUI_NONE_FEF_ELEMENT" when there is none.
    virtual std::string ReadNoneFEFElement(const std::string& tag);
    // The tag of the first ElemLoadCase line (4 tokens or more) that names the fixed-end-force
    // record fefName; "GUI_NONE_FEF_ELEMLOADCASE" when there is none.
    virtual std::string ReadNoneFEFElementLoadCase(const std::string& fefName);
    virtual void Read_GUI_AREA();
    virtual void Read_GUI_AREA_LOAD();
    virtual void Read_VDP();
    virtual void ReadVDPDisplayColor();
    virtual void ReadFakeJointElement();
    virtual void Read_JEP();
    virtual void ReadJEPDisplayColor();
    virtual void ReadPanelElementWithoutPEP();
    virtual void Read_PEP();
    virtual void ReadPEPDisplayColor();
    // The named output files ("Output NodeFile", "ElementFile", "NodeDofFile"): kept as text.
    virtual void ReadKeptOutputs();
    // The comment lines read with the lines, and the lines after "STOP", into the comment store
    // (ModelComments.h).
    void KeepComments();

    // ---- the element kinds of the element step (ReadKORVALElements.cpp) ----
    // An element a kind's maker made from one line, for the element step to finish and store.
    using MadeElement =
        std::variant<std::unique_ptr<LineElement>, std::unique_ptr<PanelElement>, std::unique_ptr<JointElement>>;
    // A token column a kind's records lack.
    static constexpr unsigned kNoToken = UINT_MAX;
    // The most nodes an element joins (a panel's four corners).
    static constexpr unsigned kMaxNodes = 4;

    // One element kind the element step reads: its lines, the tokens a line must have, where the
    // record keeps the nodes, the name of what the element takes and the common fields, and how a
    // line that cannot be read is filed. What differs beyond that is done by its maker. The token
    // count of an engine line is the input grammar's (Format::TypeNamed); the graphical program's
    // own GUI_Element lines are not in the grammar and carry their count here.
    struct ElementKind {
        // Which names raise the kind's counter: the letter followed by a whole number (a sign and
        // blanks around it allowed), or the letter followed by a number as the panel class reads
        // panel names.
        enum class NameNumber { Strict, AsPanelNames };

        bool gui;               // GUI_Element lines; else the engine's Element lines
        std::string_view word;  // the type word, upper case, as the element indexes key it
        unsigned tokens;        // a line with fewer is skipped
        unsigned firstNode;     // the first node's token; the others follow it
        unsigned nodes;
        unsigned property;  // the section, material or property set the element takes
        // Flags and groups: a line without the token keeps the engine's default (output on, no
        // geometric stiffness, no group).
        unsigned geometric;
        unsigned output;
        unsigned energy;
        unsigned force;
        unsigned AbsReader::*counter;  // the name counter the kind's names raise
        char letter;                   // ... when they are this letter and a number
        NameNumber numbering;
        const char* operation;  // the error log files a skipped line under this operation
        const char* what;       // a short line is filed as "<what> is lack!"
        bool shown;             // ... and that message is shown too
        MadeElement (ReadKORVAL::*make)(const ElementKind& kind, unsigned line, Node* const* nodes);
    };
    // The kinds in the order the element step reads them.
    static const std::array<ElementKind, 11> kElementKinds;
    // One fixed-end-force record of an element's element-load case, as the file gives it or the
    // element's loads write it (ReadKORVALElementLoads.cpp).
    struct FefRecord;

protected:
    // The element store, the node store and the constraint store show the Y-Z plane at the first
    // X grid line and refill their plane lists.
    void ResetWorkingDB() override;

    // Element loads gathered by ReadFEF: load-case name to element name to the composite that the
    // element is given once every record is read.
    std::map<std::string, std::map<std::string, CompositeElementLoad*>> elementLoads;

    // Helpers of the individual readers follow, one marked block per reader source file.

    // ---- kept lines (ReadKORVALKept.cpp) ----
    // Keeps the line in the kept-line store at place (nodes: the node names it refers to) and
    // lists it for the echo log and the read's result.
    void Keep(KeptLineStore::Place place, unsigned line, const std::vector<std::string>& nodes = {});
    // Lists a line kept elsewhere (a kept material) for the echo log and the read's result.
    void ListKept(unsigned line, const std::string& text);
    // The kept lines as listed, "INDEX = [<line>]:<text>", sorted by line at the end of the read.
    std::vector<std::pair<unsigned, std::string>> keptLines;
    // Writes the block of kept lines into the echo log.
    void EchoKeptLines();
    // The comment blocks of the file: each with the stored line it stands before (lineCount for
    // the comments after the last record); the lines after "STOP".
    std::vector<std::pair<unsigned, std::vector<std::string>>> commentBlocks;
    std::vector<std::string> commentTrailer;
    // The file lines (counted from 1) that held NUL bytes: the read refuses the file, naming the
    // first of them, as it refuses one with a NUL byte in its first block.
    std::vector<unsigned> nulLines;
    // The stored lines (record lines, in order) whose text holds a control byte, a tab included:
    // the lines whose tokens may hold one.
    std::vector<unsigned> controlByteLines;
    // ---- kinds the engine refuses (ReadKORVALGroups.cpp) ----
    // A Constraint, Output, ElementLoad, InteractionSurface or LoadPattern line of a kind the
    // engine has none for: kept as text at the place given (after the outputs unless told) and
    // named.
    void KeepRefusedKind(unsigned line, KeptLineStore::Place place = KeptLineStore::Place::Outputs);
    // The nodes of an engine diaphragm line as the engine ties them, the master first: its slaves
    // by name or by ranges "S <first> <last>" of node numbers; a slave that is no node of the model
    // or is the master is passed over (the engine warns) and filed. A master the model lacks, a
    // range without its bounds, or a node given twice refuses the open.
    std::vector<Node*> DiaphragmNodes(unsigned line);
    // The nodes whose names are decimal numbers without leading zeros, by number (built once).
    const std::map<long long, Node*>& NumberedNodes();
    std::map<long long, Node*> numberedNodes_;
    bool numberedNodesBuilt_ = false;
    // A range bound as the engine takes it: decimal digits only, nine at most.
    static bool IsNodeNumber(const std::string& token);
    // Whether the engine takes an Element line: its type word and token count fit a type of the
    // grammar. One it refuses stops it as it parses the file ("Unsupported element type" for a
    // type it lacks, the count of tokens the type takes for a shorter line), before any element
    // is made: it defines no element, and no later line of its name replaces it.
    bool EngineTakesElementLine(unsigned line) const;
    // ---- analyses (ReadKORVALCases.cpp) ----
    // The cases of the GUI_Analysis records, held from ReadAnalysis until FinishAnalyses, which
    // runs after the areas are read, so that each case writes its engine line as a save will
    // write it (a gravity case names the area-load pattern of its case once the areas carry it).
    struct CaseDeleter {
        void operator()(AnalysisCommand* made) const;
    };
    using HeldCase = std::unique_ptr<AnalysisCommand, CaseDeleter>;
    struct RecordCase {
        HeldCase made;      // null for a record the reader cannot read
        unsigned line = 0;  // the record's stored line
    };
    std::vector<RecordCase> recordCases_;
    // The load cases of an engine file's element loads, each with its factor: the engine applies
    // them before any analysis, and the first gravity case takes them with their factors, so that
    // a save writes them again (ReadEngineElementLoads).
    std::vector<std::pair<std::string, double>> engineElementLoadCases_;
    // The load cases of the enabled record cases the file holds no engine line of (they ran not on
    // the file, and run on a save): their areas' shares are none of the file's to compare.
    std::vector<std::string> casesWithoutEngineLine_;
    // While the pattern lines are kept: per case of the store, the last of its own ground-motion
    // lines in the file (NoLine for none), which a kept pattern line after it follows on a save.
    std::vector<unsigned> casesOwnPatternLines_;
    // The analysis queue, once the areas are read: the file's engine Analysis lines, in their
    // order and number, are the cases; a record describes one of them by what it says
    // (LineMatching) and adds its name and flag. A line edited beside its record gives the record
    // its values; a line no record describes becomes a case of its own; a line no case can write
    // again (a method the program has no case kind for) is kept as text in its place; a record
    // whose line the file lacks did not run and opens disabled. Cases the engine refuses stay
    // cases and are named, and so is every line a case took. The steps, in order:
    // zeroLoadsOfCases: those of the nodal-load step (NodalLoadsRead).
    void FinishAnalyses(const std::unordered_set<unsigned>& zeroLoadsOfCases);
    struct PatternIndex;
    struct QueuedCase;
    struct CaseQueue;
    // The file's load patterns as the engine finds them.
    PatternIndex IndexPatterns() const;
    // The records and the engine lines paired, each line a case in its place (or a text line).
    CaseQueue PairCasesWithLines(const PatternIndex& patterns);
    // The case paired with an engine line takes the line's order of pairs and its factors that
    // are no number, as written.
    void TakeLineForm(AnalysisCommand& made, unsigned line) const;
    // Names the cases the engine refuses, and disables the records that did not run.
    void NameCasesTheEngineRefuses(CaseQueue& queue, const PatternIndex& patterns);
    // Puts the cases into the store and keeps the text lines and ground motions no case writes.
    void FileCases(CaseQueue& queue, const PatternIndex& patterns,
                   const std::unordered_set<unsigned>& zeroLoadsOfCases);
    // Gives a pattern no load case holds, in every case, the spelling a save makes its load case of.
    void SpellPatternsAsASaveDefinesThem(CaseQueue& queue) const;
    // What a case of one engine line is made of, or why none is.
    struct LineCase {
        std::vector<unsigned> grounds;  // the ground-motion lines it takes
        std::string reason;             // why no case is made of the line
        bool noCaseKind = false;        // ... because the program has no case of its method
    };
    // The case of one engine Analysis line (its name the kind and ordinal, "Gravity2"), every real
    // as the engine reads it; null with got.reason when no case writes the line again.
    std::unique_ptr<AnalysisCommand> CaseOfLine(unsigned line, unsigned ordinal, const PatternIndex& patterns,
                                                LineCase& got) const;
    // Reads the pattern-and-factor pairs of tokens 2 to end (not including) into made; false with
    // reason when a case cannot hold them.
    bool ReadLinePairs(unsigned line, unsigned end, AnalysisCommand& made, bool gravityLine,
                       const PatternIndex& patterns, std::string& reason) const;
    // The load case of the model a pattern of a line names, as the engine finds it (without
    // regard to case), under the model's spelling; the pattern as it stands when none.
    std::string ModelPatternName(const std::string& pattern) const;
    // The engine Analysis lines a case writes, as a save writes them.
    // zeroLoads gains the patterns of the zero nodal loads the case writes beside its lines.
    std::vector<std::vector<std::string>> AnalysisLinesWritten(AnalysisCommand& made,
                                                               std::vector<std::string>* zeroLoads = nullptr) const;
    // Marks on a record's case the patterns and ground motions the file defines nowhere (written
    // as they stand), and the zero-load patterns of a control case none of whose patterns carries
    // nodal loads; false when there is none. ClearMarks takes them off again.
    static bool MarkNamesTheFileLacks(AnalysisCommand& made, const PatternIndex& patterns);
    // A time-history record beside its engine line takes the ground motions the line names as
    // the file defines them: one the file defines nowhere is kept by its name (the engine ran the
    // line without it), one another line defines takes that line's record file and factors. The
    // first such line whose values the case takes; NoLine when it takes none. grounds gains the
    // ground-motion lines the case takes.
    unsigned TakeFileMotions(NLDynamicAnalysisCommand& made, const PatternIndex& patterns,
                             std::vector<unsigned>& grounds) const;
    static void ClearMarks(AnalysisCommand& made);
    // Keeps as text, in file order, the given ground-motion pattern lines, the pattern lines of
    // a kind the program holds no record for (neither nodal loads nor ground motions), and the zero
    // loads at the first node (of zeroLoadsOfCases, NodalLoadsRead) that define a pattern an
    // analysis line kept as text runs, where no case writes such a load of it.
    void KeepLoadPatterns(const std::set<unsigned>& groundLines, const std::unordered_set<unsigned>& zeroLoadsOfCases);

    // ---- element readers (ReadKORVALElements.cpp, ReadKORVALAreas.cpp, ReadKORVALElementLoads.cpp) ----
    // False, after filing "<what> is lack!" under operation, when the line has fewer tokens than
    // needed; the line is then skipped.
    bool HasTokens(unsigned line, unsigned needed, const char* operation, std::string_view what);
    // Raises counter to n when name is prefix followed by a whole number n larger than counter
    // (NameNumber).
    static void RaiseCounter(unsigned& counter, const std::string& name, std::string_view prefix);
    // Reads the lines of one element kind: raises its counter from the names, then makes, numbers,
    // flags, groups and stores an element for every line that has its tokens and nodes.
    void ReadElementKind(const ElementKind& kind);
    // ReadElementKind on the given lines of the kind. Of a GUI_Element kind, each record's element
    // is compared with the engine line beside it (the last Element line of its name among the
    // engine kinds the record writes): one that differs from what the record writes is what the
    // analysis program ran, and the element is made of it (MakeOfEngineLine), named at open. The
    // engine lines of those kinds whose name no record's element has become elements of their
    // own (read with withoutRecord, which names each at open), or, of a kind the program makes
    // none of, are kept as text (keptBesideLines_).
    void ReadElementLines(const ElementKind& kind, const std::vector<unsigned>& lines, bool withoutRecord = false);
    // The steps of ReadElementLines, in order: the kind's counter raised from the names; the
    // engine lines beside a GUI kind's records indexed and paired with the records by name; each
    // line read; the engine lines beside no record read as elements of their own.
    struct ElementLineIndex;
    void RaiseKindCounter(const ElementKind& kind, const std::vector<unsigned>& lines);
    void IndexBesideLines(const ElementKind& kind, const std::vector<unsigned>& lines, ElementLineIndex& index);
    void IndexRecordNames(const ElementKind& kind, const std::vector<unsigned>& lines, ElementLineIndex& index);
    void PairRecordsWithBesideLines(ElementLineIndex& index) const;
    void ReadElementLine(const ElementKind& kind, unsigned line, const ElementLineIndex& index, bool withoutRecord);
    void ReadLinesBesideNoRecord(const ElementKind& kind, const ElementLineIndex& index);
    // The steps of one line: a record of an element another kind's engine line runs is passed
    // over; a line short of tokens or on a node the file lacks is skipped (its engine line, which
    // the engine ran, becomes the element); a line a later one of its name replaces makes no
    // element; a truss record's undefined section is made of its engine line; the element is
    // made, then settled with its engine line (RecordLineComparison), and the open names what it
    // holds otherwise than the file.
    std::string ElementOfLine(unsigned line) const;
    void GiveWayToEngineLine(unsigned line, unsigned beside, const std::string& why);
    bool RecordOfAnotherKindsLine(const ElementKind& kind, unsigned line, unsigned beside);
    bool ElementLineNodes(const ElementKind& kind, unsigned line, unsigned beside, Node** nodes);
    bool ReplacedByALaterLine(const ElementKind& kind, unsigned line, const ElementLineIndex& index);
    // The section made, where it takes another tag than the record names (else none).
    SectionFlyweight* MakeTrussSectionOfItsLine(const ElementKind& kind, unsigned line, unsigned beside);
    MadeElement MakeElementOfLine(const ElementKind& kind, unsigned line, unsigned beside, Node* const* nodes);
    // True when the element was made of its engine line (a line that differs from what the
    // record writes).
    bool SettleBesideLine(unsigned line, unsigned beside, MadeElement& made);
    void NoteElementRecord(const ElementKind& kind, unsigned line, unsigned beside, bool remade,
                           const std::vector<std::string>& undefined, bool withoutRecord);
    // The element of the record of line whose engine line differs from what the record writes
    // (written, the tokens the record's element writes, empty when it writes none): the element of
    // the engine line, with the record's name and the record's property record where the engine
    // line gives what that record writes, else a record made of the line under a free tag
    // ("<name>_SEC", "<name>_VDP", "<name>_PEP", "<name>_JEP", followed by a number where taken).
    // A material the file does not define stays a name on a truss's or damper's section; a line
    // the model cannot hold (too short, a node or, for a panel or joint, a material the file does
    // not define) refuses the open (ReaderError) naming the record and both lines.
    MadeElement MakeOfEngineLine(unsigned recordLine, unsigned engineLine, const MadeElement& record,
                                 const std::vector<std::string>& written);
    // Gives a truss's or damper's section of no material the material 0 its engine line names
    // (the token its section line writes for either).
    void KeepMaterialZeroOfTheLine(MadeElement& made, unsigned beside);
    // Whether a panel's or joint's engine line of the file and the one its record writes (tokens)
    // both name a material the model lacks: the engine stops on either at that element alike,
    // and the record stands.
    bool StopsAlikeOnAMaterial(const std::vector<std::string>& file, const std::vector<std::string>& written) const;
    // The section of an engine truss or damper line of the element name: the line's material
    // (token 5, kept as a missing name when the file does not define it) and area (token 6) under
    // the first free tag "<name>_SEC", "<name>_SEC1", ...
    SectionFlyweight* MakeEngineLineSection(unsigned line, const std::string& name);
    // The stores of the records the open makes of element lines, and the names element lines give
    // to them: a section (a beam-column line's, a truss record's), a velocity-dependent property
    // set (a damper record's), a panel's or a joint's property set (their records'). A record of
    // another element's name beside an engine line of its name is settled by that line and takes a
    // made record as its line gives it; the others are not.
    enum class MadeStore : unsigned char { Section, VelocityDep, Panel, Joint };
    // An element other than the one named element that names tag without the file defining it,
    // where the open makes a record of the store: empty for none. A record made under that tag
    // would answer the name in a save, where the engine found nothing of it in the file (a beam
    // column the engine stopped on would run), so the made record takes another.
    std::string_view ElementNamingMadeTag(MadeStore store, std::string_view tag, std::string_view element);
    // The first tag, base, else base followed by 1, 2, ..., that the store does not hold and that
    // no element but element names (ElementNamingMadeTag).
    template <typename Store>
    std::string FreeMadeTag(Store& store, MadeStore which, const std::string& base, std::string_view element);
    // The names the element lines give each store, with the names of the elements giving them,
    // gathered at the first question of a read.
    using NamesGiven = std::unordered_multimap<std::string_view, std::string_view, Format::NameHash, Format::NameEqual>;
    std::array<std::unique_ptr<NamesGiven>, 4> namesElementsGive_;
    // A truss record's section the file lacks, made under another tag (ElementNamingMadeTag), by
    // the record's tag: the later trusses of that tag beside their lines share it.
    std::unordered_map<std::string, SectionFlyweight*, Format::NameHash, Format::NameEqual> trussSectionsMadeAs_;
    // Engine lines beside GUI_Element records of no record's name, of a kind the program makes no
    // element of: kept as text with the element lines.
    std::vector<unsigned> keptBesideLines_;
    // The engine lines beside records skipped for a node the file lacks: the engine ran them, so
    // each becomes an element of its own (named with its record).
    std::unordered_set<unsigned> engineLinesOfSkippedRecords_;
    // Keeps as text, with the element lines kept as text, the element-load cases those lines name
    // and the fixed-end-force records the cases list: the engine applies them to those elements.
    void KeepLoadsOfKeptElements(const std::vector<unsigned>& kept);
    // The element-load-case and fixed-end-force lines so kept: a save writes them again whatever
    // the model's elements take.
    std::vector<unsigned> loadLinesKept_;
    // The place of an element given by its record alone (line): the one after the places of the
    // Element lines before it, the place of the engine line after it (AbsElement::placeRank).
    unsigned PlaceAfterElementLinesBefore(unsigned line);
    std::vector<unsigned> highestPlaceUpTo_;
    // The last engine Element line of a name (names as the engine compares them); NoLine for none.
    unsigned EngineElementLineNamed(const std::string& name);
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> engineElementLineOfName_;
    bool engineElementLinesIndexed_ = false;
    // Notes a DOF, mass or spring line of a node the file does not define, which the engine warns
    // of and passes over, and so does the model.
    void NoteLineOfAMissingNode(unsigned line, const std::string& node);
    // Why the engine stops on an engine element line as it builds the element ("its material IRON
    // is not defined"), by the checks it makes in their order: a node the file does not define, a
    // section no Section line defines, a material the model does not hold, a rigid end zone or
    // element-load case the file does not define, end nodes at one place (a gap, a specimen), a
    // bilinear damper's first slope of 0, a joint's local axis it has none of; empty when it
    // builds the element (or the line is of no element type it builds).
    std::string WhyTheEngineStopsOnElementLine(unsigned line) const;
    // What the engine looks up first as it builds the element of an engine element line, before
    // it reads any of the line's numbers: its nodes, its section, its materials, in that order.
    // references is null for a line of no element type it builds (or too short for its nodes);
    // missing is the first it does not find, worded as WhyTheEngineStopsOnElementLine words it,
    // empty when it finds them all.
    struct ElementLineLookups {
        const Format::ElementReferences* references = nullptr;
        std::array<const Node*, kMaxNodes> ends{};
        const unsigned* sectionLine = nullptr;
        std::string missing;
    };
    ElementLineLookups LookUpElementLine(unsigned line) const;
    // The last line of the keyword that names the name at token k, as the engine finds it; null
    // for none.
    const unsigned* DefiningLine(const char* keyword, unsigned k, const std::string& name) const;
    // Refuses the file where the engine element line earlier, which the element line later
    // replaces, stops the engine (WhyTheEngineStopsOnElementLine): the model would hold the later
    // line alone, and a save would run where the file stops. Sets the current line.
    void RefuseAnEarlierLineTheEngineStopsOn(unsigned earlier, unsigned later);
    // The elements of GUI_Element records whose engine lines the file lacks: the analysis program
    // did not run them. Once the model is read each keeps its record as it writes it
    // (AbsElement::recordAsRead), which a save writes alone until the element is edited.
    std::vector<std::string> recordsWithoutLines_;
    // The tags of the sections of GUI_Section records whose engine line the file lacks.
    std::vector<std::string> sectionsWithoutLines_;
    void KeepRecordsWithoutLines();
    // Refuses the open at an engine element line naming, in its nodes' tokens, a node the file
    // does not define: the engine stops on it ("End Node assigned error in Element ...").
    void RefuseEngineLineOnAMissingNode(unsigned line, unsigned firstNode, unsigned nodes);
    // Reads the tokens the engine reads as numbers on every engine line of the element kinds the
    // program makes elements of, taken or not, so that the open names each the engine warns of.
    void ReadEngineElementNumbers();
    // Each element the element step made, with the line it was made of (its record's, or its
    // engine line's where it has none), for DropRedefinedElements.
    struct MadeAt {
        unsigned line;
        std::variant<LineElement*, PanelElement*, JointElement*> element;
        const std::string& Name() const;
    };
    std::vector<MadeAt> madeElements_;
    // Whether the file's element lines can give two elements one name (SetElementCommandIndex).
    bool elementNamesMayRepeat_ = false;
    // Of an element line kept as text and an element of its name, the later stays, as the engine
    // keeps it: a kept line before the element leaves keptLines, an element before it leaves the
    // store; the warning is filed at the later line.
    void KeepTheLaterOfOneName(std::vector<unsigned>& keptLines);
    // Notes a record given again, the later line holding as the engine takes it: "<keyword> <tag>
    // of line <n>: it defines <what> <earlier tag> of line <m> again; the later line holds, as the
    // analysis program takes it" ("Node N3", "DOF N3", "Nodal load DL of node N3"). Every record
    // given again is named so.
    void NoteDefinedAgain(const std::string& keyword, const std::string& what, const std::string& tag, unsigned line,
                          const std::string& earlierTag, unsigned earlierLine);
    // The engine's warning at a line that redefines the element of its name.
    static std::string RedefinedWarning(const std::string& name);
    // Reads the numbers of an engine line a later line of its name replaces, as the engine reads
    // them before the later line replaces it, so that a token that is not the number it stands for
    // (which the engine warns of, and a save, which leaves the line out, does not give) is named.
    // A number beyond the model's range is no fault of the line the model holds.
    void ReadNumbersOfAReplacedLine(unsigned line);
    // Names a node of an engine Output line that the file does not define (the engine warns and
    // passes the node, or the pair of nodes, over); true when it named it.
    bool NoteMissingOutputNode(unsigned line, const std::string& node, const char* what);
    // A damper's own material line (its spring given by a stiffness): the last line of each such
    // tag, as the engine keeps the last (ReadMaterial), until the damper takes it. The damper the
    // engine ran on it takes the line's modulus where it differs from what the record writes,
    // under a property set of its own (TakeDamperMaterial); a line no damper takes is named at
    // the end of the element step (NoteUnusedDamperMaterials) and left out of a save. A line
    // of such a tag that a file without damper records holds, or that another line names, is an
    // ordinary material; a damper on it takes it as its spring's section (TakeDamperMaterial).
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> damperMaterialLines_;
    // A damper's own material line that an engine damper line names, its record passed over: the
    // engine ran that damper on it, so it becomes an ordinary material of the model.
    void TakeWithheldDamperMaterial(const std::string& tag);
    // The material of a line of a kind the program holds, its parameters in values; null for a
    // law it holds no kind of. A line shorter than its kind takes refuses the open.
    std::unique_ptr<MaterialFlyweight> MaterialOfLine(unsigned line, std::vector<double>& values);
    void TakeDamperMaterial(unsigned recordLine, unsigned engineLine, LineElement& element,
                            const VelocityDepProperties* recordSet);
    void NoteUnusedDamperMaterials();
    // The makers of the kinds: the element of a line whose tokens and nodes the element step has
    // checked, with what only that kind reads; the element step sets the rest.
    MadeElement MakeBeamColumn(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeEngineTruss(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeTruss(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeDamper(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeBilinearDamper(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeVDElement(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeEnginePanel(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakePanel(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeEngineJoint(const ElementKind& kind, unsigned line, Node* const* nodes);
    MadeElement MakeJoint(const ElementKind& kind, unsigned line, Node* const* nodes);
    // The spring an engine joint line (rotational or six-degree-of-freedom) gives, as the engine
    // takes it (tokens the line leaves out take the engine's values), as a new set of the line's
    // form tagged tag; material gives the material a token names.
    std::unique_ptr<JointElementProperties>
    JointSpringOfLine(unsigned line, const std::string& tag,
                      const std::function<MaterialFlyweight*(unsigned)>& material) const;
    // Whether two joint sets hold one spring (the same form, materials, all defined, and numbers).
    static bool SameSpring(const JointElementProperties& a, const JointElementProperties& b);
    // The material of a panel's or joint's property set that token of line names: none for the
    // program's mark of none ("GUI_UNDEFINED!"). A set holds no missing material, so a name the
    // file does not define refuses the open, naming the line (an engine element line or a set
    // record) and set, the kind ("panel", "joint"), rather than be lost by a save.
    MaterialFlyweight* PropertySetMaterial(unsigned line, unsigned token, const char* set) const;
    // A section tagged tag (which the store does not hold) of an engine truss or damper line: the
    // line's material (token 5; one the file does not define is kept as a missing name, and the
    // open names the section) and area (token 6).
    SectionFlyweight* MakeAxialSection(const std::string& tag, unsigned line);
    // The section an engine truss or damper line of the element name runs on: "<name>_SEC" where
    // that section holds the line's material and area (a line of the name read before, or a
    // section of the file), else one of its own (MakeEngineLineSection).
    SectionFlyweight* EngineAxialSection(unsigned line, const std::string& name);
    // The velocity-dependent property set of an engine damper line, so that a save writes the
    // engine line the file gave: the spring is the section given, the dashpot C and eta
    // (tokens 7 and 8, eta 1 when omitted) or, for a bilinear damper, Fr, C1 and C2 (tokens 7 to
    // 9), the model Maxwell when the model token (12, bilinear 13) is the integer 1, else Kelvin.
    // It is added to the store under the element name followed by "_VDP", or by "_VDP" and the
    // first number that makes the tag free.
    VelocityDepProperties* MakeDamperProperties(unsigned line, SectionFlyweight* spring, bool bilinear);
    // The loads of one case on one element, gathered by case and element name.
    struct Gathering;
    using Gathered = std::map<std::string, std::map<std::string, Gathering>>;
    // The element loads of a file without GUI_ElementLoad records, from the engine's lines.
    void ReadEngineElementLoads(Gathered& gathered);
    // The engine's fixed-end-force records (a shorter line than the engine reads refused the open
    // at its first step) and element-load cases by name in any case of its letters, a later line
    // of a name replacing the earlier. The names are the tokens of the lines read.
    struct EngineLoadLines {
        using ByName = Format::NameTable<unsigned>;
        ByName fef;
        ByName cases;
        // The lines a later line of their name replaced, not yet named.
        struct Replaced {
            unsigned earlier;
            unsigned later;
            bool fef;
        };
        std::vector<Replaced> replaced;
    };
    // Built on first use in a read, then kept until the read ends; IndexEngineLoadLines names the
    // lines given again (once), EngineLoadLineIndex names nothing.
    const EngineLoadLines& IndexEngineLoadLines();
    const EngineLoadLines& EngineLoadLineIndex();
    std::unique_ptr<EngineLoadLines> engineLoadLines_;
    // An element line that names an element-load case the file defines (token 9), and that case's
    // line: before any analysis the engine loads each element it holds so.
    struct ElementLoadUse {
        unsigned element;
        unsigned loadCase;
    };
    std::vector<ElementLoadUse> ElementLoadUses();
    // Every element line of a beam-column or truss that names a case of the index, with the case's
    // line, in the order ElementLoadUses gives them (RefuseElementLinesTheEngineStopsOn finds them).
    std::vector<ElementLoadUse> elementCaseLines_;
    // What the element steps look up again, found once by RefuseElementLinesTheEngineStopsOn: by
    // stored line, an element line's case line (NoLine for none) and an element-load case line's
    // first entry in caseRecordLines_, the line of each record the case names (in its order).
    std::vector<unsigned> loadLineLinks_;
    std::vector<unsigned> caseRecordLines_;
    // The fixed-end-force line of the record that entry k (2, 4, ...) of a case line names.
    unsigned CaseRecordLine(unsigned caseLine, unsigned k) const
    {
        return caseRecordLines_[loadLineLinks_[caseLine] + (k - 2) / 2];
    }
    // Names each fixed-end-force line that no element takes through its element-load case: the
    // engine applies it to no element (it reads its numbers all the same), and a save leaves it out.
    void NoteLoadsNoElementTakes(const std::vector<ElementLoadUse>& uses);
    // A user-defined record whose element's engine line gives a factor other than 1 and whose
    // forces are the element's engine record of that load times it keeps that record's forces
    // and the factor, so that a save writes them again (UDefineFEFElementLoad::readFactor).
    void HoldElementFactors(Gathered& gathered);
    // Once the cases are read: each beam-column's or truss's engine element loads (its element
    // line's element-load case and factor, the case's records and their fixed-end forces) are
    // compared, as the engine reads them, with the lines its loads write. Where they differ the
    // engine ran the file's lines: each record the element's case lists becomes a user-defined
    // load of its load case holding the forces the engine applied, and the open says so; a load
    // of the element whose engine record the file lacks stays and is named (a save writes it).
    // A record the model cannot hold (a name of no gravity load case, a case factor 0, one load
    // case twice) refuses the open (ReaderError) naming its line.
    void TakeEngineElementLoads();
    // The steps of TakeEngineElementLoads: the load cases no gravity case takes keep the factors
    // of the element-load cases; then each beam-column's and truss's loads are settled with their
    // engine lines (RecordLineComparison): the common file told by its text, else the file's
    // records read as the engine reads them, paired with the element's by name and compared line
    // by line; a load the file lacks stays its record, the differing records are taken.
    struct ElementLoadLines;
    unsigned EngineLineOfElement(const LineElement& element, ElementLoadLines& lines);
    unsigned RecordLineOfLoad(const std::string& loadName, const std::string& elementName, ElementLoadLines& lines);
    void KeepFactorsOfLoadsNoGravityCaseTakes(ElementLoadLines& lines);
    bool ElementLoadsWrittenAsTheFile(const LineElement& element, unsigned caseLine, double fileFactor) const;
    bool FileFefRecords(const LineElement& element, unsigned caseLine, std::vector<FefRecord>& file);
    void SettleElementLoads(LineElement& element, ElementLoadLines& lines);
    // Per written record, the file's record of its name (LineMatching::kNone for none); a case
    // listing one record twice refuses the open.
    std::vector<std::size_t> PairFefRecords(const std::vector<FefRecord>& written, const std::vector<FefRecord>& file,
                                            unsigned line, unsigned caseLine, const std::string& where) const;
    // The file's records that differ from the written ones (all of them where factorLine, the
    // element's line of a differing factor, is not NoLine); the line that first differs.
    static unsigned ChangedFefRecords(const std::vector<FefRecord>& written, const std::vector<FefRecord>& file,
                                      const std::vector<std::size_t>& fileOfWritten, unsigned factorLine,
                                      unsigned caseLine, std::vector<const FefRecord*>& changed);
    // True when the file lacks the engine record of a load of the element (each is named).
    bool KeepLoadsTheFileLacks(LineElement& element, const std::vector<FefRecord>& written,
                               const std::vector<std::size_t>& fileOfWritten, unsigned line, ElementLoadLines& lines);
    // Takes the changed records, once none is one the model cannot hold (ReaderError).
    void TakeFileFefRecords(LineElement& element, const std::vector<const FefRecord*>& changed, double fileFactor,
                            const std::string& where, const ElementLoadLines& lines);
    void TakeFileFefRecord(LineElement& element, const FefRecord& record, const std::string& loadName,
                           double caseFactor, double fileFactor, const std::string& where);
    // Once the model is read: its areas spread as the main window spreads them, and the file's
    // engine lines of the loads derived from them (the nodal loads of "GUI_AREA_LOAD_<case>" its
    // analyses run, the records "<element>_GUI_AREA_LOAD_<case>" of the element-load cases)
    // compared, as the engine applies them, with what the spread gives; a difference beyond the
    // six significant digits the program once wrote refuses the open (ReaderError), naming the
    // line or the node or element and what the areas give.
    void CheckAreaShares();
    // The patterns the file's analysis lines name, each line read as the engine reads it: a line
    // the engine stops on as it parses (an unknown method, say) names none, as the writer of the
    // kept lines takes it (KeptLineStore::NamesPattern).
    std::vector<std::string_view> PatternsOfAnalysisLines() const;
    // The first element-load-case tag naming each fixed-end-force record, and the first
    // beam-column (of 10 tokens or more) of each element-load-case tag; built on first use.
    void BuildFEFIndexes();
    bool fefIndexesBuilt = false;
    // The shape and reinforced-concrete sections read from GUI_Section lines, each with its line,
    // in file order.
    std::vector<std::pair<std::string, unsigned>> recordSectionLines;
    std::map<std::string, std::string> caseOfFEF;
    std::map<std::string, std::string> beamColumnOfCase;

    // ---- the read's steps (ReadKORVAL.cpp) ----
    // ReadFile: the lines read, the file accepted as a model file, the echo begun, the steps of
    // ReadSteps run in their order, the notes of the whole file, the logs and the file closed.
    // AcceptAsModelFile is false, after refusing the whole file (the file closed, its message
    // shown; the result not opened unless keepOpened), for a file that is no model file.
    bool AcceptAsModelFile(const std::string& path, ReadResult& result);
    bool RefuseWholeFile(std::string message, ReadResult& result, bool keepOpened = false);
    void BeginRead(const std::string& path);
    void EndRead(ReadResult& result);
    std::vector<Step> ReadSteps();
    // The notes of the read stand step by step, in the order of ReadSteps: a step files its notes
    // (AddNote), and when it ends the driver keeps them as that step's; a note that only a later
    // step can give about an earlier step's records joins that step's notes (the nodal-load
    // records that did not run, named once the cases are read). GatherNotesOfSteps puts them
    // together in that order, followed by those of a step that stopped the read.
    std::vector<std::vector<std::string>> notesOfSteps_;
    void GatherNotesOfSteps();
    // The first step: the lines indexed, and the file refused at a line the engine stops on as it
    // parses the file where the model holds no such line.
    void CheckLinesOfTheFile();
    // An engine line and the program's GUI_ record of the same keyword beside it: the analysis
    // program runs the one, the program reads the other, and a control byte in either would make
    // a save run where the file stops, or stop where it runs. A file without such records is no
    // different where a save writes them: a record keeps a name the file does not define as it
    // stands, byte and all, beside the GUI_ record the save adds; and any other line's names
    // travel into such lines (a node's name into its load lines). Such a file is refused, naming
    // the line; only a line of a type the engine has none of, kept byte for byte, may hold one.
    void RefuseControlBytes();
    // A line of a keyword the program makes records of with a token count the analysis program
    // refuses (a node, DOF, mass, rigid end zone, spring, element-load case, load pattern or
    // element load line shorter than the keyword or its type takes, or one of these, a nodal load
    // or a section line longer than it has room for) stops it; the model holds no such line, so a
    // save would run where the file stops. Such a file is refused, naming the line. (The short
    // lines of the typed kinds read in their own steps are refused there, through ShortLine.)
    void RefuseLinesOfAWrongCount();
    // counted: a line of the keyword takes the token count of its type (load patterns, element
    // loads, control data).
    void RefuseALineOfAWrongCount(const Format::Keyword& keyword, unsigned line, bool counted);

    // ---- names (ReadKORVAL.cpp) ----
    // Refuses the file at the first command line holding an empty token ("<>"): a name needs a
    // character, and no number is written so.
    void RefuseEmptyNames();
    // That line, found as the lines are read (NoLine for none).
    unsigned firstEmptyTokenLine_ = NoLine;
    // Refuses the file at the first engine element line of a kind the program makes elements of
    // that the analysis program stops on and no element of the model can stand for: one shorter
    // than its type takes (the engine names the count), or a beam-column or truss whose
    // element-load case (token 9) is neither "0" nor the name of an ElemLoadCase line
    // ("ElemLoadCase assigned error").
    void RefuseElementLinesTheEngineStopsOn();
    // Names the lines the analysis program stops on as it parses the file (a type or method it
    // has none of, a count its row refuses), when there are two or more: it stops on the first of
    // them in the file, and a save, which writes each line among the lines of its kind, may put
    // another first.
    void NoteLinesTheEngineStopsOnAsItParses();
    // The refusal of a line shorter than the analysis program reads for its keyword and type
    // (least tokens): it stops on the line, and a record of the program holds no such line. Sets
    // the current line.
    ReaderError ShortLine(unsigned line, unsigned least);

    // ---- section references (ReadKORVALRecords.cpp) ----
    // The material or surface a section line names at token, or null; a name the model does not
    // hold is kept for the section's slot and, with KeepMissingSectionNames once the slots are
    // set, kept on the section by name and named at open.
    MaterialFlyweight* SectionMaterial(unsigned line, unsigned token, int slot);
    // The engine line of the shape section of the GUI_Section record of that line where it names
    // other hinge materials or another interaction surface than the record (the analysis program
    // built the section of the line's); else the record's own line.
    unsigned EngineLineNamingOtherwise(unsigned record) const;
    InteractionSurface* SectionSurface(unsigned line, unsigned token);
    void SectionHingeMaterials(SectionFlyweight& section, unsigned line);
    void KeepMissingSectionNames(SectionFlyweight& section, unsigned line);
    std::vector<std::pair<int, std::string>> missingSectionNames_;
    // The beam-column section of a line of the kind of type word (BCSection, BCSection02 or
    // BCSection03) at or past its token count: an engine Section line, or the record the program
    // writes of such a section alone ("GUI_Section BCSection ..."), which holds the same tokens.
    // Its missing names are kept (KeepMissingSectionNames).
    std::unique_ptr<SectionFlyweight> BeamColumnSectionOfLine(unsigned line, int kind);

    // ---- helpers of ReadKORVALPropertySets.cpp ----
    // Reads the red, green and blue parts (tokens 2 to 4) of every line of keyword into the colour
    // (three floats) that find gives for the tag of token 1; a short line shows
    // "<keyword> Command is lack!" and is filed under operation.
    void ReadColorLines(const std::string& keyword, const std::string& operation,
                        const std::function<float*(const std::string& tag)>& find);
    // ---- nodes, nodal loads, grid, control data and output settings
    //      (ReadKORVALNodes.cpp, ReadKORVALSettings.cpp) ----
    // The coordinates of a Node line: x, y, z from tokens 2 to 4, a missing y or z 0 as the engine
    // takes it; false for a line without a name and an x, which places no node.
    bool NodeLineCoordinates(unsigned line, double& x, double& y, double& z) const;
    // The first DOF line of each node name, built once per read; ReadNodeDOF looks nodes up here
    // instead of walking every DOF line for every node.
    void BuildDofIndex();
    // The load of each case and node ("<CASE>\n<NODE>" as the engine compares names), with the
    // line that gave it.
    using NodalLoadsByKey = std::unordered_map<std::string, std::pair<unsigned, std::array<double, 6>>>;
    // What the nodal-load step hands on to the analyses' step, which needs the cases read.
    struct NodalLoadsRead {
        // The load of each case and node as the file gives it, with the line that gave it last.
        NodalLoadsByKey loads;
        // Whether the file holds the program's records (GUI_LoadPattern or GUI_Output lines).
        bool records = false;
        // The zero nodal loads at the first node of a file with records, which the open takes for
        // the lines a gravity or control case writes for a pattern of no loads (no load of the
        // model).
        std::unordered_set<unsigned> zeroLoadsOfCases;
    };
    // The nodal-load step: the loads of the records and engine lines read into the nodes and load
    // cases, the notes of the loads given again filed. ReadNodalLoad, the step as the driver runs
    // it, keeps what it gives for the analyses' step (nodalLoads_).
    NodalLoadsRead ReadNodalLoads();
    NodalLoadsRead nodalLoads_;
    // The engine nodal-load lines that stand beside a record of their case and node (LineMatching
    // by case and node: the last record of them and the first engine line).
    std::unordered_set<unsigned> PairNodalLoadRecords(const NodalLoadsByKey& current);
    // Once the analysis cases are read (before the queue is made of them): a nodal-load record
    // whose engine line the file lacks did not run on the file. Where its load case runs, the load
    // stays its record alone until it is edited (Node::loadsAsRecord); where only an enabled static
    // case record names its load case, as that case writes its engine lines, the case opens
    // disabled, and so did not run it. The notes that name each, in the order of the records,
    // which stand among the notes of the nodal loads.
    std::vector<std::string> NodalLoadRecordsThatDidNotRun(const NodalLoadsRead& nodalLoads);
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> dofLineOfNode_;
    bool dofIndexBuilt_ = false;
    // ---- end of the nodes and settings block ----

    // ---- records a save would give the engine otherwise than the file did
    //      (ReadKORVALElements.cpp) ----
    // What the record of line (of the kind) names that the model does not define, each as
    // "<what> <tag>" (the engine refuses such a record); empty when the model holds everything the
    // record names.
    std::vector<std::string> UndefinedReferences(const ElementKind& kind, unsigned line) const;
    // Puts on the element made of line the names of line the model does not define (a section,
    // a rigid end zone, a property set), so that a save writes them as the record stands.
    void KeepMissingNames(const ElementKind& kind, unsigned line, LineElement& element) const;
    void KeepMissingNames(const ElementKind& kind, unsigned line, PanelElement& element) const;
    void KeepMissingNames(const ElementKind& kind, unsigned line, JointElement& element) const;
};
