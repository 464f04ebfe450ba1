// Read step of the analysis queue. Every "GUI_Analysis" record becomes an analysis case, and
// the file's engine "Analysis" lines, in their order and number, are the queue the engine ran:
// - a record stands for the line its case writes, wherever the line stands (the records and the
//   lines pair by what they say, LineMatching): the case keeps the record's name and flag;
// - a line beside its record that differs from what the case writes, of the case's kind, is
//   what the engine ran: the case takes its values and the read names both lines;
// - any other line (a file written for the engine alone, a line no record describes, the lines
//   beside a record the reader cannot read) becomes a case of its own, named after its kind and
//   position ("Gravity1", "LoadControl2", "Dynamic3"), with the ground-motion records of its
//   "LoadPattern GroundAccel" lines;
// - a line of a method the program has no case kind for (GenDispControl, Newmark02, OS, the
//   pseudo-dynamic tests) is kept as text in its place among the cases, as a fibre is kept; so is
//   a line no case can write back with the same meaning, which the open names: a pattern that
//   carries loads the model holds otherwise (a ground motion, the shares of area loads).
//   Ground-motion patterns that no case uses stay as text too;
// - a record whose engine line the file lacks did not run: it opens disabled, named.
// A line the engine reads otherwise than a case of the dialogs would write it is still a case,
// which holds what the line says and writes a line the engine reads as it read the file's:
// - a pattern the model does not define (no line of the file defines it, or only nodal loads on
//   nodes the model lacks; no load case of the model gives it loads; no save defines it under its
//   own name) is kept by its name and written as it stands: the engine stops on the save as on
//   the file, until the user takes it out of the case. The case writes its pairs in the order of
//   their names, so of several such patterns the engine may name another on the save than on
//   the file: the open names them all;
// - a pattern named in other capitals than the model's load case is that load case, as the engine
//   finds it;
// - a load-control or displacement-control line none of whose patterns carries nodal loads of
//   the model (each defined by zero nodal loads alone, such as the zero load a gravity case
//   writes at the first node) keeps those patterns marked: while they still carry none, the case
//   writes its line with their pairs and a zero nodal load of each at the first node (the engine
//   adds a later line of a pattern to it; one of the same node sets that node's load again), and
//   the engine runs the steps of the save as it ran the file's. A case the dialogs made of such
//   patterns writes no line, as before;
// - a ground motion of a time history that the file lacks is kept by its name, shown as the
//   direction's record file text; while that text is the name, the case writes the name and no
//   pattern line, and the engine warns and runs without that motion as it did on the file; a
//   time-history record beside its line takes the ground motions the line names as the file
//   defines them;
// - a whole number written as a real ("2.5" steps) is the number the engine reads from it (2); a
//   number of steps the engine refuses stays one it refuses ("0.5" is 0, "1.5e-1" load steps,
//   below 1 though read as 1, are 0), and the case writes the token as the line gives it, which
//   the engine's message names ("0.5" reads as 0 steps), while the number is not set again.
// A record case beside such a line is read with those names marked (a save of such a case, read
// again), and keeps them through the dialog's edits.
// Every case keeps the reals of its lines as the engine reads them and writes them back so (six
// digits where they give the engine's number, else the shortest digits that do). A pattern whose
// nodal loads are all zero (the zero load a gravity case puts on the first node) is a pattern of
// the case: beside a pattern of nodal loads it adds nothing, and the case writes only the pairs
// of its nodal-load patterns (alone, it is written with its zero load, as above). The
// cases are queued in the file's order, mode shapes included: the engine runs them so.
// A case the engine refuses (0 modes, no step, a target of 0, a node the model lacks) stays a
// case, named at open, and a save writes it as it stands, the token the engine names as the line
// gives it, so that the engine stops on the save as on the file, with the same message.
// The cases are queued once the areas are read (FinishAnalyses): only then does a gravity case
// write its line as a save will, with the area-load pattern of its case.
//
// Every record ends, as the program writes it, in "ON" or "OFF"; any other last token means the
// record has no flag: the case is enabled and the positions counted from the end shift by one.
// The reader never reads past the tokens of a line: a record too short for its kind shows
// "<case class> is lack!", is skipped, filed in the error log and named in the notes.
#include "files/ReadKORVAL.h"

#include "files/LineMatching.h"
#include "files/ReaderNotes.h"
#include "files/RecordLineComparison.h"

#include "Format/EngineLine.h"
#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/AreaLoadDistribution.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const char* const Operation = "ReadAnalysis()";

enum class CaseKind { Gravity, LoadControl, DispControl, ModeShape, Dynamic, Unknown };

CaseKind KindOf(const std::string& word)
{
    using Format::SameName;
    if (SameName(word, "Gravity")) return CaseKind::Gravity;
    if (SameName(word, "LoadControl")) return CaseKind::LoadControl;
    if (SameName(word, "AbsDispControl") || SameName(word, "Pushover")) return CaseKind::DispControl;
    if (SameName(word, "ModeShape")) return CaseKind::ModeShape;
    if (SameName(word, "Dynamic")) return CaseKind::Dynamic;
    return CaseKind::Unknown;
}

// The tokens a complete dynamic record holds before its flag: the full form carries a time and a
// magnitude factor per direction (up to Beta0 at token 20), the short form does not (Beta0 at 14).
constexpr unsigned DynamicFullTokens = 21;
constexpr unsigned DynamicShortTokens = 15;

// The type word of the cases of a kind (empty for none), as the cases of records carry it.
std::string CaseTypeWord(CaseKind kind)
{
    switch (kind) {
    case CaseKind::Gravity: return "OneStepNLSAnalysis";
    case CaseKind::LoadControl: return "LoadControlNLSAnalysis";
    case CaseKind::DispControl: return "DispControlNLSAnalysis";
    case CaseKind::ModeShape: return "ModalAnalysis";
    case CaseKind::Dynamic: return "NLDynamicAnalysis";
    case CaseKind::Unknown: break;
    }
    return {};
}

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
                direction.timeFactor = CaseReal::Read(ToDouble(Token(line, next++)));
                direction.magnitudeFactor = CaseReal::Read(ToDouble(Token(line, next++)));
            } else {
                // The short form carries no time or magnitude factor: time as recorded, magnitude
                // the acceleration of gravity in the current length unit.
                direction.timeFactor = 1.0F;
                direction.magnitudeFactor = unitControlCenter->CurrentLengthUnit().gravity;
            }
            direction.directionFactor = CaseReal::Read(ToDouble(Token(line, next++)));
        }
        dynamic->stepLength = CaseReal::Read(ToDouble(Token(line, next++)));
        dynamic->steps = ToInt(Token(line, next++));
        dynamic->alpha = CaseReal::Read(ToDouble(Token(line, next++)));
        dynamic->beta = CaseReal::Read(ToDouble(Token(line, next++)));
        dynamic->beta0 = CaseReal::Read(ToDouble(Token(line, next++)));
        return dynamic;
    };

    // A record the reader cannot read is named; the engine lines beside it make their own cases.
    recordCases_.clear();
    const auto unreadable = [this](unsigned line, const std::string& why) {
        recordCases_.push_back({nullptr, line});
        AddNote("Analysis record of line " + std::to_string(FileLineNumber(line)) + " cannot be read (" + why +
                "): it is passed over, and the engine lines beside it make cases of their own");
    };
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
        case CaseKind::Unknown:
            AddError(Operation, line, "unknown analysis kind \"" + Token(line, 1) + "\"");
            unreadable(line, "unknown analysis kind \"" + Token(line, 1) + "\"");
            continue;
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
            unreadable(line, message);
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
            // Pairs from token 3 while the pair's first position is below the kind's bound; the
            // bound leaves the factor of the last pair before the kind's trailing values. A
            // pattern named twice, as the engine compares names, takes its last factor under the
            // spelling it first had (which a save gives the load case it makes of it).
            PatternFactors factors;
            const unsigned bound = end - (kind == CaseKind::Gravity ? 2 : kind == CaseKind::LoadControl ? 3 : 6);
            for (unsigned k = 3; k < bound; k += 2) {
                currentTokenIndex = k;
                const double factor = ToDouble(Token(line, k + 1));
                // The load case the engine finds for the pattern, under the model's spelling.
                std::string pattern = ModelPatternName(Token(line, k));
                if (const std::string* held = factors.HeldName(pattern)) pattern = *held;
                factors.erase(pattern);
                if (factors.Read(pattern, factor, Token(line, k + 1)) && factors.Text(pattern) == Token(line, k + 1))
                    KeepAsWritten(Token(line, k + 1));
            }
            if (kind == CaseKind::Gravity) {
                made = std::make_unique<OneStepNLSAnalysisCommand>();
            } else if (kind == CaseKind::LoadControl) {
                auto loadControl = std::make_unique<LoadControlNLSAnalysisCommand>();
                loadControl->loadSteps = ToInt(Token(line, end - 2));
                made = std::move(loadControl);
            } else {
                auto dispControl = std::make_unique<DispControlNLSAnalysisCommand>();
                dispControl->totalDisplacement = CaseReal::Read(ToDouble(Token(line, end - 5)));
                dispControl->steps = ToInt(Token(line, end - 4));
                dispControl->monitoredNode = Token(line, end - 3);
                dispControl->controlledDof = Token(line, end - 2);
                dispControl->pushover = Format::SameName(Token(line, 1), "Pushover");
                made = std::move(dispControl);
            }
            made->patternFactors = std::move(factors);
        } else if (kind == CaseKind::ModeShape) {
            auto modal = std::make_unique<ModalAnalysisCommand>();
            modal->numberOfModes = ToInt(Token(line, 3));
            modal->firstModeId = ToInt(Token(line, 4));
            modal->secondModeId = ToInt(Token(line, 5));
            modal->firstModeDamping = CaseReal::Read(ToDouble(Token(line, 6)));
            modal->secondModeDamping = CaseReal::Read(ToDouble(Token(line, 7)));
            made = std::move(modal);
        } else {
            made = readDynamic(line, message);
            if (!made) {
                unreadable(line, message);
                continue;
            }
        }

        made->name = Token(line, kind == CaseKind::Dynamic ? 3 : 2);
        made->enabled = enabled;
        recordCases_.push_back({HeldCase(made.release()), line});
    }
    currentLine = NoLine;
    AdvanceProgress();
}

