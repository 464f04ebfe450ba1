/*
 * Reads a model text file into the shared stores. OpenAndReadLines brings the file into memory as
 * lines of tokens; RunSteps then runs a fixed list of steps over those lines and turns an
 * exception into a message and, where a guard is set, a return to the model held before. Number
 * conversions either throw, which stops the read, or record a fault in the thread's innermost
 * NumberFaultLog and go on. Tokens are views into TokenLines, and faults are matched to them by
 * address, so Notes must be called before ReleaseLines.
 */
#include "files/AbsReader.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/RecorderDB.h"
#include "records/AnalysisFactory.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

// Gives Find something to refer to when a key is absent, so that its callers loop over nothing
// instead of testing for a missing entry.
const std::vector<unsigned>& NoLines()
{
    static const std::vector<unsigned> none;
    return none;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Searches without inserting, so asking for an unknown keyword leaves the index as it is. The
// reference points into the index and ends with it.
const std::vector<unsigned>& Find(const AbsReader::LineIndex& index, std::string_view key)
{
    const auto found = index.find(key);
    return found == index.end() ? NoLines() : found->second;
}

}  // namespace

AbsReader::AbsReader()
    : analysisFactory(AnalysisFactory::Instance()), nodeDB(NodeDB::Instance()), elementDB(ElementDB::Instance()),
      gridDB(GridDB::Instance()), loadCaseFactory(LoadCaseFactory::Instance()), rezFactory(REZFactory::Instance()),
      interactionSurfaceDB(InteractionSurfaceDB::Instance()), sectionFactory(SectionFlyweightFactory::Instance()),
      materialFactory(MaterialFlyweightFactory::Instance()), forceGpDB(ForceGpDB::Instance()),
      energyGpDB(EnergyGpDB::Instance()), constraintDB(ConstraintDB::Instance()),
      unitControlCenter(UnitControlCenter::Instance()), recorderDB(RecorderDB::Instance()),
      velocityDepPropertiesFactory(VelocityDepPropertiesFactory::Instance()),
      jointElementPropertiesFactory(JointElementPropertiesFactory::Instance()),
      panelElementPropertiesFactory(PanelElementPropertiesFactory::Instance())
{
}

// ReadFile closes the file and nulls the pointer itself; this catches a file still open when the
// reader goes, as after an exception that left ReadFile early.
AbsReader::~AbsReader()
{
    if (modelFile != nullptr) std::fclose(modelFile);
}

void AbsReader::ReadMaterialAndSectionData(const std::string&) {}

void AbsReader::ReadMaterialData(const std::string&) {}

// ---------------------------------------------------------------------------------------------
// Lines and tokens

bool AbsReader::ReadLine(std::FILE* file, std::size_t limit, std::string& buffer)
{
    // Emptied before the null test, so a false result comes with an empty buffer.
    buffer.clear();
    if (file == nullptr) return false;
    bool readAny = false;
    // An int, because in a char the byte 0xFF could not be told from EOF.
    int c;
    while ((c = std::getc(file)) != EOF) {
        // Set before the newline test, so an empty line gives true and only the end of the file
        // gives false. A last line without a newline is still returned.
        readAny = true;
        if (c == '\n') break;
        buffer.push_back(static_cast<char>(c));
    }
    // A line of the old platform ends with CR LF; the carriage return is not part of the line.
    if (!buffer.empty() && buffer.back() == '\r') buffer.pop_back();
    // The limit counts a terminator as a C buffer would: limit 10 keeps 9 characters. The rest of
    // the line has already been consumed and is lost, not left for the next call. Limit 0 means no
    // limit.
    if (limit > 0 && buffer.size() >= limit) buffer.resize(limit - 1);
    return readAny;
}

std::vector<std::string> AbsReader::SplitTokens(std::string_view line) { return Format::SplitTokens(line); }

