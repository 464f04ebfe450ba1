// Read step of the analysis queue: every "GUI_Analysis" record becomes an analysis case of the
// analysis-case store, in record order (the store itself puts a mode-shape case first). The
// engine's own "Analysis" lines of such a file are not read: the GUI records hold every setting of
// the analysis dialog, disabled cases included, and a save writes the engine lines from them. An
// engine line no case writes again is kept as text before the case that followed it in the file,
// and an enabled case whose engine line the engine refuses (0 modes, no step, a node the model
// lacks) is named in the read's notes and kept as the file held it, as text, in its place.
//
// A file without GUI records (one written for the engine alone) gets its cases from its
// "Analysis" lines, one case per line in input order, named after their kind and position
// ("Gravity1", "LoadControl2", "Dynamic3"): gravity, load control, absolute displacement control,
// pushover, mode shapes and Newmark time histories with the ground-motion records of their
// "LoadPattern GroundAccel" lines. The engine runs its analyses in input order, each from the
// state the previous one left, so the order is all or nothing: when any line cannot become a case
// that writes it back with the same meaning (a method the program has no case for, such as
// GenDispControl, Newmark02, OS or the pseudo-dynamic tests; a number the case would write
// otherwise; a pattern without nodal loads; a mode-shape line after another kind, which the
// store would move to the front), no case is made and every "Analysis" line and every
// ground-motion pattern is kept as text, in file order (KeptLineStore). Ground-motion patterns no
// case uses are kept as text too, and so are the pattern lines of kinds the program holds no
// record for. A save writes the kept patterns before the cases' own, so that a kept line of the
// name of a case's pattern never takes the case's place: the engine runs the later line of a name.
//
// Every record ends, as the program writes it, in "ON" or "OFF"; any other last token means the
// record has no flag: the case is enabled and the positions counted from the end shift by one.
// The reader never reads past the tokens of a line: a record too short for its kind shows
// "<case class> is lack!", is skipped and is filed in the error log.
#include "files/ReadKORVAL.h"

#include "Format/InputText.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const char* const Operation = "ReadAnalysis()";

enum class CaseKind { Gravity, LoadControl, DispControl, ModeShape, Dynamic, Unknown };

CaseKind KindOf(const std::string& word)
{
    using ModelText::EqualsIgnoringCase;
    if (EqualsIgnoringCase(word, "Gravity")) return CaseKind::Gravity;
    if (EqualsIgnoringCase(word, "LoadControl")) return CaseKind::LoadControl;
    if (EqualsIgnoringCase(word, "AbsDispControl") || EqualsIgnoringCase(word, "Pushover"))
        return CaseKind::DispControl;
    if (EqualsIgnoringCase(word, "ModeShape")) return CaseKind::ModeShape;
    if (EqualsIgnoringCase(word, "Dynamic")) return CaseKind::Dynamic;
    return CaseKind::Unknown;
}

// The tokens a complete dynamic record holds before its flag: the full form carries a time and a
// magnitude factor per direction (up to Beta0 at token 20), the short form does not (Beta0 at 14).
constexpr unsigned DynamicFullTokens = 21;
constexpr unsigned DynamicShortTokens = 15;

}  // namespace

