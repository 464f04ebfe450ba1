// The model-file reader's frame: the driver with its fixed order of steps, the reading of the file
// into token lines, the keyword indexes and the unit step.
#include "files/ReadKORVAL.h"

#include "files/ModelComments.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "Format/KeywordSuggestion.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "model/PropertyGaps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

const std::string EqualsRule(40, '=');
const std::string DashRule(40, '-');

// The line that ends the commands of a model file, and the lines that are commands, as the
// engine takes them.
bool IsStopToken(std::string_view token) { return Format::IsStopToken(token); }

bool BeginsWithLetterOrDigit(std::string_view token) { return Format::IsCommandToken(token); }

// The first block of a file: a NUL byte there means binary content (a picture, an archive),
// which no model file holds.
constexpr std::size_t FirstBlock = 4096;

bool HoldsNul(const char* bytes, std::size_t count) { return std::memchr(bytes, '\0', count) != nullptr; }

bool BeginsWithProductWord(const std::string& line) { return Format::IsHeaderLine(line); }

// The unit lines come first among the lines read: lines 3 and 4 of the file.
constexpr unsigned kUnitLinesRead = 2;

// The keywords of the engine lines a save writes beside a GUI_ record of the same keyword, of
// every record of the kind.
constexpr std::array<std::string_view, 6> kWrittenInPairs = {"Element",     "Analysis", "LoadPattern",
                                                             "ElementLoad", "Output",   "Constraint"};

// The first control byte of a line's tokens (a byte below 32 or 127; tabs separate tokens), 0
// without one.
unsigned char FirstControlByte(std::span<const std::string_view> tokens)
{
    for (const std::string_view token : tokens)
        for (const char c : token) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) return byte;
        }
    return 0;
}

// Whether a line holds a control byte anywhere (a tab too): eight bytes at a time.
bool HoldsControlByte(std::string_view text)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::size_t k = 0;
    for (; k + 8 <= text.size(); k += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + k, 8);
        const std::uint64_t del = word ^ (ones * 0x7F);
        // A byte below 0x20, or a byte 0x7F (one that is 0 once 0x7F is taken off).
        if ((((word - ones * 0x20) & ~word) | ((del - ones) & ~del)) & highs) return true;
    }
    for (; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
}

// The lines of a file from where it stands to its end, cut as AbsReader::ReadLine cuts them (at
// each LF, a CR before it dropped), from blocks of the file: a memory scan per line, not a call
// per byte, and no copy of a line but of one that spans two blocks.
class FileLines {
public:
    explicit FileLines(std::FILE* file) : file_(file), block_(std::size_t{1} << 16) {}

    // The next line, false at the end of the file (a last line without its LF is a line). The
    // line stays valid until the next call.
    bool Next(std::string_view& line)
    {
        spanning_.clear();
        bool any = false;
        while (at_ < filled_ || Fill()) {
            any = true;
            const char* const begin = block_.data() + at_;
            const std::size_t left = filled_ - at_;
            const auto* const end = static_cast<const char*>(std::memchr(begin, '\n', left));
            if (end == nullptr) {
                spanning_.append(begin, left);
                at_ = filled_;
                continue;
            }
            const auto length = static_cast<std::size_t>(end - begin);
            at_ += length + 1;
            if (spanning_.empty()) {
                line = std::string_view(begin, length);
            } else {
                spanning_.append(begin, length);
                line = spanning_;
            }
            DropCarriageReturn(line);
            return true;
        }
        if (!any) return false;
        line = spanning_;
        DropCarriageReturn(line);
        return true;
    }

private:
    static void DropCarriageReturn(std::string_view& line)
    {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }

    bool Fill()
    {
        at_ = 0;
        filled_ = file_ != nullptr ? std::fread(block_.data(), 1, block_.size(), file_) : 0;
        return filled_ > 0;
    }

    std::FILE* file_;
    std::vector<char> block_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    std::string spanning_;  // a line that spans blocks, gathered
};

}  // namespace

ReadKORVAL::ReadKORVAL() { coordinateTolerance = 0.01; }

ReadKORVAL::~ReadKORVAL() = default;

// ---------------------------------------------------------------------------------------------
// What is a model file

bool ReadKORVAL::IsModelKeyword(std::string_view token)
{
    // As the analysis program tells them, without a copy of the token: it asks this of every line.
    return Format::BeginsWithWord(token, "GUI_") || Format::FindKeyword(token) != nullptr;
}

std::string ReadKORVAL::NotModelFileMessage(const std::string& path)
{
    // Binary content is named by its first NUL byte and the line it stands on.
    std::ifstream in(path, std::ios::binary);
    char block[FirstBlock];
    in.read(block, sizeof block);
    const std::size_t count = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    if (const void* nul = std::memchr(block, '\0', count); nul != nullptr) {
        const char* at = static_cast<const char*>(nul);
        const auto line = 1 + std::count(static_cast<const char*>(block), at, '\n');
        return ModelFileRefusals::Fill(ModelFileRefusals::Refusal::FileHoldsNul, {path, std::to_string(line)});
    }
    // (A file whose first line begins with the product word and holds no NUL byte is a model file.)
    return ModelFileRefusals::Fill(ModelFileRefusals::Refusal::FileWithoutProductWord, {path, Format::kProductWord});
}

