// Records and engine lines pair by what they say: by content first (a record with the line of its
// key right after it, then the others with the first line of their key after them, else the last
// before), then a line left over with the record right before it, of its kind.
#include "files/LineMatching.h"

#include "Format/EngineLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LineMatching::kNone;
using LineMatching::Pairing;

LineMatching::Record Record(unsigned line, std::vector<std::string> keys, bool byPlace = true)
{
    return {line, std::move(keys), "G", byPlace};
}

LineMatching::Line Line(unsigned line, std::string key) { return {line, std::move(key), "G"}; }

TEST(LineMatching, RecordsPairWithTheLinesTheyWrite)
{
    struct Row {
        const char* what;
        std::vector<LineMatching::Record> records;
        std::vector<LineMatching::Line> lines;
        std::vector<std::size_t> recordOfLine;
        std::vector<Pairing> pairing;
    };
    const Row rows[] = {
        {"each record right above its line",
         {Record(1, {"D"}), Record(3, {"W"})},
         {Line(2, "D"), Line(4, "W")},
         {0, 1},
         {Pairing::Content, Pairing::Content}},
        // Records G1 (DEAD) and G2 (WIND) above the lines WIND, DEAD, WIND: the third line stands alone.
        {"records above their lines in another order",
         {Record(1, {"D"}), Record(2, {"W"})},
         {Line(3, "W"), Line(4, "D"), Line(5, "W")},
         {1, 0, kNone},
         {Pairing::Content, Pairing::Content, Pairing::None}},
        {"a record after its line",
         {Record(5, {"M"})},
         {Line(1, "M"), Line(2, "X"), Line(4, "M")},
         {kNone, kNone, 0},
         {Pairing::None, Pairing::None, Pairing::Content}},
        // The second record stands right above the first line, and the first takes the line left.
        {"two records of one line each",
         {Record(1, {"D"}), Record(2, {"D"})},
         {Line(3, "D"), Line(4, "D")},
         {1, 0},
         {Pairing::Content, Pairing::Content}},
        // As a save writes a record whose case did not run (R1) before a record of the same content
        // and its line, twice: each line pairs with the record right above it, the records written
        // alone with none.
        {"records written alone before records of the same content",
         {Record(1, {"D"}), Record(2, {"D"}), Record(4, {"W"}), Record(6, {"D"}), Record(7, {"D"})},
         {Line(3, "D"), Line(5, "W"), Line(8, "D")},
         {1, 2, 4},
         {Pairing::Content, Pairing::Content, Pairing::Content}},
        {"a line edited beside its record", {Record(1, {"W"})}, {Line(2, "W2")}, {0}, {Pairing::Place}},
        {"an edited line with another line between",
         {Record(1, {"W"})},
         {Line(2, "X"), Line(3, "W2")},
         {0, kNone},
         {Pairing::Place, Pairing::None}},
        {"a record that takes no line by place", {Record(1, {"W"}, false)}, {Line(2, "W2")}, {kNone}, {Pairing::None}},
        {"a record of two forms", {Record(1, {"marked", "plain"})}, {Line(2, "plain")}, {0}, {Pairing::Content}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const LineMatching::Result result = LineMatching::Match(row.records, row.lines);
        EXPECT_EQ(result.recordOfLine, row.recordOfLine);
        EXPECT_EQ(result.pairing, row.pairing);
        for (std::size_t l = 0; l < row.lines.size(); ++l) {
            if (row.recordOfLine[l] == kNone) continue;
            EXPECT_EQ(result.lineOfRecord[row.recordOfLine[l]], l);
        }
    }
}

// The key of a line reads its tokens as the engine does: numbers by value, words and names without
// case, and names never as numbers (the engine's pattern 01 is not its pattern 1).
TEST(LineMatching, TheKeyReadsTokensAsTheEngineDoes)
{
    using Format::EngineLineKey;
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(EngineLineKey(Tokens{"Analysis", "Gravity", "dead", "1"}),
              EngineLineKey(Tokens{"ANALYSIS", "gravity", "DEAD", "1.0"}));
    EXPECT_EQ(EngineLineKey(Tokens{"Analysis", "LoadControl", "x", "2e0", "5"}),
              EngineLineKey(Tokens{"Analysis", "LoadControl", "X", "2", "5.0"}));
    EXPECT_NE(EngineLineKey(Tokens{"Analysis", "Gravity", "DEAD", "1"}),
              EngineLineKey(Tokens{"Analysis", "Gravity", "DEAD", "1.5"}));
    EXPECT_NE(EngineLineKey(Tokens{"Analysis", "Gravity", "01", "1"}),
              EngineLineKey(Tokens{"Analysis", "Gravity", "1", "1"}));
    EXPECT_NE(EngineLineKey(Tokens{"a", "b"}), EngineLineKey(Tokens{"a", "b", "0"}));
}

}  // namespace
