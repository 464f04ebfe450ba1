// The input grammar's rows and the brokers' makers correspond one to one: every type word and
// method of the grammar has exactly one broker binding, and every binding names a row of the
// grammar, so that a type cannot be added to one without the other.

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

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <class Base>
std::vector<std::string> Words(const std::vector<CommandBroker::Binding<Base>>& makers)
{
    std::vector<std::string> words;
    for (const auto& binding : makers) words.emplace_back(binding.word);
    return words;
}

// The type words each typed broker binds, by keyword.
std::map<std::string, std::vector<std::string>> BrokerWords()
{
    return {
        {"ControlData", Words(AnalysisCtrlCmdBroker::Makers())},
        {"Constraint", Words(ConstraintCmdBroker::Makers())},
        {"Element", Words(ElementCmdBroker::Makers())},
        {"ElementLoad", Words(ElementLoadCmdBroker::Makers())},
        {"Fiber", Words(FiberCmdBroker::Makers())},
        {"InteractionSurface", Words(InteractionSurfaceCmdBroker::Makers())},
        {"LoadPattern", Words(LoadPatternCmdBroker::Makers())},
        {"Material", Words(MaterialCmdBroker::Makers())},
        {"Output", Words(OutputCmdBroker::Makers())},
        {"Section", Words(SectionCmdBroker::Makers())},
    };
}

}  // namespace

TEST(GrammarBinding, EveryTypeRowHasOneBrokerBindingAndEveryBindingARow)
{
    const auto brokers = BrokerWords();
    // Every typed keyword but "Analysis" has a broker with bindings, and only those.
    for (const Format::Keyword& keyword : Format::kKeywords) {
        const bool bound = brokers.count(std::string(keyword.word)) != 0;
        EXPECT_EQ(bound, keyword.typed && keyword.word != "Analysis") << keyword.word;
    }
    for (const auto& [keyword, words] : brokers) {
        SCOPED_TRACE(keyword);
        std::vector<std::string> rows;
        for (const Format::TypeRow& row : Format::TypesOf(keyword)) rows.emplace_back(row.word);
        EXPECT_FALSE(rows.empty());
        // The same words, in the grammar's test order, each once.
        EXPECT_EQ(words, rows);
    }
    // Every row belongs to a typed keyword.
    for (const Format::TypeRow& row : Format::kTypes) {
        const Format::Keyword* keyword = Format::FindKeyword(row.keyword);
        ASSERT_NE(keyword, nullptr) << row.keyword;
        EXPECT_TRUE(keyword->typed) << row.keyword;
    }
}

TEST(GrammarBinding, BoundTypesCarryTheGrammarsCountsAndTheBrokersMakers)
{
    // A bound table is the grammar's rows with the binding's maker: built types have one, types
    // not built yet keep their row without one.
    const auto& types = MaterialCmdBroker::Types();
    const auto rows = Format::TypesOf("Material");
    ASSERT_EQ(types.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(types[k].word, rows[k].word);
        EXPECT_EQ(types[k].tokens, rows[k].tokens);
        EXPECT_EQ(types[k].rule, rows[k].rule);
        EXPECT_EQ(types[k].make, MaterialCmdBroker::Makers()[k].make);
    }
    EXPECT_NE(types[0].make, nullptr);  // Elastic
    EXPECT_NE(types[8].make, nullptr);  // OpenSeesMaterial
}

TEST(GrammarBinding, EveryMethodHasOneBindingWithItsShortLineFailure)
{
    const auto& makers = AnalysisMethodCmdBroker::Makers();
    ASSERT_EQ(makers.size(), Format::kMethods.size());
    for (std::size_t k = 0; k < makers.size(); ++k) {
        const Format::MethodRow& row = Format::kMethods[k];
        SCOPED_TRACE(std::string(row.method) + " " + std::string(row.scheme));
        EXPECT_EQ(makers[k].method, row.method);
        EXPECT_EQ(makers[k].scheme, row.scheme);
        // A method with a least count names its own command in its failure; the others name none.
        EXPECT_EQ(makers[k].tooShort != AnalysisMethodCmdBroker::kAnalysisLine, row.tokens > 0);
        const auto& bound = AnalysisMethodCmdBroker::Methods()[k];
        EXPECT_EQ(bound.tokens, row.tokens);
        EXPECT_EQ(bound.make, makers[k].make);
    }
}

