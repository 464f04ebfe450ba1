#include "base/FieldNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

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