bool ReadKORVAL::IsNotModelFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char block[FirstBlock];
    in.read(block, sizeof block);
    const std::size_t count = static_cast<std::size_t>(in.gcount());
    // A folder opens but reads nothing: the read reports it.
    if (in.bad() || (count == 0 && !in.eof())) return false;
    if (HoldsNul(block, count)) return true;
    in.clear();
    in.seekg(0);
    // As the analysis program judges it: the first line begins with the product word.
    std::string line;
    std::getline(in, line);
    return !BeginsWithProductWord(line);
}

// ---------------------------------------------------------------------------------------------
// The driver

ReadResult ReadKORVAL::ReadFile(const std::string& path)
{
    ReadResult result;
    // The whole file is read and tokenized before any store is touched, so a file that cannot be
    // read costs nothing of the model held now.
    if (!OpenAndReadLines(path, result)) return result;
    if (!AcceptAsModelFile(path, result)) return result;
    BeginRead(path);
    NumberFaultLog numberFaults;
    result.completed = RunSteps(ReadSteps(), result);
    GatherNotesOfSteps();
    nodalLoads_ = {};
    engineLoadLines_.reset();
    elementCaseLines_ = {};
    loadLineLinks_ = {};
    caseRecordLines_ = {};
    if (result.completed) {
        NoteLinesTheEngineStopsOnAsItParses();
        for (std::string& note : numberFaults.Notes(*this)) AddNote(std::move(note));
        // The elements the file gives the analysis program without their properties, as a save of
        // the model read writes them again.
        result.propertyGaps = PropertyGaps::SaveNote(*elementDB);
    }
    EndRead(result);
    return result;
}

bool ReadKORVAL::AcceptAsModelFile(const std::string& path, ReadResult& result)
{
    // A file that is no model file (a picture renamed, a text of another program) is refused
    // before anything of it is taken, with one message naming it: binary content first, then,
    // once the unit lines are there, no record a model file holds.
    {
        char block[FirstBlock];
        std::rewind(modelFile);
        if (HoldsNul(block, std::fread(block, 1, sizeof block, modelFile)))
            return RefuseWholeFile(NotModelFileMessage(path), result);
    }
    // A NUL byte further on is refused alike: the analysis program keeps it inside its token, so a
    // number holding one reads as another number (or 0) and a name as another name, where the
    // line without it would read as written.
    if (!nulLines.empty())
        return RefuseWholeFile(
            ModelFileRefusals::Fill(ModelFileRefusals::Refusal::FileHoldsNul, {path, std::to_string(nulLines.front())}),
            result);
    // Lines 3 and 4 name the force and the length unit; a file that ends before them, or whose
    // commands end there, is no model file.
    if (lineCount < 2 || IsStopToken(Token(0, 0)) || IsStopToken(Token(1, 0))) {
        result.failedStep = "ReadUnit";
        return RefuseWholeFile(ModelFileRefusals::Fill(ModelFileRefusals::Refusal::UnitLinesMissing, {path}), result,
                               true);
    }
    // The analysis program refuses a file whose first line lacks the product word, and so does
    // the read: what it would take could never run.
    if (!BeginsWithProductWord(firstLine)) return RefuseWholeFile(NotModelFileMessage(path), result);
    return true;
}

bool ReadKORVAL::RefuseWholeFile(std::string message, ReadResult& result, bool keepOpened)
{
    std::fclose(modelFile);
    modelFile = nullptr;
    if (!keepOpened) result.opened = false;
    result.message = std::move(message);
    PlatformUi::Current().ShowMessage(result.message);
    PlatformUi::Current().CloseProgress();
    return false;
}

void ReadKORVAL::BeginRead(const std::string& path)
{
    echo.open(path + "_echo", std::ios::out | std::ios::trunc);
    errorLog.clear();
    notes.clear();
    notesOfSteps_.clear();
    keptLines.clear();
    engineLoadLines_.reset();
    elementCaseLines_.clear();
    loadLineLinks_.clear();
    caseRecordLines_.clear();
    stepCounter = 0;
}

void ReadKORVAL::EndRead(ReadResult& result)
{
    EchoErrorLog();
    result.errorLog = errorLog;
    EchoNotes();
    result.notes = notes;
    if (!result.propertyGaps.empty()) {
        EchoOpenBlock("[Notes]Elements without their properties");
        Echo(result.propertyGaps);
        EchoCloseBlock();
    }
    EchoKeptLines();
    for (const auto& entry : keptLines) result.keptLines.push_back(entry.second);
    echo.close();
    std::fclose(modelFile);
    modelFile = nullptr;
    PlatformUi::Current().CloseProgress();
}