void ReadKORVAL::ReadAnalysis()
{
    // A dynamic record: logged whole, then read in its full or short form.
    auto readDynamic = [this](unsigned line, const std::string& message) -> std::unique_ptr<AnalysisCommand> {
        const unsigned count = TokenCount(line);

        EchoOpenBlock("[XXX]DYNAMIC ANALYSIS");
        std::string tokens;
        for (unsigned k = 0; k < count; ++k) tokens += Token(line, k) + " **  ";
        Echo(tokens);
        Echo("");
        Echo("");

        // 17 to 22 tokens: the full form; fewer: the short form. Either must hold every value of its
        // form before the flag; a longer record is no dynamic record of this program.
        const bool full = count >= 17;
        const bool tooLong = count > 22;
        const bool tooShort = count < (full ? DynamicFullTokens : DynamicShortTokens);
        if (tooLong || tooShort) {
            PlatformUi::Current().ShowMessage(message);
            AddError(Operation, line, message);
            return nullptr;
        }

        auto dynamic = std::make_unique<NLDynamicAnalysisCommand>();
        dynamic->osMethod = Token(line, 2) == "OS";
        unsigned next = 4;
        for (auto& direction : dynamic->directions) {
            direction.recordFileText = Token(line, next++);
            if (full) {
                direction.timeFactor = static_cast<float>(ToDouble(Token(line, next++)));
                direction.magnitudeFactor = static_cast<float>(ToDouble(Token(line, next++)));
            } else {
                // The short form carries no time or magnitude factor: time as recorded, magnitude
                // the acceleration of gravity in the current length unit.
                direction.timeFactor = 1.0F;
                direction.magnitudeFactor = unitControlCenter->CurrentLengthUnit().gravity;
            }
            direction.directionFactor = static_cast<float>(ToDouble(Token(line, next++)));
        }
        dynamic->stepLength = static_cast<float>(ToDouble(Token(line, next++)));
        dynamic->steps = ToInt(Token(line, next++));
        dynamic->alpha = static_cast<float>(ToDouble(Token(line, next++)));
        dynamic->beta = static_cast<float>(ToDouble(Token(line, next++)));
        dynamic->beta0 = static_cast<float>(ToDouble(Token(line, next++)));
        return dynamic;
    };

    std::vector<std::pair<const AnalysisCommand*, unsigned>> caseLines;
    for (const unsigned line : LinesOf("GUI_ANALYSIS")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        const CaseKind kind = KindOf(Token(line, 1));

        // The minimum count of each kind and its message.
        unsigned minimum = 0;
        const char* message = "";
        switch (kind) {
        case CaseKind::Gravity:
            minimum = 4;
            message = "OneStepNLSAnalysisCommand is lack!";
            break;
        case CaseKind::LoadControl:
            minimum = 6;
            message = "LoadControlNLSAnalysisCommand is lack!";
            break;
        case CaseKind::DispControl:
            minimum = 9;
            message = "DispControlNLSAnalysisCommand is lack!";
            break;
        case CaseKind::ModeShape:
            minimum = 8;
            message = "ModalAnalysisCommand is lack!";
            break;
        case CaseKind::Dynamic: message = "NLDynamicAnalysisCommand is lack!"; break;
        case CaseKind::Unknown: AddError(Operation, line, "unknown analysis kind \"" + Token(line, 1) + "\""); continue;
        }
        // A load-control or displacement-control case of no load case is written with its flag
        // and without pairs, one token below the minimum: it is read, not refused, so that a case
        // saved so comes back.
        const bool flagged = count > 0 && (Token(line, count - 1) == "ON" || Token(line, count - 1) == "OFF");
        if ((kind == CaseKind::LoadControl || kind == CaseKind::DispControl) && flagged && count + 1 == minimum)
            minimum = count;
        if (count < minimum) {
            PlatformUi::Current().ShowMessage(message);
            AddError(Operation, line, message);
            continue;
        }

        // The enabled flag: exactly "ON" or "OFF" as the last token; else there is none.
        const std::string& last = Token(line, count - 1);
        const bool hasFlag = last == "ON" || last == "OFF";
        const bool enabled = last != "OFF";
        // Positions counted from the end: count - k with a flag is count - k + 1 without.
        const unsigned end = hasFlag ? count : count + 1;

        std::unique_ptr<AnalysisCommand> made;
        if (kind == CaseKind::Gravity || kind == CaseKind::LoadControl || kind == CaseKind::DispControl) {
            loadCaseFactors.clear();
            // Pairs from token 3 while the pair's first position is below the kind's bound; the
            // bound leaves the factor of the last pair before the kind's trailing values.
            const unsigned bound = end - (kind == CaseKind::Gravity ? 2 : kind == CaseKind::LoadControl ? 3 : 6);
            for (unsigned k = 3; k < bound; k += 2) {
                currentTokenIndex = k;
                loadCaseFactors[Token(line, k)] = static_cast<float>(ToDouble(Token(line, k + 1)));
            }
            if (kind == CaseKind::Gravity) {
                made = std::make_unique<OneStepNLSAnalysisCommand>();
            } else if (kind == CaseKind::LoadControl) {
                auto loadControl = std::make_unique<LoadControlNLSAnalysisCommand>();
                loadControl->loadSteps = ToInt(Token(line, end - 2));
                made = std::move(loadControl);
            } else {
                auto dispControl = std::make_unique<DispControlNLSAnalysisCommand>();
                dispControl->totalDisplacement = static_cast<float>(ToDouble(Token(line, end - 5)));
                dispControl->steps = ToInt(Token(line, end - 4));
                dispControl->monitoredNode = Token(line, end - 3);
                dispControl->controlledDof = Token(line, end - 2);
                dispControl->pushover = ModelText::EqualsIgnoringCase(Token(line, 1), "Pushover");
                made = std::move(dispControl);
            }
            made->patternFactors = loadCaseFactors;
        } else if (kind == CaseKind::ModeShape) {
            auto modal = std::make_unique<ModalAnalysisCommand>();
            modal->numberOfModes = ToInt(Token(line, 3));
            modal->firstModeId = ToInt(Token(line, 4));
            modal->secondModeId = ToInt(Token(line, 5));
            modal->firstModeDamping = static_cast<float>(ToDouble(Token(line, 6)));
            modal->secondModeDamping = static_cast<float>(ToDouble(Token(line, 7)));
            made = std::move(modal);
        } else {
            made = readDynamic(line, message);
            if (!made) continue;
        }

        made->name = Token(line, kind == CaseKind::Dynamic ? 3 : 2);
        made->enabled = enabled;
        const std::string name = made->name;
        const AnalysisCommand* queued = made.get();
        if (analysisFactory->Add(std::move(made)))
            caseLines.emplace_back(queued, line);
        else
            AddError(Operation, line, "analysis case \"" + name + "\" refused");
    }
    // A file without GUI_Analysis records was made for the engine alone: its own "Analysis" lines
    // hold its cases. A file with GUI_Analysis records has these lines written again from its
    // records, but for those no record writes.
    if (LinesOf("GUI_ANALYSIS").empty()) {
        KeepLoadPatterns(ReadEngineAnalyses());
    } else {
        KeepAnalysesNoCaseWrites(caseLines);
        KeepLoadPatterns(OtherGroundMotions());
    }
    currentLine = NoLine;
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Cases from the engine's own lines

namespace {

// The number as the case keeps it (a float) and writes it back (six digits): true when that
// text reads as the same number the engine reads from the token.
bool KeepsValue(const std::string& token, float& value)
{
    const double read = AbsReader::ToDouble(token);
    value = static_cast<float>(read);
    return AbsReader::ToDouble(ModelText::Number(value)) == read;
}

// A whole number as the case keeps it: true when the engine reads the token as that number too
// (it reads "1e2" as 100, the case would keep 1).
bool KeepsInteger(const std::string& token, int& value)
{
    value = AbsReader::ToInt(token);
    return AbsReader::ToDouble(token) == static_cast<double>(value);
}

}  // namespace

std::set<unsigned> ReadKORVAL::ReadEngineAnalyses()
{
    using ModelText::EqualsIgnoringCase;
    // The ground-motion patterns by name as the engine finds them (any case; a later line of a
    // name replaces the earlier), and the names of the other patterns.
    std::unordered_map<std::string, unsigned> groundMotion;
    std::unordered_set<std::string> otherPatterns;
    std::vector<unsigned> groundLines;
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        if (TokenCount(line) < 3) continue;
        if (EqualsIgnoringCase(Token(line, 1), "GroundAccel")) {
            groundLines.push_back(line);
            if (TokenCount(line) >= 4) groundMotion[UpperCase(Token(line, 2))] = line;
        } else {
            otherPatterns.insert(UpperCase(Token(line, 2)));
        }
    }
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
    std::unordered_set<unsigned> usedGround;

    // The case of one line, or null when the line cannot be one.
    bool onlyModesBefore = true;
    unsigned ordinal = 0;
    auto caseOf = [&](unsigned line) -> std::unique_ptr<AnalysisCommand> {
        const unsigned n = TokenCount(line);
        if (n < 2) return nullptr;
        const std::string& method = Token(line, 1);
        const std::string number = std::to_string(++ordinal);
        const bool modes = EqualsIgnoringCase(method, "ModeShape");
        const bool modesFirst = onlyModesBefore;
        onlyModesBefore = onlyModesBefore && modes;

        // Pairs of pattern and factor from token 2 up to (not including) token end.
        auto readPairs = [&](unsigned end, AnalysisCommand& made) {
            if (end < 4 || end % 2 != 0 || end > n) return false;
            for (unsigned k = 2; k < end; k += 2) {
                const std::string& pattern = Token(line, k);
                const LoadCase* loadCase = loadCases->LookUp(pattern);
                float factor = 0.0F;
                if (loadCase == nullptr || !loadCase->HasNodes() || !KeepsValue(Token(line, k + 1), factor) ||
                    !made.patternFactors.emplace(pattern, factor).second)
                    return false;
            }
            return true;
        };

        if (EqualsIgnoringCase(method, "Gravity")) {
            auto made = std::make_unique<OneStepNLSAnalysisCommand>();
            made->name = "Gravity" + number;
            if (!readPairs(n, *made)) return nullptr;
            return made;
        }
        if (EqualsIgnoringCase(method, "LoadControl")) {
            auto made = std::make_unique<LoadControlNLSAnalysisCommand>();
            made->name = "LoadControl" + number;
            if (n < 5 || !readPairs(n - 1, *made) || !KeepsInteger(Token(line, n - 1), made->loadSteps)) return nullptr;
            return made;
        }
        if (EqualsIgnoringCase(method, "AbsDispControl") || EqualsIgnoringCase(method, "Pushover")) {
            auto made = std::make_unique<DispControlNLSAnalysisCommand>();
            made->pushover = EqualsIgnoringCase(method, "Pushover");
            made->name = (made->pushover ? "Pushover" : "AbsDispControl") + number;
            if (n < 8 || !readPairs(n - 4, *made) || !KeepsValue(Token(line, n - 4), made->totalDisplacement) ||
                !KeepsInteger(Token(line, n - 3), made->steps))
                return nullptr;
            made->monitoredNode = Token(line, n - 2);
            made->controlledDof = Token(line, n - 1);
            return made;
        }
        if (modes) {
            // The store puts a mode-shape case before every other kind: only a line that no other
            // kind precedes keeps its place.
            if (!modesFirst || n != 7) return nullptr;
            auto made = std::make_unique<ModalAnalysisCommand>();
            made->name = "ModeShape" + number;
            if (!KeepsInteger(Token(line, 2), made->numberOfModes) ||
                !KeepsInteger(Token(line, 3), made->firstModeId) || !KeepsInteger(Token(line, 4), made->secondModeId) ||
                !KeepsValue(Token(line, 5), made->firstModeDamping) ||
                !KeepsValue(Token(line, 6), made->secondModeDamping))
                return nullptr;
            return made;
        }
        if (EqualsIgnoringCase(method, "Dynamic") && n >= 13 && n <= 14 &&
            EqualsIgnoringCase(Token(line, 2), "Newmark")) {
            auto made = std::make_unique<NLDynamicAnalysisCommand>();
            made->name = "Dynamic" + number;
            for (unsigned d = 0; d < 3; ++d) {
                NLDynamicAnalysisCommand::GroundMotion& motion = made->directions[d];
                const std::string& pattern = Token(line, 3 + 2 * d);
                if (EqualsIgnoringCase(pattern, "None")) {
                    motion.recordFileText = "none";
                    continue;
                }
                const std::string key = UpperCase(pattern);
                const auto found = groundMotion.find(key);
                if (found == groundMotion.end() || otherPatterns.count(key) != 0) return nullptr;
                const unsigned ground = found->second;
                if (!KeepsValue(Token(line, 4 + 2 * d), motion.directionFactor)) return nullptr;
                motion.recordFileText = Token(ground, 3);
                // The engine's factors: the time factor's magnitude and the acceleration factor,
                // each 1 when missing or zero.
                float time = 1.0F, accel = 1.0F;
                if (TokenCount(ground) > 4 && !KeepsValue(Token(ground, 4), time)) return nullptr;
                if (TokenCount(ground) > 5 && !KeepsValue(Token(ground, 5), accel)) return nullptr;
                motion.timeFactor = std::fabs(time) > 1e-10F ? std::fabs(time) : 1.0F;
                motion.magnitudeFactor = std::fabs(accel) > 1e-10F ? accel : 1.0F;
                usedGround.insert(ground);
            }
            if (!KeepsValue(Token(line, 9), made->stepLength) || !KeepsValue(Token(line, 11), made->alpha) ||
                !KeepsValue(Token(line, 12), made->beta) || !KeepsInteger(Token(line, 10), made->steps))
                return nullptr;
            if (n > 13 && !KeepsValue(Token(line, 13), made->beta0)) return nullptr;
            return made;
        }
        return nullptr;
    };

    const std::vector<unsigned>& lines = LinesOf("ANALYSIS");
    std::vector<std::unique_ptr<AnalysisCommand>> cases;
    cases.reserve(lines.size());
    for (const unsigned line : lines) {
        currentLine = line;
        std::unique_ptr<AnalysisCommand> made = caseOf(line);
        if (!made) {
            cases.clear();
            usedGround.clear();
            break;
        }
        cases.push_back(std::move(made));
    }
    currentLine = NoLine;

    std::set<unsigned> kept(groundLines.begin(), groundLines.end());
    if (cases.size() != lines.size()) {
        // One line is no case: every analysis stays as the file gave it, in its order.
        for (const unsigned line : lines) Keep(KeptLineStore::Place::Analyses, line);
        return kept;
    }
    for (auto& made : cases) {
        const std::string name = made->name;
        if (!analysisFactory->Add(std::move(made)))
            AddError(Operation, NoLine, "analysis case \"" + name + "\" refused");
    }
    for (const unsigned line : usedGround) kept.erase(line);
    return kept;
}

