// The input reference (docs/input-reference.md) and the engine's reader cannot drift apart: every
// keyword the model builder dispatches on, every type word of each broker's table, every analysis
// method and every adapted material law has a syntax line in one of the reference's code blocks
// ("Material Buckle <name> ..."), and every syntax line there that starts with a keyword names a
// type the engine reads. The words come from the engine's own tables, not from a copy.

#include "CommandBroker/AnalysisCtrlCmdBroker.h"
#include "CommandBroker/AnalysisMethodCmdBroker.h"
#include "CommandBroker/ConstraintCmdBroker.h"
#include "CommandBroker/ElementCmdBroker.h"
#include "CommandBroker/ElementLoadCmdBroker.h"
#include "CommandBroker/FiberCmdBroker.h"
#include "CommandBroker/InteractionSurfaceCmdBroker.h"
#include "CommandBroker/LoadPatternCmdBroker.h"
#include "CommandBroker/MaterialCmdBroker.h"
#include "CommandBroker/OutputCmdBroker.h"
#include "CommandBroker/SectionCmdBroker.h"
#include "Format/InputGrammar.h"
#include "Material/OpenSeesMaterialAdapter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

template <class Base>
Words TypeWords(const std::vector<CommandBroker::Type<Base>>& types)
{
    Words words;
    for (const auto& type : types) words.emplace_back(type.word);
    return words;
}

// The type words of each typed keyword but "Analysis", from its broker's table.
std::map<std::string, Words> BrokerTypeWords()
{
    return {
        {"ControlData", TypeWords(AnalysisCtrlCmdBroker::Types())},
        {"Constraint", TypeWords(ConstraintCmdBroker::Types())},
        {"Element", TypeWords(ElementCmdBroker::Types())},
        {"ElementLoad", TypeWords(ElementLoadCmdBroker::Types())},
        {"Fiber", TypeWords(FiberCmdBroker::Types())},
        {"InteractionSurface", TypeWords(InteractionSurfaceCmdBroker::Types())},
        {"LoadPattern", TypeWords(LoadPatternCmdBroker::Types())},
        {"Material", TypeWords(MaterialCmdBroker::Types())},
        {"Output", TypeWords(OutputCmdBroker::Types())},
        {"Section", TypeWords(SectionCmdBroker::Types())},
    };
}

// The leading words every syntax line needs: the keyword, then the type word or the method (and a
// dynamic method's scheme, an adapted law's word) as the engine's tables spell them.
std::vector<Words> DispatchedForms()
{
    std::vector<Words> forms;
    const auto typed = BrokerTypeWords();
    for (const Format::Keyword& keyword : Format::kKeywords) {
        const std::string word(keyword.word);
        if (!keyword.typed) {
            forms.push_back({word});
        } else if (word == "Analysis") {
            for (const auto& method : AnalysisMethodCmdBroker::Methods()) {
                Words form = {word, std::string(method.method)};
                if (!method.scheme.empty()) form.emplace_back(method.scheme);
                forms.push_back(form);
            }
        } else {
            const auto found = typed.find(word);
            // A typed keyword this test does not know yet must be added to BrokerTypeWords.
            EXPECT_NE(found, typed.end()) << "no broker table for the typed keyword " << word;
            if (found == typed.end()) continue;
            for (const std::string& type : found->second) forms.push_back({word, type});
        }
    }
    for (const std::string_view law : OpenSeesMaterialAdapter::LawWords())
        forms.push_back({"Material", "OpenSeesMaterial", std::string(law)});
    return forms;
}

std::string Joined(const Words& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The lines inside the file's fenced code blocks, split into words.
std::vector<Words> CodeBlockLines(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read the input reference " << path;
    std::vector<Words> lines;
    bool inBlock = false;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock) continue;
        std::istringstream words(line);
        Words split;
        for (std::string word; words >> word;) split.push_back(word);
        if (!split.empty()) lines.push_back(split);
    }
    return lines;
}

bool StartsWith(const Words& line, const Words& form)
{
    if (line.size() < form.size()) return false;
    for (std::size_t k = 0; k < form.size(); ++k)
        if (line[k] != form[k]) return false;
    return true;
}

}  // namespace

TEST(InputReference, NamesEveryLineTheEngineReadsWithItsSyntax)
{
    const std::vector<Words> lines = CodeBlockLines(TestPaths::InputReference());
    ASSERT_FALSE(lines.empty()) << TestPaths::InputReference() << " holds no code block";
    const std::vector<Words> forms = DispatchedForms();
    // At least the 6 untyped keywords, 46 type words and 12 methods.
    EXPECT_GE(forms.size(), 6u + 46u + 12u);
    for (const Words& form : forms) {
        bool named = false;
        for (const Words& line : lines) named = named || StartsWith(line, form);
        EXPECT_TRUE(named) << "docs/input-reference.md has no syntax line \"" << Joined(form)
                           << " ...\" in a code block: the engine reads this line; document its tokens there";
    }
}

TEST(InputReference, NamesNoTypeTheEngineDoesNotRead)
{
    const std::vector<Words> forms = DispatchedForms();
    std::set<std::string> keywords;
    for (const Format::Keyword& keyword : Format::kKeywords) keywords.emplace(keyword.word);
    for (const Words& line : CodeBlockLines(TestPaths::InputReference())) {
        if (keywords.count(line[0]) == 0) continue;
        // A typed line must fit a form with its type word; a dynamic method's or a law's line also
        // its scheme or law word.
        bool known = false;
        for (const Words& form : forms) {
            if (!StartsWith(line, form)) continue;
            // "Material OpenSeesMaterial <law> ..." is the general form of the adapted laws' lines.
            const bool lawLine = line.size() > 2 && line[1] == "OpenSeesMaterial" && line[2].front() != '<';
            const bool dynamicLine = line[0] == "Analysis" && line.size() > 1 && line[1] == "Dynamic";
            if ((lawLine || dynamicLine) && form.size() < 3) continue;
            known = true;
        }
        EXPECT_TRUE(known) << "docs/input-reference.md shows the line \"" << Joined(line)
                           << "\", whose keyword, type word, method or law the engine does not read as spelt";
    }
}