void ReadKORVAL::CaseDeleter::operator()(AnalysisCommand* made) const { delete made; }

// ---------------------------------------------------------------------------------------------
// Numbers and tokens as the engine takes them

namespace {

// The number the engine reads from the token, which the case keeps and writes back.
CaseReal EngineNumber(std::string_view token) { return CaseReal::Read(AbsReader::ToDouble(token)); }

// A real as the engine reads the token; 0 for one beyond the model's range.
double EngineReal(std::string_view token)
{
    try {
        return AbsReader::ToDouble(token);
    } catch (const ReaderError&) {
        return 0.0;
    }
}

// A number of steps as the engine reads the token, which the case keeps and writes: the whole
// number the engine runs when it takes the token ("1e2" is 100, "2.5" is 2), else that number
// when the engine refuses it too and 0 when it would not ("1.5e-1" load steps are below 1 as a
// real, though the whole number read from them is 1). False when no whole number is taken or
// refused as the token is.
bool EngineSteps(std::string_view token, CaseInteger& steps, bool (*accepted)(std::string_view))
{
    int value = AbsReader::ToInt(token);
    const bool taken = accepted(token);
    if (!taken) value = std::min(value, 0);
    steps = value;
    return taken == accepted(std::to_string(value));
}
// The engine's checks of a number of steps: at least 1 as a real for a static analysis; positive
// as a real and at least 1 as the whole number it runs for a time history.
bool StaticStepsAccepted(std::string_view steps) { return EngineReal(steps) >= 1.0; }
bool DynamicStepsAccepted(std::string_view steps) { return EngineReal(steps) > 1e-10 && AbsReader::ToInt(steps) >= 1; }

// Two texts of a factor read alike, as the engine reads a factor of an analysis or ground-motion
// line (Format::EngineLine: two texts of one number are one factor).
bool SameFactor(const std::string& a, const std::string& b)
{
    return Format::SameEngineToken(Format::TokenKind::Real, a, b);
}

// Why the engine refuses an analysis line, as "its <value> <token> <fault>", and the token its
// message names as written; an empty reason when it takes the line. The engine's own checks: a
// mode-shape line needs positive counts and ids and damping values not below 0; a displacement
// control a target other than 0 (checked as it parses the line); a load-control or
// displacement-control line at least one step; a displacement-control line a node of the model
// and a degree of freedom; a time history a positive step length and a number of steps of one
// whole step or more.
struct Refusal {
    std::string why;
    std::size_t token = 0;  // the token the engine names
};

// The tokens are texts or views of a line's tokens.
template <typename Tokens>
Refusal EngineRefusal(const Tokens& tokens, NodeDB& nodes)
{
    using Format::SameName;
    const std::size_t n = tokens.size();
    if (n < 2) return {};
    const std::string_view kind = tokens[1];
    const auto at = [&](std::size_t k) {
        return TokenText(k < n ? std::string_view(tokens[k]) : std::string_view(""));
    };
    const auto real = [&](std::size_t k) { return EngineReal(at(k)); };
    if (SameName(kind, "ModeShape")) {
        const char* labels[] = {"number of modes", "first mode id", "second mode id"};
        for (std::size_t k = 2; k <= 4; ++k)
            if (AbsReader::ToInt(at(k)) <= 0)
                return {std::string("its ") + labels[k - 2] + " " + at(k) + " is not positive", k};
        for (std::size_t k = 5; k <= 6; ++k)
            if (real(k) < 0.0) return {"its damping value " + at(k) + " is below 0", k};
        return {};
    }
    if (SameName(kind, "LoadControl")) {
        if (real(n - 1) < 1.0) return {"its number of load steps " + at(n - 1) + " is below 1", n - 1};
        return {};
    }
    // The engine stops on a displacement control whose target reads as 0 as it reads the line.
    if (const int target = Format::DisplacementTargetToken(kind, static_cast<int>(n));
        target >= 0 && Format::ReadReal(at(target)).value == 0.0)
        return {"its target displacement " + at(target) + " reads as 0", static_cast<std::size_t>(target)};
    if (SameName(kind, "AbsDispControl") || SameName(kind, "Pushover")) {
        if (n < 6) return {};
        if (real(n - 3) < 1.0) return {"its number of steps " + at(n - 3) + " is below 1", n - 3};
        if (nodes.FindNode(at(n - 2)) == nullptr) return {"its monitored node " + at(n - 2) + " is not defined", n - 2};
        if (Format::DofIndex(at(n - 1)) < 0)
            return {"its degree of freedom " + at(n - 1) + " is none of UX, UY, UZ, RX, RY, RZ", n - 1};
        return {};
    }
    if (SameName(kind, "Dynamic")) {
        if (!(real(9) > 1e-10)) return {"its time step length " + at(9) + " is not positive", 9};
        if (!(real(10) > 1e-10)) return {"its number of steps " + at(10) + " is not positive", 10};
        if (AbsReader::ToInt(at(10)) < 1) return {"its number of steps " + at(10) + " reads as 0 steps", 10};
        return {};
    }
    return {};
}

// The pairs of a static case's line: tokens [2, end) of an engine line, end leaving the kind's
// trailing values (none for gravity, the steps of a load control, four of a displacement control);
// 0 for a line of no pairs.
template <typename Tokens>
std::size_t PairsEnd(const Tokens& tokens)
{
    const std::size_t n = tokens.size();
    if (n < 2) return 0;
    const std::string_view kind = tokens[1];
    std::size_t trailing = 0;
    if (Format::SameName(kind, "Gravity"))
        trailing = 0;
    else if (Format::SameName(kind, "LoadControl"))
        trailing = 1;
    else if (Format::SameName(kind, "AbsDispControl") || Format::SameName(kind, "Pushover"))
        trailing = 4;
    else
        return 0;
    if (n < trailing + 4 || (n - trailing) % 2 != 0) return 0;
    return n - trailing;
}

// The key a case's line pairs by: the line as the engine reads it, its pairs in the order of their
// names. The engine applies the patterns of a line whatever their order, so a record and its line
// that give the same pairs in two orders stand for one case; the case then writes the line's order
// (TakeLineForm).
template <typename Tokens>
std::string CaseLineKey(const Tokens& tokens)
{
    const std::size_t end = PairsEnd(tokens);
    if (end == 0) return RecordLineComparison::Key(tokens);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t k = 2; k < end; k += 2) pairs.emplace_back(tokens[k], tokens[k + 1]);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return Format::NameKey(a.first) < Format::NameKey(b.first); });
    std::vector<std::string> sorted(tokens.begin(), tokens.end());
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        sorted[2 + 2 * p] = std::move(pairs[p].first);
        sorted[3 + 2 * p] = std::move(pairs[p].second);
    }
    return RecordLineComparison::Key(sorted);
}

