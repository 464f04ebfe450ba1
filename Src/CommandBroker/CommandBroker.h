#pragma once

#include "Inputer/TokenArray.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Base of the seventeen command brokers. A broker turns one command line of its keyword into the
// commander of the line's type, or ends the run with the keyword's input error. The brokers with
// type words describe their types in a table, tested in order; a type's commander is created by
// the row's make function.
class CommandBroker {
public:
    virtual ~CommandBroker() = default;

    // How a type's token count is tested.
    enum class Count {
        AtLeast,        // too few: the line goes on to the later type words
        Exactly,        // likewise, for an exact count
        AtLeastOrFail,  // too few: the keyword's count failure
        ExactlyOrFail,  // another count: the keyword's count failure
    };

    template <class Base>
    using MakeFunction = std::unique_ptr<Base> (*)(TokenArray&, int);

    // One type of a keyword: its type word, its token count and the test of it, and the maker of
    // its commander. A row whose maker is empty is a type whose objects the engine cannot build
    // yet: a line of it that passes the count test is refused as an unsupported type.
    template <class Base>
    struct Type {
        const char* word;
        int tokens;
        Count rule;
        MakeFunction<Base> make;
    };

    // The maker of a row: Make<KeywordBase, ConcreteCommander>.
    template <class Base, class Concrete>
    static std::unique_ptr<Base> Make(TokenArray& command, int n)
    {
        return std::make_unique<Concrete>(command, n);
    }

    // Token k of the line, or an empty text when the line has none.
    static const std::string& TokenOrEmpty(const TokenArray& command, int n, int k);

    static bool Matches(const std::string& token, const char* word);

protected:
    // Tests the type word (token 1) against the table in order and returns the commander of the
    // first type whose word matches and whose count test passes. A matching type whose count test
    // fails ends the run with countFailure where its rule says so, otherwise the test goes on;
    // when no type is left, the run ends with unsupported. A line without token 1 has an empty
    // type word, which matches no type.
    template <class Base>
    static std::unique_ptr<Base> CreateTyped(const std::vector<Type<Base>>& table, TokenArray& command, int n,
                                             const std::function<void()>& unsupported,
                                             const std::function<void()>& countFailure = {})
    {
        const std::string& word = TokenOrEmpty(command, n, 1);
        for (const Type<Base>& type : table) {
            if (!Matches(word, type.word)) continue;
            const bool exact = type.rule == Count::Exactly || type.rule == Count::ExactlyOrFail;
            const bool fits = exact ? n == type.tokens : n >= type.tokens;
            if (!fits) {
                if (type.rule == Count::AtLeastOrFail || type.rule == Count::ExactlyOrFail) {
                    if (countFailure) countFailure();
                    break;
                }
                continue;
            }
            if (type.make == nullptr) break;
            return type.make(command, n);
        }
        unsupported();
        return nullptr;  // not reached: the failures end the run
    }
};
