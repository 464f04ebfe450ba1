#include "Format/InputGrammar.h"

#include <gtest/gtest.h>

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

}  // namespace