// Gives the number of the case that the engine refuses it for the line's token as written: the
// engine names the token so ("0.5" reads as 0 steps), and the case writes it while the number is
// not set again. k is the token of the line (of n tokens) the engine names.
void KeepRefusedToken(AnalysisCommand& made, std::size_t k, std::size_t n, const std::string& token)
{
    if (made.IsOfType("ModalAnalysis")) {
        auto& modal = static_cast<ModalAnalysisCommand&>(made);
        CaseInteger* const counts[] = {&modal.numberOfModes, &modal.firstModeId, &modal.secondModeId};
        if (k >= 2 && k <= 4) *counts[k - 2] = counts[k - 2]->WithToken(token);
        if (k == 5) modal.firstModeDamping = modal.firstModeDamping.WithToken(token);
        if (k == 6) modal.secondModeDamping = modal.secondModeDamping.WithToken(token);
    } else if (made.IsOfType("LoadControlNLSAnalysis")) {
        auto& control = static_cast<LoadControlNLSAnalysisCommand&>(made);
        if (k + 1 == n) control.loadSteps = control.loadSteps.WithToken(token);
    } else if (made.IsOfType("DispControlNLSAnalysis")) {
        auto& control = static_cast<DispControlNLSAnalysisCommand&>(made);
        if (k + 4 == n) control.totalDisplacement = control.totalDisplacement.WithToken(token);
        if (k + 3 == n) control.steps = control.steps.WithToken(token);
    } else if (made.IsOfType("NLDynamicAnalysis")) {
        auto& dynamic = static_cast<NLDynamicAnalysisCommand&>(made);
        if (k == 9) dynamic.stepLength = dynamic.stepLength.WithToken(token);
        if (k == 10) dynamic.steps = dynamic.steps.WithToken(token);
    }
}

// The ground-motion patterns a time-history case writes, of the X, Y and Z directions, after its
// name.
constexpr std::array<const char*, 3> kMotionSuffixes = {"_XGndMot", "_YGndMot", "_ZGndMot"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The file's load patterns as the engine finds them

// The load patterns of the file's LoadPattern lines, by name in capitals as the engine finds them
// (a later ground-motion line of a name replaces the earlier), and what the cases ask of them.
struct ReadKORVAL::PatternIndex {
    std::unordered_map<std::string, unsigned> groundMotion;
    std::unordered_set<std::string> otherPatterns;
    // Of the nodal-load patterns: whether every load of theirs is zero.
    std::unordered_map<std::string, bool> zeroNodalPattern;
    // The ground-motion lines in file order.
    std::vector<unsigned> groundLines;
    // The patterns a line defines (a nodal load on a node the model lacks defines none: a save
    // defines its pattern nowhere).
    std::unordered_set<std::string> definedPatterns;
    // The load cases of the element loads of the program's records (GUI_ElementLoad), by name in
    // capitals.
    std::unordered_set<std::string> elementLoadCases;
    LoadCaseFactory* loadCases = nullptr;
    // Whether a gravity case applies the areas' shares as nodal loads.
    bool sharesByNodes = false;

    // A pattern of an engine line that gives the model no nodal load is a pattern of the case
    // only when the engine's pattern carries none either: nodal loads of zero only (the zero load
    // a gravity case of the program puts on the first node, which the model takes as no load), no
    // ground motion, no area loads. Such a pair adds nothing the engine solves, so a case that
    // writes only the pairs of its nodal-load patterns runs as the line ran.
    bool WithoutLoads(const std::string& pattern, const LoadCase* loadCase) const
    {
        if (loadCase != nullptr && loadCase->HasAreas()) return false;
        if (ReadKORVAL::IsAreaSharePattern(pattern)) return false;
        const std::string key = Format::NameKey(pattern);
        if (groundMotion.count(key) != 0) return false;
        const auto found = zeroNodalPattern.find(key);
        return found != zeroNodalPattern.end() && found->second;
    }

    // Whether a line the model holds no load of defines the pattern (a ground motion, a kind of
    // pattern the program has no record of): neither nodal loads of the model nor zero loads alone.
    bool DefinedByAnotherLine(const std::string& pattern, const LoadCase* loadCase) const
    {
        if (loadCase != nullptr && (loadCase->HasNodes() || loadCase->HasAreas())) return false;
        const std::string key = Format::NameKey(pattern);
        return definedPatterns.count(key) != 0 && !DefinedByZeroLoads(pattern) && !ReadKORVAL::IsAreaSharePattern(key);
    }

    // Whether the file defines the pattern by zero nodal loads alone.
    bool DefinedByZeroLoads(const std::string& pattern) const
    {
        const auto found = zeroNodalPattern.find(Format::NameKey(pattern));
        return found != zeroNodalPattern.end() && found->second;
    }

    // A pattern the file defines nowhere, which a save defines nowhere either: no load case of the
    // model gives it loads, and it is no name a save gives a pattern of its own (the area-load
    // patterns, a time history's ground motions). The engine stops at such a pattern of a static
    // line, and runs a time history without such a ground motion (after a warning); the case
    // keeps the name and writes it so.
    bool UndefinedInFile(const std::string& pattern) const
    {
        const LoadCase* loadCase = loadCases->LookUp(pattern);
        if (loadCase != nullptr && (loadCase->HasNodes() || loadCase->HasAreas())) return false;
        const std::string key = Format::NameKey(pattern);
        if (key.empty() || definedPatterns.count(key) != 0 || ReadKORVAL::IsAreaSharePattern(key)) return false;
        for (const std::string_view suffix : {"_XGNDMOT", "_YGNDMOT", "_ZGNDMOT"})
            if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
                return false;
        return true;
    }

    // The load case whose areas' share a pattern is ("GUI_AREA_LOAD_" and the case, as the engine
    // compares names) where a gravity case applies that share in the nodal mode; null otherwise.
    const LoadCase* AreasOfShare(const std::string& pattern) const
    {
        static constexpr std::string_view prefix = AreaLoadDistribution::kDerivedCasePrefix;
        if (!sharesByNodes || !ReadKORVAL::IsAreaSharePattern(pattern)) return nullptr;
        const LoadCase* loadCase = loadCases->LookUp(pattern.substr(prefix.size()));
        return loadCase != nullptr && loadCase->HasAreas() ? loadCase : nullptr;
    }
};

ReadKORVAL::PatternIndex ReadKORVAL::IndexPatterns() const
{
    using Format::SameName;
    PatternIndex index;
    index.loadCases = loadCaseFactory;
    index.sharesByNodes = loadCaseFactory->areaLoadMode == AreaLoadDistribution::kByNodalLoad;
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        if (TokenCount(line) < 3) continue;
        const std::string key = Format::NameKey(Token(line, 2));
        if (!SameName(Token(line, 1), "NodalLoad") ||
            (TokenCount(line) >= 4 && nodeDB->FindNode(Token(line, 3)) != nullptr))
            index.definedPatterns.insert(key);
        if (SameName(Token(line, 1), "GroundAccel")) {
            index.groundLines.push_back(line);
            if (TokenCount(line) >= 4) index.groundMotion[key] = line;
            continue;
        }
        index.otherPatterns.insert(key);
        if (!SameName(Token(line, 1), "NodalLoad") || TokenCount(line) < 4) continue;
        bool zero = true;
        for (unsigned k = 4; k < TokenCount(line) && k < 10; ++k) zero = zero && EngineReal(Token(line, k)) == 0.0;
        const auto [at, fresh] = index.zeroNodalPattern.emplace(key, zero);
        if (!fresh) at->second = at->second && zero;
    }
    for (const unsigned line : LinesOf("GUI_ELEMENTLOAD"))
        if (TokenCount(line) > 2) index.elementLoadCases.insert(Format::NameKey(Token(line, 2)));
    return index;
}