void ReadKORVAL::CheckLinesOfTheFile()
{
    RefuseEmptyNames();
    SetCommandIndex();
    RefuseControlBytes();
    RefuseLinesOfAWrongCount();
    RefuseElementLinesTheEngineStopsOn();
    KeepComments();
}

void ReadKORVAL::GatherNotesOfSteps()
{
    std::vector<std::string> gathered;
    for (std::vector<std::string>& ofStep : notesOfSteps_)
        gathered.insert(gathered.end(), std::make_move_iterator(ofStep.begin()), std::make_move_iterator(ofStep.end()));
    gathered.insert(gathered.end(), std::make_move_iterator(notes.begin()), std::make_move_iterator(notes.end()));
    notes = std::move(gathered);
    notesOfSteps_.clear();
}

std::vector<AbsReader::Step> ReadKORVAL::ReadSteps()
{
    std::vector<Step> steps = {
        {"SetCommandIndex", "Lines of the file", [this] { CheckLinesOfTheFile(); }},
        {"ReadUnit", "Units", [this] { ReadUnit(); }},
        {"ReadGeometricNL", "Control data", [this] { ReadGeometricNL(); }},
        {"ReadEnergyGpDB", "Energy groups", [this] { ReadEnergyGpDB(); }},
        {"ReadForceGpDB", "Force groups", [this] { ReadForceGpDB(); }},
        {"ReadInteractionSurface", "Interaction surfaces", [this] { ReadInteractionSurface(); }},
        {"ReadRigidEndZone", "Rigid end zones", [this] { ReadRigidEndZone(); }},
        {"ReadMaterial", "Materials", [this] { ReadMaterial(); }},
        {"ReadSection", "Sections and property sets",
         [this] {
             ReadSection();
             Read_VDP();
             Read_JEP();
             Read_PEP();
         }},
        {"ReadNodeDB", "Nodes", [this] { ReadNodeDB(); }},
        {"ReadNodeLoadDB", "Load cases", [this] { ReadNodeLoadDB(); }},
        {"ReadGridDB", "Grid lines and planes",
         [this] {
             ReadGridDB();
             ReadInclinedPlane();
             ReadBuildingProperties();
         }},
    };
    // The nodal loads' step, to whose notes the analyses' step adds.
    const std::size_t nodalLoadsStep = steps.size();
    const std::vector<Step> later = {
        {"ReadNodalLoad", "Nodal loads", [this] { ReadNodalLoad(); }},
        {"ReadNodalMass", "Nodal masses", [this] { ReadNodalMass(); }},
        {"ReadNodalLinearSpring", "Nodal springs", [this] { ReadNodalLinearSpring(); }},
        {"ResetWorkingDB", "View planes", [this] { ResetWorkingDB(); }},
        {"ReadElementDB", "Elements",
         [this] {
             ReadElementDB();
             DropRedefinedElements();
         }},
        {"ReadConstraintDB", "Diaphragms", [this] { ReadConstraintDB(); }},
        {"ReadAnalysis", "Analyses", [this] { ReadAnalysis(); }},
        {"ReadOutputSettingCommand", "Output settings", [this] { ReadOutputSettingCommand(); }},
        {"ReadNodalAbsRespCommand", "Node output", [this] { ReadNodalAbsRespCommand(); }},
        {"ReadNodalRelRespCommand", "Relative node output",
         [this] {
             ReadNodalRelRespCommand();
             ReadKeptOutputs();
         }},
        {"ReadFEF", "Element loads", [this] { ReadFEF(); }},
        {"Read_RESPONSE_HISTORY", "Response histories", [this] { Read_RESPONSE_HISTORY(); }},
        {"Read_GUI_AREA", "Floor areas", [this] { Read_GUI_AREA(); }},
        {"Read_GUI_AREA_LOAD", "Floor area loads", [this] { Read_GUI_AREA_LOAD(); }},
        // Once the cases are read: the nodal-load records that did not run, named among the notes
        // of the nodal loads, and the queue of the cases, which takes the zero loads the nodal
        // loads' step took for the cases' own lines.
        {"FinishAnalyses", "Analyses",
         [this, nodalLoadsStep] {
             const NodalLoadsRead read = std::exchange(nodalLoads_, {});
             std::vector<std::string>& ofNodalLoads = notesOfSteps_.at(nodalLoadsStep);
             for (std::string& note : NodalLoadRecordsThatDidNotRun(read)) ofNodalLoads.push_back(std::move(note));
             FinishAnalyses(read.zeroLoadsOfCases);
         }},
        {"TakeEngineElementLoads", "Element loads", [this] { TakeEngineElementLoads(); }},
        {"CheckAreaShares", "Floor area loads", [this] { CheckAreaShares(); }},
        {"KeepRecordsWithoutLines", "Records without lines", [this] { KeepRecordsWithoutLines(); }},
    };
    steps.insert(steps.end(), later.begin(), later.end());
    // Each step's notes are kept as its own when it ends (notesOfSteps_).
    for (Step& step : steps)
        step.run = [this, run = std::move(step.run)] {
            run();
            notesOfSteps_.push_back(std::exchange(notes, {}));
        };
    return steps;
}

