#pragma once

#include "Format/StopKind.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

// The engine's messages. Every text the engine prints to say what happened (an error, a warning,
// a note, the start and end of a phase, a prompt for a key) is made from one entry of one table,
// EngineMessages.def: the entry's text, with a hole for each value put in, where the text goes
// (its Route) and what follows it (its Outcome: the run goes on, waits for a key, or stops, and
// for a stop what kind of stop it is). To add a message, add its entry there.
//
// The recorder's and the console's message operations take an entry and the values of its holes,
// nothing else: the holes are checked against the values' types when the call is compiled, and
// a text can only be printed as an entry's text. A text that fills a hole of another message (a
// reason, the place of a step) is an entry of its own, a Part, made with Make.
//
// Not messages, and so not entries: the progress lines of a running analysis (" Completion=
// 40.0%", " K is modified at step 5 (25.0%)", " K is modified in Gravity Analysis!", the
// generalised displacement control's line per step, the second Newmark form's trace of each
// correction pass and its phase times, a hybrid test's exchange lines), a matrix's pivot trace
// before its fatal message, and the echo of the model and of each analysis's definition that
// the objects print into the echo file (their Print). The line between them: a message says
// what happened once; a progress line repeats per step or per pass of an analysis and reports a
// figure. Progress lines go to standard output through Console::Out() and into the echo through
// Recorder::Echo; the error stream carries messages only.
//
// Holes, in the text:
//   %s               a text: a name, a token, a path (std::string, std::string_view or a char
//                    pointer; a string literal is refused: fixed text belongs in the entry)
//   %d, %5d, %-4d    an integer
//   %.3E, %-5.3f, %g a real, converted as printf converts it ("%g" as a stream prints a double)
//   %m               a message part: a Text made from a Part entry (an empty Text adds nothing)
//   %{a|b|c}         one of the texts a, b, c, chosen by an integer (or an enumerator) from 0
//   %%               a percent sign
namespace Msg {

// Where a text goes and how it is framed there. Console: the stream it is written on. Lead and
// trail: line ends written before and after it there. Bell: the bell goes first (only on a
// terminal). Echo: into the echo file the text as it stands (kAsIs), followed by a line end
// (kLine), or framed as every error message, an empty line before and a line end after
// (kFramed). OnlyAwaited: written only when a key is awaited (a prompt).
enum class Stream : std::uint8_t { kNone, kOut, kErr };
enum class Echo : std::uint8_t { kNone, kAsIs, kLine, kFramed };
struct Route {
    Stream console;
    bool bell;
    std::uint8_t lead;
    std::uint8_t trail;
    Echo echo;
    bool onlyAwaited = false;
};

// The routes of the table, each named after how the engine has always written such a text.
// An error: the bell, then the error stream and the echo, each framed; the recorder puts the
// place of the input line in hand (and what is wrong in it) ahead of the text.
inline constexpr Route kError{Stream::kErr, true, 1, 1, Echo::kFramed};
inline constexpr Route kErrorNoBell{Stream::kErr, false, 1, 1, Echo::kFramed};
inline constexpr Route kErrorSpaced{Stream::kErr, false, 1, 2, Echo::kFramed};
inline constexpr Route kErrorLine{Stream::kErr, false, 0, 1, Echo::kFramed};
inline constexpr Route kErrorAlone{Stream::kErr, false, 1, 1, Echo::kNone};
inline constexpr Route kErrorAloneBell{Stream::kErr, true, 1, 1, Echo::kNone};
// On the error stream alone, the text and a line end (the adapted laws, the usage).
inline constexpr Route kErrorOnly{Stream::kErr, false, 0, 1, Echo::kNone};
// Standard output and the echo, each the text and a line end.
inline constexpr Route kOut{Stream::kOut, false, 0, 1, Echo::kLine};
// Standard output alone, or the echo alone, the text as it stands.
inline constexpr Route kOutOnly{Stream::kOut, false, 0, 0, Echo::kNone};
inline constexpr Route kEchoOnly{Stream::kNone, false, 0, 0, Echo::kAsIs};
// Standard output, and the echo framed as an error.
inline constexpr Route kOutEchoFramed{Stream::kOut, false, 0, 0, Echo::kFramed};
inline constexpr Route kOutLineEchoFramed{Stream::kOut, false, 0, 1, Echo::kFramed};
inline constexpr Route kOutLeadEchoFramed{Stream::kOut, false, 1, 0, Echo::kFramed};
inline constexpr Route kOutSpacedEchoFramed{Stream::kOut, false, 1, 1, Echo::kFramed};
// A prompt for a key on standard output, only when a key is awaited: on a line of its own, or
// without a line end (the last prompt of a run).
inline constexpr Route kPromptLine{Stream::kOut, false, 0, 1, Echo::kNone, true};
inline constexpr Route kPromptKey{Stream::kOut, false, 0, 0, Echo::kNone, true};
// A part: printed only inside another message.
inline constexpr Route kNowhere{Stream::kNone, false, 0, 0, Echo::kNone};

// The entries' names: Msg::kNoAnalysis and so on.
enum Id : std::uint16_t {
#define KORVAL_MESSAGE(name, route, outcome, text) name,
#include "Format/EngineMessages.def"
#undef KORVAL_MESSAGE
    kNoEntry
};

// What follows an entry's text.
enum class End : std::uint8_t {
    kStatus,       // a line of the run's progress through its phases; no fault
    kGoesOn,       // a warning or a note; the run goes on
    kWaits,        // a warning; its prompt (when a key is awaited) and one key wait, then the run goes on
    kLeads,        // the first lines of a fatal message whose last entry follows
    kStops,        // a fatal error: its prompt (if any), one key wait, the run ends with status 1
    kStopsAtOnce,  // a fatal error without a key wait
    kPart,         // a part of another message
};
struct Outcome {
    End end;
    Id prompt = kNoEntry;                                   // kWaits, kLeads, kStops: the prompt printed after the text
    Format::StopKind stop = Format::StopKind::kUnexpected;  // kStops, kStopsAtOnce
};
constexpr Outcome Status() { return {End::kStatus}; }
constexpr Outcome GoesOn() { return {End::kGoesOn}; }
constexpr Outcome Waits(Id prompt) { return {End::kWaits, prompt}; }
constexpr Outcome Leads(Id prompt = kNoEntry) { return {End::kLeads, prompt}; }
constexpr Outcome Stops(Format::StopKind kind, Id prompt = kNoEntry) { return {End::kStops, prompt, kind}; }
constexpr Outcome StopsAtOnce(Format::StopKind kind) { return {End::kStopsAtOnce, kNoEntry, kind}; }
constexpr Outcome Part() { return {End::kPart}; }

struct Entry {
    std::string_view name;  // "kNoAnalysis"
    Route route;
    Outcome outcome;
    std::string_view text;
    bool Ends() const { return outcome.end == End::kStops || outcome.end == End::kStopsAtOnce; }
};

namespace table {
using enum Format::StopKind;
inline constexpr Entry kEntries[] = {
#define KORVAL_MESSAGE(name, route, outcome, text) {#name, route, outcome, text},
#include "Format/EngineMessages.def"
#undef KORVAL_MESSAGE
};
}  // namespace table
using table::kEntries;
static_assert(std::size(kEntries) == kNoEntry);

constexpr const Entry& EntryOf(Id id) { return kEntries[id]; }

// ---------------------------------------------------------------------------------------------
// The holes of a text.

enum class Hole : std::uint8_t { kText, kInteger, kReal, kPart, kChoice };

struct HoleSpec {
    Hole kind = Hole::kText;
    char conversion = 's';
    bool left = false;  // "-": left-justified
    int width = 0;
    int precision = -1;              // -1: none given
    std::string_view choices;        // kChoice: "a|b|c"
    std::size_t begin = 0, end = 0;  // the hole's characters in the text
};

// The next hole of the text at or after `at`, or false when none follows; a "%" that starts no
// hole of the list above makes `valid` false.
constexpr bool NextHole(std::string_view text, std::size_t& at, HoleSpec& hole, bool& valid)
{
    valid = true;
    while (at < text.size()) {
        const std::size_t percent = text.find('%', at);
        if (percent == std::string_view::npos) {
            at = text.size();
            return false;
        }
        std::size_t k = percent + 1;
        if (k < text.size() && text[k] == '%') {
            at = k + 1;
            continue;
        }
        hole = HoleSpec{};
        hole.begin = percent;
        if (k < text.size() && text[k] == '{') {
            const std::size_t close = text.find('}', k);
            if (close == std::string_view::npos) {
                valid = false;
                return false;
            }
            hole.kind = Hole::kChoice;
            hole.conversion = '{';
            hole.choices = text.substr(k + 1, close - k - 1);
            hole.end = close + 1;
            at = hole.end;
            return true;
        }
        if (k < text.size() && text[k] == '-') {
            hole.left = true;
            ++k;
        }
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') hole.width = hole.width * 10 + (text[k++] - '0');
        if (k < text.size() && text[k] == '.') {
            hole.precision = 0;
            ++k;
            while (k < text.size() && text[k] >= '0' && text[k] <= '9')
                hole.precision = hole.precision * 10 + (text[k++] - '0');
        }
        if (k >= text.size()) {
            valid = false;
            return false;
        }
        hole.conversion = text[k];
        switch (text[k]) {
        case 's': hole.kind = Hole::kText; break;
        case 'd': hole.kind = Hole::kInteger; break;
        case 'f':
        case 'e':
        case 'E':
        case 'g': hole.kind = Hole::kReal; break;
        case 'm': hole.kind = Hole::kPart; break;
        default: valid = false; return false;
        }
        // Only reals take a precision.
        if (hole.precision >= 0 && hole.kind != Hole::kReal) {
            valid = false;
            return false;
        }
        hole.end = k + 1;
        at = hole.end;
        return true;
    }
    return false;
}

// The number of holes of a text, -1 when it holds a "%" that starts none.
constexpr int CountHoles(std::string_view text)
{
    std::size_t at = 0;
    HoleSpec hole;
    bool valid = true;
    int count = 0;
    while (NextHole(text, at, hole, valid)) ++count;
    return valid ? count : -1;
}

class Text;

// The kind of hole a value of type T fills; kText is taken by texts that are not string literals.
template <class T>
constexpr bool kFillsText = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                            std::is_same_v<T, const char*> || std::is_same_v<T, char*>;
template <class T>
constexpr bool kFillsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <class T>
constexpr bool Fills(Hole hole)
{
    using U = std::remove_cvref_t<T>;
    switch (hole) {
    case Hole::kText: return kFillsText<U>;
    case Hole::kInteger: return kFillsInteger<U>;
    case Hole::kChoice: return kFillsInteger<U> || std::is_enum_v<U>;
    case Hole::kReal: return std::is_floating_point_v<U>;
    case Hole::kPart: return std::is_same_v<U, Text>;
    }
    return false;
}

// What a message operation does with its entry.
enum class Use : std::uint8_t {
    kSay,   // print it; the run goes on (a status line, a warning, a note, a fatal message's lead)
    kStop,  // print it and stop the run
    kPart,  // make a part of another message
    kAny,   // make any message without printing it (a test, a program that shows it itself)
};

constexpr bool UseFits(Use use, End end)
{
    switch (use) {
    case Use::kSay: return end == End::kStatus || end == End::kGoesOn || end == End::kWaits || end == End::kLeads;
    case Use::kStop: return end == End::kStops || end == End::kStopsAtOnce;
    case Use::kPart: return end == End::kPart;
    case Use::kAny: return true;
    }
    return false;
}

// Calls of these, at compile time, fail the compilation with their names.
void TheEntryIsNoneForThisOperation();
void TheValuesDoNotFitTheEntrysHoles();
void TheEntrysTextHoldsAPercentThatStartsNoHole();

template <class... A>
consteval void CheckHoles(std::string_view text)
{
    constexpr std::size_t count = sizeof...(A);
    const bool fits[count + 1] = {Fills<A>(Hole::kText)..., false};
    const bool integer[count + 1] = {Fills<A>(Hole::kInteger)..., false};
    const bool choice[count + 1] = {Fills<A>(Hole::kChoice)..., false};
    const bool real[count + 1] = {Fills<A>(Hole::kReal)..., false};
    const bool part[count + 1] = {Fills<A>(Hole::kPart)..., false};
    std::size_t at = 0, k = 0;
    HoleSpec hole;
    bool valid = true;
    while (NextHole(text, at, hole, valid)) {
        if (k >= count) TheValuesDoNotFitTheEntrysHoles();
        const bool ok = hole.kind == Hole::kText     ? fits[k]
                        : hole.kind == Hole::kReal   ? real[k]
                        : hole.kind == Hole::kPart   ? part[k]
                        : hole.kind == Hole::kChoice ? choice[k]
                                                     : integer[k];
        if (!ok) TheValuesDoNotFitTheEntrysHoles();
        ++k;
    }
    if (!valid) TheEntrysTextHoldsAPercentThatStartsNoHole();
    if (k != count) TheValuesDoNotFitTheEntrysHoles();
}

// An entry checked, when the call is compiled, to serve the operation and to have one hole for
// each value of the types A, in order.
template <Use use, class... A>
class Checked {
public:
    template <class I>
    requires std::is_same_v<I, Id>
    consteval Checked(I entry) : id(entry)
    {
        if (entry >= kNoEntry || !UseFits(use, EntryOf(entry).outcome.end)) TheEntryIsNoneForThisOperation();
        CheckHoles<A...>(EntryOf(entry).text);
    }
    constexpr Id Entry() const { return id; }

private:
    Id id;
};

template <class... A>
using SayEntry = Checked<Use::kSay, std::type_identity_t<A>...>;
template <class... A>
using StopEntry = Checked<Use::kStop, std::type_identity_t<A>...>;
template <class... A>
using PartEntry = Checked<Use::kPart, std::type_identity_t<A>...>;
template <class... A>
using AnyEntry = Checked<Use::kAny, std::type_identity_t<A>...>;

// ---------------------------------------------------------------------------------------------
// Made messages.

// One value of a hole, as Build takes it.
struct Value {
    Hole kind = Hole::kText;
    long long integer = 0;
    double real = 0.0;
    std::string_view text;
    const Text* part = nullptr;
};

// A message made from an entry: its text with the holes filled. Only Make (and the operations
// that take an entry) make one; a default Text is empty and adds nothing where it fills a hole.
class Text {
public:
    Text() = default;