// ---------------------------------------------------------------------------------------------
// The case of one engine line

std::vector<std::string_view> ReadKORVAL::PatternsOfAnalysisLines() const
{
    std::vector<std::string_view> patterns;
    for (const unsigned line : LinesOf("ANALYSIS")) {
        const std::span<const std::string_view> tokens = tokenLines[line];
        const Format::EngineLine read(tokens);
        for (std::size_t k = 2; k < tokens.size(); ++k)
            if (read.NamesPattern(k)) patterns.push_back(tokens[k]);
    }
    return patterns;
}

std::string ReadKORVAL::ModelPatternName(const std::string& pattern) const
{
    // The engine finds a pattern whatever the case of its letters; the model's load case of that
    // name is the one the line applies, under the model's spelling.
    const LoadCase* loadCase = loadCaseFactory->LookUp(pattern);
    return loadCase != nullptr ? loadCase->name : pattern;
}

void ReadKORVAL::TakeLineForm(AnalysisCommand& made, unsigned line) const
{
    // The line ran: the case writes its pairs in the line's order, a factor the engine reads no
    // number in as the line gives it (the engine's warning names them so).
    const std::span<const std::string_view> tokens = tokenLines[line];
    const std::size_t end = PairsEnd(tokens);
    if (end == 0) return;
    std::vector<std::string> order;
    const std::string_view share = AreaLoadDistribution::kDerivedCasePrefix;
    for (std::size_t k = 2; k < end; k += 2) {
        std::string pattern = ModelPatternName(std::string(tokens[k]));
        if (IsAreaSharePattern(pattern)) pattern = ModelPatternName(pattern.substr(share.size()));
        if (made.patternFactors.count(pattern) == 0) continue;
        made.patternFactors.KeepToken(pattern, tokens[k + 1]);
        if (made.patternFactors.Text(pattern) == tokens[k + 1]) KeepAsWritten(tokens[k + 1]);
        order.push_back(std::move(pattern));
    }
    made.patternFactors.Order(order);
}

bool ReadKORVAL::ReadLinePairs(unsigned line, unsigned end, AnalysisCommand& made, bool gravityLine,
                               const PatternIndex& patterns, std::string& reason) const
{
    if (end < 4 || end % 2 != 0 || end > TokenCount(line)) {
        reason = "its patterns and factors do not pair up";
        return false;
    }
    LoadCaseFactory* const loadCases = patterns.loadCases;
    bool nodal = false;
    std::set<std::string> zeroLoads;
    // The share of a load case's areas, which a gravity case of the nodal mode applies as the
    // pattern "GUI_AREA_LOAD_<case>" with the case's factor, beside the case's own pair where the
    // case has nodal loads: read as the case, its factor compared below.
    std::vector<std::pair<const LoadCase*, double>> shares;
    for (unsigned k = 2; k < end; k += 2) {
        const std::string pattern = ModelPatternName(Token(line, k));
        if (const LoadCase* areas = gravityLine ? patterns.AreasOfShare(pattern) : nullptr) {
            shares.emplace_back(areas, AbsReader::ToDouble(Token(line, k + 1)));
            continue;
        }
        const LoadCase* loadCase = loadCases->LookUp(pattern);
        if (loadCase != nullptr && loadCase->HasNodes()) {
            nodal = true;
        } else if (patterns.UndefinedInFile(pattern)) {
            made.undefinedPatterns.insert(pattern);
            nodal = true;
        } else if (patterns.WithoutLoads(pattern, loadCase)) {
            zeroLoads.insert(pattern);
        } else {
            reason = "its pattern " + pattern + " holds no nodal load of the model";
            return false;
        }
        const TokenText factor = Token(line, k + 1);
        // Named twice as the engine compares names ("Lp" and "LP" are one pattern to it).
        if (made.patternFactors.HeldName(pattern) != nullptr ||
            !made.patternFactors.Read(pattern, AbsReader::ToDouble(factor), factor)) {
            // Named as the line spells it, which the line kept as text spells so at every open.
            reason = "its pattern " + Token(line, k) + " is named twice";
            return false;
        }
        if (made.patternFactors.Text(pattern) == factor) KeepAsWritten(factor);
    }
    for (const auto& [areas, factor] : shares) {
        const std::string share = AreaLoadDistribution::kDerivedCasePrefix + areas->name;
        const auto given = made.patternFactors.find(areas->name);
        if (given == made.patternFactors.end() && areas->HasNodes()) {
            reason = "its pattern " + share + " comes without " + areas->name +
                     ", whose nodal loads a case applies with its areas' share";
            return false;
        }
        if (given == made.patternFactors.end()) {
            made.patternFactors.Read(areas->name, factor);
            nodal = true;
        } else if (!SameFactor(made.patternFactors.Text(areas->name), ModelText::Number(factor))) {
            reason = "its patterns " + areas->name + " and " + share +
                     " take two factors, where a case applies a load case and its areas' share with one";
            return false;
        }
    }
    if (gravityLine && patterns.sharesByNodes)
        for (const auto& entry : made.patternFactors) {
            const LoadCase* loadCase = loadCases->LookUp(entry.first);
            const bool shared =
                std::any_of(shares.begin(), shares.end(), [&](const auto& s) { return s.first == loadCase; });
            if (loadCase != nullptr && loadCase->HasAreas() && !shared) {
                reason = "its pattern " + entry.first + " comes without GUI_AREA_LOAD_" + entry.first +
                         ", the share of its areas a case applies with it";
                return false;
            }
        }
    // A control line none of whose patterns carries nodal loads (each defined by zero nodal loads
    // alone) writes those pairs, each with a zero load at the first node; a gravity case writes
    // its zero load of its own.
    if (!nodal && !gravityLine) made.zeroLoadPatterns = std::move(zeroLoads);
    return true;
}

