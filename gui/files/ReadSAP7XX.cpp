// The foreign text model reader: the driver, the lines, the table index and the units. The step
// operations of the tables are in ReadSAP7XXProperties.cpp, ReadSAP7XXJoints.cpp and
// ReadSAP7XXElements.cpp.
#include "files/ReadSAP7XX.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The end line: a first token whose first three characters are "END" in any case.
bool IsEndToken(std::string_view token) { return token.size() >= 3 && Format::NameKey(token.substr(0, 3)) == "END"; }

// A "Key=Value" token of the table form: a key of letters, digits and underscores that begins
// with a letter and holds a small letter ("Joint", "CoordSys"; the keyword form writes its keys
// in capitals), an equals sign and a value.
bool IsMixedCaseKeyValue(std::string_view token)
{
    const std::size_t equals = token.find('=');
    if (equals == 0 || equals == std::string_view::npos || equals + 1 == token.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(token[0]))) return false;
    bool small = false;
    for (std::size_t i = 0; i < equals; ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (!std::isalnum(c) && c != '_') return false;
        small = small || std::islower(c) != 0;
    }
    return small;
}

}  // namespace

ReadSAP7XX::ReadSAP7XX() { coordinateTolerance = 0.01; }

ReadSAP7XX::~ReadSAP7XX()
{
    firstLine.clear();
    title.clear();
    forceUnitWord.clear();
    lengthUnitWord.clear();
}

// ---------------------------------------------------------------------------------------------
// Lines

void ReadSAP7XX::ReadLines(TokenLines& lines, std::vector<unsigned>& counts, unsigned& count)
{
    lines.clear();
    counts.clear();
    fileLines.clear();
    count = 0;
    nulLines.clear();
    std::vector<std::string> tokens;
    std::string raw;
    unsigned physical = 0;
    while (ReadLine(modelFile, 0, raw)) {
        ++physical;
        // A NUL byte is no part of a name or a number: the line is read without it, and a note
        // names the line.
        const std::size_t before = raw.size();
        std::erase(raw, '\0');
        if (raw.size() != before) nulLines.push_back(physical);
        tokens = SplitTokens(raw);
        // Empty lines and lines of comment marks or punctuation take no position.
        if (tokens.empty() || !IsLetterOrDigit(tokens[0][0])) continue;
        const bool end = IsEndToken(tokens[0]);
        counts.push_back(static_cast<unsigned>(tokens.size()));
        lines.push_back(std::move(tokens));
        fileLines.push_back(physical);
        ++count;
        if (end) break;
    }
}

// ---------------------------------------------------------------------------------------------
// Tables

void ReadSAP7XX::SetCommandIndex()
{
    commandIndex.clear();
    elementIndex.clear();
    guiElementIndex.clear();
    elementOrdinal.clear();
    std::string table;
    for (unsigned line = 0; line < lineCount; ++line) {
        currentLine = line;
        const unsigned tokens = TokenCount(line);
        const std::string& first = Token(line, 0);
        if (tokens == 1) {
            // A name alone opens a table; "ADD=<joint>" or "TYPE=..." alone continue the one open.
            if (!Contains(first, "ADD=") && !Contains(first, "TYPE=") && !Contains(first, "=")) table = first;
        } else if (tokens == 2) {
            const std::string& second = Token(line, 1);
            if ((Contains(first, "FRAME") || Contains(first, "SHELL")) && Contains(second, "SECTION"))
                table = first + " " + second;
        }
        if (std::find(kTables.begin(), kTables.end(), table) != kTables.end()) commandIndex[table].push_back(line);
    }
    currentLine = NoLine;
    AdvanceProgress();
}

void ReadSAP7XX::SetElementCommandIndex()
{
    elementIndex.clear();
    guiElementIndex.clear();
    elementOrdinal.clear();
    unsigned ordinal = 0;
    for (unsigned line : LinesOf("ELEMENT")) {
        elementOrdinal[line] = ++ordinal;
        if (TokenCount(line) >= 2) elementIndex[Format::NameKey(Token(line, 1))].push_back(line);
    }
    for (unsigned line : LinesOf("GUI_ELEMENT"))
        if (TokenCount(line) >= 2) guiElementIndex[Format::NameKey(Token(line, 1))].push_back(line);
}