// False means the end of the file or a null file, never just an empty line.
bool AbsReader::Tokenize(std::FILE* file, std::vector<std::string>& tokens)
{
    std::string line;
    if (!ReadLine(file, 0, line)) {
        tokens.clear();
        return false;
    }
    tokens = SplitTokens(line);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stored lines

template <typename Block>
Block* TokenLines::Blocks<Block>::Take(std::size_t n, std::size_t size)
{
    // Blocks are never enlarged or moved, which keeps earlier pointers valid as lines are added.
    // When the last block has too little room its remainder is left unused and a new one is begun;
    // a request above the usual size gets a block of its own length. With 10 left, a request for
    // 30 and a size of 1000, a block of 1000 is made and 970 stay free.
    if (blocks.empty() || room < n) {
        const std::size_t made = std::max(size, n);
        blocks.push_back(std::make_unique_for_overwrite<Block[]>(made));
        used = 0;
        room = made;
    }
    Block* const first = blocks.back().get() + used;
    used += n;
    room -= n;
    return first;
}

// Copies the characters of the tokens and stores views of the copies, so the caller's text may go
// away afterwards.
void TokenLines::push_back(std::span<const std::string_view> tokens)
{
    // The whole line is measured first so that one Take holds all its text. Each token needs one
    // more character for its NUL: "Node" and "12" take 5 + 3 = 8.
    std::size_t chars = 0;
    for (const std::string_view token : tokens) chars += token.size() + 1;
    char* text = chars_.Take(chars, kBlockChars);
    std::string_view* const first = views_.Take(tokens.size(), kBlockTokens);
    std::string_view* view = first;
    for (const std::string_view token : tokens) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!token.empty()) std::memcpy(text, token.data(), token.size());
        // Lets data() be used as a C string. It also gives an empty token a character of its own,
        // so that no two tokens share an address, on which NumberFaultLog::Notes relies.
        text[token.size()] = '\0';
        *view++ = std::string_view(text, token.size());
        text += token.size() + 1;
    }
    lines_.push_back({first, tokens.size()});
}

void TokenLines::push_back(const std::vector<std::string>& tokens)
{
    // These views need to last only for the call, since the other overload copies the text.
    std::vector<std::string_view> views(tokens.begin(), tokens.end());
    push_back(std::span<const std::string_view>(views));
}

// Gives the memory back, which clearing the vector alone would not do. Every token view handed out
// before is invalid afterwards.
void TokenLines::clear()
{
    std::vector<Line>().swap(lines_);
    views_ = {};
    chars_ = {};
}

// ---------------------------------------------------------------------------------------------
// Conversions

namespace {

// The innermost log alive on this thread, or null when faults are not being collected.
thread_local AbsReader::NumberFaultLog* numberFaults = nullptr;

}  // namespace

// Logs nest: the new one takes over and remembers the one it replaced, which the destructor puts
// back. They must therefore end in the reverse order of their making, as local objects do.
AbsReader::NumberFaultLog::NumberFaultLog() : outer(numberFaults) { numberFaults = this; }

AbsReader::NumberFaultLog::~NumberFaultLog() { numberFaults = outer; }