std::unique_ptr<AnalysisCommand> ReadKORVAL::CaseOfLine(unsigned line, unsigned ordinal, const PatternIndex& patterns,
                                                        LineCase& got) const
{
    using Format::SameName;
    const unsigned n = TokenCount(line);
    got = {};
    if (n < 2) {
        got.reason = "it names no method";
        return nullptr;
    }
    const std::string& method = Token(line, 1);
    const std::string number = std::to_string(ordinal);
    const auto tokenCount = [&] {
        got.reason = "its " + std::to_string(n) + " tokens are no line of a case of the program";
        return nullptr;
    };
    const auto otherNumber = [&](const std::string& token) {
        got.reason = "its whole number " + token + " is read otherwise by the engine";
        return nullptr;
    };

    if (SameName(method, "Gravity")) {
        auto made = std::make_unique<OneStepNLSAnalysisCommand>();
        made->name = "Gravity" + number;
        if (!ReadLinePairs(line, n, *made, true, patterns, got.reason)) return nullptr;
        return made;
    }
    if (SameName(method, "LoadControl")) {
        auto made = std::make_unique<LoadControlNLSAnalysisCommand>();
        made->name = "LoadControl" + number;
        if (n < 5) return tokenCount();
        if (!ReadLinePairs(line, n - 1, *made, false, patterns, got.reason)) return nullptr;
        if (!EngineSteps(Token(line, n - 1), made->loadSteps, StaticStepsAccepted))
            return otherNumber(Token(line, n - 1));
        return made;
    }
    if (SameName(method, "AbsDispControl") || SameName(method, "Pushover")) {
        auto made = std::make_unique<DispControlNLSAnalysisCommand>();
        made->pushover = SameName(method, "Pushover");
        made->name = (made->pushover ? "Pushover" : "AbsDispControl") + number;
        if (n < 8) return tokenCount();
        if (!ReadLinePairs(line, n - 4, *made, false, patterns, got.reason)) return nullptr;
        made->totalDisplacement = EngineNumber(Token(line, n - 4));
        if (!EngineSteps(Token(line, n - 3), made->steps, StaticStepsAccepted)) return otherNumber(Token(line, n - 3));
        made->monitoredNode = Token(line, n - 2);
        made->controlledDof = Token(line, n - 1);
        return made;
    }
    if (SameName(method, "ModeShape")) {
        // The queue keeps the file's order (the engine finds the modes where the line stands).
        if (n != 7) return tokenCount();
        auto made = std::make_unique<ModalAnalysisCommand>();
        made->name = "ModeShape" + number;
        // Whole numbers as the engine reads them ("2.5" modes are 2).
        made->numberOfModes = ToInt(Token(line, 2));
        made->firstModeId = ToInt(Token(line, 3));
        made->secondModeId = ToInt(Token(line, 4));
        made->firstModeDamping = EngineNumber(Token(line, 5));
        made->secondModeDamping = EngineNumber(Token(line, 6));
        return made;
    }
    if (SameName(method, "Dynamic") && SameName(Token(line, 2), "Newmark")) {
        if (n < 13 || n > 14) return tokenCount();
        auto made = std::make_unique<NLDynamicAnalysisCommand>();
        made->name = "Dynamic" + number;
        for (unsigned d = 0; d < 3; ++d) {
            NLDynamicAnalysisCommand::GroundMotion& motion = made->directions[d];
            const std::string& pattern = Token(line, 3 + 2 * d);
            // "None" is no motion only where no pattern bears the name: the engine looks for the
            // pattern first.
            if (SameName(pattern, "None") && patterns.definedPatterns.count(Format::NameKey(pattern)) == 0) {
                motion.recordFileText = "none";
                continue;
            }
            const std::string key = Format::NameKey(pattern);
            const auto found = patterns.groundMotion.find(key);
            if (found == patterns.groundMotion.end() && patterns.UndefinedInFile(pattern)) {
                // Kept by its name, as the record file text the dialog shows; no record is read
                // for it.
                motion.recordFileText = pattern;
                motion.directionFactor = EngineNumber(Token(line, 4 + 2 * d));
                motion.timeFactor = 1.0F;
                motion.magnitudeFactor = 1.0F;
                made->undefinedMotions[d] = pattern;
                continue;
            }
            if (found == patterns.groundMotion.end() || patterns.otherPatterns.count(key) != 0) {
                got.reason = "its ground motion " + pattern + " is no ground-motion pattern of the file";
                return nullptr;
            }
            const unsigned ground = found->second;
            motion.directionFactor = EngineNumber(Token(line, 4 + 2 * d));
            motion.recordFileText = Token(ground, 3);
            // The engine's factors: the time factor's magnitude and the acceleration factor, each
            // 1 when missing or zero.
            const double time = TokenCount(ground) > 4 ? AbsReader::ToDouble(Token(ground, 4)) : 1.0;
            const double accel = TokenCount(ground) > 5 ? AbsReader::ToDouble(Token(ground, 5)) : 1.0;
            motion.timeFactor = CaseReal::Read(std::fabs(time) > 1e-10 ? std::fabs(time) : 1.0);
            motion.magnitudeFactor = CaseReal::Read(std::fabs(accel) > 1e-10 ? accel : 1.0);
            got.grounds.push_back(ground);
        }
        made->stepLength = EngineNumber(Token(line, 9));
        made->alpha = EngineNumber(Token(line, 11));
        made->beta = EngineNumber(Token(line, 12));
        if (!EngineSteps(Token(line, 10), made->steps, DynamicStepsAccepted)) return otherNumber(Token(line, 10));
        if (n > 13) made->beta0 = EngineNumber(Token(line, 13));
        return made;
    }
    got.noCaseKind = true;
    got.reason = "the program has no case for the method " + method +
                 (SameName(method, "Dynamic") ? " " + Token(line, 2) : std::string());
    return nullptr;
}

std::vector<std::vector<std::string>> ReadKORVAL::AnalysisLinesWritten(AnalysisCommand& made,
                                                                       std::vector<std::string>* zeroLoads) const
{
    made.firstNodeName = nodeDB->GetFirstNodeName();
    made.modelFilePath = filePath;
    std::ostringstream gui, engine;
    gui.imbue(std::locale::classic());
    engine.imbue(std::locale::classic());
    made.WriteGuiCommand(gui);  // a time history prepares its record texts here
    made.WriteEngineCommand(engine);
    std::vector<std::vector<std::string>> lines;
    std::istringstream text(engine.str());
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> tokens = SplitTokens(line);
        if (!tokens.empty() && Format::SameName(tokens[0], "Analysis"))
            lines.push_back(std::move(tokens));
        else if (zeroLoads != nullptr && tokens.size() > 2 && Format::SameName(tokens[0], "LoadPattern") &&
                 Format::SameName(tokens[1], "NodalLoad"))
            zeroLoads->push_back(std::move(tokens[2]));
    }
    return lines;
}

bool ReadKORVAL::MarkNamesTheFileLacks(AnalysisCommand& made, const PatternIndex& patterns)
{
    bool marked = false;
    bool nodal = false;
    std::set<std::string> zeroLoads;
    for (const auto& entry : made.patternFactors) {
        const LoadCase* loadCase = patterns.loadCases->LookUp(entry.first);
        if (loadCase != nullptr && loadCase->HasNodes()) {
            nodal = true;
        } else if (patterns.UndefinedInFile(entry.first)) {
            made.undefinedPatterns.insert(entry.first);
            marked = nodal = true;
        } else if (patterns.WithoutLoads(entry.first, loadCase)) {
            zeroLoads.insert(entry.first);
        } else if (made.IsOfType("OneStepNLSAnalysis") && patterns.DefinedByAnotherLine(entry.first, loadCase)) {
            // A gravity case writes such a pattern by its name alone, as the file ran it: the zero
            // load it writes for a pattern of no loads would define the pattern a second time.
            made.undefinedPatterns.insert(entry.first);
            marked = true;
        }
    }
    if (!nodal && !zeroLoads.empty() &&
        (made.IsOfType("LoadControlNLSAnalysis") || made.IsOfType("DispControlNLSAnalysis"))) {
        made.zeroLoadPatterns = std::move(zeroLoads);
        marked = true;
    }
    if (made.IsOfType("NLDynamicAnalysis")) {
        auto& dynamic = static_cast<NLDynamicAnalysisCommand&>(made);
        for (std::size_t d = 0; d < dynamic.directions.size(); ++d) {
            const std::string& text = dynamic.directions[d].recordFileText;
            if (!dynamic.directions[d].HasRecord() || patterns.groundMotion.count(Format::NameKey(text)) != 0 ||
                !patterns.UndefinedInFile(text))
                continue;
            // A direction whose own ground motion the file defines holds a record file, which a
            // save writes as that motion: it names no pattern.
            if (patterns.groundMotion.count(Format::NameKey(dynamic.name + kMotionSuffixes[d])) != 0) continue;
            dynamic.undefinedMotions[d] = text;
            marked = true;
        }
    }
    return marked;
}

unsigned ReadKORVAL::TakeFileMotions(NLDynamicAnalysisCommand& made, const PatternIndex& patterns,
                                     std::vector<unsigned>& grounds) const
{
    unsigned differing = NoLine;
    for (std::size_t d = 0; d < made.directions.size(); ++d) {
        NLDynamicAnalysisCommand::GroundMotion& motion = made.directions[d];
        if (!motion.HasRecord() || made.NamesUndefinedMotion(d)) continue;
        // The ground motion the case's line names, as the file defines it (the engine takes the
        // last line of the name).
        const std::string pattern = made.name + kMotionSuffixes[d];
        const auto found = patterns.groundMotion.find(Format::NameKey(pattern));
        if (found == patterns.groundMotion.end()) {
            // The engine ran the line without it (after a warning), and so does a save.
            motion.recordFileText = pattern;
            made.undefinedMotions[d] = pattern;
            continue;
        }
        const unsigned ground = found->second;
        grounds.push_back(ground);
        const double time = TokenCount(ground) > 4 ? AbsReader::ToDouble(Token(ground, 4)) : 1.0;
        const double accel = TokenCount(ground) > 5 ? AbsReader::ToDouble(Token(ground, 5)) : 1.0;
        const CaseReal timeFactor = CaseReal::Read(std::fabs(time) > 1e-10 ? std::fabs(time) : 1.0);
        const CaseReal magnitudeFactor = CaseReal::Read(std::fabs(accel) > 1e-10 ? accel : 1.0);
        if (motion.recordFileText == Token(ground, 3) && SameFactor(motion.timeFactor.Text(), timeFactor.Text()) &&
            SameFactor(motion.magnitudeFactor.Text(), magnitudeFactor.Text()))
            continue;
        motion.recordFileText = Token(ground, 3);
        motion.timeFactor = timeFactor;
        motion.magnitudeFactor = magnitudeFactor;
        if (differing == NoLine) differing = ground;
    }
    return differing;
}