void ReadSAP7XX::DumpCommandIndex() {}

void ReadSAP7XX::DumpElementCommandIndex() {}

// ---------------------------------------------------------------------------------------------
// The form of the file

unsigned ReadSAP7XX::TableFormLine() const
{
    // The lines filed under the tables read here; the others are outside them.
    std::vector<bool> filed(lineCount, false);
    for (const std::string_view table : kTables)
        for (const unsigned line : LinesOf(table))
            if (line < lineCount) filed[line] = true;
    for (unsigned line = 0; line < lineCount; ++line) {
        if (Format::NameKey(Token(line, 0)).rfind("TABLE:", 0) == 0) return line;
        if (!filed[line] && TokenCount(line) >= 2 && IsMixedCaseKeyValue(Token(line, 0)) &&
            IsMixedCaseKeyValue(Token(line, 1)))
            return line;
    }
    return NoLine;
}

std::string ReadSAP7XX::Refusal(const std::string& path) const
{
    if (const unsigned line = TableFormLine(); line != NoLine) {
        std::string text;
        for (unsigned k = 0; k < TokenCount(line); ++k) text += (k == 0 ? "" : " ") + Token(line, k);
        return ModelFileRefusals::Fill(ModelFileRefusals::Refusal::S2kTableForm,
                                       {path, std::to_string(FileLineNumber(line)), text});
    }
    if (!HasJointLines()) return ModelFileRefusals::Fill(ModelFileRefusals::Refusal::S2kWithoutJoints, {path});
    return {};
}

// ---------------------------------------------------------------------------------------------
// Units

