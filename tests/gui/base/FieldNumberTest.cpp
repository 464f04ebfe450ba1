/*
 * Checks how the text of an input field is read as a real or a whole number, and how a refusal is
 * worded. TryReal and TryInteger answer refused text with an empty optional, while Real and
 * Integer throw std::invalid_argument with a message that quotes the text. Limits on sign and
 * range apply to a number already read, so text that is no number is reported as that first. The
 * tests run tables of texts and turn the exception into a string to compare.
 */
#include "base/FieldNumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// One text with the result of both readers, where nullopt means refused. The notation decides what
// is whole, not the value: "2." and "1e3" are read as reals but refused as integers.
struct Case {
    const char* text;
    std::optional<double> real;
    std::optional<std::int32_t> whole;
};

// The notation is C's whatever the locale; blanks around the number and a leading "+" are taken;
// what a single-precision store cannot keep is no number.
const Case kCases[] = {
    {"6", 6.0, 6},
    {"  3.8 ", 3.8, std::nullopt},
    {"+4", 4.0, 4},
    {"-1e-3", -1e-3, std::nullopt},
    {"2.", 2.0, std::nullopt},
    {"1e3", 1000.0, std::nullopt},
    {"-12", -12.0, -12},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"3,5", std::nullopt, std::nullopt},
    {"4 5", std::nullopt, std::nullopt},
    {"+-4", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"1e39", std::nullopt, std::nullopt},
    {"99999999999", 99999999999.0, std::nullopt},
};

}  // namespace

TEST(FieldNumber, ReadsTheCNotationAndRefusesWhatTheStoresCannotKeep)
{
    for (const Case& c : kCases) {
        // Comparing optionals checks refusal and value at once. The value must equal the double
        // exactly, so 3.8 may not come back rounded to single precision, yet "1e39" is refused
        // because it exceeds the single-precision range.
        EXPECT_EQ(FieldNumber::TryReal(c.text), c.real) << "'" << c.text << "'";
        EXPECT_EQ(FieldNumber::TryInteger(c.text), c.whole) << "'" << c.text << "'";
    }
}

TEST(FieldNumber, TheErrorNamesTheFieldAndTheText)
{
    const auto message = [](auto read) {
        try {
            read();
        } catch (const std::invalid_argument& error) {
            // Copied into a string because the text behind what() may go away with the exception.
            // Both returns also need the same type for the lambda's return type to be deduced.
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { FieldNumber::Real("abc", "Spacing in X Direction"); }),
              "Spacing in X Direction: 'abc' is not a number");
    EXPECT_EQ(message([] { FieldNumber::Integer("2.5", "Story Number"); }),
              "Story Number: '2.5' is not a whole number");
    EXPECT_EQ(message([] { FieldNumber::Real("", "Bottom Story Height"); }), "Bottom Story Height: '' is not a number");
    // Without a field name the text alone.
    EXPECT_EQ(message([] { FieldNumber::Real("x", ""); }), "'x' is not a number");
    EXPECT_EQ(FieldNumber::Real(" 2.5 ", "Scale Factor"), 2.5);
    EXPECT_EQ(FieldNumber::Integer("-7", "Step"), -7);
}