void ReadKORVAL::ClearMarks(AnalysisCommand& made)
{
    made.undefinedPatterns.clear();
    made.zeroLoadPatterns.clear();
    if (made.IsOfType("NLDynamicAnalysis")) static_cast<NLDynamicAnalysisCommand&>(made).undefinedMotions = {};
}

// ---------------------------------------------------------------------------------------------
// The queue: the file's engine lines in their order, each the case of the record that describes it

struct ReadKORVAL::QueuedCase {
    std::unique_ptr<AnalysisCommand> made;
    unsigned recordLine = NoLine;
    unsigned engineLine = NoLine;
    // Whether the record's case writes an engine line (as it stands or with the names the file
    // lacks marked); false for a case of an engine line.
    bool writesLine = false;
    // The ground-motion lines of the file the case takes (a time history's).
    std::vector<unsigned> grounds;
    // Where the case stands in the queue: at its engine line, else at its record.
    unsigned Anchor() const { return engineLine != NoLine ? engineLine : recordLine; }
};

struct ReadKORVAL::CaseQueue {
    std::vector<QueuedCase> cases;
    // The analysis lines kept as text, each where it stands among the cases.
    std::vector<unsigned> textLines;
    std::unordered_set<std::string> textTokens;  // their tokens in capitals
    // The ground-motion lines the cases of engine lines took.
    std::unordered_set<unsigned> usedGround;
};

ReadKORVAL::CaseQueue ReadKORVAL::PairCasesWithLines(const PatternIndex& patterns)
{
    const auto fileLine = [this](unsigned line) { return std::to_string(FileLineNumber(line)); };

    // The records as the matching sees them: the keys of the engine line each writes, as it
    // stands and with the names the file lacks marked (a case a save made of such a line, read
    // again), so that a line pairs with either.
    std::vector<LineMatching::Record> records(recordCases_.size());
    // Per record and key: the marks the key was written with (none for the form as it stands):
    // the names the file lacks, less the patterns left unmarked.
    struct Marks {
        bool marked = false;
        std::set<std::string> unmarked;
    };
    std::vector<std::vector<Marks>> keyMarks(recordCases_.size());
    const auto mark = [&](AnalysisCommand& made, const Marks& marks) {
        if (!marks.marked) return;
        MarkNamesTheFileLacks(made, patterns);
        for (const std::string& pattern : marks.unmarked) made.undefinedPatterns.erase(pattern);
    };
    std::vector<bool> writesLine(recordCases_.size(), false);
    std::unordered_set<std::string> names;
    // The names the file's analysis lines give (in capitals), from their third token on.
    std::unordered_set<std::string> namedByLines;
    for (const unsigned line : LinesOf("ANALYSIS"))
        for (unsigned k = 2; k < TokenCount(line); ++k) namedByLines.insert(Format::NameKey(Token(line, k)));
    for (std::size_t r = 0; r < recordCases_.size(); ++r) {
        records[r].line = recordCases_[r].line;
        AnalysisCommand* made = recordCases_[r].made.get();
        if (made == nullptr) continue;
        names.insert(made->name);
        std::vector<std::string> zeroLoads;
        const std::vector<std::vector<std::string>> plain = AnalysisLinesWritten(*made, &zeroLoads);
        // The marked form first: unmarked, a gravity case of such patterns alone writes a line of
        // the same words, with a zero load that defines the pattern.
        if (MarkNamesTheFileLacks(*made, patterns)) {
            const std::vector<std::vector<std::string>> marked = AnalysisLinesWritten(*made);
            if (!marked.empty()) {
                records[r].keys.push_back(CaseLineKey(marked.front()));
                keyMarks[r].push_back({true, {}});
            }
            // A pattern of element loads alone is written by a save only while it is marked: the
            // line a save wrote of a case whose other pattern the file lacks names it without
            // them.
            Marks partly{true, {}};
            for (const std::string& pattern : made->undefinedPatterns)
                if (patterns.elementLoadCases.count(Format::NameKey(pattern)) != 0) partly.unmarked.insert(pattern);
            // A save writes every pattern it marks on the case's line, so a pattern no analysis
            // line names was not marked by the save that wrote the file (a pattern of element
            // loads that were all zero, which the record alone names, say).
            Marks unnamed{true, {}};
            for (const std::string& pattern : made->undefinedPatterns)
                if (namedByLines.count(Format::NameKey(pattern)) == 0) unnamed.unmarked.insert(pattern);
            if (unnamed.unmarked == partly.unmarked || unnamed.unmarked.size() == made->undefinedPatterns.size())
                unnamed.unmarked.clear();
            // The key of the line the case writes with the given marks.
            const auto keyWith = [&](Marks marks) {
                ClearMarks(*made);
                mark(*made, marks);
                const std::vector<std::vector<std::string>> written = AnalysisLinesWritten(*made);
                if (written.empty()) return;
                records[r].keys.push_back(CaseLineKey(written.front()));
                keyMarks[r].push_back(std::move(marks));
            };
            if (!partly.unmarked.empty() && partly.unmarked.size() < made->undefinedPatterns.size())
                keyWith(std::move(partly));
            if (!unnamed.unmarked.empty()) keyWith(std::move(unnamed));
            ClearMarks(*made);
        }
        // The zero load a case writes beside its line defines its pattern (a gravity step of no
        // loads): the file ran the case's line so only where it defines the pattern by zero nodal
        // loads too, not by another line the model holds no load of.
        const bool definesAsTheFile = std::all_of(zeroLoads.begin(), zeroLoads.end(), [&](const std::string& pattern) {
            return patterns.DefinedByZeroLoads(pattern);
        });
        if (!plain.empty() && definesAsTheFile) {
            records[r].keys.push_back(CaseLineKey(plain.front()));
            keyMarks[r].push_back({});
        }
        // A case of the dialogs writes no line of patterns without loads: only a record that
        // writes one as the program wrote it can have run.
        writesLine[r] = !plain.empty();
        if (records[r].keys.empty() && plain.empty()) continue;
        records[r].kind = made->typeWord;
        records[r].byPlace = made->enabled;
    }
    const std::vector<unsigned>& analysisLines = LinesOf("ANALYSIS");
    std::vector<LineMatching::Line> lines(analysisLines.size());
    for (std::size_t l = 0; l < analysisLines.size(); ++l) {
        const unsigned line = analysisLines[l];
        lines[l].line = line;
        lines[l].key = CaseLineKey(tokenLines[line]);
        lines[l].kind = TokenCount(line) > 1 ? CaseTypeWord(KindOf(Token(line, 1))) : std::string();
    }
    const LineMatching::Result paired = LineMatching::Match(records, lines);

    CaseQueue queue;
    std::vector<std::pair<unsigned, std::string>> lineNotes;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const unsigned line = lines[l].line;
        currentLine = line;
        const std::size_t r = paired.recordOfLine[l];
        if (paired.pairing[l] == LineMatching::Pairing::Content) {
            // The line the record's case writes: the record stands for it.
            QueuedCase queued;
            queued.made.reset(recordCases_[r].made.release());
            mark(*queued.made, keyMarks[r][paired.keyOfRecord[r]]);
            TakeLineForm(*queued.made, line);
            queued.recordLine = recordCases_[r].line;
            queued.engineLine = line;
            queued.writesLine = true;
            // A time history's line names its ground motions: the case takes them as the file
            // defines them.
            if (queued.made->IsOfType("NLDynamicAnalysis")) {
                std::vector<unsigned> grounds;
                const unsigned differing =
                    TakeFileMotions(static_cast<NLDynamicAnalysisCommand&>(*queued.made), patterns, grounds);
                queued.grounds = grounds;
                if (differing != NoLine)
                    lineNotes.emplace_back(differing,
                                           RecordLineComparison::Note(
                                               {"Analysis case " + queued.made->name, FileLineNumber(queued.recordLine),
                                                FileLineNumber(differing), LineText(differing), "case"}));
            }
            queue.cases.push_back(std::move(queued));
            continue;
        }
        LineCase got;
        std::unique_ptr<AnalysisCommand> made = CaseOfLine(line, static_cast<unsigned>(l + 1), patterns, got);
        if (paired.pairing[l] == LineMatching::Pairing::Place) {
            // Edited beside its record: the engine ran the line, and the case takes its values.
            // Beside a record of its kind the line is that case's, edited: kept as text, it would
            // run beside the case's own line on a save, so a line no case holds refuses the open;
            // a line of a method the program has no case of stays text in its place.
            RecordCase& record = recordCases_[r];
            const RecordLineComparison::Subject subject{"Analysis case " + record.made->name,
                                                        FileLineNumber(record.line), FileLineNumber(line),
                                                        LineText(line), "case"};
            std::string note;
            const auto verdict = RecordLineComparison::Settle(
                false, subject,
                [&] {
                    if (made) return true;
                    if (got.noCaseKind) return false;
                    throw ReaderError(
                        ModelFileRefusals::Refusal::AnalysisLineNoCaseHolds,
                        {record.made->name, fileLine(record.line), fileLine(line), LineText(line), got.reason});
                },
                note);
            if (verdict == RecordLineComparison::Verdict::Takes) {
                lineNotes.emplace_back(line, std::move(note));
                made->name = record.made->name;
                QueuedCase queued;
                queued.made = std::move(made);
                queued.recordLine = record.line;
                queued.engineLine = line;
                record.made.reset();
                queued.grounds = got.grounds;
                queue.cases.push_back(std::move(queued));
                queue.usedGround.insert(got.grounds.begin(), got.grounds.end());
                continue;
            }
        }
        if (made) {
            // A name no other case has: the kind and position, then "_2", "_3", ...
            const std::string base = made->name;
            for (unsigned k = 2; names.count(made->name) != 0; ++k) made->name = base + "_" + std::to_string(k);
            names.insert(made->name);
            if (!recordCases_.empty())
                lineNotes.emplace_back(line,
                                       ReaderNotes::StandsBesideNoRecord("Analysis", FileLineNumber(line),
                                                                         LineText(line), "the case " + made->name));
            QueuedCase queued;
            queued.made = std::move(made);
            queued.engineLine = line;
            queued.grounds = got.grounds;
            queue.cases.push_back(std::move(queued));
            queue.usedGround.insert(got.grounds.begin(), got.grounds.end());
            continue;
        }
        if (!got.noCaseKind)
            lineNotes.emplace_back(line, "Analysis line " + fileLine(line) + " (" + LineText(line) +
                                             ") is no case of the program: " + got.reason +
                                             "; it is kept as the file holds it, in its place among the cases");
        queue.textLines.push_back(line);
        for (const std::string_view token : tokenLines[line]) queue.textTokens.insert(Format::NameKey(token));
    }
    currentLine = NoLine;
    // The records left over: a record that writes no engine line (a disabled case), or whose
    // engine line the file lacks, in its own place.
    for (std::size_t r = 0; r < recordCases_.size(); ++r) {
        if (!recordCases_[r].made) continue;
        QueuedCase queued;
        queued.made.reset(recordCases_[r].made.release());
        queued.recordLine = recordCases_[r].line;
        queued.writesLine = writesLine[r];
        queue.cases.push_back(std::move(queued));
    }
    std::stable_sort(queue.cases.begin(), queue.cases.end(),
                     [](const QueuedCase& a, const QueuedCase& b) { return a.Anchor() < b.Anchor(); });
    std::sort(lineNotes.begin(), lineNotes.end());
    for (auto& [line, note] : lineNotes) AddNote(std::move(note));
    recordCases_.clear();
    return queue;
}

