#pragma once

#include "Format/InputText.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Text rules shared by the model database's writers and readers.
namespace ModelText {

// Every line of the model file ends with a line feed.
inline constexpr std::string_view EndOfLine = "\n";

// A real as the model file writes it: the C conversion %g with six significant digits (trailing
// zeros and a bare point dropped, exponent form below 1e-4 and from 1e6 on), whatever the process
// locale (the program runs under the user's locale, which may use a decimal comma). Floats are
// widened to double by the call.
//
// A value that is not finite has no text a model file may hold ("inf" and "nan" read back as
// something else or not at all): Number raises NotFiniteNumber instead, so a save that meets one
// fails with its message and leaves the model file as it was. The reader refuses such numbers,
// and any beyond the single-precision range of the stores: a value whose text is beyond it
// raises NumberBeyondRange, so that no save writes a file its next open refuses. Records that
// can meet such numbers check Holdable first and keep or name them (a refused save is the last
// guard, not the way a model is meant to learn of them).
class UnholdableNumber : public std::domain_error {
public:
    // text: the message; number: the number as a message shows it ("inf", "1e+40").
    UnholdableNumber(const std::string& text, std::string number);
    const std::string& Shown() const { return number_; }

private:
    std::string number_;
};
class NotFiniteNumber : public UnholdableNumber {
public:
    explicit NotFiniteNumber(double value);
};
class NumberBeyondRange : public UnholdableNumber {
public:
    explicit NumberBeyondRange(const std::string& text);
};
std::string Number(double value);
// Whether Number writes the value as a text the reader takes back.
bool Holdable(double value);
// The number the analysis program reads back from the text Number writes for the value.
double AsWritten(double value);
// A number for a message: six significant digits whatever its size (no file is written with it).
std::string Shown(double value);
// Why no model file holds the value (the text Number refuses it with); empty when one holds it.
std::string WhyUnholdable(double value);
// A number computed from the model's numbers (a sum of loads, an area, a length times a modulus,
// a section property) as the single-precision stores keep it; NotFiniteNumber or
// NumberBeyondRange when no model file can hold it. Every such number is made through this
// check, so that nothing the model holds is refused by the next save.
float Held(double value);

// A name as a model-file line carries it: in "<" and ">" when it holds a blank (or begins with
// "<"), so that the reader gives it back as one name; else as it is (the input file's own rule,
// Format::NameToken). Every writer of a name writes it through here.
inline std::string Name(std::string_view name) { return Format::NameToken(name); }

}  // namespace ModelText