void ReadKORVAL::RefuseControlBytes()
{
    for (const unsigned line : controlByteLines) {
        const unsigned char byte = line >= kUnitLinesRead ? FirstControlByte(tokenLines[line]) : 0;
        if (byte == 0) continue;
        const TokenText keyword = Token(line, 0);
        const bool gui = Format::NameKey(keyword).starts_with("GUI_");
        // A line of a type the engine has none of is kept as the file holds it, byte for byte, and
        // no record stands for it: the engine stops on it in the file and in a save alike.
        if (const Format::Keyword* engineKeyword = gui ? nullptr : Format::FindKeyword(keyword);
            engineKeyword != nullptr && !Format::TypesOf(engineKeyword->word).empty() &&
            Format::FindType(engineKeyword->word, Token(line, 1)) == nullptr)
            continue;
        const std::string partner = gui ? std::string(keyword.View().substr(4)) : "GUI_" + std::string(keyword);
        const bool besidePartners = !LinesOf(Format::NameKey(partner)).empty();
        const std::string_view engineWord = gui ? std::string_view(partner) : std::string_view(keyword);
        const bool writtenInPairs =
            std::any_of(kWrittenInPairs.begin(), kWrittenInPairs.end(),
                        [&](std::string_view word) { return Format::SameName(engineWord, word); });
        currentLine = line;
        // Any other line's names travel into the lines of what refers to them (a node's name into
        // its element and load lines), which the save writes beside GUI_ records.
        if (!besidePartners && !writtenInPairs)
            throw ReaderError(ModelFileRefusals::Refusal::ControlByteInNames, {AbsReader::ControlByteText(byte)});
        throw ReaderError(ModelFileRefusals::Refusal::ControlByteBesideRecords,
                          {AbsReader::ControlByteText(byte), partner, besidePartners ? "" : " in a save",
                           gui ? partner + " lines" : "line", gui ? "line" : partner + " lines"});
    }
    currentLine = NoLine;
}

void ReadKORVAL::RefuseLinesOfAWrongCount()
{
    for (const Format::Keyword& keyword : Format::kKeywords) {
        const std::vector<unsigned>& lines = LinesOf(Format::NameKey(std::string(keyword.word)));
        // A line of a typed keyword without its type stops the engine ("Unsupported ... type"),
        // whatever the keyword.
        if (keyword.typed)
            for (const unsigned line : lines) {
                if (TokenCount(line) >= 2) continue;
                currentLine = line;
                throw ReaderError(ModelFileRefusals::Refusal::TypeMissing, {keyword.word});
            }
        const bool loads = keyword.word == "LoadPattern" || keyword.word == "ElementLoad";
        // A section line longer than its type reads stops the engine too ("... takes at most 13
        // tokens"); one shorter is refused where the sections are read.
        const bool sections = keyword.word == "Section";
        if (keyword.typed && !loads && !sections && keyword.word != "ControlData") continue;
        const bool counted = loads || keyword.word == "ControlData";
        for (const unsigned line : lines) RefuseALineOfAWrongCount(keyword, line, counted);
    }
    currentLine = NoLine;
}

void ReadKORVAL::RefuseALineOfAWrongCount(const Format::Keyword& keyword, unsigned line, bool counted)
{
    const unsigned count = TokenCount(line);
    // A load pattern line of a known type shorter than the type takes is no type the engine has
    // ("Unsupported load pattern type"), and it stops. So is a control-data line shorter than its
    // type takes ("ControlData GeometricNL" without its code).
    int least = keyword.typed ? 0 : keyword.minTokens;
    if (counted && count > 1)
        if (const Format::TypeRow* row = Format::FindType(keyword.word, Token(line, 1))) least = row->tokens;
    if (counted && count < 2) least = 2;
    // A control-data line of a type the engine has none of stops it ("Command error! Command:
    // ControlData"); the program would read it as its geometric-nonlinearity code.
    if (keyword.word == "ControlData" && count > 1 && !Format::SameName(Token(line, 1), "GeometricNL")) {
        currentLine = line;
        throw ReaderError(ModelFileRefusals::Refusal::ControlDataTypeUnknown, {Token(line, 1)});
    }
    if (count < static_cast<unsigned>(least)) throw ShortLine(line, static_cast<unsigned>(least));
    const int most = Format::MostTokens(keyword.word, keyword.typed && count > 1 ? Token(line, 1).View() : "");
    if (most == 0 || count <= static_cast<unsigned>(most)) return;
    currentLine = line;
    throw ReaderError(ModelFileRefusals::Refusal::TooManyTokens, {std::to_string(count), std::to_string(most)});
}

void ReadKORVAL::ResetWorkingDB()
{
    // The view starts on the Y-Z plane at the first X grid line, in the element store as in the
    // node and constraint stores (a plane left from the model held before would otherwise stay).
    elementDB->SetViewPlane(ViewPlaneYZ, 1);
    nodeDB->SetViewPlane(ViewPlaneYZ, 1);
    constraintDB->SetViewPlane(ViewPlaneYZ, 1);
    nodeDB->SetViewPlane(ViewPlaneYZ, 1);
}