void ReadSAP7XX::ReadUnit()
{
    for (unsigned line : TableLines("SYSTEM")) {
        currentLine = line;
        for (unsigned k = 0; k < TokenCount(line); ++k) {
            const std::string& token = Token(line, k);
            if (Contains(token, "LENGTH="))
                lengthUnitWord = TextFrom(token, 8);
            else if (Contains(token, "FORCE="))
                forceUnitWord = TextFrom(token, 7);
        }
    }
    currentLine = NoLine;
    unitControlCenter->Read(forceUnitWord, lengthUnitWord);
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Operations of the model file that a foreign model has no records for

void ReadSAP7XX::ReadForceGpDB() {}

void ReadSAP7XX::ReadEnergyGpDB() {}

void ReadSAP7XX::ReadOutputSettingCommand() {}

void ReadSAP7XX::ReadNodalAbsRespCommand() {}

void ReadSAP7XX::ReadNodalRelRespCommand() {}

void ReadSAP7XX::ReadInclinedPlane() {}

void ReadSAP7XX::TextHook(const std::string&) {}

// ---------------------------------------------------------------------------------------------
// Records passed over

void ReadSAP7XX::PassOver(unsigned line, std::string what)
{
    passedOver.push_back({FileLineNumber(line), std::move(what)});
}

std::string ReadSAP7XX::PassedOverText(const std::string& path) const
{
    std::string text;
    if (const std::size_t count = passedOver.size(); count != 0) {
        text = (count == 1 ? std::string("1 record of ") : std::to_string(count) + " records of ") + path +
               (count == 1 ? " was" : " were") + " not imported:";
        for (const PassedOverRecord& record : passedOver)
            text += "\nline " + std::to_string(record.fileLine) + ": " + record.what;
    }
    for (const std::string& note : notes) text += (text.empty() ? "" : "\n") + path + ": " + note;
    return text;
}

// ---------------------------------------------------------------------------------------------
// Free names

std::string ReadSAP7XX::FreeName(std::string_view prefix, const std::function<bool(const std::string&)>& taken)
{
    if (!fileNamesGathered) {
        for (unsigned line = 0; line < lineCount; ++line)
            for (unsigned k = 0; k < TokenCount(line); ++k) {
                const std::string& token = Token(line, k);
                fileNames.insert(token);
                if (const std::size_t equals = token.find('='); equals != std::string::npos)
                    fileNames.insert(token.substr(equals + 1));
            }
        fileNamesGathered = true;
    }
    for (unsigned n = 1;; ++n) {
        std::string name = std::string(prefix) + std::to_string(n);
        if (fileNames.count(name) != 0 || taken(name)) continue;
        fileNames.insert(name);
        return name;
    }
}

// ---------------------------------------------------------------------------------------------
// Tokens and numbers

std::string ReadSAP7XX::TextFrom(std::string_view token, std::size_t position)
{
    if (position == 0) position = 1;
    if (token.size() < position) return {};
    return std::string(token.substr(position - 1));
}

double ReadSAP7XX::ToDoubleStrict(std::string_view text)
{
    // The number must be the whole text (blanks around it aside): Format::ReadReal's rule, whose
    // fault tells any other text; then the model file's own conversion, which refuses what no
    // model holds.
    std::size_t begin = 0, end = text.size();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    const std::string body(text.substr(begin, end - begin));
    if (Format::ReadReal(body).fault == Format::NumberFault::NotANumber)
        throw ReaderError(ModelFileRefusals::Refusal::NotANumber, {text});
    return AbsReader::ToDouble(body);
}

// ---------------------------------------------------------------------------------------------
// The driver

ReadResult ReadSAP7XX::ReadFile(const std::string& path)
{
    ReadResult result;
    passedOver.clear();
    notes.clear();
    fileNames.clear();
    fileNamesGathered = false;
    materialNames.clear();
    sectionNames.clear();
    errorLog.clear();
    forceUnitWord.clear();
    lengthUnitWord.clear();
    stepTotal = 22;
    stepCounter = 0;
    // The whole file is in memory before any store is touched.
    if (!OpenAndReadLines(path, result)) return result;
    std::fclose(modelFile);
    modelFile = nullptr;

    firstLine = "SAP7XX";
    title = "SAP7XX";

    // The table index needs no store; with it the file is judged before any store is touched. A
    // file that gives no model is refused as a failing step is, and the model held before stays
    // as it is.
    SetCommandIndex();
    if (const std::string refusal = Refusal(path); !refusal.empty()) {
        result.message = refusal;
        PlatformUi::Current().ShowMessage(refusal);
        PlatformUi::Current().CloseProgress();
        return result;
    }

    for (const unsigned line : nulLines) AddNote("NUL bytes dropped from line " + std::to_string(line));

    const auto nothing = [] {};
    const std::vector<Step> steps = {
        {"ReadUnit", "Units", [this] { ReadUnit(); }},
        {"ReadNodeLoadDB", "Load cases", nothing},
        {"ReadEnergyGpDB", "Energy groups", nothing},
        {"ReadForceGpDB", "Force groups", nothing},
        {"ReadInteractionSurface", "Interaction surfaces", [this] { ReadInteractionSurface(); }},
        {"ReadRigidEndZone", "Rigid end zones", nothing},
        {"ReadMaterial", "Materials", [this] { ReadMaterial(); }},
        {"ReadSection", "Frame sections", [this] { ReadSection(); }},
        {"ReadNodeDB", "Joints", [this] { ReadNodeDB(); }},
        {"ReadGridDB", "Grid lines", [this] { ReadGridDB(); }},
        {"ReadNodalLoad", "Nodal loads", nothing},
        {"ReadNodalMass", "Joint masses", [this] { ReadNodalMass(); }},
        {"ReadNodalLinearSpring", "Nodal springs", nothing},
        {"ResetWorkingDB", "View planes", nothing},
        {"ReadElementDB", "Frames", [this] { ReadElementDB(); }},
        {"ReadConstraintDB", "Constraints", [this] { ReadConstraintDB(); }},
        {"ReadAnalysis", "Analyses", nothing},
        {"ReadOutputSettingCommand", "Output settings", nothing},
        {"ReadNodalAbsRespCommand", "Node output", nothing},
        {"ReadNodalRelRespCommand", "Relative node output", nothing},
        {"ReadFEF", "Shells", [this] { ReadShellAreas(); }},
    };
    result.completed = RunSteps(steps, result);
    result.errorLog = errorLog;
    result.notes = notes;
    PlatformUi::Current().CloseProgress();
    return result;
}