std::set<unsigned> ReadKORVAL::OtherGroundMotions() const
{
    // The names the cases write, each with its last line in the file.
    std::unordered_map<std::string, unsigned> own;
    for (const AnalysisCommand* made : analysisFactory->Cases())
        if (made->IsOfType("NLDynamicAnalysis"))
            for (const char* suffix : {"_XGndMot", "_YGndMot", "_ZGndMot"})
                own.emplace(UpperCase(made->name + suffix), NoLine);
    std::vector<unsigned> groundLines;
    for (const unsigned line : LinesOf("LOADPATTERN"))
        if (TokenCount(line) > 2 && ModelText::EqualsIgnoringCase(Token(line, 1), "GroundAccel")) {
            groundLines.push_back(line);
            if (const auto found = own.find(UpperCase(Token(line, 2))); found != own.end()) found->second = line;
        }
    std::set<unsigned> kept;
    for (const unsigned line : groundLines) {
        const auto found = own.find(UpperCase(Token(line, 2)));
        if (found == own.end() || found->second != line) kept.insert(line);
    }
    return kept;
}

void ReadKORVAL::KeepLoadPatterns(const std::set<unsigned>& groundLines)
{
    using ModelText::EqualsIgnoringCase;
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        const std::string& kind = Token(line, 1);
        // Nodal loads belong to the load cases; a ground motion long enough to name itself is
        // kept only when given. Any other line the engine would still read (and may refuse).
        const bool known =
            EqualsIgnoringCase(kind, "NodalLoad") || (EqualsIgnoringCase(kind, "GroundAccel") && TokenCount(line) > 2);
        if (!known || groundLines.count(line) != 0) Keep(KeptLineStore::Place::LoadPatterns, line);
    }
}