// ---------------------------------------------------------------------------------------------
// Lines

void ReadKORVAL::ReadLines(TokenLines& lines, std::vector<unsigned>& counts, unsigned& count)
{
    lines.clear();
    counts.clear();
    fileLines.clear();
    count = 0;
    FileLines file(modelFile);
    std::string_view text;
    // The product word and the title: at most 39 and 359 characters are kept. A line holding a NUL
    // byte is listed: the read refuses the file.
    nulLines.clear();
    unsigned fileLine = 0;
    const auto next = [&] {
        if (!file.Next(text)) return false;
        ++fileLine;
        if (std::memchr(text.data(), '\0', text.size()) != nullptr) nulLines.push_back(fileLine);
        return true;
    };
    const auto readLimited = [&](std::size_t limit, std::string& into) {
        into.clear();
        if (next()) into.assign(text.substr(0, std::min(text.size(), limit - 1)));
    };
    readLimited(40, firstLine);
    readLimited(360, title);
    // Lines 3 and 4 name the force and the length unit whatever they hold, as the analysis program
    // takes them: a command or a comment there is no record. They are the first two lines, kept
    // whole until the unit step reads them.
    std::string* const unitLines[2] = {&forceUnitWord, &lengthUnitWord};
    // One list of a line's tokens for every line, as views into the line read.
    std::vector<std::string_view> tokens;
    for (std::string* unitLine : unitLines) {
        unitLine->clear();
        if (!next()) break;
        unitLine->assign(text);
        Format::SplitTokens(text, tokens);
        counts.push_back(static_cast<unsigned>(tokens.size()));
        lines.push_back(tokens);
        fileLines.push_back(fileLine);
        ++count;
    }
    // The comment lines are kept in blocks, each before the record that follows it; blank lines
    // count only between two comment lines of a block.
    commentBlocks.clear();
    commentTrailer.clear();
    controlByteLines.clear();
    firstEmptyTokenLine_ = NoLine;
    std::vector<std::string> pending;
    std::size_t pendingBlanks = 0;
    while (next()) {
        Format::SplitTokens(text, tokens);
        if (tokens.empty()) {
            if (!pending.empty()) ++pendingBlanks;
            continue;
        }
        const bool stop = IsStopToken(tokens[0]);
        if (BeginsWithLetterOrDigit(tokens[0])) {
            if (!pending.empty()) commentBlocks.emplace_back(count, std::move(pending));
            pending.clear();
            pendingBlanks = 0;
            if (HoldsControlByte(text)) controlByteLines.push_back(count);
            if (firstEmptyTokenLine_ == NoLine &&
                std::any_of(tokens.begin(), tokens.end(), [](std::string_view token) { return token.empty(); }))
                firstEmptyTokenLine_ = count;
            counts.push_back(static_cast<unsigned>(tokens.size()));
            lines.push_back(tokens);
            fileLines.push_back(fileLine);
            ++count;
        } else if (std::string raw(text); !CommentLineStore::IsBanner(raw)) {
            if (!pending.empty()) pending.insert(pending.end(), pendingBlanks, std::string());
            pendingBlanks = 0;
            pending.push_back(std::move(raw));
        }
        if (stop) break;
    }
    // Comments after the last record: before "STOP" (a file without one gets it from the next save).
    if (!pending.empty()) commentBlocks.emplace_back(count, std::move(pending));
    // What follows "STOP" takes no part in the model; it is kept as it is.
    while (next()) commentTrailer.emplace_back(text);
}

void ReadKORVAL::RefuseEmptyNames()
{
    currentLine = firstEmptyTokenLine_;
    if (firstEmptyTokenLine_ != NoLine) throw ReaderError(ModelFileRefusals::Refusal::EmptyName, {});
}

ReaderError ReadKORVAL::ShortLine(unsigned line, unsigned least)
{
    currentLine = line;
    return ReaderError(ModelFileRefusals::Refusal::TooFewTokens,
                       {std::to_string(TokenCount(line)), std::to_string(least)});
}