TEST(GrammarBinding, KeywordsAndTypeWordsMatchInAnyCaseAsWholeWords)
{
    ASSERT_NE(Format::FindKeyword("elemloadcase"), nullptr);
    EXPECT_EQ(Format::FindKeyword("elemloadcase")->word, "ElemLoadCase");
    EXPECT_EQ(Format::FindKeyword("Nodes"), nullptr);
    EXPECT_EQ(Format::FindKeyword("Nod"), nullptr);
    EXPECT_EQ(Format::FindKeyword(""), nullptr);
    EXPECT_TRUE(Format::TypesOf("Analysis").empty());
    EXPECT_TRUE(Format::TypesOf("Node").empty());
    EXPECT_EQ(Format::KeywordNamed("Spring").minTokens, 8);
}

namespace {

// The tokens a needs text names: one "<...>" each.
int NamedTokens(std::string_view needs)
{
    int count = 0;
    for (char c : needs) count += c == '<' ? 1 : 0;
    return count;
}

// Every bound type of a broker names each token its line needs after the type word, as many as its
// count asks for beyond the keyword and the type word.
template <class Base>
void ExpectNeedsNameEveryToken(const std::vector<CommandBroker::Type<Base>>& types)
{
    for (const auto& type : types) {
        SCOPED_TRACE(std::string(type.keyword) + " " + std::string(type.word));
        ASSERT_NE(type.make, nullptr);
        // A type of no fixed count ("OpenSeesMaterial") needs its law word and its name.
        EXPECT_EQ(NamedTokens(type.needs), type.tokens == 0 ? 2 : type.tokens - 2) << type.needs;
        EXPECT_EQ(type.needs.find("..."), std::string_view::npos);
    }
}

}  // namespace

TEST(GrammarBinding, EveryCountFailureCanNameEachMissingToken)
{
    ExpectNeedsNameEveryToken(AnalysisCtrlCmdBroker::Types());
    ExpectNeedsNameEveryToken(ConstraintCmdBroker::Types());
    ExpectNeedsNameEveryToken(ElementCmdBroker::Types());
    ExpectNeedsNameEveryToken(ElementLoadCmdBroker::Types());
    ExpectNeedsNameEveryToken(FiberCmdBroker::Types());
    ExpectNeedsNameEveryToken(InteractionSurfaceCmdBroker::Types());
    ExpectNeedsNameEveryToken(LoadPatternCmdBroker::Types());
    ExpectNeedsNameEveryToken(MaterialCmdBroker::Types());
    ExpectNeedsNameEveryToken(OutputCmdBroker::Types());
    ExpectNeedsNameEveryToken(SectionCmdBroker::Types());
    // The methods of a least count, after the method word and a dynamic method's scheme.
    for (const auto& method : AnalysisMethodCmdBroker::Methods()) {
        SCOPED_TRACE(std::string(method.method) + " " + std::string(method.scheme));
        if (method.tokens == 0) continue;
        EXPECT_EQ(NamedTokens(method.needs), method.tokens - (method.scheme.empty() ? 2 : 3)) << method.needs;
    }
    // The keywords without a type word, after the keyword.
    EXPECT_EQ(NamedTokens(DOFCmdBroker::kNeeds), DOFCmdBroker::kMinTokens - 1);
    EXPECT_EQ(NamedTokens(NodeCmdBroker::kNeeds), NodeCmdBroker::kMinTokens - 1);
    EXPECT_EQ(NamedTokens(MassCmdBroker::kNeeds), MassCmdBroker::kMinTokens - 1);
    EXPECT_EQ(NamedTokens(RigidEndZoneCmdBroker::kNeeds), RigidEndZoneCmdBroker::kMinTokens - 1);
    EXPECT_EQ(NamedTokens(ElemLoadCaseCmdBroker::kNeeds), ElemLoadCaseCmdBroker::kMinTokens - 1);
    EXPECT_EQ(NamedTokens(SpringCmdBroker::kNeeds), SpringCmdBroker::kMinTokens - 1);
}
