#include "Format/InputGrammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TypedLine {
    std::string_view keyword, word;
    int tokens;
    bool taken;
};

// A typed line is taken as the engine's brokers take it: by the first row of its word (any case)
// whose count test passes; a short line of an "at least" row goes on to the later rows and, with
// none left, is refused; a failed "or fail" row refuses the line at once.
TEST(InputGrammar, ATypedLineIsTakenAsTheBrokersTestTheRows)
{
    const TypedLine lines[] = {
        {"Element", "Truss", 7, true},
        {"Element", "truss", 12, true},
        {"Element", "Truss", 6, false},
        {"Element", "Truus", 10, false},
        {"Element", "", 1, false},
        {"Section", "BCSection", 12, false},
        {"Section", "BCSECTION", 13, true},
        {"Section", "FiberSection", 6, true},
        {"Section", "FiberSection", 7, false},
        {"Material", "OpenSeesMaterial", 2, true},
        {"Material", "Fracture", 14, false},
        {"LoadPattern", "NodalLoad", 4, false},
        {"Output", "NodeDofFile", 4, false},
        {"Output", "NodeDofFile", 5, true},
    };
    for (const TypedLine& line : lines)
        EXPECT_EQ(Format::TakesTypedLine(line.keyword, line.word, line.tokens), line.taken)
            << line.keyword << " " << line.word << " " << line.tokens;
}

TEST(InputGrammar, ATypeIsFoundByItsWordInAnyCase)
{
    const Format::TypeRow* parallel = Format::FindType("Material", "parallel");
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->word, "Parallel");
    EXPECT_EQ(parallel->tokens, 4);
    EXPECT_EQ(Format::FindType("Material", "Wood"), nullptr);
    EXPECT_EQ(Format::FindType("Constraint", "Equal"), nullptr);
    EXPECT_EQ(Format::FindType("Node", "N1"), nullptr);
}

// The values of an OpenSees law that make no working law, which the engine refuses as it parses
// the line: the law's own limits, each law's values in their order.
TEST(InputGrammar, TheValuesOfAnOpenSeesLawThatMakeNoWorkingLawAreRefused)
{
    struct Row {
        std::string_view law;
        std::vector<double> values;
        const char* refusal;  // null: taken
    };
    const Row rows[] = {
        {"Steel01", {250, 2e8, 0.02, 0, 1, 0, 1}, nullptr},
        {"Steel01", {250, 2e8, 0.02, 0.1, 0, 0, 1}, "Steel01 with a non-zero a1 needs a non-zero a2"},
        {"steel01", {250, 2e8, 0.02, 0, 1, 0.1, 0}, "Steel01 with a non-zero a3 needs a non-zero a4"},
        {"Concrete04", {-30, -0.002, -0.006, 30000, 3, 0.001, 0.1}, nullptr},
        {"Concrete04", {30, -0.002, -0.006, 30000, 3, 0.001, 0.1}, "Concrete04 needs negative fpc, epsc0 and epscu"},
        {"Concrete04", {-30, -0.002, 0.006, 30000, 3, 0.001, 0.1}, "Concrete04 needs negative fpc, epsc0 and epscu"},
        {"BoucWenMaterial", {0.1, 100, 1, 0.5, 0.5, 1, 0, 0, 0, 0.98, 1}, nullptr},
        {"BoucWenMaterial",
         {0.1, 100, 1, 0.5, 0.5, 1, 0, 0, 0, 0.99, 10},
         "BoucWenMaterial needs a tolerance below 0.99 and at least one iteration"},
        {"BoucWenMaterial",
         {0.1, 100, 1, 0.5, 0.5, 1, 0, 0, 0, 1e-8, 0},
         "BoucWenMaterial needs a tolerance below 0.99 and at least one iteration"},
        {"Concrete01", {-30, -0.002, -20, -0.006}, nullptr},
        // Fewer values than the law reads: the line is refused as it is parsed, for its count.
        {"BoucWenMaterial", {0.1, 100}, nullptr},
        {"Elastic", {1}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.law) + " " + std::to_string(row.values.size()));
        const char* refusal =
            Format::OpenSeesLawRefusal(row.law, row.values.data(), static_cast<int>(row.values.size()));
        if (row.refusal == nullptr)
            EXPECT_EQ(refusal, nullptr) << refusal;
        else
            EXPECT_STREQ(refusal, row.refusal);
    }
}