void ReadKORVAL::NoteLinesTheEngineStopsOnAsItParses()
{
    std::vector<unsigned> stops;
    // The lines of the typed keywords, in file order: the others take no verdict. A line of the
    // previous typed line's keyword, type and count takes its verdict (the lines of a kind mostly
    // follow each other), and a line of the first word of the line before it takes its keyword.
    unsigned previous = NoLine;
    std::string_view lastWord;
    const Format::Keyword* keyword = nullptr;
    bool takes = false;
    for (unsigned line = kUnitLinesRead; line < lineCount; ++line) {
        const TokenText word = Token(line, 0);
        if (lastWord.data() == nullptr || !Format::SameName(word, lastWord)) {
            keyword = Format::FindKeyword(word);
            lastWord = word;
        }
        if (keyword == nullptr || !keyword->typed) continue;
        const bool sameKeyword = previous != NoLine && Format::SameName(word, Token(previous, 0));
        const int count = static_cast<int>(TokenCount(line));
        const TokenText type = Token(line, 1);
        // An OpenSees material's count depends on its law as well.
        const bool openSees = keyword->word == "Material" && Format::SameName(type, "OpenSeesMaterial");
        if (sameKeyword && keyword->word != "Analysis" && !openSees && TokenCount(previous) == TokenCount(line) &&
            Format::SameName(type, Token(previous, 1))) {
            previous = line;
            if (!takes) stops.push_back(line);
            continue;
        }
        previous = line;
        takes = false;
        if (keyword->word == "Analysis") {
            for (const Format::MethodRow& method : Format::kMethods)
                if (Format::SameName(type, method.method) &&
                    (method.scheme.empty() || Format::SameName(Token(line, 2), method.scheme)))
                    takes = takes || count >= method.tokens;
            // A displacement control stops the engine as it is read where its target reads as 0.
            if (const int target = Format::DisplacementTargetToken(type, count);
                takes && target >= 0 && Format::ReadReal(Token(line, target)).value == 0.0)
                takes = false;
        } else if (openSees) {
            takes = Format::TakesOpenSeesMaterialLine(Token(line, 2), count);
        } else {
            takes = Format::TakesTypedLine(keyword->word, type, count);
        }
        if (!takes) stops.push_back(line);
    }
    if (stops.size() < 2) return;
    std::string numbers;
    for (std::size_t k = 0; k < stops.size(); ++k)
        numbers += (k == 0 ? "" : k + 1 == stops.size() ? " and " : ", ") + std::to_string(FileLineNumber(stops[k]));
    AddNote("Lines " + numbers +
            " each stop the analysis program as it parses the file; it stops on the first of "
            "them, line " +
            std::to_string(FileLineNumber(stops[0])) + " (" + LineText(stops[0]) +
            "), and a save, which writes each line among the lines of its kind, may put another of them first");
}

void ReadKORVAL::RefuseElementLinesTheEngineStopsOn()
{
    for (const ElementKind& kind : kElementKinds) {
        if (kind.gui) continue;
        for (unsigned line : ElementLinesOf(kind.word))
            if (TokenCount(line) < kind.tokens) throw ShortLine(line, kind.tokens);
    }
    // The engine defines every fixed-end-force record before any element-load case, and every case
    // before any element: the names the index of the load lines holds, and those of the lines too
    // short for it.
    const EngineLoadLines& index = EngineLoadLineIndex();
    using NameSet = Format::NameTable<bool>;
    NameSet shortRecords;
    for (unsigned line : LinesOf("ELEMENTLOAD"))
        if (TokenCount(line) == 3 && Format::SameName(Token(line, 1), "FEF")) shortRecords.insert(Token(line, 2));
    NameSet shortCases;
    loadLineLinks_.assign(LineCount(), NoLine);
    caseRecordLines_.clear();
    for (unsigned line : LinesOf("ELEMLOADCASE")) {
        const unsigned count = TokenCount(line);
        if (count < 4) shortCases.insert(Token(line, 1));
        loadLineLinks_[line] = static_cast<unsigned>(caseRecordLines_.size());
        for (unsigned k = 2; k < count; k += 2) {
            currentLine = line;
            const TokenText record = Token(line, k);
            const auto found = index.fef.find(record);
            if (found == index.fef.end() && shortRecords.count(record) == 0)
                throw ReaderError(ModelFileRefusals::Refusal::ElementLoadMissing, {Token(line, 1), record});
            if (k + 1 >= count)
                throw ReaderError(ModelFileRefusals::Refusal::ElementLoadFactorMissing, {Token(line, 1), record});
            caseRecordLines_.push_back(found != index.fef.end() ? found->second : NoLine);
        }
    }
    // Each element line that names a case the index holds, with that case's line (ElementLoadUses).
    elementCaseLines_.clear();
    for (const char* word : {"BEAMCOLUMN", "TRUSS"}) {
        for (unsigned line : ElementLinesOf(word)) {
            if (TokenCount(line) < 10) continue;
            const TokenText tag = Token(line, 9);
            // The engine looks the tag up first (a case named "0" too).
            const auto found = index.cases.find(tag);
            if (found != index.cases.end()) loadLineLinks_[line] = found->second;
            if (std::string_view(tag) == "0" || shortCases.count(tag) != 0) continue;
            if (found != index.cases.end()) {
                elementCaseLines_.push_back({line, found->second});
                continue;
            }
            currentLine = line;
            throw ReaderError(ModelFileRefusals::Refusal::ElementLoadCaseMissing, {Token(line, 2), tag});
        }
    }
    currentLine = NoLine;
}

