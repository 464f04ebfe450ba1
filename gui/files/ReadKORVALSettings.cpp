// Reading the model-wide settings of the model file: the geometric-nonlinearity code, the grid
// lines, the output intervals and file codes, and the nodal output requests.
#include "files/ReadKORVAL.h"

#include "files/ModelFileSession.h"

#include "Format/InputGrammar.h"

#include "base/ModelText.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

namespace {

bool IsKind(const std::string& token, const char* kind) { return Format::SameName(token, kind); }

// True when the set holds a value within the tolerance (inclusive) of value: the answer of a scan
// over the whole set, found from the two members next to value, since the distance to value grows
// on either side of it. A scan per value would make the grid step quadratic in the nodes.
bool HasNear(const std::set<double>& values, double value, double tolerance)
{
    const auto above = values.lower_bound(value);
    if (above != values.end() && std::fabs(*above - value) <= tolerance) return true;
    return above != values.begin() && std::fabs(*std::prev(above) - value) <= tolerance;
}

}  // namespace

// The token counts of the engine's output lines (Format::kTypes); the program's records of them
// take the same.
constexpr unsigned kOutFlagTokens = Format::TypeNamed("Output", "OutFlag").tokens;
constexpr unsigned kNodeAbsTokens = Format::TypeNamed("Output", "NodeAbs").tokens;
constexpr unsigned kNodeRelTokens = Format::TypeNamed("Output", "NodeRel").tokens;

// ---------------------------------------------------------------------------------------------
// Control data

void ReadKORVAL::ReadGeometricNL()
{
    // A file without the line runs in the engine without geometric stiffness: the code that keeps
    // that meaning is the engine's default, not the program's default for a new model
    // (ModelFileSession). A line too short to give a code refused the open at the first step.
    geometricNL = ModelFileSession::EngineGeometricNL;
    const std::vector<unsigned>& lines = LinesOf("CONTROLDATA");
    for (unsigned line : lines) {
        currentLine = line;
        // A code that is not the whole number the engine reads of it ("1.5", which it reads as 1
        // with a warning) is read as every whole number of the lines is, and named (ToInt); one
        // beyond the range of whole numbers stops the engine and refuses the open.
        const TokenText code = Token(line, 2);
        if (Format::ReadInteger(code).fault == Format::NumberFault::OutOfRange)
            throw ReaderError(ModelFileRefusals::Refusal::CodeBeyondWholeRange, {code});
        const int value = ToInt(code);
        // The engine sets the code of each line in turn and stops on one it has no stiffness
        // of; the model holds the last line's code, which a save writes alone.
        if (line != lines.back() && (value < 0 || value > 2))
            throw ReaderError(ModelFileRefusals::Refusal::StopsBeforeGivenAgain,
                              {"ControlData GeometricNL", std::to_string(FileLineNumber(line)),
                               "its code " + code + " is none of 0, 1 and 2",
                               std::to_string(FileLineNumber(lines.back())), "geometric nonlinearity code"});
        geometricNL = value;
    }
    currentLine = NoLine;

    EchoOpenBlock("[4]ReadGeometricNL()");
    Echo("  a.GeometricNL: " + std::to_string(geometricNL));
    Echo("    code 0 = Without Geometric Matrix");
    Echo("    code 1 = Consider only after every Analysis");
    Echo("    code 2 = Update before each analysis step");
    EchoCloseBlock();
}

// ---------------------------------------------------------------------------------------------
// Grid

