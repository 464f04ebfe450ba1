#pragma once

#include "Format/InputGrammar.h"
#include "Inputer/TokenArray.h"
#include "Model/NamedList.h"
#include "Recorder/Recorder.h"

#include <string>
#include <string_view>
#include <vector>

// One command line of the input file, waiting to be executed. A commander keeps the tokens of its
// line (token 0 is the keyword) and, when executed, checks them, looks up what they name and
// creates one model object, setting or analysis.
class Commander {
public:
    virtual ~Commander() = default;

    // Input numbers by the input grammar's number rules (Format::ReadReal, Format::ReadInteger):
    // reading never fails; text that is no number reads as 0, "1e3" is 1000.0, "2.9" read as an
    // integer is 2 and "1e2" is 100. A token of the executing command line that is not the number
    // it stands for is reported while a NumberWarnings scope is open.
    static double Real(const std::string& token);
    static int Integer(const std::string& token);

    // While alive, Real and Integer warn through recorder (the bell and the text on the error
    // stream and in the echo, no key wait) about each token of this command line that does not
    // read as the number it stands for, naming the command, the token and the value read:
    // "Warning: number error in command <tokens 0 to 2>!\nToken <k>: <token> is not a number; it
    // reads as <value>" (or "is not an integer", "is out of range"). Each token and kind is
    // reported once. Scopes nest; the innermost is used.
    class NumberWarnings {
    public:
        NumberWarnings(const TokenArray& command, Recorder& recorder);
        ~NumberWarnings();
        NumberWarnings(const NumberWarnings&) = delete;
        NumberWarnings& operator=(const NumberWarnings&) = delete;

    private:
        friend class Commander;
        void Warn(const std::string& token, bool integer, Format::NumberFault fault, std::string_view value);

        const TokenArray& command;
        Recorder& recorder;
        NumberWarnings* outer;
        std::vector<bool> reported;  // per token: as a real, as an integer
    };

    // Names, keywords, type words and DOF words compare without regard to case.
    static bool SameName(std::string_view a, std::string_view b);

    // Index 0 to 5 of a DOF word "UX", "UY", "UZ", "RX", "RY", "RZ" (any case), or -1.
    static int DOFIndex(std::string_view word);

    // The warning of a redefined object (Msg::kRedefined), then " Press any key to continue" and a
    // key wait (the prompt only when a key is awaited). The kinds in the order the message names
    // them.
    enum class Redefined : int { kMaterial, kElement, kDOF, kSection };
    static void WarnRedefined(Recorder& recorder, Redefined kind, std::string_view name);

    // How a line's token count is bounded.
    enum class Bound { AtLeast, Exactly, AtMost };

    // What a line of n tokens that its count refuses lacks or has too many of, said with the
    // message that refuses it. syntax is the line as its type writes it up to its last required
    // token: the keyword and type words, then one "<...>" per token ("Element BeamColumn <name>
    // <I> <J> <section>"); the keyword and type words are those of syntax up to its first "<", the
    // "<...>" tokens name what is missing. For a bound of 6 tokens:
    // "Element BeamColumn takes at least 6 tokens, counted from the keyword; the line has 5: token 5
    // <section> is missing!" ("tokens 3 to 5 <I> <J> <section> are missing!" for 3 tokens; a token
    // that syntax does not name is named by its number alone), and for too many: "Node takes at
    // most 5 tokens, counted from the keyword; the line has 7: 2 tokens too many!".
    static Msg::Text CountDetail(std::string_view syntax, Bound bound, int tokens, int n);

    // Puts object into list at position (as returned by a name search): a position past the last
    // entry appends it and raises count; otherwise it takes the place of the earlier object,
    // which is released (nothing refers to it yet: the groups that use an object run after the
    // group that defines it). Returns true when an earlier object was replaced.
    template <class T>
    static bool Place(NamedList<T>& list, int& count, T* object, int position)
    {
        if (position < 0 || position >= static_cast<int>(list.size())) {
            list.push_back(object);
            count = static_cast<int>(list.size());
            return false;
        }
        delete list.Replace(static_cast<std::size_t>(position), object);
        return true;
    }
};

// The base of the commanders of one keyword: the line's token array and token count, and the
// line's number in the input file.
class KeywordCommander : public Commander {
public:
    KeywordCommander(TokenArray& command, int count) : Command(command), n(count) {}

    const TokenArray& Tokens() const { return Command; }
    int Count() const { return n; }

    // The line's number in the input file, counted from 1; 0 when not known. The model builder
    // sets it when the broker has made the commander.
    int Line() const { return line; }
    void SetLine(int number) { line = number; }

    // The scope of executing the commander: Real and Integer report the line's tokens that are no
    // numbers (NumberWarnings), and every message of the recorder names the line
    // (Recorder::InputLine).
    class Executing {
    public:
        Executing(const KeywordCommander& commander, Recorder& recorder);

    private:
        NumberWarnings numbers;
        Recorder::InputLine place;
    };

protected:
    // True when the line has token k.
    bool Has(int k) const { return k >= 0 && k < n && k < static_cast<int>(Command.size()); }
    // Token k, upper-cased in place (the objects named by it keep the upper-case text).
    std::string& UpperToken(int k);
    // The real of token k, or fallback when the line has no token k.
    double RealAt(int k, double fallback = 0.0) const { return Has(k) ? Real(Command[k]) : fallback; }
    int IntegerAt(int k, int fallback = 0) const { return Has(k) ? Integer(Command[k]) : fallback; }

    // Refuses a line with more tokens than its object has room for:
    // "Command error! Command: <keyword> <token nameToken>\nThe number of parameters is wrong!
    // \nExit execute!", with the count (CountDetail) of the line's kind (the keyword and type word).
    void RefuseMoreThan(int maxTokens, std::string_view kind, int nameToken, Recorder& recorder) const;

    TokenArray& Command;
    int n;

private:
    int line = 0;
};