// Moduli and Poisson's ratios that no material can have: the bounds themselves included.
TEST(FieldNumber, PhysicalLimitsNameTheFieldAndTheText)
{
    struct Case {
        double value;
        const char* text;
        bool modulusAccepted;
        bool ratioAccepted;
    };
    // Each row goes through both checks. A modulus has only the lower bound 0, so 2e8 passes there
    // and fails as a ratio, while -0.999 does the opposite. The ratio's bounds -1 and 0.5 are
    // themselves refused, and 0.4999 still passes.
    const Case cases[] = {
        {-5.0, "-5", false, false},  {0.0, "0", false, true},        {1e-30, "1e-30", true, true},
        {2.0e8, "2e8", true, false}, {-1.0, "-1", false, false},     {-0.999, "-0.999", false, true},
        {0.5, "0.5", true, false},   {0.4999, "0.4999", true, true}, {0.3, "0.3", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto refusal = [&](auto check) {
            try {
                check(c.value, c.text, "E");
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
            return std::string();
        };
        EXPECT_EQ(refusal(FieldNumber::CheckPositive),
                  c.modulusAccepted ? "" : "E: '" + std::string(c.text) + "' must be greater than 0");
        EXPECT_EQ(refusal(FieldNumber::CheckPoissonRatio),
                  c.ratioAccepted ? "" : "E: '" + std::string(c.text) + "' must lie between -1 and 0.5");
    }
}

namespace {

// Returns the message of the refusal, or an empty string when the text was read. The number itself
// is dropped, so tests that care about the value call the reader directly.
std::string Refusal(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

}  // namespace

// A decimal written with a comma, which reads as a number once the comma is a point, is told
// how to write it; other texts with a comma are only named.
TEST(FieldNumber, ACommaDecimalIsToldToWriteThePoint)
{
    const std::string point = "; write the decimal point as '.'";
    // The hint depends on whether the text reads once the comma is a point: " 2, " becomes " 2. "
    // and gets it, while "1,000.5" would have two points and "," would be a point alone, so
    // neither does.
    const std::pair<const char*, std::string> cases[] = {
        {"0,02", "StpLength: '0,02' is not a number" + point},
        {",5", "StpLength: ',5' is not a number" + point},
        {"-1,5e-3", "StpLength: '-1,5e-3' is not a number" + point},
        {" 2, ", "StpLength: ' 2, ' is not a number" + point},
        {"1,000.5", "StpLength: '1,000.5' is not a number"},
        {"1,2,3", "StpLength: '1,2,3' is not a number"},
        {"a,b", "StpLength: 'a,b' is not a number"},
        {",", "StpLength: ',' is not a number"},
    };
    // The lambda below copies text into a capture of its own, since C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto& [text, message] : cases)
        EXPECT_EQ(Refusal([text = text] { FieldNumber::Real(text, "StpLength"); }), message) << text;
    // A whole number has no decimal point to write.
    EXPECT_EQ(Refusal([] { FieldNumber::Integer("3,5", "AnaSteps"); }), "AnaSteps: '3,5' is not a whole number");
}

// A field read with its sign: the number, or the refusal naming the field and the text.
TEST(FieldNumber, TheSignOfAFieldIsRefusedByName)
{
    using Sign = FieldNumber::Sign;
    struct Case {
        const char* text;
        Sign sign;
        std::string refusal;  // empty: read
    };
    // Zero separates the two limits: NotNegative takes it and Positive refuses it. Positive has no
    // tolerance, so 1e-30 passes.
    const Case reals[] = {
        {"-0.05", Sign::Any, ""},      {"-0.05", Sign::NotNegative, "C1: '-0.05' must not be negative"},
        {"0", Sign::NotNegative, ""},  {"0", Sign::Positive, "C1: '0' must be greater than 0"},
        {"1e-30", Sign::Positive, ""}, {"x", Sign::Positive, "C1: 'x' is not a number"},
    };
    for (const Case& c : reals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Refusal([&c] { FieldNumber::Real(c.text, "C1", c.sign); }), c.refusal);
    }
    EXPECT_EQ(FieldNumber::Real("5e-2", "C1", Sign::NotNegative), 0.05);
    // "1e1" would be 10 and so positive, but its notation is refused before the sign matters.
    const Case wholes[] = {
        {"-3", Sign::Any, ""},
        {"0", Sign::Positive, "Modes: '0' must be greater than 0"},
        {"-1", Sign::NotNegative, "Modes: '-1' must not be negative"},
        {"1e1", Sign::Positive, "Modes: '1e1' is not a whole number"},
    };
    for (const Case& c : wholes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Refusal([&c] { FieldNumber::Integer(c.text, "Modes", c.sign); }), c.refusal);
    }
    EXPECT_EQ(FieldNumber::Integer("12", "Modes", Sign::Positive), 12);
}
