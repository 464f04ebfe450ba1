/*
 * Turns an analysis line of the input into the commander for its method. Makers pairs method and
 * scheme words with factories, and Methods joins these pairs to the grammar's rows, which supply
 * the order and the token counts. Create takes the first row that matches the line, checks its
 * length and builds the commander. Lines that match nothing, or a method without a factory, are
 * refused with a suggestion from MethodHint, which reads the same joined table.
 */
#include "CommandBroker/AnalysisMethodCmdBroker.h"

#include "Commander/AbsDispControlCommander.h"
#include "Commander/GenAbsDispControlCommander.h"
#include "Commander/GravityCommander.h"
#include "Commander/LoadControlCommander.h"
#include "Commander/ModeShapeCommander.h"
#include "Commander/Newmark02Commander.h"
#include "Commander/NewmarkCommander.h"
#include "Commander/OSCommander.h"
#include "Commander/PseudoDynamicNewmarkCommander.h"
#include "Commander/PseudoDynamicNewmark_DatabasedCommander.h"
#include "Commander/PseudoPseudoDynamicCommander.h"
#include "Commander/PushoverCommander.h"
#include "Recorder/Recorder.h"

#include <algorithm>

// The method and scheme words here must equal the grammar's spelling exactly, because Methods
// joins on them; a pair the grammar lacks is never reached. The order of entries does not decide
// how a line is matched. The last two fields serve only the message for a line that is too short.
const std::vector<AnalysisMethodCmdBroker::MethodBinding>& AnalysisMethodCmdBroker::Makers()
{
    // A method whose commander does not exist yet has no maker; giving it one is all a new method
    // needs here.
    static const std::vector<MethodBinding> makers = {
        {"Gravity", "", Make<AnalysisMethodCommander, GravityCommander>, kAnalysisLine, {}},
        {"LoadControl", "", Make<AnalysisMethodCommander, LoadControlCommander>, kAnalysisLine, {}},
        {"ModeShape", "", Make<AnalysisMethodCommander, ModeShapeCommander>, kModeShapeLine,
         "<modes> <mode1> <mode2> <ratio1> <ratio2>"},
        {"Dynamic", "Newmark", Make<AnalysisMethodCommander, NewmarkCommander>, kNewmarkLine,
         "<X record> <fx> <Y record> <fy> <Z record> <fz> <dt> <steps> <Alpha> <Beta>"},
        {"AbsDispControl", "", Make<AnalysisMethodCommander, AbsDispControlCommander>, kAnalysisLine, {}},
        {"Dynamic", "PseudoDynamic01", Make<AnalysisMethodCommander, PseudoDynamicNewmarkCommander>,
         kPseudoDynamic01Line, "<X record> <fx> <Y record> <fy> <Z record> <fz> <dt> <steps> <Alpha> <Beta>"},
        {"Dynamic", "PseudoPseudoDynamic01", Make<AnalysisMethodCommander, PseudoPseudoDynamicCommander>,
         kPseudoPseudoDynamicLine, "<X record> <fx> <Y record> <fy> <Z record> <fz> <dt> <steps> <Alpha> <Beta>"},
        {"Dynamic", "OS", Make<AnalysisMethodCommander, OSCommander>, kOSLine,
         "<X record> <fx> <Y record> <fy> <Z record> <fz> <dt> <steps> <Alpha> <Beta>"},
        {"Dynamic", "PseudoDynamic02", Make<AnalysisMethodCommander, PseudoDynamicNewmark_DatabasedCommander>,
         kPseudoDynamic02Line,
         "<X record> <fx> <Y record> <fy> <Z record> <fz> <dt> <steps> <Alpha> <Beta> <SQL IP> <experiment id> <lab id> <equation>"},
        {"Pushover", "", Make<AnalysisMethodCommander, PushoverCommander>, kAnalysisLine, {}},
        {"Dynamic", "Newmark02", Make<AnalysisMethodCommander, Newmark02Commander>, kNewmarkLine,
         "<X record> <fx> <Y record> <fy> <Z record> <fz> <dt> <steps> <Alpha> <Beta>"},
        {"GenDispControl", "", Make<AnalysisMethodCommander, GenAbsDispControlCommander>, kAnalysisLine, {}},
    };
    return makers;
}

