// Read step of the analysis queue: every "GUI_Analysis" record becomes an analysis case of the
// analysis-case store, in record order (the store itself puts a mode-shape case first). The
// engine's own "Analysis" lines are not read; the GUI records hold every setting of the analysis
// dialog, disabled cases included. In a file without GUI records the engine's "Analysis" lines and
// its ground-motion load patterns are filed in the error log: a save does not keep them.
//
// Every record ends, as the program writes it, in "ON" or "OFF"; any other last token means the
// record has no flag: the case is enabled and the positions counted from the end shift by one.
// The reader never reads past the tokens of a line: a record too short for its kind shows
// "<case class> is lack!", is skipped and is filed in the error log.
#include "files/ReadKORVAL.h"

#include "model/ModelText.h"
#include "model/PlatformUi.h"
#include "model/UnitControlCenter.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <algorithm>
#include <memory>
#include <string>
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
        case CaseKind::Dynamic:
            message = "NLDynamicAnalysisCommand is lack!";
            break;
        case CaseKind::Unknown:
            AddError(Operation, line, "unknown analysis kind \"" + Token(line, 1) + "\"");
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
        if (!analysisFactory->Add(std::move(made))) AddError(Operation, line, "analysis case \"" + name + "\" refused");
    }
    // A file without GUI_Analysis records was made for the engine alone: its own "Analysis" lines
    // and the ground-motion load patterns they use hold cases the program does not read, and a save
    // (which writes those lines from the records) drops them. Each is filed, in file order. A file
    // with GUI_Analysis records has these lines written again from its records.
    if (LinesOf("GUI_ANALYSIS").empty()) {
        std::vector<unsigned> dropped = LinesOf("ANALYSIS");
        for (const unsigned line : LinesOf("LOADPATTERN"))
            if (!ModelText::EqualsIgnoringCase(Token(line, 1), "NodalLoad")) dropped.push_back(line);
        std::sort(dropped.begin(), dropped.end());
        for (const unsigned line : dropped)
            AddError(Operation, line, Token(line, 0) + " " + Token(line, 1) + " is not read!");
    }
    currentLine = NoLine;
    AdvanceProgress();
}