void ReadKORVAL::NameCasesTheEngineRefuses(CaseQueue& queue, const PatternIndex& patterns)
{
    const auto fileLine = [this](unsigned line) { return std::to_string(FileLineNumber(line)); };
    for (QueuedCase& queued : queue.cases) {
        AnalysisCommand& made = *queued.made;
        if (!made.enabled) continue;
        const std::string what = "Analysis case " + made.name;
        if (queued.engineLine == NoLine) {
            // A record whose engine line the file lacks did not run: it opens as it ran, disabled;
            // enabled by the user, it writes what the program writes of it. A case that writes no
            // line (a load-control case of no nodal loads) is as the file ran it.
            if (!queued.writesLine) continue;
            std::string refusal;
            for (const auto& tokens : AnalysisLinesWritten(made))
                if (refusal.empty()) refusal = EngineRefusal(tokens, *nodeDB).why;
            made.enabled = false;
            AddNote(ReaderNotes::NotRun(
                what, FileLineNumber(queued.recordLine),
                "it opens disabled, as the file ran without it" +
                    (refusal.empty() ? std::string() : "; enabled, the engine refuses it: " + refusal)));
            continue;
        }
        const std::span<const std::string_view> tokens = tokenLines[queued.engineLine];
        const Refusal refused = EngineRefusal(tokens, *nodeDB);
        std::string refusal = refused.why;
        if (!refusal.empty()) {
            // The engine names the token as the line gives it: the case writes it so, and its
            // warning of a token that is no number comes again on a save (the open names none).
            const TokenText token(tokens[refused.token]);
            KeepRefusedToken(made, refused.token, tokens.size(), token);
            KeepAsWritten(token);
            if (queued.recordLine != NoLine)
                for (const std::string_view text : tokenLines[queued.recordLine])
                    if (text == token) KeepAsWritten(text);
        }
        // The engine stops at the first pattern of the line that the file does not define, and the
        // case writes its pairs in the line's order; the note names every such pattern. A ground
        // motion the file lacks the engine passes over with a warning.
        std::set<std::string> undefined;
        for (const std::string& pattern : made.undefinedPatterns)
            if (patterns.UndefinedInFile(pattern)) undefined.insert(pattern);
        if (refusal.empty() && !undefined.empty()) {
            if (undefined.size() == 1) {
                refusal = "its pattern " + *undefined.begin() + " is not defined in the model";
            } else {
                refusal = "its patterns ";
                std::size_t k = 0;
                for (const std::string& pattern : undefined) {
                    if (k != 0) refusal += k + 1 == undefined.size() ? " and " : ", ";
                    refusal += pattern;
                    ++k;
                }
                refusal += " are not defined in the model";
            }
        }
        if (refusal.empty() && made.IsOfType("NLDynamicAnalysis")) {
            const auto& dynamic = static_cast<const NLDynamicAnalysisCommand&>(made);
            for (std::size_t d = 0; d < dynamic.directions.size(); ++d)
                if (dynamic.NamesUndefinedMotion(d))
                    AddNote(what + " of line " +
                            fileLine(queued.recordLine != NoLine ? queued.recordLine : queued.engineLine) +
                            ": its ground motion " + dynamic.undefinedMotions[d] +
                            " is not defined in the model; the engine warns and runs the case without it, and a "
                            "save writes it as it stands until it is mended");
        }
        if (refusal.empty()) continue;
        AddNote(what + " of line " + fileLine(queued.recordLine != NoLine ? queued.recordLine : queued.engineLine) +
                ": " + refusal +
                ", and the engine refuses such a case; a save writes it as it stands until it is mended");
    }
}