void ReadKORVAL::KeepComments()
{
    CommentLineStore& store = *CommentLineStore::Instance();
    CommentLineStore::AnchorWalker walker;
    std::size_t next = 0;
    for (unsigned line = 0; line < lineCount && next < commentBlocks.size(); ++line) {
        const CommentLineStore::Anchor anchor = walker.Next(tokenLines[line]);
        while (next < commentBlocks.size() && commentBlocks[next].first == line)
            store.Keep(std::move(commentBlocks[next++].second), anchor);
    }
    // A block after the last record stands before "STOP".
    for (; next < commentBlocks.size(); ++next)
        store.Keep(std::move(commentBlocks[next].second), {"STOP", "STOP #1", "STOP"});
    commentBlocks.clear();
    store.KeepTrailer(std::move(commentTrailer));
    commentTrailer.clear();
}

void ReadKORVAL::ReadUnit()
{
    // The unit is the line's first word; a line that is no unit name alone is named in the open's
    // notes, as the analysis program names it, with the unit the model takes for it (no message
    // box besides).
    unitControlCenter->Read(Token(0, 0), Token(1, 0), true);
    const std::string force = UnitControlCenter::NameOf(unitControlCenter->CurrentForceUnit());
    const std::string length = UnitControlCenter::NameOf(unitControlCenter->CurrentLengthUnit());
    const auto noteOtherText = [this](const char* what, const char* kind, unsigned line, const std::string& text,
                                      std::span<const std::string_view> units, const std::string& taken) {
        AddNote(std::string(what) + " unit of line " + std::to_string(FileLineNumber(line)) + ": the line holds \"" +
                text + "\", not a " + kind + " unit (" + Format::ListedWords(units) + "); the model takes " + taken +
                ", and the line is not read as a command, as the analysis program takes it");
    };
    if (!Format::IsForceUnit(forceUnitWord))
        noteOtherText("Force", "force", 0, forceUnitWord, Format::kForceUnits, force);
    if (!Format::IsLengthUnit(lengthUnitWord))
        noteOtherText("Length", "length", 1, lengthUnitWord, Format::kLengthUnits, length);
    forceUnitWord = Format::IsForceUnit(Token(0, 0)) ? Token(0, 0) : force;
    lengthUnitWord = Format::IsLengthUnit(Token(1, 0)) ? Token(1, 0) : length;
    AdvanceProgress();
    EchoOpenBlock("[3]ReadUnit()");
    Echo("  a.FORCE UNIT: " + forceUnitWord);
    Echo("  b.LENGTH UNIT: " + lengthUnitWord);
    EchoCloseBlock();
}

// ---------------------------------------------------------------------------------------------
// Keyword indexes

void ReadKORVAL::SetCommandIndex()
{
    commandIndex.clear();
    elementOrdinal.clear();
    // The lines of a keyword mostly follow each other, or take turns with those of a few others
    // (an element's load lines): a line of a keyword one of the last few took takes its entry and
    // its verdict without another lookup.
    struct Met {
        std::string_view word;
        std::vector<unsigned>* entry;
        bool keyword;
    };
    std::array<Met, 8> met{};
    std::size_t metCount = 0;
    std::size_t nextSlot = 0;
    for (unsigned line = kUnitLinesRead; line < lineCount; ++line) {
        currentLine = line;
        const TokenText word = Token(line, 0);
        const Met* known = nullptr;
        for (std::size_t k = 0; k < metCount && known == nullptr; ++k)
            if (Format::SameName(word, met[k].word)) known = &met[k];
        if (known == nullptr) {
            Met& slot = met[nextSlot];
            slot = {word, &commandIndex[Format::NameKey(word)], IsModelKeyword(word) || IsStopToken(word)};
            nextSlot = (nextSlot + 1) % met.size();
            metCount = std::max(metCount, nextSlot == 0 ? met.size() : nextSlot);
            known = &slot;
        }
        const bool keyword = known->keyword;
        known->entry->push_back(line);
        // A line whose first word is no keyword takes no part in the model: the analysis program
        // passes it over with a warning, and so does the read, naming it (a save does not write it).
        if (!keyword) {
            const std::string_view meant = Format::NearestKeyword(word);
            AddNote("Line " + std::to_string(FileLineNumber(line)) + " is passed over: " + word + " is no keyword" +
                    (meant.empty() ? std::string() : " (did you mean " + std::string(meant) + "?)") +
                    "; the analysis program passes it over too, and a save does not write it");
        }
    }
    currentLine = NoLine;

    EchoOpenBlock("[1]SetCommandIndex()", false);
    Echo("  a.UpperCase()");
    Echo("  b.First String");
    std::size_t total = 0;
    for (const auto& [key, lines] : commandIndex) {
        Echo("    [" + key + "] = " + std::to_string(lines.size()));
        total += lines.size();
    }
    Echo("   The Num. of COMMAND = " + std::to_string(total));
    EchoCloseBlock();

    SetElementCommandIndex();
    AdvanceProgress();
}