// A real token reads as strtod (in the C locale) reads its leading decimal number, to the bit:
// a token that is such a number and nothing else reads without a fault; text after the number, a
// token that is no decimal number ("inf", "nan", hexadecimal, a sign alone) and a number beyond
// a double are faults. Tokens of many forms, each against strtod.
TEST(InputGrammar, ARealTokenReadsAsStrtodReadsItsLeadingDecimalNumber)
{
    using Format::NumberFault;
    const struct {
        const char* token;
        double value;
        NumberFault fault;
    } rows[] = {
        {"75", 75.0, NumberFault::None},
        {"-0.5", -0.5, NumberFault::None},
        {"+2", 2.0, NumberFault::None},
        {" 7", 7.0, NumberFault::None},
        {".5", 0.5, NumberFault::None},
        {"5.", 5.0, NumberFault::None},
        {"1e3", 1000.0, NumberFault::None},
        {"1e", 1.0, NumberFault::NotANumber},
        {"2.5kN", 2.5, NumberFault::NotANumber},
        {"inf", 0.0, NumberFault::NotANumber},
        {"-nan", 0.0, NumberFault::NotANumber},
        {"0x10", 0.0, NumberFault::NotANumber},
        {"-", 0.0, NumberFault::NotANumber},
        {"", 0.0, NumberFault::NotANumber},
        {"1e999", HUGE_VAL, NumberFault::OutOfRange},
        {"-1e999", -HUGE_VAL, NumberFault::OutOfRange},
    };
    for (const auto& row : rows) {
        const Format::RealToken read = Format::ReadReal(row.token);
        EXPECT_EQ(read.value, row.value) << '"' << row.token << '"';
        EXPECT_EQ(read.fault, row.fault) << '"' << row.token << '"';
    }
    EXPECT_TRUE(std::signbit(Format::ReadReal("-0").value));

    std::mt19937 random(524);
    const char digits[] = "0123456789";
    for (int k = 0; k < 20000; ++k) {
        std::string token = random() % 4 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 21);
        for (int j = 0; j < whole; ++j) token += digits[random() % 10];
        if (random() % 2 == 0) {
            token += '.';
            const int fraction = static_cast<int>(random() % 21);
            for (int j = 0; j < fraction; ++j) token += digits[random() % 10];
        }
        if (random() % 3 == 0) token += (random() % 2 == 0 ? "e" : "E") + std::to_string(int(random() % 700) - 350);
        if (random() % 20 == 0) token += "x";
        char* end = nullptr;
        const double expected = std::strtod(token.c_str(), &end);
        const bool number =
            end != token.c_str() && token.find_first_of(digits) < static_cast<std::size_t>(end - token.c_str());
        const bool wholeToken = end == token.c_str() + token.size();
        const Format::RealToken read = Format::ReadReal(token);
        if (!number) {
            EXPECT_EQ(read.fault, NumberFault::NotANumber) << token;
            continue;
        }
        EXPECT_EQ(std::memcmp(&read.value, &expected, sizeof expected), 0) << token;
        const NumberFault fault = !wholeToken            ? NumberFault::NotANumber
                                  : std::isinf(expected) ? NumberFault::OutOfRange
                                                         : NumberFault::None;
        EXPECT_EQ(read.fault, fault) << token;
    }
}

// An integer token reads as the engine reads it: a whole number in integer or real notation is its
// value; a fraction or trailing text reads as the leading digits; beyond the int range it clamps to
// +/-2147483647, and a token of a sign without digits reads as 0.
TEST(InputGrammar, AnIntegerTokenReadsAsItsLeadingWholeNumber)
{
    using Format::NumberFault;
    const struct {
        const char* token;
        int value;
        NumberFault fault;
    } rows[] = {
        {"0", 0, NumberFault::None},
        {"-0", 0, NumberFault::None},
        {"+5", 5, NumberFault::None},
        {"007", 7, NumberFault::None},
        {"-12", -12, NumberFault::None},
        {" 7", 7, NumberFault::None},
        {"2147483647", 2147483647, NumberFault::None},
        {"2147483648", 2147483647, NumberFault::OutOfRange},
        {"-2147483647", -2147483647, NumberFault::None},
        {"-2147483648", -2147483647, NumberFault::OutOfRange},
        {"123456789012345678", 2147483647, NumberFault::OutOfRange},
        {"-1234567890123456789", -2147483647, NumberFault::OutOfRange},
        {"99999999999999999999", 2147483647, NumberFault::OutOfRange},
        {"1e2", 100, NumberFault::None},
        {"100.0", 100, NumberFault::None},
        {"2.9", 2, NumberFault::NotInteger},
        {"-2.9", -2, NumberFault::NotInteger},
        {"5abc", 5, NumberFault::NotANumber},
        {"abc", 0, NumberFault::NotANumber},
        {"+-5", 0, NumberFault::NotANumber},
        {"+", 0, NumberFault::NotANumber},
        {"", 0, NumberFault::NotANumber},
    };
    for (const auto& row : rows) {
        const Format::IntegerToken read = Format::ReadInteger(row.token);
        EXPECT_EQ(read.value, row.value) << '"' << row.token << '"';
        EXPECT_EQ(read.fault, row.fault) << '"' << row.token << '"';
    }
}

}  // namespace
