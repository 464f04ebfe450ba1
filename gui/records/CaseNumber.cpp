/*
 * Turns the reals, whole numbers and pattern factors of analysis cases into the text of a
 * model-file line, so that reading the line again gives the same number. CaseReal and
 * PatternFactors pair a float with the double read from the line and choose between the two
 * through HeldText. A kept token comes before either number. PatternFactors is itself the map of
 * floats and keeps the doubles, tokens and line order beside it by name, so its lookups must allow
 * for a factor changed through the map alone.
 */
#include "records/CaseNumber.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "records/RecordText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

// What a line writes for a value that may keep the engine's number: that number exactly while
// the value is still its single precision, else the value in six digits.
std::string HeldText(float value, const double* engine)
{
    // The comparison in single precision finds a stale engine number. An assignment through the
    // inherited map changes a pattern's float but leaves its entry in engine_, and the new float
    // must then win.
    if (engine != nullptr && static_cast<float>(*engine) == value) return ExactNumber(*engine);
    return RecordText::Number(value);
}

}  // namespace

std::string ExactNumber(double value)
{
    // A double-precision store (a spring, a mass) holds numbers beyond the single-precision range
    // the six-digit text is bounded by: such a number is written in the shortest digits that give
    // it back. Not finite, it has no text (RecordText::Number refuses it).
    if (std::isfinite(value) && !RecordText::Holdable(value)) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        if (result.ec == std::errc{}) return std::string(buffer, result.ptr);
    }
    std::string text = RecordText::Number(value);
    const char* end = nullptr;
    // The text is parsed back as the test: 0.5 stays "0.5", while 0.1234567 gives "0.123457",
    // which reads as another number, so the shortest digits "0.1234567" are written instead.
    if (Format::ParseReal(text.c_str(), &end) == value) return text;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc{}) return text;
    return std::string(buffer, result.ptr);
}

std::string HeldNumber(double value)
{
    const auto single = static_cast<float>(value);
    // Only a double that is exactly some float takes the short path. 0.1F widened is
    // 0.10000000149011612, and "0.1" gives the same float back, so "0.1" is written. ExactNumber
    // would write the long form.
    if (static_cast<double>(single) == value && std::isfinite(single)) {
        std::string text = RecordText::Number(value);
        const char* end = nullptr;
        if (static_cast<float>(Format::ParseReal(text.c_str(), &end)) == single) return text;
    }
    return ExactNumber(value);
}

CaseReal CaseReal::Read(double engine)
{
    CaseReal read(static_cast<float>(engine));
    read.engine_ = engine;
    return read;
}

CaseReal CaseReal::WithToken(std::string token) const
{
    // The copy keeps value and engine number beside the token, so the case still computes with
    // them; only Text prefers the token. An empty token leaves the text as it was.
    CaseReal written = *this;
    written.token_ = std::move(token);
    return written;
}

std::string CaseReal::Text() const
{
    if (!token_.empty()) return token_;
    return HeldText(value_, engine_ ? &*engine_ : nullptr);
}

CaseInteger CaseInteger::WithToken(std::string token) const
{
    CaseInteger written = *this;
    written.token_ = std::move(token);
    return written;
}

std::string CaseInteger::Text() const
{
    if (!token_.empty()) return token_;
    // A 32-bit int needs at most 11 characters, sign included, so the conversion cannot run out of
    // room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value_);
    return std::string(buffer, result.ptr);
}

bool PatternFactors::Read(const std::string& pattern, double engine, std::string_view token)
{
    // For a pattern already held, emplace changes nothing and the return comes before the side
    // tables are touched, so the first factor keeps its number, token and place.
    if (!emplace(pattern, static_cast<float>(engine)).second) return false;
    engine_[pattern] = engine;
    if (!token.empty() && Format::ReadReal(token).fault != Format::NumberFault::None)
        tokens_[pattern] = {static_cast<float>(engine), std::string(token)};
    if (!token.empty()) order_.push_back(pattern);
    return true;
}

std::string PatternFactors::Text(const std::string& pattern) const
{
    // Throws std::out_of_range when the map lacks the pattern. The token is stored with the float
    // it stood for and is passed over once the factor differs from it.
    const float value = at(pattern);
    if (const auto kept = tokens_.find(pattern); kept != tokens_.end() && kept->second.value == value)
        return kept->second.text;
    const auto found = engine_.find(pattern);
    return HeldText(value, found != engine_.end() ? &found->second : nullptr);
}

void PatternFactors::KeepToken(const std::string& pattern, std::string_view token)
{
    if (Format::ReadReal(token).fault != Format::NumberFault::None)
        tokens_[pattern] = {at(pattern), std::string(token)};
    else
        tokens_.erase(pattern);
}

namespace {

// The names of order (each once, those of the factors only) in the places they hold in patterns.
std::vector<std::string> Placed(std::vector<std::string> patterns, const std::vector<std::string>& order,
                                const std::map<std::string, float>& factors)
{
    std::vector<std::string> given;
    for (const std::string& pattern : order)
        if (factors.count(pattern) != 0 && std::find(given.begin(), given.end(), pattern) == given.end())
            given.push_back(pattern);
    // Each place held by a name in given takes the next of those names, and the other places stay.
    // Patterns A, B, C with the order C, A become C, B, A.
    std::size_t next = 0;
    for (std::string& pattern : patterns)
        if (std::find(given.begin(), given.end(), pattern) != given.end()) pattern = given[next++];
    return patterns;
}

}  // namespace

std::vector<std::string> PatternFactors::InOrder() const
{
    std::vector<std::string> patterns;
    patterns.reserve(size());
    for (const auto& entry : *this) patterns.push_back(entry.first);
    return Placed(std::move(patterns), order_, *this);
}

// InOrder still reads the old order_ here. The result names every pattern held, so the order
// stored is complete, and a pattern added later falls into its place by name.
void PatternFactors::Order(const std::vector<std::string>& patterns) { order_ = Placed(InOrder(), patterns, *this); }

void PatternFactors::Rename(const std::string& from, const std::string& to)
{
    const auto found = find(from);
    if (found == end() || count(to) != 0) return;
    // The order must be taken before the erase below, because InOrder leaves out names the map no
    // longer holds and the renamed pattern would lose its place.
    std::vector<std::string> order = InOrder();
    std::replace(order.begin(), order.end(), from, to);
    const float value = found->second;
    erase(found);
    emplace(to, value);
    if (auto node = engine_.extract(from)) {
        node.key() = to;
        engine_.insert(std::move(node));
    }
    if (auto node = tokens_.extract(from)) {
        node.key() = to;
        tokens_.insert(std::move(node));
    }
    order_ = std::move(order);
}

const std::string* PatternFactors::HeldName(std::string_view pattern) const
{
    // The map sorts by bytes, so a match that ignores spelling differences needs a walk over the
    // entries. The pointer returned is the entry's own key and is good only until that entry is
    // erased.
    const auto held =
        std::find_if(begin(), end(), [pattern](const auto& entry) { return Format::SameName(entry.first, pattern); });
    return held != end() ? &held->first : nullptr;
}