void ReadKORVAL::FileCases(CaseQueue& queue, const PatternIndex& patterns,
                           const std::unordered_set<unsigned>& zeroLoadsOfCases)
{
    // The element loads of an engine file run with its first gravity case, as a save writes them.
    if (!engineElementLoadCases_.empty()) {
        const auto gravity = std::find_if(queue.cases.begin(), queue.cases.end(), [](const QueuedCase& q) {
            return q.made->enabled && q.made->IsOfType("OneStepNLSAnalysis");
        });
        // Without one, the model applies them with their factors as the engine did, whatever
        // analyses follow.
        for (const auto& [tag, factor] : engineElementLoadCases_) {
            if (gravity != queue.cases.end())
                gravity->made->patternFactors.Read(tag, factor);
            else
                analysisFactory->KeepElementLoadFactor(tag, factor);
        }
    }

    // The load cases only enabled cases without an engine line apply (they write none): their
    // areas' shares are none of the file's to compare.
    casesWithoutEngineLine_.clear();
    std::set<std::string> ranOnFile;
    for (const QueuedCase& queued : queue.cases)
        if (queued.made->enabled && queued.engineLine != NoLine)
            for (const auto& entry : queued.made->patternFactors) ranOnFile.insert(entry.first);
    for (const QueuedCase& queued : queue.cases)
        if (queued.made->enabled && queued.engineLine == NoLine)
            for (const auto& entry : queued.made->patternFactors)
                if (ranOnFile.count(entry.first) == 0) casesWithoutEngineLine_.push_back(entry.first);

    // The queue, then the lines kept as text, each after the cases before it.
    std::vector<unsigned> anchors;
    anchors.reserve(queue.cases.size());
    casesOwnPatternLines_.clear();
    for (QueuedCase& queued : queue.cases) {
        const std::string name = queued.made->name;
        const bool enabled = queued.made->enabled;
        if (!analysisFactory->Add(std::move(queued.made), AnalysisFactory::Place::InFileOrder)) {
            AddError(Operation, queued.recordLine, "analysis case \"" + name + "\" refused");
            continue;
        }
        // (The places of the cases the queue holds: a kept line goes before the case it preceded.)
        anchors.push_back(queued.Anchor());
        const auto last = std::max_element(queued.grounds.begin(), queued.grounds.end());
        casesOwnPatternLines_.push_back(enabled && last != queued.grounds.end() ? *last : NoLine);
    }
    for (const unsigned line : queue.textLines) {
        const auto before =
            static_cast<std::size_t>(std::lower_bound(anchors.begin(), anchors.end(), line) - anchors.begin());
        std::string text = LineText(line);
        ListKept(line, text);
        KeptLineStore::Instance()->KeepAnalysisBefore(std::move(text), before);
    }

    // The ground-motion patterns no case writes again stay as text: those no case takes, and of
    // the names an enabled time-history case writes, every line but the last, which the engine
    // replaces by the last as the case's own line replaces it on a save. A disabled case writes
    // no ground motion, so the engine's reading of its lines stays with them. A pattern a kept
    // line names stays.
    // (A direction whose record file names a pattern the file lacks writes no line of its own.)
    std::unordered_map<std::string, unsigned> own;
    for (const AnalysisCommand* made : analysisFactory->Cases())
        if (made->enabled && made->IsOfType("NLDynamicAnalysis"))
            for (std::size_t d = 0; d < kMotionSuffixes.size(); ++d)
                if (static_cast<const NLDynamicAnalysisCommand*>(made)->WritesOwnMotion(d))
                    own.emplace(Format::NameKey(made->name + kMotionSuffixes[d]), NoLine);
    for (const unsigned line : patterns.groundLines)
        if (const auto found = own.find(Format::NameKey(Token(line, 2))); found != own.end()) found->second = line;
    std::set<unsigned> kept;
    for (const unsigned line : patterns.groundLines) {
        const std::string name = Format::NameKey(Token(line, 2));
        const auto found = own.find(name);
        // A case's own line is written again by the case, before any later kept line needs it.
        if (found != own.end() && found->second == line) continue;
        if (queue.usedGround.count(line) == 0 || queue.textTokens.count(name) != 0) kept.insert(line);
    }
    // A kept pattern line goes after the cases whose own ground-motion lines the file gave before it.
    casesOwnPatternLines_.resize(analysisFactory->Cases().size(), NoLine);
    for (std::size_t k = 0; k < casesOwnPatternLines_.size(); ++k) {
        const AnalysisCommand* made = analysisFactory->Cases()[k];
        if (!made->enabled || !made->IsOfType("NLDynamicAnalysis")) continue;
        for (const char* suffix : kMotionSuffixes)
            if (const auto found = own.find(Format::NameKey(made->name + suffix));
                found != own.end() && found->second != NoLine &&
                (casesOwnPatternLines_[k] == NoLine || found->second > casesOwnPatternLines_[k]))
                casesOwnPatternLines_[k] = found->second;
    }
    KeepLoadPatterns(kept, zeroLoadsOfCases);
    casesOwnPatternLines_.clear();
}

void ReadKORVAL::SpellPatternsAsASaveDefinesThem(CaseQueue& queue) const
{
    // A save names a pattern by its load case, and makes the load case a pattern lacks under the
    // spelling of the first enabled case that writes it; every case names the pattern so when the
    // save is opened. The engine finds a pattern whatever the case of its letters: the cases take
    // that spelling now, so that a second save writes what the first did.
    std::unordered_map<std::string, std::string> spelling;
    for (const QueuedCase& queued : queue.cases)
        if (queued.made->enabled)
            for (const auto& entry : queued.made->patternFactors)
                spelling.emplace(Format::NameKey(entry.first), entry.first);
    const auto spelt = [&](const std::string& pattern) -> const std::string* {
        if (const LoadCase* loadCase = loadCaseFactory->LookUp(pattern)) return &loadCase->name;
        const auto found = spelling.find(Format::NameKey(pattern));
        return found != spelling.end() ? &found->second : nullptr;
    };
    const auto respell = [](std::set<std::string>& names, const std::string& from, const std::string& to) {
        if (names.erase(from) != 0) names.insert(to);
    };
    for (QueuedCase& queued : queue.cases) {
        AnalysisCommand& made = *queued.made;
        std::vector<std::pair<std::string, std::string>> renamed;
        for (const auto& entry : made.patternFactors)
            if (const std::string* to = spelt(entry.first); to != nullptr && *to != entry.first)
                renamed.emplace_back(entry.first, *to);
        for (const auto& [from, to] : renamed) {
            made.patternFactors.Rename(from, to);
            respell(made.undefinedPatterns, from, to);
            respell(made.zeroLoadPatterns, from, to);
        }
    }
}

void ReadKORVAL::FinishAnalyses(const std::unordered_set<unsigned>& zeroLoadsOfCases)
{
    const PatternIndex patterns = IndexPatterns();
    CaseQueue queue = PairCasesWithLines(patterns);
    SpellPatternsAsASaveDefinesThem(queue);
    NameCasesTheEngineRefuses(queue, patterns);
    FileCases(queue, patterns, zeroLoadsOfCases);
    engineElementLoadCases_.clear();
}

void ReadKORVAL::KeepLoadPatterns(const std::set<unsigned>& groundLines,
                                  const std::unordered_set<unsigned>& zeroLoadsOfCases)
{
    using Format::SameName;
    // A zero load taken for a case's own line defines its pattern for the engine; where an analysis
    // line kept as text runs the pattern and no case of the model writes such a load of it, a save
    // would define the pattern nowhere: the line stays.
    std::unordered_set<std::string_view, Format::NameHash, Format::NameEqual> zeroLoadsOfKeptLines;
    std::vector<std::string> casesZeroLoads;
    bool casesRead = false;
    for (const unsigned line : zeroLoadsOfCases) {
        if (!KeptLineStore::Instance()->NamesPattern(Token(line, 2))) continue;
        if (!casesRead) {
            for (AnalysisCommand* made : analysisFactory->Cases())
                if (made->enabled) AnalysisLinesWritten(*made, &casesZeroLoads);
            casesRead = true;
        }
        if (std::none_of(casesZeroLoads.begin(), casesZeroLoads.end(),
                         [&](const std::string& pattern) { return SameName(pattern, Token(line, 2)); }))
            zeroLoadsOfKeptLines.insert(Token(line, 2));
    }
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        const std::string& kind = Token(line, 1);
        // Nodal loads belong to the load cases; a ground motion long enough to name itself is
        // kept only when given. Any other line the engine would still read (and may refuse).
        if (Format::FindType("LoadPattern", kind) == nullptr) {
            KeepRefusedKind(line, KeptLineStore::Place::LoadPatterns);
            continue;
        }
        const bool known = SameName(kind, "NodalLoad") || (SameName(kind, "GroundAccel") && TokenCount(line) > 2);
        const bool zeroLoadKept = zeroLoadsOfCases.count(line) != 0 && zeroLoadsOfKeptLines.count(Token(line, 2)) != 0;
        if (!known || groundLines.count(line) != 0 || zeroLoadKept) Keep(KeptLineStore::Place::LoadPatterns, line);
    }
}
