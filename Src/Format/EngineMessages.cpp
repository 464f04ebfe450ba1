/*
 * Turns an entry's text and a list of values into a finished message, and also renders the text
 * with its holes left visible. Text::Build and Shown share one walk: NextHole finds each hole, the
 * text before it goes through Fixed, and the rest is appended once no hole is left. Build hands
 * each value to the formatter for its hole's kind, all of which append to the same string. The
 * order of the values is therefore the order of the holes.
 */
#include "Format/EngineMessages.h"

#include "Format/TextFormat.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace Msg {

namespace {

void Pad(std::string& out, std::string_view text, const HoleSpec& hole)
{
    // The comparison comes first because the sizes are unsigned and a bare subtraction would wrap
    // for long text. Width is a minimum, so nothing is cut: "%5d" with 42 gives three spaces and
    // "42", "%-4d" with 7 gives "7" and three spaces.
    const std::size_t width = static_cast<std::size_t>(hole.width);
    const std::size_t pad = width > text.size() ? width - text.size() : 0;
    if (!hole.left) out.append(pad, ' ');
    out.append(text);
    if (hole.left) out.append(pad, ' ');
}

// A real as printf converts it with the hole's conversion; "%g" without a precision as an
// output stream prints a double (six significant digits).
void Real(std::string& out, double value, const HoleSpec& hole)
{
    // The left flag travels as the sign of the width: "%-5.3f" passes -5 and 3.
    const int width = hole.left ? -hole.width : hole.width;
    if (hole.conversion == 'E' || hole.conversion == 'f') {
        Format::TextFormat text;
        const int precision = hole.precision < 0 ? 6 : hole.precision;
        if (hole.conversion == 'E')
            text.Exp(value, width, precision);
        else
            text.Fixed(value, width, precision);
        out.append(text.View());
        return;
    }
    char digits[512];
    const int precision = hole.precision < 0 ? 6 : hole.precision;
    std::to_chars_result r{};
    // The sign of a NaN has to come from signbit, since a NaN compares false with 0.
    if (std::isnan(value)) {
        r.ptr = std::copy_n(std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3, digits);
    } else if (std::isinf(value)) {
        r.ptr = std::copy_n(value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3, digits);
    } else {
        const std::chars_format form =
            hole.conversion == 'e' ? std::chars_format::scientific : std::chars_format::general;
        // Under "%g" a precision of 0 counts as one significant digit, as in printf.
        r = std::to_chars(digits, digits + sizeof digits, value, form,
                          hole.conversion == 'g' && precision == 0 ? 1 : precision);
        assert(r.ec == std::errc());
    }
    Pad(out, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)), hole);
}

void Integer(std::string& out, long long value, const HoleSpec& hole)
{
    char digits[32];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    Pad(out, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)), hole);
}

// The choice'th of the texts "a|b|c".
std::string_view Choice(std::string_view choices, long long choice)
{
    // For "a|b|c", choice 2 moves the start to 2, then 4, and returns "c". Choice 3 runs out of
    // bars and returns an empty text; a negative choice skips the loop and returns "a".
    std::size_t from = 0;
    for (long long k = 0; k < choice; ++k) {
        const std::size_t bar = choices.find('|', from);
        if (bar == std::string_view::npos) return {};
        from = bar + 1;
    }
    const std::size_t bar = choices.find('|', from);
    return choices.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
}

// The fixed text between holes: "%%" is a percent sign.
void Fixed(std::string& out, std::string_view text)
{
    for (std::size_t k = 0; k < text.size(); ++k) {
        out += text[k];
        if (text[k] == '%' && k + 1 < text.size() && text[k + 1] == '%') ++k;
    }
}

}  // namespace

Text Text::Build(Id entry, std::initializer_list<Value> values)
{
    assert(entry < kNoEntry);
    const std::string_view text = EntryOf(entry).text;
    Text made;
    made.id = entry;
    made.text.reserve(text.size() + 32);
    std::size_t at = 0, fixedFrom = 0;
    HoleSpec hole;
    bool valid = true;
    const Value* value = values.begin();
    while (NextHole(text, at, hole, valid)) {
        Fixed(made.text, text.substr(fixedFrom, hole.begin - fixedFrom));
        fixedFrom = hole.end;
        // The operations check the values against the holes when they are compiled.
        assert(value != values.end());
        if (value == values.end()) break;
        // The hole's kind, not the value's own, picks the field: an enumerator arrives marked
        // kInteger and still serves a kChoice hole.
        switch (hole.kind) {
        case Hole::kText: Pad(made.text, value->text, hole); break;
        case Hole::kInteger: Integer(made.text, value->integer, hole); break;
        case Hole::kReal: Real(made.text, value->real, hole); break;
        case Hole::kPart:
            if (value->part != nullptr) made.text += value->part->String();
            break;
        case Hole::kChoice: made.text.append(Choice(hole.choices, value->integer)); break;
        }
        ++value;
    }
    assert(valid && value == values.end());
    // An entry without holes passes here whole, which is where its "%%" becomes "%".
    Fixed(made.text, text.substr(fixedFrom));
    return made;
}

std::string Shown(std::string_view text)
{
    std::string shown;
    std::size_t at = 0, fixedFrom = 0;
    HoleSpec hole;
    bool valid = true;
    while (NextHole(text, at, hole, valid)) {
        Fixed(shown, text.substr(fixedFrom, hole.begin - fixedFrom));
        fixedFrom = hole.end;
        shown += "`<";
        // A choice loses its "%{" and "}", while other holes are quoted as written: "%5d" shows as
        // "`<%5d>`".
        shown += hole.kind == Hole::kChoice ? hole.choices : text.substr(hole.begin, hole.end - hole.begin);
        shown += ">`";
    }
    Fixed(shown, text.substr(fixedFrom));
    return shown;
}

}  // namespace Msg
