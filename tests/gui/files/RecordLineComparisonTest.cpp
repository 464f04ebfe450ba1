// A record and the engine line beside it: alike where the analysis program reads the written line
// and the file's alike; otherwise what the kind's Take says, named in one note form.
#include "files/RecordLineComparison.h"

#include "files/AbsReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(const std::string& line) { return AbsReader::SplitTokens(line); }

TEST(RecordLineComparison, LinesCompareAsTheEngineReadsThem)
{
    struct Row {
        const char* written;
        const char* file;
        RecordLineComparison::Skipped skipped;
        bool same;
    };
    const Row rows[] = {
        // Case, notation and left-out tokens as the engine takes them.
        {"Element Truss T1 N1 N3 STEEL 0.001 0 1", "ELEMENT truss t1 N1 N3 steel 1e-3", 0, true},
        {"LoadPattern NodalLoad DL N1 1.5 -2 0 0 0 0", "LoadPattern NodalLoad dl n1 1.50 -2.0", 0, true},
        // A number another, a node another name.
        {"Element Truss T1 N1 N3 STEEL 0.001 0 1", "Element Truss T1 N1 N3 STEEL 0.002", 0, false},
        {"LoadPattern NodalLoad DL N1 1.5 -2 0 0 0 0", "LoadPattern NodalLoad DL 01 1.5 -2", 0, false},
        // -0 is not 0 to the engine's reader of reals.
        {"ElementLoad FEF E1_DL 0 0 0", "ElementLoad FEF E1_DL 0 -0 0", 0, false},
        // A position another record compares is left out: a truss's element-load reference.
        {"Element Truss T1 N1 N3 STEEL 0.001 0 1 0 0", "Element Truss T1 N1 N3 STEEL 0.001 0 1 T1_ElemCase 2",
         (1U << 9) | (1U << 10), true},
        {"Element Truss T1 N1 N3 STEEL 0.001 0 1 0 0", "Element Truss T1 N1 N3 STEEL 0.001 0 1 T1_ElemCase 2", 0,
         false},
        // A record that writes no line is never alike.
        {"", "Element Truss T1 N1 N3 STEEL 0.001", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.written) + " / " + row.file);
        EXPECT_EQ(RecordLineComparison::Same(Tokens(row.written), Tokens(row.file), row.skipped), row.same);
        if (row.skipped == 0 && *row.written != '\0') {
            EXPECT_EQ(RecordLineComparison::Key(Tokens(row.written)) == RecordLineComparison::Key(Tokens(row.file)),
                      row.same);
        }
    }
    EXPECT_TRUE(RecordLineComparison::Same(std::vector<std::vector<std::string>>{Tokens("ElemLoadCase C E1_DL 1")},
                                           {Tokens("elemloadcase C e1_dl 1.0")}));
    EXPECT_FALSE(
        RecordLineComparison::Same(std::vector<std::vector<std::string>>{Tokens("ElemLoadCase C E1_DL 1")}, {}));
}

TEST(RecordLineComparison, ADifferingLineBecomesWhatTheKindSays)
{
    const RecordLineComparison::Subject subject{"Element T1", 26, 25, "Element Truss T1 N1 N3 STEEL 0.002", "element"};
    const std::string taken = "Element T1 of line 26: its engine line 25 (Element Truss T1 N1 N3 STEEL 0.002) differs "
                              "from what the record writes; the analysis program ran that line, so the element takes "
                              "its values";
    struct Row {
        const char* what;
        bool same;
        bool takes;
        RecordLineComparison::Verdict verdict;
        const char* note;
        int takeCalls;
    };
    const Row rows[] = {
        {"alike: the record stands, Take is not asked", true, true, RecordLineComparison::Verdict::Same, "", 0},
        {"differing, taken: the one note", false, true, RecordLineComparison::Verdict::Takes, taken.c_str(), 1},
        {"differing, the engine stops on both alike: the record stands", false, false,
         RecordLineComparison::Verdict::Stands, "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int calls = 0;
        std::string note;
        const auto verdict = RecordLineComparison::Settle(
            row.same, subject,
            [&] {
                ++calls;
                return row.takes;
            },
            note);
        EXPECT_EQ(verdict, row.verdict);
        EXPECT_EQ(note, row.note);
        EXPECT_EQ(calls, row.takeCalls);
    }
    // A line the model cannot hold: Take refuses, and nothing is noted.
    std::string note;
    EXPECT_THROW(RecordLineComparison::Settle(
                     false, subject, []() -> bool { throw std::runtime_error("refused"); }, note),
                 std::runtime_error);
    EXPECT_EQ(note, "");
}

TEST(RecordLineComparison, RecordsPairWithLinesByNameAsTheEngineComparesNames)
{
    // Records D1 and d2, lines D2 and d1 and X: each record takes the line of its name in any case.
    const std::vector<std::size_t> paired =
        RecordLineComparison::PairByName({"D1", "d2", "D3"}, {1, 3, 5}, {"D2", "d1", "X"}, {2, 4, 6});
    EXPECT_EQ(paired, (std::vector<std::size_t>{1, 0, LineMatching::kNone}));
}

}  // namespace