void ReadKORVAL::ReadGridDB()
{
    xSet.clear();
    ySet.clear();
    zSet.clear();
    // Each axis's grid lines as a save writes them (six significant digits), with the token and
    // file line that gave each: two lines apart in the file may be one line in its digits.
    struct WrittenLine {
        std::string token;
        unsigned line;
    };
    std::map<const std::set<double>*, std::map<std::string, WrittenLine>> written;
    for (unsigned line : LinesOf("GUI_GRID")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count <= 2) {
            AddError("ReadGridDB()", line, "GUI_GRID Command is lack!");
            continue;
        }
        const std::string axis = Format::NameKey(Token(line, 1));
        std::set<double>* values = nullptr;
        if (axis == "XDIR") {
            values = &xSet;
        } else if (axis == "ZDIR") {
            values = &zSet;
        } else if (axis == "BASE" || axis == "STORY" || axis == "YDIR") {
            values = &ySet;
        } else {
            AddError("ReadGridDB()", line, "Undefined grid direction " + Token(line, 1) + "!");
            continue;
        }
        for (unsigned k = 2; k < count; ++k) {
            // ToDouble refuses "nan", "inf" and values beyond the stores' range: the read stops
            // at this line.
            const double value = ToDouble(Token(line, k));
            if (HasNear(*values, value, coordinateTolerance)) continue;
            values->insert(value);
            const std::string text = ModelText::Number(static_cast<float>(value));
            const auto [at, fresh] = written[values].emplace(text, WrittenLine{Token(line, k), line});
            if (fresh) continue;
            AddNote("Grid line " + Token(line, k) + " of line " + std::to_string(FileLineNumber(line)) +
                    " and grid line " + at->second.token + " of line " +
                    std::to_string(FileLineNumber(at->second.line)) +
                    " lie apart in the file but at one line in its six significant digits (" + text +
                    "): a save writes one grid line there");
        }
    }
    currentLine = NoLine;

    // An axis with fewer than two grid lines takes the node coordinates along it.
    const bool fewX = xSet.size() < 2, fewY = ySet.size() < 2, fewZ = zSet.size() < 2;
    if (fewX || fewY || fewZ) {
        for (unsigned line : LinesOf("NODE")) {
            currentLine = line;
            double x = 0, y = 0, z = 0;
            if (!NodeLineCoordinates(line, x, y, z)) continue;
            if (fewX && !HasNear(xSet, x, coordinateTolerance)) xSet.insert(x);
            if (fewY && !HasNear(ySet, y, coordinateTolerance)) ySet.insert(y);
            if (fewZ && !HasNear(zSet, z, coordinateTolerance)) zSet.insert(z);
        }
        currentLine = NoLine;
    }
    // An axis that still has fewer than two lines gets the lines 0 and 10, each unless a line
    // within the tolerance is there already: the grid written back then reads back the same
    // (a lone line at 0.005 and an added 0 would otherwise merge on the next read). The two
    // cannot both be near one value, so the axis ends with two lines at least.
    for (std::set<double>* values : {&xSet, &zSet, &ySet}) {
        if (values->size() >= 2) continue;
        for (double fallback : {0.0, 10.0})
            if (!HasNear(*values, fallback, coordinateTolerance)) values->insert(fallback);
    }

    FillGridFromCoordinates();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Output settings

void ReadKORVAL::ReadOutputSettingCommand()
{
    static constexpr std::array<int, 7> kDefaults = {1, 1, 0, 2, 2, 1, 1};
    for (std::size_t k = 0; k < 7; ++k) outputValue[k] = kDefaults[k];
    outputToEngine = false;

    // The engine's line: each line sets all seven values; a value it leaves out is the one the
    // engine takes for it, so that the next save gives the engine the settings it ran with
    // (the energy and force-group intervals follow the element interval).
    for (unsigned line : LinesOf("OUTPUT")) {
        KeepRefusedKind(line);
        if (!IsKind(Token(line, 1), "outflag")) continue;
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < kOutFlagTokens) throw ShortLine(line, kOutFlagTokens);
        std::array<int, 7> values = kDefaults;
        for (unsigned k = 0; k < 7 && 2 + k < count; ++k) values[k] = ToInt(Token(line, 2 + k));
        const int elementInterval = values[1] >= 1 ? values[1] : 1;
        if (count <= 7) values[5] = elementInterval;
        if (count <= 8) values[6] = elementInterval;
        for (std::size_t k = 0; k < 7; ++k) outputValue[k] = values[k];
        outputToEngine = true;
    }
    if (!outputToEngine) {
        for (unsigned line : LinesOf("GUI_OUTPUT")) {
            if (!IsKind(Token(line, 1), "outflag")) continue;
            currentLine = line;
            const unsigned count = TokenCount(line);
            if (count < kOutFlagTokens) {
                AddError("ReadOutputSettingCommand()", line, "OutFlag Command is lack!");
                continue;
            }
            for (unsigned k = 0; k < 7; ++k) outputValue[k] = 2 + k < count ? ToInt(Token(line, 2 + k)) : kDefaults[k];
        }
    }
    currentLine = NoLine;
    AdvanceProgress();
}

