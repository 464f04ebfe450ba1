#include "Format/InputGrammar.h"

#include <gtest/gtest.h>

#include <string_view>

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

}  // namespace
