/*
 * Holds what the commanders share: reading number tokens, matching names, and wording the refusals
 * of lines with a wrong token count. Real and Integer are called without a recorder, so they
 * report through a file-wide pointer to the innermost NumberWarnings scope; with no scope open,
 * they read silently. An Executing object opens such a scope for one command, together with the
 * recorder's place.
 */
#include "Commander/Commander.h"

#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <cassert>
#include <charconv>
#include <functional>
#include <ostream>

namespace {

// The scope that reports the executing command's number tokens, if any.
Commander::NumberWarnings* activeWarnings = nullptr;

}  // namespace

// A faulty token does not stop the run: the fault is reported if a scope is open, and the value
// the reader settled on is returned and used.
double Commander::Real(const std::string& token)
{
    const Format::RealToken read = Format::ReadReal(token);
    if (read.fault != Format::NumberFault::None && activeWarnings != nullptr) {
        // The shortest form of a double needs at most 24 characters, so 32 suffice. to_chars
        // writes no terminating zero, hence the length taken from the end pointer.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, read.value).ptr;
        activeWarnings->Warn(token, false, read.fault, std::string_view(text, end - text));
    }
    return read.value;
}

int Commander::Integer(const std::string& token)
{
    const Format::IntegerToken read = Format::ReadInteger(token);
    if (read.fault != Format::NumberFault::None && activeWarnings != nullptr)
        activeWarnings->Warn(token, true, read.fault, std::to_string(read.value));
    return read.value;
}

Commander::NumberWarnings::NumberWarnings(const TokenArray& line, Recorder& rec)
    : command(line), recorder(rec), outer(activeWarnings)
{
    // The previous scope was saved in outer, so scopes can nest; they must end in reverse order of
    // their opening for the pointer to be restored correctly.
    activeWarnings = this;
}

Commander::NumberWarnings::~NumberWarnings() { activeWarnings = outer; }

void Commander::NumberWarnings::Warn(const std::string& token, bool integer, Format::NumberFault kind,
                                     std::string_view value)
{
    // Only the line's own tokens: a default that stands for a missing token is no input.
    const std::less<const std::string*> before;
    // The token is recognised by its address, not its text, so callers must pass the array's own
    // string and not a copy. std::less orders unrelated pointers too, which the built-in
    // comparison does not guarantee.
    if (before(&token, command.data()) || !before(&token, command.data() + command.size())) return;
    const auto k = static_cast<std::size_t>(&token - command.data());
    // Two flags per token, so a token read repeatedly is reported once as a real and once as an
    // integer: token 4 uses flags 8 and 9. They are allocated at the first fault.
    if (reported.empty()) reported.assign(2 * command.size(), false);
    if (reported[2 * k + (integer ? 1 : 0)]) return;
    reported[2 * k + (integer ? 1 : 0)] = true;

    std::string head;
    for (std::size_t j = 0; j < command.size() && j < 3; ++j) head += (j == 0 ? "" : " ") + command[j];
    // The reasons of Msg::kNumberError: not a number, not an integer, out of range.
    const int reason = kind == Format::NumberFault::OutOfRange              ? 2
                       : kind == Format::NumberFault::NotInteger || integer ? 1
                                                                            : 0;
    recorder.Say(Msg::kNumberError, head, k, token, reason, value);
}

bool Commander::SameName(std::string_view a, std::string_view b) { return NameText::Same(a, b); }

// Gives 0 to 5 in the order of the table, or -1 for an unknown word, which callers must test
// before using it as an index.
int Commander::DOFIndex(std::string_view word)
{
    static const char* const names[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    for (int k = 0; k < 6; ++k)
        if (NameText::Same(word, names[k])) return k;
    return -1;
}

void Commander::WarnRedefined(Recorder& recorder, Redefined kind, std::string_view name)
{
    recorder.Say(Msg::kRedefined, static_cast<int>(kind), name, static_cast<int>(kind), name);
}

namespace {

// The words of a line's syntax: blanks separate them, except inside "<...>".
std::vector<std::string_view> SyntaxWords(std::string_view syntax)
{
    std::vector<std::string_view> words;
    std::size_t k = 0;
    while (k < syntax.size()) {
        if (syntax[k] == ' ') {
            ++k;
            continue;
        }
        // A placeholder ends at its closing bracket, so "<first fibre>" stays one word despite its
        // blank. The bracket is kept in the word; a missing end takes the rest of the text.
        std::size_t end = syntax[k] == '<' ? syntax.find('>', k) : syntax.find(' ', k);
        end = end == std::string_view::npos ? syntax.size() : end + (syntax[k] == '<' ? 1 : 0);
        words.push_back(syntax.substr(k, end - k));
        k = end;
    }
    return words;
}

}  // namespace

// Words of the syntax are matched to tokens by position, keyword at 0. For "Node <name> <X>" with
// a minimum of 3 and n = 2, the head is "Node", and the tail names token 2, "<X>", as missing.
Msg::Text Commander::CountDetail(std::string_view syntax, Bound bound, int tokens, int n)
{
    const std::vector<std::string_view> words = SyntaxWords(syntax);
    std::string head;
    for (std::string_view word : words) {
        if (word.front() == '<') break;
        if (!head.empty()) head += ' ';
        head.append(word);
    }
    Msg::Text tail;
    if (n > tokens) {
        tail = Msg::Make(Msg::kCountTooMany, n - tokens, n - tokens == 1 ? 0 : 1);
    } else if (n == tokens) {
        tail = Msg::Make(Msg::kCountAsMany);
    } else {
        // The names of the missing tokens that the syntax gives, each after a blank.
        std::string names;
        // Positions the syntax does not cover are skipped, so a syntax without placeholders still
        // gives a valid message with no names.
        for (int k = n; k < tokens; ++k)
            if (k < static_cast<int>(words.size()) && words[static_cast<std::size_t>(k)].front() == '<') {
                names += ' ';
                names.append(words[static_cast<std::size_t>(k)]);
            }
        tail = n + 1 == tokens ? Msg::Make(Msg::kCountTokenMissing, n, names)
                               : Msg::Make(Msg::kCountTokensMissing, n, tokens - 1, names);
    }
    return Msg::Make(Msg::kCountHead, head, static_cast<int>(bound), tokens, tokens == 1 ? 0 : 1, n, tail);
}

KeywordCommander::Executing::Executing(const KeywordCommander& commander, Recorder& recorder)
    : numbers(commander.Tokens(), recorder), place(recorder, commander.Line(), commander.Tokens())
{
}

// The line must have token k. The reference returned is to the stored token, so the change is seen
// by whatever reads the line later.
std::string& KeywordCommander::UpperToken(int k)
{
    assert(Has(k));
    Command[k] = NameText::Upper(Command[k]);
    return Command[k];
}

// The first word of kind is the keyword: "Section BCSection" gives "Section". A line without the
// name token is reported with an empty name.
void KeywordCommander::RefuseMoreThan(int maxTokens, std::string_view kind, int nameToken, Recorder& recorder) const
{
    if (n <= maxTokens) return;
    recorder.Fatal(CountDetail(kind, Bound::AtMost, maxTokens, n), Msg::kParameterCount, kind.substr(0, kind.find(' ')),
                   Has(nameToken) ? std::string_view(Command[nameToken]) : std::string_view());
}