void ReadKORVAL::SetElementCommandIndex()
{
    elementOrdinal.clear();
    elementIndex.clear();
    guiElementIndex.clear();
    elementNamesMayRepeat_ = false;

    const std::vector<unsigned>& elementLines = LinesOf("ELEMENT");
    // Whether two Element lines give one name: names sorted by their hash, those of one hash
    // compared (names compared as the engine compares them).
    {
        std::vector<std::pair<std::size_t, unsigned>> hashed;
        hashed.reserve(elementLines.size());
        for (unsigned line : elementLines)
            if (TokenCount(line) > 2) hashed.emplace_back(Format::NameHash{}(Token(line, 2)), line);
        std::sort(hashed.begin(), hashed.end());
        for (std::size_t k = 1; k < hashed.size() && !elementNamesMayRepeat_; ++k)
            for (std::size_t j = k; j > 0 && hashed[j - 1].first == hashed[k].first; --j)
                if (Format::SameName(Token(hashed[j - 1].second, 2), Token(hashed[k].second, 2)))
                    elementNamesMayRepeat_ = true;
    }
    unsigned ordinal = 0;
    // Every Element line takes its place in the numbering, as the engine counts them: a line of a
    // name an earlier line gave takes that element's number, as the engine puts the later element
    // in the earlier one's place. One without a type cannot be read by any element reader.
    std::unordered_map<std::string_view, unsigned, Format::NameHash, Format::NameEqual> numberOfName;
    if (elementNamesMayRepeat_) numberOfName.reserve(elementLines.size());
    for (unsigned line : elementLines) {
        currentLine = line;
        if (elementNamesMayRepeat_ && TokenCount(line) > 2) {
            const auto [entry, added] = numberOfName.try_emplace(Token(line, 2), ordinal + 1);
            if (added) ++ordinal;
            elementOrdinal[line] = entry->second;
        } else {
            elementOrdinal[line] = ++ordinal;
        }
        if (TokenCount(line) < 2) {
            AddError("SetElementCommandIndex()", line, "Element line without a type");
            continue;
        }
        elementIndex[Format::NameKey(Token(line, 1))].push_back(line);
    }

    EchoOpenBlock("[2]SetElementCommandIndex()");
    Echo("  a.UpperCase()");
    Echo("  b.Get COMMANDs of [ELEMENT]");
    std::size_t total = 0;
    for (const auto& [key, lines] : elementIndex) {
        Echo("    [" + key + "] = " + std::to_string(lines.size()));
        total += lines.size();
    }
    Echo("   The Num. of [ELEMENT] = " + std::to_string(total));

    // A GUI_Element line completes the Element line of the same element, which the writers put
    // before it (a damper's own material line may stand between): it takes that line's number
    // when the nearest Element line before it names the same element, else 0. Elements of one name
    // can be made only where Element lines repeat a name, or a record completes no line or the line
    // another record completed.
    std::size_t next = 0;
    unsigned lastCompleted = NoLine;
    for (unsigned line : LinesOf("GUI_ELEMENT")) {
        currentLine = line;
        while (next < elementLines.size() && elementLines[next] < line) ++next;
        unsigned number = 0;
        if (next > 0) {
            const unsigned before = elementLines[next - 1];
            if (TokenCount(line) > 2 && TokenCount(before) > 2 && Format::SameName(Token(before, 2), Token(line, 2))) {
                number = ElementOrdinal(before);
                if (before == lastCompleted) elementNamesMayRepeat_ = true;
                lastCompleted = before;
            }
        }
        if (number == 0) elementNamesMayRepeat_ = true;
        elementOrdinal[line] = number;
        if (TokenCount(line) < 2) {
            AddError("SetElementCommandIndex()", line, "GUI_Element line without a type");
            continue;
        }
        guiElementIndex[Format::NameKey(Token(line, 1))].push_back(line);
    }
    currentLine = NoLine;

    Echo("  c.Get COMMANDs of [GUI_ELEMENT]");
    total = 0;
    for (const auto& [key, lines] : guiElementIndex) {
        Echo("    [" + key + "] = " + std::to_string(lines.size()));
        total += lines.size();
    }
    Echo("   The Num. of [GUI_ELEMENT] = " + std::to_string(total));
    EchoCloseBlock();
}

void ReadKORVAL::DumpCommandIndex()
{
    for (const auto& [key, lines] : commandIndex) {
        std::string text = "    [" + key + "] =";
        // g++ 12 warns falsely (-Wrestrict / -Wstringop-overflow at -O2) on a literal joined before a
        // temporary string; appending says the same without it.
        for (unsigned line : lines) text.append(" ").append(std::to_string(line));
        Echo(text);
    }
}

void ReadKORVAL::DumpElementCommandIndex()
{
    for (const auto* index : {&elementIndex, &guiElementIndex}) {
        for (const auto& [key, lines] : *index) {
            std::string text = "    [" + key + "] =";
            for (unsigned line : lines)
                text.append(" ")
                    .append(std::to_string(line))
                    .append("(")
                    .append(std::to_string(ElementOrdinal(line)))
                    .append(")");
            Echo(text);
        }
    }
}

void ReadKORVAL::ReadElementLoadCase() {}