// Turns the recorded faults into one note for each faulty token, in file order. The reader must
// still hold the lines that were converted.
std::vector<std::string> AbsReader::NumberFaultLog::Notes(const AbsReader& reader) const
{
    std::vector<std::string> notes;
    if (faults.empty()) return notes;
    // Where each token of the lines in memory stands: a fault names its token by its text.
    std::unordered_map<const char*, std::pair<unsigned, unsigned>> places;
    // The key is the address of the text, not its content, so the same "abc" on two lines stays
    // two tokens. A fault from text that is not one of these tokens, such as a copy in a string,
    // finds no place and gives no note.
    for (unsigned line = 0; line < reader.tokenLines.size(); ++line)
        for (unsigned k = 0; k < reader.tokenLines[line].size(); ++k)
            places.emplace(reader.tokenLines[line][k].data(), std::make_pair(line, k));
    std::vector<std::pair<std::pair<unsigned, unsigned>, const Fault*>> found;
    for (const Fault& fault : faults)
        if (const auto place = places.find(fault.token); place != places.end() && asWritten.count(fault.token) == 0)
            found.emplace_back(place->second, &fault);
    // Stable, so that among several faults of one token, read more than once, the one recorded
    // first stays first and is the one the loop below keeps.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0 && found[i].first == found[i - 1].first) continue;
        const auto [line, k] = found[i].first;
        const Fault& fault = *found[i].second;
        const std::string_view keyword = reader.Token(line, 0);
        // Decides the ending of the note: the analysis program is said to warn only for a keyword
        // it knows, and not for a GUI_ line.
        const bool engineLine = !Format::NameKey(keyword).starts_with("GUI_") && Format::FindKeyword(keyword);
        const auto kind = static_cast<Format::NumberFault>(fault.fault);
        // Out of range goes before the kind of number, so a too large integer is not reported as
        // "not a whole number".
        const char* what = kind == Format::NumberFault::OutOfRange
                               ? "is out of range"
                               : (fault.integer || kind == Format::NumberFault::NotInteger ? "is not a whole number"
                                                                                           : "is not a number");
        // The fault keeps its value as a double; an integer goes back to a whole number so that it
        // prints without a fraction.
        const std::string value =
            fault.integer ? std::to_string(static_cast<long long>(fault.value)) : ModelText::Number(fault.value);
        // Token numbers count from 0, the keyword, so token 1 is the first value after it.
        notes.push_back("Line " + std::to_string(reader.FileLineNumber(line)) + " (" + reader.LineText(line) +
                        "): token " + std::to_string(k) + ", " + reader.Token(line, k) + ", " + what +
                        (engineLine
                             ? "; the analysis program warns of it and reads it as " + value + ", and so does the model"
                             : "; the model reads it as " + value));
    }
    return notes;
}

// Suppresses the note for a token whose text is kept as it stands. The mark is the address, so it
// takes the token's own view and not a copy. It works before or after the conversion, because
// Notes looks at the marks only at the end.
void AbsReader::KeepAsWritten(std::string_view token)
{
    if (numberFaults != nullptr) numberFaults->asWritten.insert(token.data());
}

int AbsReader::ToInt(std::string_view text)
{
    // As the analysis program reads an integer: "1e1" is 10, "2.9" is 2, "abc" is 0.
    const Format::IntegerToken read = Format::ReadInteger(text);
    // A fault is recorded rather than thrown: the caller gets the value read and the record goes
    // on. Without a log it passes unnoted.
    if (read.fault != Format::NumberFault::None && numberFaults != nullptr)
        numberFaults->faults.push_back({text.data(), true, static_cast<int>(read.fault), double(read.value)});
    return read.value;
}

// For values bound for the stores; ToReal alone allows the full range of a double. For example
// 1e39 passes ToReal but is refused here, as the largest float is about 3.4e38.
double AbsReader::ToDouble(std::string_view text)
{
    const double value = ToReal(text);
    // The stores keep single-precision numbers: a larger one would become an infinity there and
    // reach the next save as "inf", which no reader takes back. No structure needs such a number.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) throw NumberOutOfRange(text);
    return value;
}

double AbsReader::ToReal(std::string_view text)
{
    // "inf" and "nan" (in any case, with a sign) are no numbers a structure is given by: the
    // analysis program reads them as 0, which no one writing them means. They stop the read.
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Only three letters are compared, so "-Infinity" is caught by its "Inf", and so is a longer
    // word that begins with "nan". At the end of the text substr gives an empty word, which
    // matches neither.
    const std::string_view word = text.substr(i, 3);
    if (Format::SameName(word, "INF") || Format::SameName(word, "NAN"))
        throw ReaderError(ModelFileRefusals::Refusal::NotANumberWord, {text});
    // The leading number, as the analysis program reads it.
    const Format::RealToken read = Format::ReadReal(text);
    const double value = read.value;
    if (read.fault != Format::NumberFault::None && numberFaults != nullptr)
        numberFaults->faults.push_back({text.data(), false, static_cast<int>(read.fault), value});
    // Digits beyond the range of a double read as an infinity, which no save writes back.
    if (!std::isfinite(value)) throw NumberOutOfRange(text);
    return value;
}

