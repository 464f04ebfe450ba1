#pragma once

#include "Commander/Commander.h"
#include "Format/InputGrammar.h"
#include "Format/KeywordSuggestion.h"
#include "Inputer/TokenArray.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Base of the seventeen command brokers. A broker turns one command line of its keyword into the
// commander of the line's type, or ends the run with the keyword's input error. The type words,
// token counts and count rules are the input grammar's rows (Format/InputGrammar.h); a broker with
// type words binds a maker to each of its keyword's rows by type word and tests the rows in order.
class CommandBroker {
public:
    virtual ~CommandBroker() = default;

    // How a type's token count is tested.
    using Count = Format::CountRule;

    template <class Base>
    using MakeFunction = std::unique_ptr<Base> (*)(TokenArray&, int);

    // One type of a keyword: the keyword, its type word, its token count and the test of it, the
    // tokens a line of it needs after the type word (one "<...>" each, "<name> <I> <J> <section>":
    // the count failure names the missing ones), and the maker of its commander. A row whose maker
    // is empty is a type whose objects the engine cannot build yet: a line of it is refused as an
    // unsupported type.
    template <class Base>
    struct Type {
        std::string_view keyword;
        std::string_view word;
        int tokens;
        Count rule;
        std::string_view needs;
        MakeFunction<Base> make;
    };

    // The maker a broker gives one type word of its keyword (empty while the type is not built) and
    // the tokens a line of the type needs after the type word.
    template <class Base>
    struct Binding {
        std::string_view word;
        MakeFunction<Base> make;
        std::string_view needs;
    };

    // The grammar's rows of a keyword in test order, each with the maker bound to its type word
    // (none when no binding names the word).
    template <class Base>
    static std::vector<Type<Base>> Bind(std::string_view keyword, const std::vector<Binding<Base>>& makers)
    {
        std::vector<Type<Base>> types;
        for (const Format::TypeRow& row : Format::TypesOf(keyword)) {
            Type<Base> type{row.keyword, row.word, row.tokens, row.rule, {}, nullptr};
            for (const Binding<Base>& binding : makers)
                if (binding.word == row.word) type.make = binding.make, type.needs = binding.needs;
            types.push_back(type);
        }
        return types;
    }

    // The maker of a row: Make<KeywordBase, ConcreteCommander>.
    template <class Base, class Concrete>
    static std::unique_ptr<Base> Make(TokenArray& command, int n)
    {
        return std::make_unique<Concrete>(command, n);
    }

    // Token k of the line, or an empty text when the line has none.
    static const std::string& TokenOrEmpty(const TokenArray& command, int n, int k);

    static bool Matches(const std::string& token, std::string_view word);

    // What a line of the type with n tokens lacks or has too many of (Commander::CountDetail).
    template <class Base>
    static Msg::Text CountDetail(const Type<Base>& type, int n)
    {
        const bool exactly = type.rule == Count::Exactly || type.rule == Count::ExactlyOrFail;
        return Commander::CountDetail(std::string(type.keyword) + " " + std::string(type.word) + " " +
                                          std::string(type.needs),
                                      exactly ? Commander::Bound::Exactly : Commander::Bound::AtLeast, type.tokens, n);
    }

    // The hint after the unsupported-type message of a line whose type word the table does not
    // build: "\nDid you mean <type word>?" for the type word the engine builds that the word was
    // most likely meant to be, by the nearness of a misspelt keyword (Format::NearestWord), or an
    // empty text (none is near, or the word is a type the engine does not build yet).
    template <class Base>
    static Msg::Text TypeHint(const std::vector<Type<Base>>& table, std::string_view word)
    {
        std::vector<std::string_view> built;
        for (const Type<Base>& type : table) {
            if (Format::SameName(word, type.word)) return {};
            if (type.make != nullptr) built.push_back(type.word);
        }
        return Format::DidYouMean(Format::NearestWord(word, built));
    }

    // The count failure of a typed keyword, with the detail of the count: "Command error! Command:
    // <keyword> " token 2 "\nThe number of parameters is wrong!" "\nExit execute!".
    [[noreturn]] static void CountFailure(Recorder& recorder, std::string_view keyword, const TokenArray& command,
                                          int n, const Msg::Text& detail);
    // The type words the unsupported-type message names, in its order (Msg::kUnsupportedType).
    enum TypeKind : int {
        kElementType,
        kMaterialType,
        kSectionType,
        kFiberType,
        kLoadType,
        kLoadPatternType,
        kConstraintType,
        kSurfaceType
    };
    // The message on a type word the table does not build, with the hint after it.
    [[noreturn]] static void Unsupported(Recorder& recorder, std::string_view keyword, TypeKind kind,
                                         const TokenArray& command, int n, const Msg::Text& hint);

protected:
    // Tests the type word (token 1) against the table in order and returns the commander of the
    // first type whose word matches, whose count test passes and which has a maker. A matching
    // type whose count test fails ends the run with countFailure, given what the line lacks or has
    // too many of (CountDetail); a matching type without a maker, or no matching type, ends it
    // with unsupported, given the hint to put after its message (TypeHint). A line without token 1
    // has an empty type word, which matches no type.
    template <class Base>
    static std::unique_ptr<Base> CreateTyped(const std::vector<Type<Base>>& table, TokenArray& command, int n,
                                             const std::function<void(const Msg::Text& hint)>& unsupported,
                                             const std::function<void(const Msg::Text& detail)>& countFailure)
    {
        const std::string& word = TokenOrEmpty(command, n, 1);
        for (const Type<Base>& type : table) {
            if (!Matches(word, type.word)) continue;
            if (type.make == nullptr) break;
            if (!Format::CountFits(type.rule, type.tokens, n)) {
                countFailure(CountDetail(type, n));
                return nullptr;  // not reached: the failure ends the run
            }
            return type.make(command, n);
        }
        unsupported(TypeHint(table, word));
        return nullptr;  // not reached: the failures end the run
    }
};
