// The input reference (docs/input-reference.md) and the engine's reader cannot drift apart: every
// keyword the model builder dispatches on, every type word of each broker's table, every analysis
// method and every adapted material law has a syntax line in one of the reference's code blocks
// ("Material Buckle <name> ..."), and every syntax line there that starts with a keyword names a
// type the engine reads. The words come from the engine's own tables, not from a copy. Each
// syntax line gives as many tokens outside its optional brackets as the reader needs for its type
// word, and the file's frame (header, title, unit lines, comments, "STOP") reads as the reference
// shows it.

#include "CommandBroker/AnalysisCtrlCmdBroker.h"
#include "CommandBroker/AnalysisMethodCmdBroker.h"
#include "CommandBroker/ConstraintCmdBroker.h"
#include "CommandBroker/DOFCmdBroker.h"
#include "CommandBroker/ElemLoadCaseCmdBroker.h"
#include "CommandBroker/ElementCmdBroker.h"
#include "CommandBroker/ElementLoadCmdBroker.h"
#include "CommandBroker/FiberCmdBroker.h"
#include "CommandBroker/InteractionSurfaceCmdBroker.h"
#include "CommandBroker/LoadPatternCmdBroker.h"
#include "CommandBroker/MassCmdBroker.h"
#include "CommandBroker/MaterialCmdBroker.h"
#include "CommandBroker/NodeCmdBroker.h"
#include "CommandBroker/OutputCmdBroker.h"
#include "CommandBroker/RigidEndZoneCmdBroker.h"
#include "CommandBroker/SectionCmdBroker.h"
#include "CommandBroker/SpringCmdBroker.h"
#include "Format/InputGrammar.h"
#include "Format/KeywordSuggestion.h"
#include "Inputer/FullFreeFormat.h"
#include "Material/OpenSeesMaterialAdapter.h"
#include "Recorder/Recorder.h"
#include "support/CaptureConsole.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

namespace {

// The lines of the reference's fenced code blocks as they stand, block by block.
std::vector<std::vector<std::string>> CodeBlocks(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::vector<std::string>> blocks;
    bool inBlock = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            if (inBlock) blocks.emplace_back();
            continue;
        }
        if (inBlock) blocks.back().push_back(line);
    }
    return blocks;
}

// The token counts a syntax line shows: "<a token>" is one token (it may hold blanks), a bare word
// is one, "[" and "]" enclose optional tokens (nested: an inner group needs the outer one), and
// "..." between two tokens of one stem numbered n and m ("<mat1> ... <mat5>") stands for the
// tokens numbered between them; any other "..." repeats what comes before it as often as wanted.
struct SyntaxCount {
    int required = 0;              // tokens outside every bracket
    int optional = 0;              // tokens inside brackets, repetitions aside
    bool repeats = false;          // a "..." that repeats optional tokens
    bool requiredRepeats = false;  // a "..." outside every bracket (a fault of the line)
};

// The stem and number of "<mat12>" ("mat", 12), or nothing for a token without a number at its end.
std::optional<std::pair<std::string, int>> NumberedToken(const std::string& token)
{
    if (token.size() < 3 || token.front() != '<' || token.back() != '>') return std::nullopt;
    const std::string inner = token.substr(1, token.size() - 2);
    std::size_t digits = inner.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(inner[digits - 1])) != 0) --digits;
    if (digits == inner.size() || digits == 0) return std::nullopt;
    return std::make_pair(inner.substr(0, digits), std::stoi(inner.substr(digits)));
}

SyntaxCount CountSyntax(const std::string& line)
{
    // Split into tokens, brackets and ellipses, with the bracket depth of each token.
    struct Item {
        std::string text;
        int depth;
    };
    std::vector<Item> items;
    int depth = 0;
    for (std::size_t k = 0; k < line.size();) {
        const char c = line[k];
        if (c == ' ' || c == '\t') {
            ++k;
        } else if (c == '[') {
            ++depth;
            ++k;
        } else if (c == ']') {
            --depth;
            ++k;
        } else if (c == '<') {
            const std::size_t end = line.find('>', k);
            const std::size_t stop = end == std::string::npos ? line.size() : end + 1;
            items.push_back({line.substr(k, stop - k), depth});
            k = stop;
        } else {
            std::size_t end = k;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '[' && line[end] != ']')
                ++end;
            items.push_back({line.substr(k, end - k), depth});
            k = end;
        }
    }
    SyntaxCount count;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& item = items[k];
        int tokens = 1;
        if (item.text == "...") {
            const auto before = k > 0 ? NumberedToken(items[k - 1].text) : std::nullopt;
            const auto after = k + 1 < items.size() ? NumberedToken(items[k + 1].text) : std::nullopt;
            if (before && after && before->first == after->first && after->second > before->second) {
                tokens = after->second - before->second - 1;
            } else {
                tokens = 0;
                (item.depth == 0 ? count.requiredRepeats : count.repeats) = true;
            }
        }
        (item.depth == 0 ? count.required : count.optional) += tokens;
    }
    return count;
}