// ---------------------------------------------------------------------------------------------
// Engine lines beside the GUI records

namespace {

// A token as the engine compares it with what a case writes: a number as a save writes it (six
// digits of the case's single precision), any other text in capitals (the engine finds methods
// and patterns whatever the case of their letters).
std::string Compared(const std::string& token)
{
    if (!token.empty()) {
        const char* end = nullptr;
        const double value = Format::ParseReal(token.c_str(), &end);
        if (end == token.c_str() + token.size() && std::isfinite(value) &&
            std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))
            return ModelText::Number(static_cast<float>(value));
    }
    return AbsReader::UpperCase(token);
}

std::string ComparedLine(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& token : tokens) text += Compared(token) + ' ';
    return text;
}

bool IsDof(const std::string& word)
{
    for (const char* dof : {"UX", "UY", "UZ", "RX", "RY", "RZ"})
        if (ModelText::EqualsIgnoringCase(word, dof)) return true;
    return false;
}

}  // namespace

// Why the engine refuses an analysis line a case writes, as "its <value> <token> <fault>"; empty
// when it takes the line. The engine's own checks: a mode-shape line needs positive counts and
// ids and damping values not below 0; a load-control or displacement-control line at least one
// step; a displacement-control line a node of the model and a degree of freedom; a time history
// a positive step length and number of steps.
static std::string EngineRefusal(const std::vector<std::string>& tokens, NodeDB& nodes)
{
    using ModelText::EqualsIgnoringCase;
    const std::size_t n = tokens.size();
    if (n < 2) return {};
    const std::string& kind = tokens[1];
    const auto at = [&](std::size_t k) -> const std::string& {
        static const std::string none;
        return k < n ? tokens[k] : none;
    };
    const auto real = [&](std::size_t k) {
        const double value = Format::ParseReal(at(k).c_str(), nullptr);
        return std::isfinite(value) ? value : 0.0;
    };
    if (EqualsIgnoringCase(kind, "ModeShape")) {
        const char* labels[] = {"number of modes", "first mode id", "second mode id"};
        for (std::size_t k = 2; k <= 4; ++k)
            if (AbsReader::ToInt(at(k)) <= 0)
                return std::string("its ") + labels[k - 2] + " " + at(k) + " is not positive";
        for (std::size_t k = 5; k <= 6; ++k)
            if (real(k) < 0.0) return std::string("its damping value ") + at(k) + " is below 0";
        return {};
    }
    if (EqualsIgnoringCase(kind, "LoadControl")) {
        if (real(n - 1) < 1.0) return "its number of load steps " + at(n - 1) + " is below 1";
        return {};
    }
    if (EqualsIgnoringCase(kind, "AbsDispControl") || EqualsIgnoringCase(kind, "Pushover")) {
        if (n < 6) return {};
        if (real(n - 3) < 1.0) return "its number of steps " + at(n - 3) + " is below 1";
        if (nodes.FindNode(at(n - 2)) == nullptr) return "its monitored node " + at(n - 2) + " is not defined";
        if (!IsDof(at(n - 1))) return "its degree of freedom " + at(n - 1) + " is none of UX, UY, UZ, RX, RY, RZ";
        return {};
    }
    if (EqualsIgnoringCase(kind, "Dynamic")) {
        if (!(real(9) > 1e-10)) return "its time step length " + at(9) + " is not positive";
        if (!(real(10) > 1e-10)) return "its number of steps " + at(10) + " is not positive";
        return {};
    }
    return {};
}