// Writes the two hexadecimal digits, high half first: 31 gives 1 and 15, hence "0x1F".
std::string AbsReader::ControlByteText(unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// Stops the read when a name could not be written back on a line, instead of letting the next save
// lose it.
void AbsReader::TakeName(const std::string& name)
{
    // An empty name is no name: the readers give such a record a free name of their own.
    if (name.empty() || Format::NameFitsLine(name)) return;
    // The reason that stands when the loop finds no character that parts names; the first one
    // found replaces it.
    std::string what = "\">\" after its leading \"<\"";
    for (const char c : name)
        if (Format::PartsEveryName(static_cast<unsigned char>(c))) {
            what = c == ',' ? std::string("a comma")
                            : "the control byte " + ControlByteText(static_cast<unsigned char>(c));
            break;
        }
    throw ReaderError(ModelFileRefusals::Refusal::NameNotHeld, {name, what});
}

// Tells whether a name is wholly a whole number, more strictly than ToInt: " +7 " gives 7, while
// "1e1", "2.9", "-" and an empty text give false. On false, number is left untouched.
bool AbsReader::NameNumber(std::string_view text, int& number)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const std::string_view body = text.substr(begin, end - begin);
    const std::size_t sign = !body.empty() && (body[0] == '+' || body[0] == '-') ? 1 : 0;
    if (body.size() <= sign) return false;
    if (!std::all_of(body.begin() + static_cast<std::ptrdiff_t>(sign), body.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const Format::IntegerToken read = Format::ReadInteger(body);
    // Digits alone can still be too many for an integer; such a name is not taken as a number.
    if (read.fault != Format::NumberFault::None) return false;
    number = read.value;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lines in memory and their indexes

const std::vector<unsigned>& AbsReader::LinesOf(std::string_view keyword) const { return Find(commandIndex, keyword); }

const std::vector<unsigned>& AbsReader::ElementLinesOf(std::string_view type) const { return Find(elementIndex, type); }

const std::vector<unsigned>& AbsReader::GuiElementLinesOf(std::string_view type) const
{
    return Find(guiElementIndex, type);
}

// ---------------------------------------------------------------------------------------------
// Grid coordinates

namespace {

// The bound is inclusive and an empty set gives false. With members 0 and 3 and a tolerance of
// 0.01, 3.005 is found and 3.02 is not.
bool Within(const std::set<double>& values, double value, double tolerance)
{
    // A tolerance test, so every member is looked at (a set lookup would need an exact match).
    for (double member : values)
        if (std::fabs(member - value) <= tolerance) return true;
    return false;
}

}  // namespace

// Assigns as well as returns, so hasX keeps the answer of the last call; the Y and Z versions do
// the same with their own flags.
bool AbsReader::HasXCoordinate(double value) { return hasX = Within(xSet, value, coordinateTolerance); }

bool AbsReader::HasYCoordinate(double value) { return hasY = Within(ySet, value, coordinateTolerance); }

bool AbsReader::HasZCoordinate(double value) { return hasZ = Within(zSet, value, coordinateTolerance); }

// Replaces the grid lines of all planes by the collected coordinates. Each plane type keeps the
// coordinate along its normal, so x values go under YZ, z under XY and y under ZX. The sets hand
// them over in ascending order, and each is narrowed to single precision.
void AbsReader::FillGridFromCoordinates()
{
    gridDB->gridLines.clear();
    auto& x = gridDB->gridLines[ViewPlaneYZ];
    for (double value : xSet) x.push_back(static_cast<float>(value));
    auto& z = gridDB->gridLines[ViewPlaneXY];
    for (double value : zSet) z.push_back(static_cast<float>(value));
    auto& y = gridDB->gridLines[ViewPlaneZX];
    for (double value : ySet) y.push_back(static_cast<float>(value));
}

// ---------------------------------------------------------------------------------------------
// Progress, error log and echo log

void AbsReader::AdvanceProgress()
{
    ++stepCounter;
    // Multiplied before dividing so that whole-number division keeps the percentage: step 3 of 22
    // gives 300 / 22 = 13. stepTotal must be set beforehand, as ReadFile does, or this divides by
    // zero.
    PlatformUi::Current().SetProgressPosition(static_cast<int>(stepCounter * 100 / stepTotal));
}

// Records a skipped record without stopping the read. The messages are grouped by operation, and
// line appears exactly as passed in, with no conversion to a file line number.
void AbsReader::AddError(const std::string& operation, unsigned line, const std::string& message)
{
    errorLog[operation].push_back("INDEX = [" + std::to_string(line) + "]:" + message);
}

void AbsReader::Echo(std::string_view text)
{
    // With no log open the text is dropped, so callers need not test for one.
    if (!echo.is_open()) return;
    echo << text << '\n';
    // Flushed line by line, so the log holds everything up to the last step if the program ends
    // abruptly.
    echo.flush();
}

void AbsReader::EchoOpenBlock(std::string_view heading, bool blankLinesBefore)
{
    if (blankLinesBefore) {
        Echo("");
        Echo("");
        Echo("");
    }
    Echo(std::string(40, '='));
    Echo(heading);
    Echo(std::string(40, '-'));
}

void AbsReader::EchoCloseBlock() { Echo(std::string(40, '=')); }

void AbsReader::EchoRecordRule() { Echo(std::string(22, '-')); }

void AbsReader::EchoValue(std::string_view label, double value) { Echo(std::string(label) + ModelText::Number(value)); }

void AbsReader::EchoValue(std::string_view label, std::string_view text)
{
    Echo(std::string(label) + std::string(text));
}

void AbsReader::EchoErrorLog()
{
    if (errorLog.empty()) return;
    EchoOpenBlock("[ErrorLog]Skipped records");
    for (const auto& [operation, messages] : errorLog) {
        Echo("  " + operation);
        for (const auto& message : messages) Echo("    " + message);
    }
    EchoCloseBlock();
}

void AbsReader::EchoNotes()
{
    if (notes.empty()) return;
    EchoOpenBlock("[Notes]Records taken otherwise than written");
    for (const auto& note : notes) Echo("  " + note);
    EchoCloseBlock();
}

// ---------------------------------------------------------------------------------------------
// The driver

bool AbsReader::OpenAndReadLines(const std::string& path, ReadResult& result)
{
    filePath = path;
    // Binary, so that the carriage returns of old files reach ReadLine, which drops them.
    modelFile = std::fopen(path.c_str(), "rb");
    if (modelFile != nullptr) {
        ReadLines(tokenLines, tokenCounts, lineCount);
        // A directory opens on this platform but cannot be read.
        if (std::ferror(modelFile)) {
            // Nulling the pointer sends a failed read down the same path as a failed open.
            std::fclose(modelFile);
            modelFile = nullptr;
        }
    }
    if (modelFile == nullptr) {
        PlatformUi::Current().ShowMessage("Cannot open file sample " + path);
        PlatformUi::Current().CloseProgress();
        // A read that broke off may have left some lines behind; none of them may be taken for the
        // file.
        tokenLines.clear();
        tokenCounts.clear();
        fileLines.clear();
        lineCount = 0;
        result.message = "Cannot open file sample " + path;
        return false;
    }
    // The file stays open on success; ReadFile closes it after the steps.
    result.opened = true;
    return true;
}

// The indexes hold positions in tokenLines, so they go together with the lines. The swaps return
// the memory that clear would keep.
void AbsReader::ReleaseLines()
{
    tokenLines.clear();
    std::vector<unsigned>().swap(tokenCounts);
    std::vector<unsigned>().swap(fileLines);
    lineCount = 0;
    commandIndex.clear();
    elementIndex.clear();
    guiElementIndex.clear();
    elementOrdinal.clear();
}

void AbsReader::ResetWorkingDB() { nodeDB->SetViewPlane(nodeDB->viewPlaneType, 1); }

namespace {

// Why the work failed: its exception's text, "unknown error" for another throw, empty when it did
// not.
template <typename Work>
std::string FailureOf(const Work& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
    return {};
}

}  // namespace

// Runs the steps in order until one throws, and reports the outcome in result. With a guard set,
// prepare comes before the first step, then either release after the last one or restore after a
// failure.
bool AbsReader::RunSteps(const std::vector<Step>& steps, ReadResult& result)
{
    if (readGuard.prepare) {
        // A model held now that cannot be kept (it does not write whole) stays as it is, and
        // nothing of the file is read.
        std::string kept;
        try {
            readGuard.prepare();
        } catch (const std::exception& error) {
            kept = error.what();
        } catch (...) {
            kept = "unknown error";
        }
        if (!kept.empty()) {
            result.message = "The model held now cannot be kept while " + filePath + " is read: " + kept +
                             "\nNothing of the file was read; the model held now is as it was.";
            // Sets this case apart from a failed step: no step ran and nothing has to be restored.
            result.declined = true;
            Echo("*** " + result.message);
            PlatformUi::Current().ShowMessage(result.message);
            return false;
        }
    }
    const char* stepName = "";
    const char* heading = "";
    std::string reason;
    // Handlers are tried in order, so the two number refusals stand before the general one, which
    // would otherwise leave numberRefused unset.
    try {
        for (const Step& step : steps) {
            // Noted before the step runs, because the handlers below have no other way to know
            // which step threw.
            stepName = step.name;
            heading = step.heading;
            // Forgets the line of the step before, so a failure that comes before this step picks
            // a line is not blamed on an old one.
            currentLine = NoLine;
            step.run();
        }
        // Reached only when every step has finished; until then the kept model may still be
        // needed.
        if (readGuard.release) readGuard.release();
        return true;
    } catch (const NumberOutOfRange& error) {
        reason = error.what();
        result.numberRefused = true;
    } catch (const ModelText::UnholdableNumber& error) {
        // A number the model makes of what the file gives (a sum, a product) no model file holds.
        reason = ModelFileRefusals::Fill(ModelFileRefusals::Refusal::ComputedNumberBeyondRange, {error.Shown()});
        result.numberRefused = true;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "unknown error";
    }
    result.reason = reason;

    // The message names the part of the file the step reads, the line it was reading (with its
    // number in the file) and why.
    result.failedStep = stepName;
    std::string where;
    // Without a current line the message has just the heading and the reason.
    if (currentLine != NoLine && currentLine < tokenLines.size()) {
        where = "line " + std::to_string(FileLineNumber(currentLine)) + ": " + LineText(currentLine);
        result.failedLine = FileLineNumber(currentLine);
    }
    result.message = std::string(heading) + (where.empty() ? "" : "\n" + where) + "\n" + reason;
    Echo("");
    Echo("*** The read stopped in " + std::string(stepName));
    if (!where.empty()) Echo("*** " + where);
    Echo("*** " + reason);
    PlatformUi::Current().ShowMessage(result.message);
    if (readGuard.restore) {
        // Bringing the kept model back may fail in turn; then what is in memory may be partial,
        // and the user is told so.
        const std::string lost = FailureOf(readGuard.restore);
        // An empty text means that restore did not throw.
        if (lost.empty()) {
            Echo("*** The model held before the read is back.");
        } else {
            const std::string text = "The model held before the read could not be brought back: " + lost +
                                     "\nThe model in memory may be incomplete.";
            Echo("*** " + text);
            result.message += "\n" + text;
            PlatformUi::Current().ShowMessage(text);
        }
    }
    return false;
}

// Reads one file from opening to closing. A file that cannot be opened returns at once, its
// message and the closing of the progress display already seen to by OpenAndReadLines.
ReadResult AbsReader::ReadFile(const std::string& path)
{
    ReadResult result;
    if (!OpenAndReadLines(path, result)) return result;
    // Equals the number of entries in steps below; a step added or removed there changes it too.
    stepTotal = 22;
    stepCounter = 0;
    errorLog.clear();
    // The first tokens of the first two lines, kept before any step runs.
    forceUnitWord = Token(0, 0);
    lengthUnitWord = Token(1, 0);
    // The order counts, since a step finds in the stores only what earlier steps put there: nodes
    // come before their loads, masses and springs. ResetWorkingDB is named with its class, so this
    // class's own version runs even if a derived class has another.
    const std::vector<Step> steps = {
        {"SetCommandIndex", "Lines of the file", [this] { SetCommandIndex(); }},
        {"ReadUnit", "Units", [this] { ReadUnit(); }},
        {"ReadNodeLoadDB", "Load cases", [this] { ReadNodeLoadDB(); }},
        {"ReadEnergyGpDB", "Energy groups", [this] { ReadEnergyGpDB(); }},
        {"ReadForceGpDB", "Force groups", [this] { ReadForceGpDB(); }},
        {"ReadInteractionSurface", "Interaction surfaces", [this] { ReadInteractionSurface(); }},
        {"ReadRigidEndZone", "Rigid end zones", [this] { ReadRigidEndZone(); }},
        {"ReadMaterial", "Materials", [this] { ReadMaterial(); }},
        {"ReadSection", "Sections and property sets", [this] { ReadSection(); }},
        {"ReadNodeDB", "Nodes", [this] { ReadNodeDB(); }},
        {"ReadGridDB", "Grid lines and planes", [this] { ReadGridDB(); }},
        {"ReadNodalLoad", "Nodal loads", [this] { ReadNodalLoad(); }},
        {"ReadNodalMass", "Nodal masses", [this] { ReadNodalMass(); }},
        {"ReadNodalLinearSpring", "Nodal springs", [this] { ReadNodalLinearSpring(); }},
        {"ResetWorkingDB", "View planes", [this] { AbsReader::ResetWorkingDB(); }},
        {"ReadElementDB", "Elements", [this] { ReadElementDB(); }},
        {"ReadConstraintDB", "Diaphragms", [this] { ReadConstraintDB(); }},
        {"ReadAnalysis", "Analyses", [this] { ReadAnalysis(); }},
        {"ReadOutputSettingCommand", "Output settings", [this] { ReadOutputSettingCommand(); }},
        {"ReadNodalAbsRespCommand", "Node output", [this] { ReadNodalAbsRespCommand(); }},
        {"ReadNodalRelRespCommand", "Relative node output", [this] { ReadNodalRelRespCommand(); }},
        {"ReadFEF", "Element loads", [this] { ReadFEF(); }},
    };
    // RunSteps turns the exceptions of the steps into a false result, so the closing below happens
    // after a failed read as well.
    result.completed = RunSteps(steps, result);
    // Copied after a failure too, so the caller sees the records skipped up to that point.
    result.errorLog = errorLog;
    if (modelFile != nullptr) std::fclose(modelFile);
    modelFile = nullptr;
    PlatformUi::Current().CloseProgress();
    return result;
}

// Rebuilds a line from its tokens for messages, so runs of blanks shrink to one. The tokens Node,
// 1 and "Top floor" give "Node 1 <Top floor>".
std::string AbsReader::LineText(unsigned line) const
{
    std::string text;
    const unsigned count = TokenCount(line);
    for (unsigned k = 0; k < count; ++k) {
        const std::string_view token = Token(line, k);
        if (k > 0) text += ' ';
        // A token the reader took in brackets (one holding a blank, one beginning with "<", an
        // empty one) goes back in them.
        text += token.empty() ? std::string("<>") : Format::NameToken(token);
    }
    return text;
}
