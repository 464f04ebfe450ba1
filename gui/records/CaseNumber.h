#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A real of an analysis case or of an element load (its value and position). The dialogs show
// and set its single-precision value, as they always did; a value read from a model-file line
// also keeps the number the engine reads from that line (a double), so that a save gives the
// engine the same number again.
//
// Text() is what a line writes: the value in six significant digits (RecordText::Number) when
// those digits read back as the engine's number or when the case holds none; else the shortest
// digits that read back as it (locale-free). Setting the value (a dialog's edit) forgets the
// engine's number, and a value that is no longer the engine's number in single precision does not
// use it: what a user typed is written as it always was.
//
// A value the engine refuses the case for keeps the line's token as written (WithToken): the
// engine's message names that token ("0.5" reads as 0 steps), so the lines write it, and the
// engine stops on a save with the file's message, until the value is set again.
class CaseReal {
public:
    CaseReal() = default;
    CaseReal(float value) : value_(value) {}  // NOLINT: set as a float, as the dialogs set it
    CaseReal& operator=(float value)
    {
        value_ = value;
        engine_.reset();
        token_.clear();
        return *this;
    }
    operator float() const { return value_; }  // NOLINT: read as a float, as the dialogs read it

    // The engine's number of a line: the value its single precision, the number kept.
    static CaseReal Read(double engine);
    // The same value, written as the token of the line.
    CaseReal WithToken(std::string token) const;
    std::string Text() const;

private:
    float value_ = 0.0F;
    std::optional<double> engine_;
    std::string token_;
};

// A whole number of an analysis case (a count of steps or modes, a mode id), read and set as an
// int. One the engine refuses the case for keeps the line's token as written, as CaseReal does.
class CaseInteger {
public:
    CaseInteger() = default;
    CaseInteger(int value) : value_(value) {}  // NOLINT: set as an int, as the dialogs set it
    CaseInteger& operator=(int value)
    {
        value_ = value;
        token_.clear();
        return *this;
    }
    operator int() const { return value_; }  // NOLINT: read as an int, as the dialogs read it

    // The same value, written as the token of the line.
    CaseInteger WithToken(std::string token) const;
    // The value in decimal, or the token kept.
    std::string Text() const;

private:
    int value_ = 0;
    std::string token_;
};

// The text of a real that reads back as exactly that real: six significant digits when they do,
// else the shortest digits that do, whatever the process locale. A finite real beyond the
// single-precision range (one a double-precision store keeps) is written too.
std::string ExactNumber(double value);

// The text of a number a record holds: a single-precision number (one the program worked out or
// took in single precision) whose six digits give it back as that single precision, in those six
// digits, as the model file has always held such numbers; any other, a number a file or a field
// gave, as ExactNumber writes it.
std::string HeldNumber(double value);

// The pattern factors of a static case by load-case name (byte-wise order), as the dialogs set
// them; a factor read from a line also keeps the engine's number (see CaseReal). Assigning a plain
// map of other factors (a dialog's edit) forgets those numbers.
//
// Read from a line, the factors also keep the line's order and, for a factor that is no number as
// the engine reads it ("C2", "1.2x"), the token as written: the engine names the pattern before
// such a factor in its warning ("number error in command Analysis LoadControl WIND"), and stops at
// the first pattern the model lacks, so a save writes the pairs in the line's order and the token
// as given, and the engine says on the save what it said on the file. The patterns a line did not
// give, and those of a case the dialogs made, stand in the order of their names, as they always
// did.
class PatternFactors : public std::map<std::string, float> {
public:
    using Base = std::map<std::string, float>;
    PatternFactors() = default;
    PatternFactors(const Base& factors) : Base(factors) {}  // NOLINT: as the dialogs pass them
    PatternFactors& operator=(const Base& factors)
    {
        // The same factors again (a dialog's OK on a case left as it was) change nothing.
        if (static_cast<const Base&>(*this) == factors) return *this;
        Base::operator=(factors);
        engine_.clear();
        tokens_.clear();
        order_.clear();
        return *this;
    }

    // Sets the factor of a pattern as a line gives it; false when the pattern has one already.
    // token is the factor as the line writes it, kept where the engine reads no number in it; a
    // factor read with its token takes its place in the line's order.
    bool Read(const std::string& pattern, double engine, std::string_view token = {});
    // The text a line writes for the factor of the pattern (which the map must hold).
    std::string Text(const std::string& pattern) const;
    // The patterns in the order a line writes them: in the order of their names, but that the
    // places of the patterns a line gave hold them in the line's order.
    std::vector<std::string> InOrder() const;
    // Writes the factor of the pattern (which the map must hold) as the token given where the
    // engine reads no number in it, else as before.
    void KeepToken(const std::string& pattern, std::string_view token);
    // Puts the patterns given in that order among themselves, in the places they hold; every other
    // pattern keeps its place.
    void Order(const std::vector<std::string>& patterns);
    // Names a pattern by another spelling of its name, its factor, its token and its place kept;
    // nothing where the map lacks from or holds to already.
    void Rename(const std::string& from, const std::string& to);
    // The spelling the map holds the pattern under, names compared as the engine compares them
    // ("Lp" is "LP"); null where it holds none.
    const std::string* HeldName(std::string_view pattern) const;

private:
    struct Token {
        float value;
        std::string text;
    };
    std::map<std::string, double> engine_;
    std::map<std::string, Token> tokens_;
    std::vector<std::string> order_;
};