void ReadKORVAL::KeepAnalysesNoCaseWrites(const std::vector<std::pair<const AnalysisCommand*, unsigned>>& caseLines)
{
    std::unordered_map<const AnalysisCommand*, unsigned> lineOf;
    for (const auto& [made, line] : caseLines) lineOf.emplace(made, line);

    // The engine lines each case writes, as a save writes them.
    const std::string firstNode = nodeDB->GetFirstNodeName();
    struct Written {
        std::size_t position;  // among the cases that stay
        std::string compared;
    };
    std::vector<Written> written;
    std::vector<std::pair<unsigned, std::size_t>> refusedRecords;  // record line, position
    std::vector<AnalysisCommand*> refused;
    std::size_t position = 0;
    for (AnalysisCommand* made : std::vector<AnalysisCommand*>(analysisFactory->Cases())) {
        made->firstNodeName = firstNode;
        made->modelFilePath = filePath;
        std::ostringstream gui, engine;
        gui.imbue(std::locale::classic());
        engine.imbue(std::locale::classic());
        made->WriteGuiCommand(gui);  // a time history prepares its record texts here
        made->WriteEngineCommand(engine);
        std::vector<std::vector<std::string>> lines;
        std::istringstream text(engine.str());
        for (std::string line; std::getline(text, line);) {
            std::vector<std::string> tokens = SplitTokens(line);
            if (!tokens.empty() && ModelText::EqualsIgnoringCase(tokens[0], "Analysis"))
                lines.push_back(std::move(tokens));
        }
        std::string refusal;
        for (const auto& tokens : lines)
            if (refusal.empty()) refusal = EngineRefusal(tokens, *nodeDB);
        const auto found = lineOf.find(made);
        if (!refusal.empty() && found != lineOf.end()) {
            AddNote("Analysis case " + made->name + " of line " + std::to_string(FileLineNumber(found->second)) + ": " +
                    refusal + ", and the engine refuses such a case; it is kept as the file held it, as text");
            refusedRecords.emplace_back(found->second, position);
            refused.push_back(made);
            continue;
        }
        for (const auto& tokens : lines) written.push_back({position, ComparedLine(tokens)});
        ++position;
    }
    for (AnalysisCommand* made : refused) analysisFactory->Remove(made);

    // Each line of the file finds the first line a case writes that equals it and not taken yet;
    // one that finds none stands before the case after the last line found.
    std::unordered_map<std::string, std::deque<std::size_t>> unmatched;
    for (std::size_t k = 0; k < written.size(); ++k) unmatched[written[k].compared].push_back(k);
    std::vector<std::pair<unsigned, std::size_t>> keptLines = refusedRecords;
    std::size_t before = 0;
    for (const unsigned line : LinesOf("ANALYSIS")) {
        std::vector<std::string> tokens;
        for (unsigned k = 0; k < TokenCount(line); ++k) tokens.push_back(Token(line, k));
        const auto found = unmatched.find(ComparedLine(tokens));
        if (found != unmatched.end() && !found->second.empty()) {
            before = written[found->second.front()].position + 1;
            found->second.pop_front();
            continue;
        }
        keptLines.emplace_back(line, before);
    }
    // In file order, each in its place.
    std::sort(keptLines.begin(), keptLines.end());
    for (const auto& [line, at] : keptLines) {
        std::string text = LineText(line);
        ListKept(line, text);
        KeptLineStore::Instance()->KeepAnalysisBefore(std::move(text), at);
    }
}