bool ReadKORVAL::NoteMissingOutputNode(unsigned line, const std::string& node, const char* what)
{
    if (nodeDB->FindNode(node) != nullptr) return false;
    AddNote("Output line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) + ") names the node " + node +
            ", which the file does not define: the analysis program warns and passes the " + what +
            " over, and so does the model (a save does not write it)");
    return true;
}

void ReadKORVAL::ReadNodalAbsRespCommand()
{
    nodeDB->absoluteOutputNodes.clear();
    nodeDB->absoluteOutputToEngine = false;
    const auto readLines = [this](const char* keyword) {
        bool any = false;
        for (unsigned line : LinesOf(keyword)) {
            if (!IsKind(Token(line, 1), "NodeAbs")) continue;
            currentLine = line;
            const unsigned count = TokenCount(line);
            // The engine stops on its own short line; a short record of the program's is passed over.
            if (count < kNodeAbsTokens && std::string_view(keyword) == "OUTPUT") throw ShortLine(line, kNodeAbsTokens);
            if (count < kNodeAbsTokens) {
                AddError("ReadNodalAbsRespCommand()", line, "NodeAbs Command is lack!");
                continue;
            }
            for (unsigned k = 2; k < count; ++k) {
                if (std::string_view(keyword) == "OUTPUT") NoteMissingOutputNode(line, Token(line, k), "node");
                nodeDB->absoluteOutputNodes.insert(Token(line, k));
            }
            any = true;
        }
        return any;
    };
    nodeDB->absoluteOutputToEngine = readLines("OUTPUT");
    if (!nodeDB->absoluteOutputToEngine) readLines("GUI_OUTPUT");
    currentLine = NoLine;
    nodeDB->PurgeAbsOutputNodes();
    AdvanceProgress();
}

void ReadKORVAL::ReadNodalRelRespCommand()
{
    nodeDB->relativeOutputRequests.clear();
    nodeDB->relativeOutputToEngine = false;
    const auto readLines = [this](const char* keyword) {
        bool any = false;
        for (unsigned line : LinesOf(keyword)) {
            if (!IsKind(Token(line, 1), "NodeRel")) continue;
            currentLine = line;
            const unsigned count = TokenCount(line);
            // A name and pairs of nodes; the engine stops on its own line without a pair, and passes
            // over a last node without its pair (with a warning) once it has taken the pairs before.
            const bool engine = std::string_view(keyword) == "OUTPUT";
            if (count < kNodeRelTokens && engine) throw ShortLine(line, kNodeRelTokens);
            // The engine looks at no node of a line whose word is no degree of freedom: it warns of
            // the word and passes the line over. The model keeps the request as the user typed it.
            // The note leaves the line's text out: a save writes the pairs of a request on one line.
            const bool dofWord = IsKind(Token(line, 2), "All") || Format::DofIndex(Token(line, 2)) >= 0;
            if (engine && !dofWord)
                AddNote("Output line " + std::to_string(FileLineNumber(line)) + ": the relative-response request " +
                        Token(line, 2) +
                        " is no degree of freedom (UX, UY, UZ, RX, RY, RZ or All): the analysis program warns and "
                        "passes the line over; the model keeps the request, and a save writes it with the pairs "
                        "whose nodes the model holds");
            if (engine && dofWord && count % 2 == 0)
                AddNote("Output line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) + "): node " +
                        Token(line, count - 1) +
                        " has no node to pair with; the analysis program passes it over, and so does the model");
            if (count < kNodeRelTokens || (count % 2 == 0 && !engine)) {
                AddError("ReadNodalRelRespCommand()", line, "NodeRel Command is lack!");
                continue;
            }
            auto& pairs = nodeDB->relativeOutputRequests[Token(line, 2)];
            for (unsigned k = 3; k + 1 < count; k += 2) {
                // The engine names the first node of a pair it lacks.
                if (engine && dofWord && !NoteMissingOutputNode(line, Token(line, k), "pair"))
                    NoteMissingOutputNode(line, Token(line, k + 1), "pair");
                pairs.emplace_back(Token(line, k), Token(line, k + 1));
            }
            any = true;
        }
        return any;
    };
    nodeDB->relativeOutputToEngine = readLines("OUTPUT");
    if (!nodeDB->relativeOutputToEngine) readLines("GUI_OUTPUT");
    currentLine = NoLine;
    nodeDB->PurgeRelOutputNodes();
    AdvanceProgress();
}