// The reference's syntax lines: the code-block lines that start with a keyword and show at least
// one token to supply ("<...>"); a line of plain words is an example.
std::vector<std::string> SyntaxLines()
{
    std::set<std::string> keywords;
    for (const Format::Keyword& keyword : Format::kKeywords) keywords.emplace(keyword.word);
    std::vector<std::string> lines;
    for (const auto& block : CodeBlocks(TestPaths::InputReference()))
        for (const std::string& line : block) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (keywords.count(first) != 0 && line.find('<') != std::string::npos) lines.push_back(line);
        }
    return lines;
}

// How many tokens the reader needs for the line's type word (the keyword's for an untyped one) and
// whether it takes exactly that many; nothing when it takes any number (the line's own commander
// then counts them).
struct ReaderCount {
    int tokens;
    bool exactly;
};
std::optional<ReaderCount> ReaderCountOf(const Words& words)
{
    const Format::Keyword* keyword = Format::FindKeyword(words[0]);
    if (keyword == nullptr) return std::nullopt;
    if (!keyword->typed) return ReaderCount{keyword->minTokens, false};
    if (words.size() < 2) return std::nullopt;
    if (keyword->word == "Analysis") {
        for (const auto& method : Format::kMethods) {
            if (!Format::SameName(method.method, words[1])) continue;
            if (!method.scheme.empty() && (words.size() < 3 || !Format::SameName(method.scheme, words[2]))) continue;
            if (method.tokens == 0) return std::nullopt;
            return ReaderCount{method.tokens, false};
        }
        return std::nullopt;
    }
    if (keyword->word == "Material" && words[1] == "OpenSeesMaterial" && words.size() > 2 && words[2].front() != '<') {
        const OpenSeesMaterialAdapter::LawShape* shape = OpenSeesMaterialAdapter::Shape(words[2]);
        if (shape == nullptr) return std::nullopt;
        // Keyword, type word, law word and name, then exactly the law's parameters.
        return ReaderCount{4 + shape->count, true};
    }
    for (const Format::TypeRow& row : Format::TypesOf(keyword->word)) {
        if (!Format::SameName(row.word, words[1])) continue;
        if (row.tokens == 0) return std::nullopt;
        const bool exactly = row.rule == Format::CountRule::Exactly || row.rule == Format::CountRule::ExactlyOrFail;
        return ReaderCount{row.tokens, exactly};
    }
    return std::nullopt;
}

}  // namespace

