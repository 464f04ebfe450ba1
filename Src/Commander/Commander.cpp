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

double Commander::Real(const std::string& token)
{
    const Format::RealToken read = Format::ReadReal(token);
    if (read.fault != Format::NumberFault::None && activeWarnings != nullptr) {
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
    activeWarnings = this;
}

Commander::NumberWarnings::~NumberWarnings() { activeWarnings = outer; }

void Commander::NumberWarnings::Warn(const std::string& token, bool integer, Format::NumberFault kind,
                                     std::string_view value)
{
    // Only the line's own tokens: a default that stands for a missing token is no input.
    const std::less<const std::string*> before;
    if (before(&token, command.data()) || !before(&token, command.data() + command.size())) return;
    const auto k = static_cast<std::size_t>(&token - command.data());
    if (reported.empty()) reported.assign(2 * command.size(), false);
    if (reported[2 * k + (integer ? 1 : 0)]) return;
    reported[2 * k + (integer ? 1 : 0)] = true;

    std::string head;
    for (std::size_t j = 0; j < command.size() && j < 3; ++j) head += (j == 0 ? "" : " ") + command[j];
    const char* reason = kind == Format::NumberFault::OutOfRange   ? " is out of range; it reads as "
                         : kind == Format::NumberFault::NotInteger ? " is not an integer; it reads as "
                         : integer                                 ? " is not an integer; it reads as "
                                                                   : " is not a number; it reads as ";
    recorder.Error("Warning: number error in command ", head, "!\nToken ", std::to_string(k), ": ", token, reason,
                   value);
}

bool Commander::SameName(std::string_view a, std::string_view b) { return NameText::Same(a, b); }

int Commander::DOFIndex(std::string_view word)
{
    static const char* const names[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    for (int k = 0; k < 6; ++k)
        if (NameText::Same(word, names[k])) return k;
    return -1;
}

void Commander::WarnRedefined(Recorder& recorder, std::string_view kind, std::string_view lowerKind,
                              std::string_view name)
{
    const std::string first = "\n Warning: " + std::string(kind) + " ";
    const std::string second = "          The previous " + std::string(lowerKind) + " ";
    recorder.Warning(true, first, name, " is redefined!\n", second, name, " would be replaced!\n");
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
        std::size_t end = syntax[k] == '<' ? syntax.find('>', k) : syntax.find(' ', k);
        end = end == std::string_view::npos ? syntax.size() : end + (syntax[k] == '<' ? 1 : 0);
        words.push_back(syntax.substr(k, end - k));
        k = end;
    }
    return words;
}

}  // namespace

std::string Commander::CountDetail(std::string_view syntax, Bound bound, int tokens, int n)
{
    const std::vector<std::string_view> words = SyntaxWords(syntax);
    std::string detail;
    for (std::string_view word : words) {
        if (word.front() == '<') break;
        if (!detail.empty()) detail += ' ';
        detail.append(word);
    }
    detail += bound == Bound::AtLeast   ? " takes at least "
              : bound == Bound::Exactly ? " takes exactly "
                                        : " takes at most ";
    detail += std::to_string(tokens) + (tokens == 1 ? " token" : " tokens") +
              ", counted from the keyword; the line has " + std::to_string(n);
    if (n > tokens) {
        const int extra = n - tokens;
        return detail + ": " + std::to_string(extra) + (extra == 1 ? " token" : " tokens") + " too many!";
    }
    if (n == tokens) return detail + "!";
    if (n + 1 == tokens) {
        detail += ": token ";
        detail += std::to_string(n);
    } else {
        detail += ": tokens ";
        detail += std::to_string(n);
        detail += " to ";
        detail += std::to_string(tokens - 1);
    }
    for (int k = n; k < tokens; ++k)
        if (k < static_cast<int>(words.size()) && words[static_cast<std::size_t>(k)].front() == '<') {
            detail += ' ';
            detail.append(words[static_cast<std::size_t>(k)]);
        }
    return detail + (n + 1 == tokens ? " is missing!" : " are missing!");
}

KeywordCommander::Executing::Executing(const KeywordCommander& commander, Recorder& recorder)
    : numbers(commander.Tokens(), recorder), place(recorder, commander.Line(), commander.Tokens())
{
}

std::string& KeywordCommander::UpperToken(int k)
{
    assert(Has(k));
    Command[k] = NameText::Upper(Command[k]);
    return Command[k];
}

void KeywordCommander::RefuseMoreThan(int maxTokens, std::string_view kind, int nameToken, Recorder& recorder) const
{
    if (n <= maxTokens) return;
    const std::string first = "Command error! Command: " + std::string(kind.substr(0, kind.find(' '))) + " ";
    recorder.Fatal(Recorder::Detail{CountDetail(kind, Bound::AtMost, maxTokens, n)}, first,
                   Has(nameToken) ? std::string_view(Command[nameToken]) : std::string_view(),
                   "\nThe number of parameters is wrong!", "\nExit execute!");
}