    Id Entry() const { return id; }
    bool Empty() const { return id == kNoEntry; }
    const std::string& String() const { return text; }
    std::string_view View() const { return text; }

    // The entry filled with the values, which the caller has checked against its holes.
    static Text Build(Id entry, std::initializer_list<Value> values);

private:
    Id id = kNoEntry;
    std::string text;
};

template <class T>
Value ValueOf(const T& value)
{
    using U = std::remove_cvref_t<T>;
    Value v;
    if constexpr (std::is_same_v<U, Text>) {
        v.kind = Hole::kPart;
        v.part = &value;
    } else if constexpr (std::is_floating_point_v<U>) {
        v.kind = Hole::kReal;
        v.real = static_cast<double>(value);
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        v.kind = Hole::kInteger;
        v.integer = static_cast<long long>(value);
    } else if constexpr (std::is_pointer_v<U>) {
        if (value != nullptr) v.text = value;
    } else {
        v.text = value;
    }
    return v;
}

// A part of another message.
template <class... A>
Text Make(PartEntry<A...> entry, const A&... values)
{
    return Text::Build(entry.Entry(), {ValueOf(values)...});
}

// Any entry filled with its values, printed nowhere.
template <class... A>
Text Fill(AnyEntry<A...> entry, const A&... values)
{
    return Text::Build(entry.Entry(), {ValueOf(values)...});
}

// The entry's text with every hole written as "`<...>`" (choices as "`<a|b|c>`"): how a
// reference quotes what the engine fills in.
std::string Shown(std::string_view text);

}  // namespace Msg