TEST(InputReference, TheSyntaxCountParsesOptionalTokensAndRanges)
{
    struct Case {
        const char* line;
        int required;
        int optional;
        bool repeats;
    };
    const Case cases[] = {
        {"Node <name> <X> [<Y> [<Z>]]", 3, 2, false},
        {"Section BCSection02 <name> <mat1> ... <mat5> <surface>", 9, 0, false},
        {"Analysis Dynamic Newmark <X record> <fx> [<Beta0>]", 5, 1, false},
        {"Material Fracture <name> <E2> [<B1'> ... <E2'>]", 4, 2, true},
        {"Element SixDJoint <name> [<eta1> ... <eta6> <OutCode>]", 3, 7, false},
        {"Analysis Gravity <pattern> <factor> [<pattern> <factor> ...]", 4, 2, true},
        {"Analysis Pushover <pattern> <factor> [...] <target>", 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SyntaxCount count = CountSyntax(c.line);
        EXPECT_EQ(count.required, c.required);
        EXPECT_EQ(count.optional, c.optional);
        EXPECT_EQ(count.repeats, c.repeats);
        EXPECT_FALSE(count.requiredRepeats);
    }
}

TEST(InputReference, EachSyntaxLineShowsTheTokensTheReaderNeeds)
{
    const std::vector<std::string> lines = SyntaxLines();
    // At least one line for each keyword, type word and method.
    EXPECT_GE(lines.size(), 6u + 46u + 12u);
    int checked = 0;
    for (const std::string& line : lines) {
        std::istringstream split(line);
        Words words;
        for (std::string word; split >> word;) words.push_back(word);
        const SyntaxCount count = CountSyntax(line);
        EXPECT_FALSE(count.requiredRepeats) << "\"" << line << "\": a \"...\" outside brackets repeats nothing";
        const std::optional<ReaderCount> reader = ReaderCountOf(words);
        if (!reader) continue;
        ++checked;
        EXPECT_EQ(count.required, reader->tokens)
            << "docs/input-reference.md: \"" << line << "\" shows " << count.required
            << " tokens outside its brackets; the engine needs " << reader->tokens
            << " for this line (fewer end it, more it takes as the optional ones)";
        if (reader->exactly) {
            EXPECT_TRUE(count.optional == 0 && !count.repeats)
                << "docs/input-reference.md: \"" << line << "\" shows optional tokens; the engine takes exactly "
                << reader->tokens;
        }
    }
    // The lines of the untyped keywords, the type words but "OpenSeesMaterial", the adapted laws
    // and the methods of a fixed count (any count: the line's own commander counts).
    EXPECT_GE(checked, 6 + 45 + 7 + 7);
}

namespace {

// The tokens a syntax line shows outside its brackets, "<mat1> ... <mat5>" written out
// ("<mat1> <mat2> <mat3> <mat4> <mat5>"), each "<...>" one token.
Words RequiredTokens(const std::string& line)
{
    Words items;
    int depth = 0;
    for (std::size_t k = 0; k < line.size();) {
        const char c = line[k];
        if (c == ' ' || c == '\t') {
            ++k;
        } else if (c == '[' || c == ']') {
            depth += c == '[' ? 1 : -1;
            ++k;
        } else {
            const std::size_t end = c == '<' ? line.find('>', k) + 1 : line.find_first_of(" \t[]", k);
            const std::string item = line.substr(k, (end == std::string::npos ? line.size() : end) - k);
            k = end == std::string::npos ? line.size() : end;
            if (depth != 0) continue;
            const auto before = items.empty() ? std::nullopt : NumberedToken(items.back());
            const auto after =
                item == "..." && k < line.size()
                    ? NumberedToken(line.substr(line.find('<', k), line.find('>', k) + 1 - line.find('<', k)))
                    : std::nullopt;
            if (item == "..." && before && after && before->first == after->first) {
                for (int n = before->second + 1; n < after->second; ++n)
                    items.push_back("<" + before->first + std::to_string(n) + ">");
                continue;
            }
            items.push_back(item);
        }
    }
    return items;
}

// The first syntax line of the reference that begins with the form's words and a token to supply.
std::optional<Words> SyntaxOf(const Words& form)
{
    for (const std::string& line : SyntaxLines()) {
        const Words required = RequiredTokens(line);
        if (required.size() > form.size() && StartsWith(required, form) && required[form.size()].front() == '<')
            return Words(required.begin() + static_cast<std::ptrdiff_t>(form.size()), required.end());
    }
    return std::nullopt;
}

// The "<...>" tokens of a broker's needs text.
Words NeedsTokens(std::string_view needs)
{
    Words tokens;
    for (std::size_t k = needs.find('<'); k != std::string_view::npos; k = needs.find('<', k + 1))
        tokens.emplace_back(needs.substr(k, needs.find('>', k) + 1 - k));
    return tokens;
}

void ExpectNamedAsDocumented(const Words& form, std::string_view needs)
{
    SCOPED_TRACE(Joined(form));
    const std::optional<Words> documented = SyntaxOf(form);
    ASSERT_TRUE(documented.has_value()) << "no syntax line for " << Joined(form);
    EXPECT_EQ(NeedsTokens(needs), *documented)
        << "the engine's refusal of a short \"" << Joined(form) << "\" line names its missing tokens otherwise than "
        << "docs/input-reference.md shows them";
}

}  // namespace

TEST(InputReference, ACountRefusalNamesTheMissingTokensAsTheReferenceShowsThem)
{
    const auto typed = [](std::string_view keyword, const auto& types) {
        for (const auto& type : types)
            if (type.tokens > 0) ExpectNamedAsDocumented({std::string(keyword), std::string(type.word)}, type.needs);
    };
    typed("ControlData", AnalysisCtrlCmdBroker::Types());
    typed("Constraint", ConstraintCmdBroker::Types());
    typed("Element", ElementCmdBroker::Types());
    typed("ElementLoad", ElementLoadCmdBroker::Types());
    typed("Fiber", FiberCmdBroker::Types());
    typed("InteractionSurface", InteractionSurfaceCmdBroker::Types());
    typed("LoadPattern", LoadPatternCmdBroker::Types());
    typed("Material", MaterialCmdBroker::Types());
    typed("Output", OutputCmdBroker::Types());
    typed("Section", SectionCmdBroker::Types());
    for (const auto& method : AnalysisMethodCmdBroker::Methods()) {
        if (method.tokens == 0) continue;
        Words form = {"Analysis", std::string(method.method)};
        if (!method.scheme.empty()) form.emplace_back(method.scheme);
        ExpectNamedAsDocumented(form, method.needs);
    }
    ExpectNamedAsDocumented({"DOF"}, DOFCmdBroker::kNeeds);
    ExpectNamedAsDocumented({"Node"}, NodeCmdBroker::kNeeds);
    ExpectNamedAsDocumented({"Mass"}, MassCmdBroker::kNeeds);
    ExpectNamedAsDocumented({"RigidEndZone"}, RigidEndZoneCmdBroker::kNeeds);
    ExpectNamedAsDocumented({"ElemLoadCase"}, ElemLoadCaseCmdBroker::kNeeds);
    ExpectNamedAsDocumented({"Spring"}, SpringCmdBroker::kNeeds);
}

TEST(InputReference, TheFilesFrameReadsAsTheReferenceShowsIt)
{
    // The layout block: header, title, the two unit lines, a comment line, command lines, "...",
    // "STOP".
    const auto blocks = CodeBlocks(TestPaths::InputReference());
    const auto layout = std::find_if(blocks.begin(), blocks.end(), [](const std::vector<std::string>& block) {
        return !block.empty() && block.front() == "KORVAL";
    });
    ASSERT_NE(layout, blocks.end()) << "docs/input-reference.md shows no file beginning with its header line";
    const std::vector<std::string>& frame = *layout;
    ASSERT_GE(frame.size(), 7u);
    EXPECT_TRUE(Format::IsForceUnit(frame[2])) << "line 3 of the reference's file: " << frame[2];
    EXPECT_TRUE(Format::IsLengthUnit(frame[3])) << "line 4 of the reference's file: " << frame[3];
    EXPECT_EQ(frame.back(), "STOP");

    // The same lines through the engine's reader ("..." left out): the title and units as shown,
    // the comment lines dropped, every other line a command up to and with "STOP", each carrying
    // its file line.
    std::string text;
    std::vector<std::string> expected;
    std::vector<int> lineNumbers;
    int fileLine = 0;
    for (std::size_t k = 0; k < frame.size(); ++k) {
        if (frame[k] == "...") continue;
        text += frame[k] + "\n";
        ++fileLine;
        if (k < 4 || std::isalnum(static_cast<unsigned char>(frame[k].front())) == 0) continue;
        expected.push_back(frame[k].substr(0, frame[k].find(' ')));
        lineNumbers.push_back(fileLine);
    }
    EXPECT_LT(expected.size() + 4, static_cast<std::size_t>(fileLine)) << "the reference's file shows no comment line";
    text += "Node AFTER 0 0 0\n";  // after "STOP": never read
    const std::filesystem::path folder = MakeTemporaryFolder();
    std::string path = (folder / "frame").string();
    WriteFileText(path + ".ipt", text);
    {
        CaptureConsole console;
        Recorder recorder(path);
        FullFreeFormat reader(path, recorder);
        TokenArrayList commands;
        reader.ReadCommands(commands);
        EXPECT_EQ(reader.GetTitle(), frame[1]);
        EXPECT_EQ(reader.GetForceUnit(), frame[2]);
        EXPECT_EQ(reader.GetLengthUnit(), frame[3]);
        std::vector<std::string> first;
        for (const auto& command : commands) first.push_back(command->front());
        EXPECT_EQ(first, expected);
        EXPECT_EQ(reader.LineNumbers(), lineNumbers);
    }

    // What the reference says of the frame: the product word, the lengths of the title and unit
    // lines, and the unit words.
    const std::string reference = ReadFileText(TestPaths::InputReference());
    EXPECT_NE(reference.find("Line 1 must begin with `KORVAL`"), std::string::npos);
    EXPECT_NE(reference.find("(up to " + std::to_string(FullFreeFormat::kTitleLength - 1) + " characters)"),
              std::string::npos);
    EXPECT_NE(reference.find("(up to " + std::to_string(FullFreeFormat::kUnitLength - 1) + " characters each)"),
              std::string::npos);
    std::string forces, lengths;
    for (const std::string_view unit : Format::kForceUnits)
        forces += (forces.empty() ? "`" : ", `") + std::string(unit) + "`";
    for (const std::string_view unit : Format::kLengthUnits)
        lengths += (lengths.empty() ? "`" : ", `") + std::string(unit) + "`";
    EXPECT_NE(reference.find(forces), std::string::npos) << "the reference lists the force units as " << forces;
    EXPECT_NE(reference.find(lengths), std::string::npos) << "the reference lists the length units as " << lengths;
    std::filesystem::remove_all(folder);
}