const std::vector<AnalysisMethodCmdBroker::Method>& AnalysisMethodCmdBroker::Methods()
{
    // Built once, on the first call, and shared by all later ones.
    static const std::vector<Method> methods = [] {
        std::vector<Method> bound;
        for (const Format::MethodRow& row : Format::kMethods) {
            // Starts without a factory; a row that finds no binding keeps the null, which Create
            // and MethodHint both test.
            Method method{row.method, row.scheme, row.tokens, nullptr, kAnalysisLine, {}};
            for (const MethodBinding& binding : Makers())
                if (binding.method == row.method && binding.scheme == row.scheme)
                    method.make = binding.make, method.tooShort = binding.tooShort, method.needs = binding.needs;
            // Rows without a factory are kept too, so that their words are still recognised when a
            // line is refused.
            bound.push_back(method);
        }
        return bound;
    }();
    return methods;
}

std::unique_ptr<AnalysisMethodCommander> AnalysisMethodCmdBroker::Create(TokenArray& Command, int n,
                                                                         Recorder& recorder) const
{
    // A line without token 1, or a "Dynamic" line without its scheme, has nothing to match and is
    // refused as an unsupported method.
    const std::string& method = TokenOrEmpty(Command, n, 1);
    // The first matching row decides, so the grammar's order matters wherever two rows could match
    // the same words.
    for (const Method& row : Methods()) {
        if (!Matches(method, row.method)) continue;
        // Token 2 is compared only for rows that have a scheme; for the others it is an ordinary
        // parameter.
        if (!row.scheme.empty() && !Matches(TokenOrEmpty(Command, n, 2), row.scheme)) continue;
        // The count n includes the keyword and the method word. Checking it before the factory
        // runs keeps a short line from reaching the commander.
        if (n < row.tokens) {
            // Builds the expected form of the line for the message, such as "Analysis ModeShape"
            // followed by its parameter list.
            std::string syntax = "Analysis ";
            syntax.append(row.method);
            if (!row.scheme.empty()) {
                syntax += ' ';
                syntax.append(row.scheme);
            }
            recorder.Fatal(
                Commander::CountDetail(syntax + " " + std::string(row.needs), Commander::Bound::AtLeast, row.tokens, n),
                Msg::kLackOfParameter, static_cast<int>(row.tooShort));
        }
        // The method is known but cannot be built, so the search ends and the line is refused
        // below.
        if (row.make == nullptr) break;
        std::unique_ptr<AnalysisMethodCommander> commander = row.make(Command, n);
        // The count has been checked above; the commander now checks the tokens themselves before
        // it is handed out.
        commander->CheckTokens(recorder);
        return commander;
    }
    // Nothing is returned after this call, so Create depends on Fatal not returning.
    recorder.Fatal(Msg::kUnsupportedMethod, method, MethodHint(Command, n));
}

// Works in two ways: if token 1 is no known method, it looks for the nearest method word; if it is
// known, it looks for the nearest scheme of that method. Only words with a factory are offered.
Msg::Text AnalysisMethodCmdBroker::MethodHint(const TokenArray& Command, int n)
{
    const std::string& method = TokenOrEmpty(Command, n, 1);
    std::string_view written;  // the method word token 1 is, as the table writes it
    for (const Method& row : Methods())
        if (Matches(method, row.method)) written = row.method;
    std::vector<std::string_view> words;
    for (const Method& row : Methods()) {
        if (row.make == nullptr) continue;
        const std::string_view word = written.empty() ? row.method : row.scheme;
        // Passes over rows without a scheme, and rows of other methods, once the method word is
        // known.
        if (word.empty() || (!written.empty() && row.method != written)) continue;
        // Several rows share the word "Dynamic", so it is added only once.
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    }
    if (written.empty()) return Format::DidYouMean(Format::NearestWord(method, words));
    // A method of schemes ("Dynamic") whose scheme word, token 2, is none the engine builds.
    const std::string& scheme = TokenOrEmpty(Command, n, 2);
    // The scheme is spelled correctly but has no factory, so suggesting another word as a
    // correction would mislead.
    for (const Method& row : Methods())
        if (row.method == written && !row.scheme.empty() && Matches(scheme, row.scheme)) return {};
    const std::string_view meant = Format::NearestWord(scheme, words);
    // The suggestion repeats the method word, so a mistyped scheme is answered with both words, as
    // in "Dynamic Newmark".
    return meant.empty() ? Msg::Text() : Format::DidYouMean(std::string(written) + " " + std::string(meant));
}
